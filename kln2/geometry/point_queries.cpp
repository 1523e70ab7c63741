#include "kln2/geometry/point_queries.h"

#include "kln2/geometry/curve_placements.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/ellipse_routines.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/help_pair_list.h"
#include "kln2/geometry/help_point.h"
#include "kln2/util/box2.h"

#include <cmath>
#include <memory>

namespace {

bool circular(const KLN2_geometry* g) { return g != nullptr && (g->type == 2 || g->type == 10); }
bool curve_type(int t) { return t == 4 || t == 5 || t == 6 || t == 16 || t == 17; }

QTW_vec2 rot(const QTW_vec2& v) { return v.rotated_minus_pi_by_2(); }

QTW_vec2 where(const KLN2_help_point* h, const KLN2_geometry* g) {
    QTW_vec2 p(0.0, 0.0);
    if (h != nullptr)
        h->position(p, g->g2_globals, true);
    return p;
}

void place(KLN2_help_point* h, const KLN2_geometry* g, const QTW_vec2& target) {
    if (h != nullptr)
        h->reposition(target, g->g2_globals);
}

// Whichever of e and its antipode about c lies nearer to h (e on a tie).
QTW_vec2 nearer_of_pair(const QTW_vec2& e, const QTW_vec2& c, const QTW_vec2& h) {
    const QTW_vec2 opposite = 2.0 * c - e;
    return (opposite - h).length() < (e - h).length() ? opposite : e;
}

double sign_of(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }

// The nearest point of an offset ellipse: the foot on its base ellipse moved
// by the offset vector at that foot.
bool offset_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* offset) {
    const KLN2_geometry* base = offset->base_curve();
    if (base == nullptr || base == offset)
        return false;
    bool failed = false;
    QTW_vec2 foot(0.0, 0.0);
    KLN2_nearest_point_on_curve(foot, p, base, &failed);
    const double t = base->angle_of_point(foot - base->ellipse_centre(true));
    out = foot + offset->offset_direction_at(t, true);
    return !failed;
}

std::unique_ptr<KLN2_help_point> help_for(const KLN2_geometry* g) {
    return std::make_unique<KLN2_help_point>(const_cast<KLN2_geometry*>(g), false, &g->manager_globals->flag_pool());
}

} // namespace

// --- One geometry -----------------------------------------------------------------------------

double KLN2_line_distance_from_point(const QTW_vec2& p, const KLN2_geometry* line) {
    return std::fabs((p - line->line_point(true)) * line->line_direction(true, true));
}

double KLN2_circle_distance_from_point(const QTW_vec2& p, const KLN2_geometry* circle) {
    return std::fabs((p - circle->circle_centre(true)).length() - circle->circle_radius(true));
}

double KLN2_geometry_distance_from_point(const QTW_vec2& p, const KLN2_geometry* g) {
    switch (g->type) {
    case 0:
        return (p - g->point_position(true)).length();
    case 1:
        return KLN2_line_distance_from_point(p, g);
    case 2:
    case 10:
        return KLN2_circle_distance_from_point(p, g);
    case 3:
        return KLN2_ellipse_distance_from_point(p, g);
    case 17: {
        QTW_vec2 q(0.0, 0.0);
        offset_nearest_point(q, p, g);
        return (q - p).length();
    }
    default:
        return 0.0;
    }
}

void KLN2_line_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* line) {
    const QTW_vec2 n = rot(line->line_direction(true, true));
    out = p - ((p - line->line_point(true)) % n) * n;
}

void KLN2_circle_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* circle) {
    const QTW_vec2 c = circle->circle_centre(true);
    out = c + circle->circle_radius(true) * (p - c).normalised();
}

void KLN2_geometry_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* g, bool* failed_out) {
    out = QTW_vec2(0.0, 0.0);
    bool failed = false;
    switch (g->type) {
    case 0:
        out = g->point_position(true);
        break;
    case 1:
        KLN2_line_nearest_point(out, p, g);
        break;
    case 2:
    case 10:
        KLN2_circle_nearest_point(out, p, g);
        break;
    case 3:
        KLN2_nearest_point_on_curve(out, p, g, &failed);
        break;
    case 17:
        failed = !offset_nearest_point(out, p, g);
        break;
    default:
        failed = true;
        break;
    }
    if (failed_out != nullptr)
        *failed_out = failed;
}

void KLN2_line_mirror_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* line) {
    const QTW_vec2 n = rot(line->line_direction(true, true));
    out = p + (2.0 * ((line->line_point(true) - p) % n)) * n;
}

void KLN2_line_mirror_vector(QTW_vec2& out, const QTW_vec2& v, const KLN2_geometry* line) {
    const QTW_vec2 d = line->line_direction(true, true);
    out = (v % d) * d - (v * d) * rot(d);
}

void KLN2_geometry_tangent_at(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* g) {
    out = QTW_vec2(1.0, 0.0);
    const double lin = g->res_linear();
    switch (g->type) {
    case 1:
        out = g->line_direction(true, true);
        return;
    case 2:
    case 10: {
        const QTW_vec2 u = p - g->circle_centre(true);
        const double l = u.length();
        if (l < lin || g->circle_radius(true) < lin)
            return;
        out = QTW_vec2(-u.y, u.x) / l;
        return;
    }
    case 3: {
        const double a = g->ellipse_major_radius(true);
        const double b = g->ellipse_minor_radius(true);
        const QTW_vec2 axis = g->ellipse_direction(true, false);
        const QTW_vec2 v = p - g->ellipse_centre(true);
        if ((a < lin && b < lin) || axis.length() < lin || v.length() < lin)
            return;
        const QTW_vec2 u = axis.normalised();
        const QTW_vec2 m = a * u;
        const QTW_vec2 n = b * rot(u);
        // v = alpha M + beta N.
        const double det = m * n;
        if (det == 0.0)
            return;
        const double alpha = (v * n) / det;
        const double beta = (m * v) / det;
        out = (beta * m - alpha * n).normalised();
        return;
    }
    default:
        return;
    }
}

void KLN2_curve_derivative_at_dimension(QTW_vec2& out, const KLN2_geometry* curve, const KLN2_dimension_data* data) {
    out = QTW_vec2(0.0, 0.0);
    const KLN2_help_point* h = data != nullptr ? data->help_point_on(curve) : nullptr;
    const double t = h != nullptr ? h->parameter(curve->g2_globals, true) : 0.0;
    curve->evaluate_parametric(t, nullptr, &out, nullptr, nullptr, true);
}

int KLN2_geometry_type_dof(const KLN2_geometry* g) {
    switch (g->type) {
    case 0:
    case 1:
    case 10:
    case 12:
    case 14:
        return 2;
    case 2:
    case 4:
    case 5:
    case 6:
    case 9:
    case 15:
    case 22:
        return 3;
    case 3:
        return 5;
    case 7:
    case 8:
    case 21:
        return 4;
    case 11:
    case 16:
    case 17:
        return 1;
    default:
        return 0;
    }
}

void KLN2_geometry::add_to_box(QTW_box2& box, bool) const {
    switch (type) {
    case 0:
        box.add(point_position(true));
        return;
    case 1:
        box.add(line_point(true));
        return;
    case 2:
    case 10: {
        const QTW_vec2 c = circle_centre(true);
        const double r = circle_radius(true);
        box.add(c + QTW_vec2(r, r));
        box.add(c - QTW_vec2(r, r));
        return;
    }
    case 3: {
        const QTW_vec2 c = ellipse_centre(true);
        const double a = ellipse_major_radius(true);
        const double b = ellipse_minor_radius(true);
        const double m = a > b ? a : b;
        box.add(c + QTW_vec2(m, m));
        box.add(c - QTW_vec2(m, m));
        return;
    }
    case 4:
    case 5:
    case 6:
    case 16:
    case 17: {
        double upper = 0.0;
        double lower = 0.0;
        parametric_limits(&upper, &lower);
        exterior_parametric_limits(&upper, &lower);
        const double step = (to_continuous_parameter(upper) - lower) / 4.0;
        for (int k = 0; k <= 4; ++k) {
            QTW_vec2 p(0.0, 0.0);
            evaluate_parametric(from_continuous_parameter(lower + k * step), &p, nullptr, nullptr, nullptr, true);
            box.add(p);
        }
        return;
    }
    case 15:
        box.add(pattern_centre(true));
        return;
    default:
        return;
    }
}

// --- Two geometries ---------------------------------------------------------------------------

bool KLN2_geometry::line_intersection(const KLN2_geometry* other, QTW_vec2* point_out) const {
    const QTW_vec2 d1 = direction(true, true);
    const QTW_vec2 d2 = other->direction(true, true);
    const double c = d1 * d2;
    if (std::fabs(c) <= res_angular())
        return false;
    if (point_out != nullptr) {
        const QTW_vec2 p1 = position();
        const QTW_vec2 p2 = other->position();
        *point_out = p1 + ((p2 - p1) * (d2 / c)) * d1;
    }
    return true;
}

bool KLN2_geometry::intersection_and_bisector(const KLN2_geometry* other, int mode, QTW_vec2* point_out,
                                              QTW_vec2* direction_out) const {
    if (!line_intersection(other, point_out))
        return false;
    const QTW_vec2 d1 = direction(true, true);
    const QTW_vec2 d2 = other->direction(true, true);
    if (mode == 1) {
        if (direction_out != nullptr)
            *direction_out = (d1 + d2).normalised();
        return true;
    }
    if (mode == 2) {
        if (direction_out != nullptr)
            *direction_out = (d1 - d2).normalised();
        return true;
    }
    return false;
}

void KLN2_line_closest_points(QTW_vec2& on_line_out, QTW_vec2& on_other_out, const KLN2_geometry* other,
                              const KLN2_geometry* line, bool* failed_out) {
    if (other->type == 0) {
        on_other_out = other->point_position(true);
        KLN2_line_nearest_point(on_line_out, on_other_out, line);
        return;
    }
    if (other->type == 1) {
        on_other_out = other->line_point(true);
        KLN2_line_nearest_point(on_line_out, on_other_out, line);
        return;
    }
    bool failed = false;
    KLN2_geometry_closest_points(on_other_out, on_line_out, line, other, &failed);
    if (failed_out != nullptr)
        *failed_out = failed;
}

void KLN2_circle_closest_points(QTW_vec2& on_circle_out, QTW_vec2& on_other_out, const KLN2_geometry* other,
                                const KLN2_geometry* circle, bool* failed_out) {
    const QTW_vec2 c = circle->circle_centre(true);
    const double r = circle->circle_radius(true);
    const double lin = circle->res_linear();
    if (other->type == 0) {
        on_other_out = other->point_position(true);
        KLN2_circle_nearest_point(on_circle_out, on_other_out, circle);
        return;
    }
    if (other->type == 1) {
        const QTW_vec2 q = other->line_point(true);
        const QTW_vec2 n = rot(other->line_direction(true, true));
        const QTW_vec2 f = c - ((c - q) % n) * n;
        on_other_out = f;
        if ((f - c).length() < lin)
            on_circle_out = c + r * n;
        else
            KLN2_circle_nearest_point(on_circle_out, f, circle);
        return;
    }
    if (circular(other)) {
        const QTW_vec2 c2 = other->circle_centre(true);
        const double r2 = other->circle_radius(true);
        const double d = (c2 - c).length();
        if (std::fabs(d - r) < lin && std::fabs(d - r2) < lin) {
            on_circle_out = c2;
            on_other_out = c;
            return;
        }
        if (std::fabs(d - r) >= lin && r >= r2) {
            on_circle_out = c + r * (c2 - c).normalised();
            KLN2_circle_nearest_point(on_other_out, on_circle_out, other);
        } else {
            on_other_out = c2 + r2 * (c - c2).normalised();
            KLN2_circle_nearest_point(on_circle_out, on_other_out, circle);
        }
        return;
    }
    bool failed = false;
    KLN2_geometry_closest_points(on_other_out, on_circle_out, circle, other, &failed);
    if (failed_out != nullptr)
        *failed_out = failed;
}

void KLN2_geometry_closest_points(QTW_vec2& on_b_out, QTW_vec2& on_a_out, const KLN2_geometry* a,
                                  const KLN2_geometry* b, bool* failed_out) {
    bool failed = false;
    switch (b->type) {
    case 0:
        on_b_out = b->point_position(true);
        KLN2_geometry_nearest_point(on_a_out, on_b_out, a, &failed);
        break;
    case 1:
        KLN2_line_closest_points(on_b_out, on_a_out, a, b, &failed);
        break;
    case 2:
    case 10:
        KLN2_circle_closest_points(on_b_out, on_a_out, a, b, &failed);
        break;
    case 3: {
        std::unique_ptr<KLN2_help_point> ha = help_for(a);
        std::unique_ptr<KLN2_help_point> hb = help_for(b);
        if (KLN2_place_help_points(b, a, hb.get(), ha.get(), nullptr)) {
            on_a_out = where(ha.get(), a);
            on_b_out = where(hb.get(), b);
        } else {
            failed = true;
            on_a_out = QTW_vec2(0.0, 1.0);
            on_b_out = QTW_vec2(1.0, 0.0);
        }
        break;
    }
    case 17: {
        const KLN2_geometry* base = b->base_curve();
        QTW_vec2 on_base(0.0, 0.0);
        KLN2_closest_points_by_placement(on_base, on_a_out, a, base, &failed, nullptr);
        if (!failed)
            on_b_out = on_base + b->offset_direction_at(base->angle_of_point(on_base - base->ellipse_centre(true)),
                                                        true);
        break;
    }
    default:
        failed = true;
        on_b_out = QTW_vec2(1.0, 0.0);
        on_a_out = QTW_vec2(0.0, 1.0);
        break;
    }
    if (failed_out != nullptr)
        *failed_out = failed;
}

void KLN2_geometry_closest_points_by_help_points(QTW_vec2& on_b_out, QTW_vec2& on_a_out, const KLN2_geometry* a,
                                                 const KLN2_geometry* b, bool* failed_out) {
    std::unique_ptr<KLN2_help_point> hb = help_for(b);
    std::unique_ptr<KLN2_help_point> ha = help_for(a);
    const bool placed = KLN2_geometry_pair_place_points(b, a, hb.get(), ha.get());
    if (failed_out != nullptr)
        *failed_out = !placed;
    on_b_out = where(hb.get(), b);
    on_a_out = where(ha.get(), a);
}

bool KLN2_circle_circle_intersections(const KLN2_geometry* circle_a, const KLN2_geometry* circle_b,
                                      const KLN2_help_point* reference, KLN2_help_point* out_1,
                                      KLN2_help_point* out_2, KLN2_help_pair_list* list) {
    const QTW_vec2 ca = circle_a->circle_centre(true);
    const QTW_vec2 cb = circle_b->circle_centre(true);
    const double ra = circle_a->circle_radius(true);
    const double rb = circle_b->circle_radius(true);
    const double lin = circle_a->res_linear();
    const double d = (ca - cb).length();
    if (d > ra + rb + lin || std::fabs(ra - rb) - lin > d || d < lin)
        return false;
    const double l = 0.5 * (d * d - (ra - rb) * (ra + rb)) / (d * d);
    const QTW_vec2 p = l * ca + (1.0 - l) * cb;
    if (d > ra + rb - lin || d < std::fabs(ra - rb) + lin) {
        place(out_1, circle_a, p);
        place(out_2, circle_b, p);
        if (list != nullptr)
            list->append_point(p);
        return true;
    }
    const double v = std::sqrt(0.25 * (d + ra - rb) * (ra + rb - d) * (d + rb - ra) * (d + ra + rb) / (d * d)) / d;
    const QTW_vec2 across = rot(ca - cb);
    const QTW_vec2 q1 = p + v * across;
    const QTW_vec2 q2 = p - v * across;
    if (out_1 != nullptr) {
        const QTW_vec2 r = where(reference, circle_a);
        const QTW_vec2 chosen = ((r - p) * (ca - cb)) < 0.0 ? q2 : q1;
        place(out_1, circle_a, chosen);
        place(out_2, circle_b, chosen);
    }
    if (list != nullptr) {
        list->append_point(q1);
        list->append_point(q2);
    }
    return true;
}

bool KLN2_circle_line_intersections(const KLN2_geometry* circle, const KLN2_geometry* line,
                                    const KLN2_help_point* reference, KLN2_help_point* out_1, KLN2_help_point* out_2,
                                    KLN2_help_pair_list* list) {
    const QTW_vec2 c = circle->circle_centre(true);
    const double r = circle->circle_radius(true);
    const QTW_vec2 q = line->line_point(true);
    const QTW_vec2 d = line->line_direction(true, true);
    const double lin = circle->res_linear();
    const double s = (c - q) * d;
    if (std::fabs(s) > r + lin)
        return false;
    const QTW_vec2 f = c - s * rot(d);
    if (std::fabs(s) > r - lin) {
        place(out_1, circle, f);
        place(out_2, line, f);
        if (list != nullptr)
            list->append_point(f);
        return true;
    }
    const double h = std::sqrt(r * r - s * s);
    const QTW_vec2 q1 = f + h * d;
    const QTW_vec2 q2 = f - h * d;
    if (out_1 != nullptr) {
        const QTW_vec2 ref = where(reference, circle);
        const QTW_vec2 chosen = ((ref - c) % d) * ((q1 - c) % d) >= 0.0 ? q1 : q2;
        place(out_1, circle, chosen);
        place(out_2, line, chosen);
    }
    if (list != nullptr) {
        list->append_point(q1);
        list->append_point(q2);
    }
    return true;
}

bool KLN2_geometry::clear_of_circle(const KLN2_geometry* other, const KLN2_help_point* help_this,
                                    const KLN2_help_point* help_other) const {
    const KLN2_geometry* circle = nullptr;
    const KLN2_geometry* g = nullptr;
    const KLN2_help_point* help_g = nullptr;
    if (circular(this)) {
        circle = this;
        g = other;
        help_g = help_other;
    } else if (circular(other)) {
        circle = other;
        g = this;
        help_g = help_this;
    } else {
        return false;
    }
    const QTW_vec2 c = circle->circle_centre(true);
    const double r = circle->circle_radius(true);
    const double lin = res_linear();
    switch (g->geometry_class()) {
    case 1:
        return KLN2_line_distance_from_point(c, g) > r - lin;
    case 3: {
        const double start = help_g != nullptr ? help_g->parameter(g->g2_globals, true) : 0.0;
        KLN2_dimension_data data;
        data.init(0, 0.0, nullptr);
        double t = start;
        if (!KLN2_project_point_to_parametric(c, g, start, &data, &t))
            return false;
        QTW_vec2 p(0.0, 0.0);
        g->evaluate_parametric(t, &p, nullptr, nullptr, nullptr, true);
        return (p - c).length() > r - lin;
    }
    default:
        return false;
    }
}

// --- Pair placements --------------------------------------------------------------------------

bool KLN2_geometry_pair_place_points(const KLN2_geometry* a, const KLN2_geometry* b, KLN2_help_point* help_a,
                                     KLN2_help_point* help_b) {
    switch (a->type) {
    case 0:
        if (b->type == 0) {
            place(help_a, a, a->point_position(true));
            place(help_b, b, b->point_position(true));
            return true;
        }
        return KLN2_geometry_pair_place_points(b, a, help_b, help_a);
    case 1:
        if (b->type == 0) {
            const QTW_vec2 q = b->point_position(true);
            QTW_vec2 foot(0.0, 0.0);
            KLN2_line_nearest_point(foot, q, a);
            place(help_b, b, q);
            place(help_a, a, foot);
            return true;
        }
        if (b->type == 1) {
            const QTW_vec2 q = b->line_point(true);
            QTW_vec2 foot(0.0, 0.0);
            KLN2_line_nearest_point(foot, q, a);
            place(help_a, a, foot);
            place(help_b, b, q);
            return true;
        }
        return KLN2_geometry_pair_place_points(b, a, help_b, help_a);
    case 2:
    case 10:
        return KLN2_circle_pair_place_points(a, b, help_a, help_b);
    case 3:
        return KLN2_ellipse_pair_place_points(a, b, help_a, help_b);
    default:
        if (curve_type(a->type))
            return KLN2_curve_pair_place_points(a, b, help_a, help_b);
        return false;
    }
}

namespace {

// The rows shared by the dimension and the tangent placements: points and
// lines. Answers -1 when the row is not one of them.
int shared_rows(const KLN2_geometry* a, const KLN2_geometry* b, KLN2_help_point* out_a, KLN2_help_point* out_b) {
    if (a->type != 1)
        return -1;
    if (b->type == 0) {
        const QTW_vec2 q = b->point_position(true);
        place(out_b, b, q);
        QTW_vec2 foot(0.0, 0.0);
        KLN2_line_nearest_point(foot, q, a);
        place(out_a, a, foot);
        return 1;
    }
    if (b->type == 1) {
        const QTW_vec2 q = b->line_point(true);
        QTW_vec2 foot(0.0, 0.0);
        KLN2_line_nearest_point(foot, q, a);
        place(out_a, a, foot);
        place(out_b, b, q);
        return 1;
    }
    return -1;
}

} // namespace

bool KLN2_geometry_pair_dimension_help_points(const KLN2_geometry* a, KLN2_help_point* help_a,
                                              const KLN2_geometry* b, KLN2_help_point* help_b,
                                              KLN2_help_point* out_a, KLN2_help_point* out_b,
                                              KLN2_dimension_data* data) {
    switch (a->type) {
    case 0:
        return KLN2_point_pair_help_points(a, help_a, b, help_b, out_a, out_b, nullptr);
    case 1:
        if (shared_rows(a, b, out_a, out_b) >= 0)
            return true;
        return KLN2_geometry_pair_dimension_help_points(b, help_b, a, help_a, out_b, out_a, data);
    case 2:
    case 10:
        return KLN2_circle_dimension_help_points(a, help_a, b, help_b, out_a, out_b);
    case 3:
        return KLN2_ellipse_dimension_help_points(a, help_a, b, help_b, out_a, out_b, data);
    default:
        if (curve_type(a->type))
            return KLN2_curve_dimension_help_points(a, help_a, b, help_b, out_a, out_b, data);
        return false;
    }
}

bool KLN2_geometry_pair_tangent_help_points(const KLN2_geometry* a, KLN2_help_point* help_a, const KLN2_geometry* b,
                                            KLN2_help_point* help_b, KLN2_help_point* out_a,
                                            KLN2_help_point* out_b, const void* extra) {
    switch (a->type) {
    case 0:
        return KLN2_point_pair_help_points(a, help_a, b, help_b, out_a, out_b, extra);
    case 1:
        if (shared_rows(a, b, out_a, out_b) >= 0)
            return true;
        return KLN2_geometry_pair_tangent_help_points(b, help_b, a, help_a, out_b, out_a, extra);
    case 2:
    case 10:
        return KLN2_circle_tangent_help_points(a, help_a, b, help_b, out_a, out_b, extra);
    case 3:
        return KLN2_ellipse_tangent_help_points(a, help_a, b, help_b, out_a, out_b, extra);
    default:
        if (curve_type(a->type))
            return KLN2_curve_tangent_help_points(a, help_a, b, help_b, out_a, out_b, extra);
        return false;
    }
}

bool KLN2_point_pair_help_points(const KLN2_geometry* point, KLN2_help_point* help_point,
                                 const KLN2_geometry* other, KLN2_help_point* help_other, KLN2_help_point* out_point,
                                 KLN2_help_point* out_other, const void*) {
    if (other->type != 0)
        return KLN2_geometry_pair_dimension_help_points(other, help_other, point, help_point, out_other, out_point,
                                                        nullptr);
    place(out_point, point, point->point_position(true));
    place(out_other, other, other->point_position(true));
    return true;
}

bool KLN2_circle_pair_place_points(const KLN2_geometry* circle, const KLN2_geometry* other,
                                   KLN2_help_point* help_circle, KLN2_help_point* help_other) {
    const QTW_vec2 c = circle->circle_centre(true);
    const double r = circle->circle_radius(true);
    if (other->type == 0) {
        const QTW_vec2 q = other->point_position(true);
        place(help_other, other, q);
        const QTW_vec2 e = c + r * (q - c).normalised();
        place(help_circle, circle, nearer_of_pair(e, c, q));
        return true;
    }
    if (other->type == 1) {
        const QTW_vec2 e = c + r * other->line_direction(true, true);
        QTW_vec2 foot(0.0, 0.0);
        KLN2_line_nearest_point(foot, e, other);
        place(help_other, other, foot);
        place(help_circle, circle, e);
        return true;
    }
    if (circular(other)) {
        const QTW_vec2 c2 = other->circle_centre(true);
        const double r2 = other->circle_radius(true);
        const QTW_vec2 t = c2 + r2 * rot((c2 - c).normalised());
        const double u = std::atan2(t.y - c.y, t.x - c.x);
        const double v = std::atan2(t.y - c2.y, t.x - c2.x);
        return KLN2_place_by_parameters(circle, u, other, v, KLN2_placement_goal::stationary, help_circle,
                                        help_other);
    }
    return KLN2_geometry_pair_place_points(other, circle, help_other, help_circle);
}

bool KLN2_circle_dimension_help_points(const KLN2_geometry* circle, KLN2_help_point* help_circle,
                                       const KLN2_geometry* other, KLN2_help_point* help_other,
                                       KLN2_help_point* out_circle, KLN2_help_point* out_other) {
    const QTW_vec2 c = circle->circle_centre(true);
    const double r = circle->circle_radius(true);
    const QTW_vec2 h = where(help_circle, circle);
    if (other->type == 0) {
        const QTW_vec2 q = other->point_position(true);
        place(out_other, other, q);
        QTW_vec2 e(0.0, 0.0);
        KLN2_circle_nearest_point(e, q, circle);
        place(out_circle, circle, nearer_of_pair(e, c, h));
        return true;
    }
    if (other->type == 1) {
        const QTW_vec2 e = c + r * other->line_direction(true, true);
        const QTW_vec2 chosen = nearer_of_pair(e, c, h);
        place(out_circle, circle, chosen);
        QTW_vec2 foot(0.0, 0.0);
        KLN2_line_nearest_point(foot, chosen, other);
        place(out_other, other, foot);
        return true;
    }
    if (circular(other)) {
        const QTW_vec2 c2 = other->circle_centre(true);
        const QTW_vec2 h2 = where(help_other, other);
        const double u = std::atan2(h.y - c.y, h.x - c.x);
        const double v = std::atan2(h2.y - c2.y, h2.x - c2.x);
        return KLN2_place_by_parameters(circle, u, other, v, KLN2_placement_goal::stationary, out_circle,
                                        out_other);
    }
    return KLN2_geometry_pair_dimension_help_points(other, help_other, circle, help_circle, out_other, out_circle,
                                                    nullptr);
}

bool KLN2_circle_tangent_help_points(const KLN2_geometry* circle, KLN2_help_point* help_circle,
                                     const KLN2_geometry* other, KLN2_help_point* help_other,
                                     KLN2_help_point* out_circle, KLN2_help_point* out_other, const void* extra) {
    const QTW_vec2 c = circle->circle_centre(true);
    const double r = circle->circle_radius(true);
    const double lin = circle->res_linear();
    const QTW_vec2 h = where(help_circle, circle);
    // The circle point nearest the target, or its antipode, by h.
    const auto candidate = [&](const QTW_vec2& x) {
        QTW_vec2 e(0.0, 0.0);
        KLN2_circle_nearest_point(e, x, circle);
        place(out_circle, circle, nearer_of_pair(e, c, h));
    };
    if (other->type == 0) {
        const QTW_vec2 q = other->point_position(true);
        place(out_other, other, q);
        candidate(q);
        return true;
    }
    if (other->type == 1) {
        const QTW_vec2 q = other->line_point(true);
        const QTW_vec2 d = other->line_direction(true, true);
        if (std::fabs((c - q) * d) > lin) {
            QTW_vec2 f(0.0, 0.0);
            KLN2_line_nearest_point(f, c, other);
            place(out_other, other, f);
            candidate(f);
        } else {
            place(out_other, other, c);
            place(out_circle, circle, nearer_of_pair(c + r * rot(d), c, h));
        }
        return true;
    }
    if (circular(other)) {
        const QTW_vec2 c2 = other->circle_centre(true);
        const double r2 = other->circle_radius(true);
        const QTW_vec2 h2 = where(help_other, other);
        QTW_vec2 e(0.0, 0.0);
        QTW_vec2 e2(0.0, 0.0);
        if ((c2 - c).length() < lin) {
            const QTW_vec2 m = r > r2 ? h : h2;
            const double s = sign_of((h - c) % (m - c));
            const double s2 = sign_of((h2 - c2) % (m - c2));
            e = c + (s * r) * (m - c).normalised();
            e2 = c2 + (s2 * r2) * (m - c2).normalised();
        } else {
            KLN2_circle_closest_points(e, e2, other, circle, nullptr);
        }
        place(out_circle, circle, nearer_of_pair(e, c, h));
        place(out_other, other, nearer_of_pair(e2, c2, h2));
        return true;
    }
    return KLN2_geometry_pair_tangent_help_points(other, help_other, circle, help_circle, out_other, out_circle,
                                                  extra);
}

bool KLN2_circle_place_help_points_with(const KLN2_geometry* circle, KLN2_help_point* help_circle,
                                        const KLN2_geometry* other, KLN2_help_point* help_other,
                                        KLN2_help_point* out_circle, KLN2_help_point* out_other) {
    if (other->type == 1)
        return KLN2_circle_line_intersections(circle, other, help_circle, out_circle, out_other, nullptr);
    if (circular(other))
        return KLN2_circle_circle_intersections(circle, other, help_circle, out_circle, out_other, nullptr);
    if (other->type == 3)
        return KLN2_ellipse_place_help_points_with(other, help_other, circle, help_circle, out_other, out_circle,
                                                   nullptr);
    if (curve_type(other->type))
        return KLN2_curve_place_help_points_with(other, help_other, circle, help_circle, out_other, out_circle,
                                                 nullptr);
    return false;
}

bool KLN2_geometry::place_help_points_with(KLN2_help_point* help_this, const KLN2_geometry* other,
                                           KLN2_help_point* help_other, KLN2_help_point* out_this,
                                           KLN2_help_point* out_other, KLN2_dimension_data* data) const {
    switch (type) {
    case 1:
        if (circular(other))
            return KLN2_circle_place_help_points_with(other, help_other, this, help_this, out_other, out_this);
        if (other->type == 3)
            return KLN2_ellipse_place_help_points_with(other, help_other, this, help_this, out_other, out_this,
                                                       data);
        if (curve_type(other->type))
            return KLN2_curve_place_help_points_with(other, help_other, this, help_this, out_other, out_this, data);
        return false;
    case 2:
    case 10:
        return KLN2_circle_place_help_points_with(this, help_this, other, help_other, out_this, out_other);
    case 3:
        return KLN2_ellipse_place_help_points_with(this, help_this, other, help_other, out_this, out_other, data);
    default:
        if (curve_type(type))
            return KLN2_curve_place_help_points_with(this, help_this, other, help_other, out_this, out_other, data);
        return false;
    }
}
