#include "kln2/geometry/transform_matching.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/jiggle.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/relations.h"

#include <cmath>

namespace {

QTW_vec2 perp(const QTW_vec2& v) { return v.rotated_minus_pi_by_2(); }

void rotate_onto(KLN2_transform_2d& t, const KLN2_geometry* g, const QTW_vec2& centre, double sine, double cosine) {
    t.rotate_about(centre, sine, cosine, g->res_linear(), g->res_angular(), g->precision());
}

} // namespace

// --- The geometry's own motion onto another --------------------------------------------------

void KLN2_geometry::add_translation_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    t.translation += other->position() - position();
}

void KLN2_geometry::relative_direction_to(const KLN2_geometry* other, bool same_sense, KLN2_transform_2d& t) const {
    const QTW_vec2 d = direction(true, true);
    QTW_vec2 o = other->direction(true, true);
    if (!same_sense)
        o = -o;
    rotate_onto(t, this, position(), o * d, o % d);
}

void KLN2_geometry::rotation_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    const QTW_vec2 d = direction(true, true);
    QTW_vec2 o = other->direction(true, true);
    if ((o % d) < 0.0)
        o = -o;
    rotate_onto(t, this, position(), o * d, o % d);
}

void KLN2_geometry::perpendicular_rotation_to(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    const QTW_vec2 d = direction(true, true);
    QTW_vec2 o = other->direction(true, true);
    if ((d * o) < 0.0)
        o = -o;
    rotate_onto(t, this, position(), d % o, d * o);
}

void KLN2_geometry::rotation_onto_with_alignment(const KLN2_geometry* other, int alignment, bool flag,
                                                 KLN2_transform_2d& t) const {
    const QTW_vec2 d = direction(true, true);
    QTW_vec2 o = other->direction(true, true);
    if ((((alignment - 1) & 2) != 0) == flag)
        o = -o;
    rotate_onto(t, this, position(), d % o, d * o);
}

void KLN2_geometry::radius_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    t.add_to_offset_1(other->circle_radius(true) - circle_radius(true), precision());
}

void KLN2_geometry::major_radius_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    t.add_to_offset_1(other->ellipse_major_radius(true) - ellipse_major_radius(true), precision());
}

void KLN2_geometry::minor_radius_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    t.add_to_offset_2(other->ellipse_minor_radius(true) - ellipse_minor_radius(true), precision());
}

void KLN2_geometry::pattern_value_offset_to(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    t.add_to_offset_1(other->pattern_value(true) - pattern_value(true), precision());
}

void KLN2_geometry::scale_ratio_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    const auto factor = [](const KLN2_geometry* g) {
        KLN2_transform_2d cur;
        g->current_transform(cur);
        return cur.scale->kind == 0 ? 1.0 : cur.scale->factor();
    };
    t.scale_by(factor(other) / factor(this));
}

void KLN2_geometry::relative_transform_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    KLN2_transform_2d mine;
    KLN2_transform_2d theirs;
    current_transform(mine);
    other->current_transform(theirs);
    t = KLN2_transform_2d::composed_with_inverse(mine, theirs, res_angular(), precision());
}

void KLN2_geometry::transform_onto(const KLN2_geometry* other, KLN2_transform_2d& t) const {
    switch (type) {
    case 0:
    case 10:
        add_translation_onto(other, t);
        return;
    case 1: {
        rotation_onto(other, t);
        const QTW_vec2 q = line_point(true);
        QTW_vec2 n(0.0, 0.0);
        KLN2_geometry_nearest_point(n, q, other, nullptr);
        t.translation += n - q;
        return;
    }
    case 2:
        add_translation_onto(other, t);
        radius_offset_to(other, t);
        return;
    case 3:
        rotation_onto(other, t);
        add_translation_onto(other, t);
        major_radius_offset_to(other, t);
        minor_radius_offset_to(other, t);
        return;
    case 4:
    case 5:
    case 6:
        relative_direction_to(other, true, t);
        add_translation_onto(other, t);
        return;
    case 7:
        scale_ratio_onto(other, t);
        KLN2_match_set(t, this, other, true);
        return;
    case 8:
        relative_transform_onto(other, t);
        return;
    case 9:
        KLN2_match_set(t, this, other, true);
        return;
    case 14:
        rotation_onto(other, t);
        pattern_value_offset_to(other, t);
        return;
    case 15:
        add_translation_onto(other, t);
        pattern_value_offset_to(other, t);
        return;
    case 16:
    case 17:
        t.add_to_offset_1(other->offset_distance(true) - offset_distance(true), precision());
        return;
    default:
        return;
    }
}

bool KLN2_transform_2d::extend_to_match(bool force, bool with_offset, double eps, double angular, double linear,
                                        const KLN2_geometry* g1, const KLN2_geometry* g2) {
    KLN2_transform_2d c1;
    KLN2_transform_2d c2;
    g1->current_transform(c1);
    g2->current_transform(c2);
    const double delta = c2.rotation_angle(eps) - c1.rotation_angle(eps);
    if (with_offset) {
        const double delta_offset = c2.offset_1 - c1.offset_1;
        if (!force && std::fabs(delta) <= angular && std::fabs(delta_offset) <= angular)
            return false;
        rotate_by_angle(delta, linear, angular, eps);
        add_to_offset_1(delta_offset, eps);
    } else {
        if (!force && std::fabs(delta) <= angular)
            return false;
        rotate_by_angle(delta, linear, angular, eps);
    }
    // Where g1 would stand moved by this value: its selected copy after the
    // value, read under the status in force.
    KLN2_transform_2d moved;
    g1->current_transform_with_selected(KLN2_transform_2d::composed(*this, g1->selected_copy(), angular, eps),
                                        moved);
    translation += c2.translation - moved.translation;
    return true;
}

void KLN2_geometry::symmetric_transform(const KLN2_geometry* other, const KLN2_geometry* axis, int mode,
                                        KLN2_transform_2d& out) const {
    out.set_identity();
    const QTW_vec2 p = position();
    const QTW_vec2 target = (mode == 1 || other == nullptr) ? KLN2_reflect_point(p, axis) : other->position();
    if (!is_directed_type()) {
        out.translation = target - p;
        return;
    }
    const QTW_vec2 d = direction(true, true);
    QTW_vec2 image = KLN2_reflect_vector(d, axis);
    if (mode != 1 && other != nullptr) {
        const QTW_vec2 o = other->direction(true, true);
        image = (o % image) < 0.0 ? -o : o;
    }
    out = KLN2_transform_2d::rigid(p, d, target, image);
}

// --- Moves through one fresh transform -------------------------------------------------------------

void KLN2_geometry::translate_to_match(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    add_translation_onto(other, t);
    transform(t, false);
}

void KLN2_geometry::move_onto(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    transform_onto(other, t);
    transform(t, false);
}

void KLN2_geometry::match_radius(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    radius_offset_to(other, t);
    transform(t, false);
}

void KLN2_geometry::match_major_radius(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    major_radius_offset_to(other, t);
    transform(t, false);
}

void KLN2_geometry::match_minor_radius(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    minor_radius_offset_to(other, t);
    transform(t, false);
}

void KLN2_geometry::rotate_parallel_to(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    rotation_onto(other, t);
    transform(t, false);
}

void KLN2_geometry::rotate_to_match_direction(const KLN2_geometry* other, bool same_sense) {
    KLN2_transform_2d t;
    relative_direction_to(other, same_sense, t);
    transform(t, false);
}

void KLN2_geometry::rotate_perpendicular_to(const KLN2_geometry* other) {
    KLN2_transform_2d t;
    perpendicular_rotation_to(other, t);
    transform(t, false);
}

void KLN2_geometry::rotate_with_alignment(const KLN2_geometry* other, int alignment, bool flag) {
    KLN2_transform_2d t;
    rotation_onto_with_alignment(other, alignment, flag, t);
    transform(t, false);
}

void KLN2_geometry::mirror_between(const KLN2_geometry* g, const KLN2_geometry* axis, int mode) {
    KLN2_transform_2d t;
    symmetric_transform(g, axis, mode, t);
    transform(t, false);
}

void KLN2_geometry::reflect_about(const KLN2_geometry* axis) {
    KLN2_transform_2d t;
    symmetric_transform(this, axis, 1, t);
    transform(t, false);
}

void KLN2_geometry::set_transform_parameters(double amount, double size, int mode) {
    KLN2_jiggle jiggle;
    jiggle.rotate = true;
    jiggle.translate = true;
    jiggle.scale_mode = mode;
    jiggle.manager = manager_globals;
    jiggle.g2_globals = g2_globals;
    jiggle.amount = size;
    double s1 = 0.0;
    double s2 = 0.0;
    const KLN2_transform_2d t = jiggle.jiggle_transform_with_amounts(amount, &s1, &s2, nullptr);
    transform(t, false);
    switch (type) {
    case 2:
        add_to_first_offset(s1, false);
        return;
    case 3:
        add_to_first_offset(s1, false);
        add_to_second_offset(s2, false);
        return;
    case 14:
        add_to_first_offset(s1, false);
        return;
    case 15:
        add_to_first_offset(s1 / 21959.04834 / std::sqrt(res_linear() * zero_distance() / precision()), false);
        return;
    case 16:
    case 17:
        set_offset_distance_by_transform(offset_distance(true) + s1, false);
        return;
    case 21:
        add_to_first_offset(s1, false);
        add_to_second_offset(s2, false);
        return;
    default:
        return;
    }
}

void KLN2_geometry_apply_transform(KLN2_geometry* g, const KLN2_transform_2d& t) { g->transform(t, false); }

// --- Matching ---------------------------------------------------------------------------------------

bool KLN2_match_positions(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2) {
    t.translation += g2->position() - g->position();
    return true;
}

bool KLN2_match_line(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2, bool rotate) {
    const QTW_vec2 q1 = g->line_point(true);
    const QTW_vec2 u1 = g->line_direction(true, true);
    const QTW_vec2 q2 = g2->line_point(true);
    const QTW_vec2 u2 = g2->line_direction(true, true);
    if (rotate)
        rotate_onto(t, g, q1, u2 * u1, u2 % u1);
    const QTW_vec2 n = perp(u2);
    t.translation += ((q2 - q1) % n) * n;
    return true;
}

bool KLN2_match_position_with_reference_point(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                  const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate) {
    const double lin = g->res_linear();
    const QTW_vec2 p = g->position();
    const QTW_vec2 p2 = g2->position();
    const QTW_vec2 p3 = g3->position();
    const QTW_vec2 p4 = g4->position();
    if (rotate) {
        const QTW_vec2 b = p - p3;
        const QTW_vec2 c = p2 - p4;
        if (b.length() > lin && c.length() > lin) {
            const QTW_vec2 nb = b.normalised();
            const QTW_vec2 nc = c.normalised();
            rotate_onto(t, g, p, nc * nb, nc % nb);
        }
    }
    t.translation += p2 - p;
    QTW_vec2 moved = p3;
    t.apply(moved, g->precision());
    return (moved - p4).length() < lin;
}

bool KLN2_match_position_with_reference_line(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                 const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate) {
    const QTW_vec2 p = g->position();
    const QTW_vec2 p2 = g2->position();
    const QTW_vec2 u3 = g3->direction(true, true);
    const QTW_vec2 q4 = g4->position();
    const QTW_vec2 u4 = g4->direction(true, true);
    if (rotate)
        rotate_onto(t, g, p, u4 * u3, u4 % u3);
    t.translation += p2 - p;
    QTW_vec2 moved = g3->position();
    t.apply(moved, g->precision());
    return std::fabs((moved - q4) * u4) < g->res_linear();
}

bool KLN2_match_line_with_reference_point(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                 const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate) {
    QTW_vec2 q1 = g->line_point(true);
    const QTW_vec2 u1 = g->line_direction(true, true);
    const QTW_vec2 q2 = g2->line_point(true);
    const QTW_vec2 u2 = g2->line_direction(true, true);
    const QTW_vec2 p3 = g3->position();
    const QTW_vec2 p4 = g4->position();
    if (rotate) {
        rotate_onto(t, g, p3, u2 * u1, u2 % u1);
        t.apply(q1, g->precision());
    }
    t.translation += ((q2 - q1) * u2) * perp(u2) + ((p4 - p3) % u2) * u2;
    QTW_vec2 moved = p3;
    t.apply(moved, g->precision());
    return (moved - p4).length() < g->res_linear();
}

bool KLN2_match_line_with_reference_line(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2,
                                const KLN2_geometry* g3, const KLN2_geometry* g4, bool rotate) {
    const double eps = g->precision();
    const QTW_vec2 q1 = g->line_point(true);
    const QTW_vec2 u1 = g->line_direction(true, true);
    const QTW_vec2 q2 = g2->line_point(true);
    const QTW_vec2 u2 = g2->line_direction(true, true);
    QTW_vec2 q3 = g3->line_point(true);
    QTW_vec2 u3 = g3->line_direction(true, true);
    const QTW_vec2 q4 = g4->line_point(true);
    const QTW_vec2 u4 = g4->line_direction(true, true);
    const double ang = g->res_angular();
    if (std::fabs(u1 * u3) > ang && std::fabs(u2 * u4) > ang) {
        const QTW_vec2 x1 = q1 + (((q3 - q1) * u3) / (u1 * u3)) * u1;
        const QTW_vec2 x2 = q2 + (((q4 - q2) * u4) / (u2 * u4)) * u2;
        if (rotate)
            rotate_onto(t, g, x1, u2 * u1, u2 % u1);
        t.translation += x2 - x1;
    } else if (rotate && std::fabs(u1 * u2) > ang) {
        const QTW_vec2 x = q1 + (((q2 - q1) * u2) / (u1 * u2)) * u1;
        rotate_onto(t, g, x, u2 * u1, u2 % u1);
    } else {
        t.translation += ((q2 - q1) * u2) * perp(u2);
    }
    t.apply(q3, eps);
    t.rotate_vector(u3);
    return std::fabs(u3 * u4) < g->res_angular() && std::fabs((q3 - q4) * u3) < g->res_linear();
}

bool KLN2_match_set(KLN2_transform_2d& t, const KLN2_geometry* g, const KLN2_geometry* g2, bool value) {
    if (g->type != 7 && g->type != 8 && g->type != 9)
        return true;
    const bool with_offset = g->type == 7;
    t.extend_to_match(value, with_offset, g->precision(), g->res_angular(), g->res_linear(), g, g2);
    return true;
}

bool KLN2_match_transform(KLN2_transform_2d& out, const KLN2_geometry* a, const KLN2_geometry* b,
                          const KLN2_geometry* c, const KLN2_geometry* d, bool keep_sense) {
    switch (a->type) {
    case 0:
    case 2:
    case 10:
        if (c == nullptr)
            return KLN2_match_positions(out, a, b);
        if (c->geometry_class() == 0)
            return KLN2_match_position_with_reference_point(out, a, b, c, d, keep_sense);
        return KLN2_match_position_with_reference_line(out, a, b, c, d, keep_sense);
    case 1:
        if (c == nullptr)
            return KLN2_match_line(out, a, b, keep_sense);
        if (c->geometry_class() == 1)
            return KLN2_match_line_with_reference_line(out, a, b, c, d, keep_sense);
        return KLN2_match_line_with_reference_point(out, a, b, c, d, keep_sense);
    case 16:
    case 17:
        if (!b->is_copy_parametric())
            return KLN2_match_transform(out, a->base_curve(), b->base_curve(), c, d, keep_sense);
        [[fallthrough]];
    case 3:
    case 4:
    case 5:
    case 6: {
        bool exact = true;
        if (keep_sense)
            a->relative_direction_to(b, true, out);
        else
            exact = a->is_parallel_to(b, a->res_linear(), a->res_angular());
        a->add_translation_onto(b, out);
        if (a->type == 3 && !a->has_equal_radius_to(b, a->res_linear()))
            exact = false;
        return exact;
    }
    case 7:
    case 8:
    case 9:
        KLN2_match_set(out, a, b, keep_sense);
        return true;
    default:
        return true;
    }
}

void KLN2_geometry_move_to_coincide(KLN2_geometry* a, const KLN2_geometry* b, bool keep_sense) {
    switch (a->type) {
    case 0:
    case 10:
        a->translate_by(b->position() - a->position(), false);
        return;
    case 1: {
        a->rotate_to_match_direction(b, keep_sense);
        const QTW_vec2 q = a->line_point(true);
        QTW_vec2 n(0.0, 0.0);
        KLN2_geometry_nearest_point(n, q, b, nullptr);
        a->translate_by(n - q, false);
        return;
    }
    case 2:
        a->translate_by(b->circle_centre(true) - a->circle_centre(true), false);
        a->add_to_first_offset(b->circle_radius(true) - a->circle_radius(true), false);
        return;
    case 3:
        a->rotate_to_match_direction(b, keep_sense);
        a->translate_by(b->ellipse_centre(true) - a->ellipse_centre(true), false);
        a->add_to_first_offset(b->ellipse_major_radius(true) - a->ellipse_major_radius(true), false);
        a->add_to_second_offset(b->ellipse_minor_radius(true) - a->ellipse_minor_radius(true), false);
        return;
    case 6:
        if (a->conic_kind_valid())
            a->set_conic_rho(b->conic_rho());
        [[fallthrough]];
    case 4:
    case 5:
        a->rotate_to_match_direction(b, true);
        a->translate_by(b->position() - a->position(), false);
        return;
    case 7:
    case 8:
    case 9: {
        KLN2_transform_2d t;
        KLN2_match_transform(t, a, b, nullptr, nullptr, true);
        a->transform(t, false);
        return;
    }
    case 16:
    case 17:
        a->set_offset_distance_by_transform(b->offset_distance(true), false);
        return;
    default:
        return;
    }
}

// --- Scalings, affine maps and numerical steps ------------------------------------------------------

void KLN2_scale_data::move_position(KLN2_geometry* g, bool cache_in_status_4) const {
    const QTW_vec2 p = g->position();
    g->translate_by(image_of(p) - p, cache_in_status_4);
}

void KLN2_scale_data::scale_geometry(KLN2_geometry* g, bool cache_in_status_4) const {
    const double k = factor;
    switch (g->type) {
    case 0:
    case 1:
    case 15:
        move_position(g, cache_in_status_4);
        return;
    case 2: {
        const double r = g->circle_radius(true);
        move_position(g, cache_in_status_4);
        g->add_to_first_offset(k * r - r, cache_in_status_4);
        return;
    }
    case 3: {
        const double a = g->ellipse_major_radius(true);
        const double b = g->ellipse_minor_radius(true);
        move_position(g, cache_in_status_4);
        g->add_to_first_offset(k * a - a, cache_in_status_4);
        g->add_to_second_offset(k * b - b, cache_in_status_4);
        return;
    }
    case 14: {
        const double v = g->pattern_value(true);
        g->add_to_first_offset(k * v - v, cache_in_status_4);
        return;
    }
    case 17:
        g->set_offset_distance_by_transform(k * g->offset_distance(true), false);
        return;
    default:
        return;
    }
}

void KLN2_affine_data::image_of(QTW_vec2& out, const QTW_vec2& p) const {
    out = QTW_vec2(m[0][0] * p.x + m[0][1] * p.y + shift.x, m[1][0] * p.x + m[1][1] * p.y + shift.y);
}

void KLN2_affine_data::move_geometry(KLN2_geometry* g, bool cache_in_status_4) const {
    if (g->type == 0) {
        const QTW_vec2 p = g->point_position(true);
        QTW_vec2 q(0.0, 0.0);
        image_of(q, p);
        g->translate_by(q - p, cache_in_status_4);
        return;
    }
    if (g->type != 1)
        return;
    const QTW_vec2 p = g->line_point(true);
    const QTW_vec2 d = g->line_direction(true, true);
    QTW_vec2 mp(0.0, 0.0);
    QTW_vec2 md(0.0, 0.0);
    image_of(mp, p);
    image_of(md, p + d);
    const QTW_vec2 e = (md - mp).normalised();
    g->rotate_about(p, e * d, e % d, cache_in_status_4);
    g->translate_by(mp - p, cache_in_status_4);
}

void KLN2_apply_freedom_steps(KLN2_freedom_step_context& context, const double* s, int n) {
    KLN2_geometry* g = context.geometry;
    if (g == nullptr || s == nullptr || n <= 0)
        return;
    const double k = context.angular_scale;
    const auto rotate = [&](double theta) { g->rotate_about(context.centre, std::sin(theta), std::cos(theta), false); };
    const auto translate_with_centre = [&]() {
        g->translate_by(QTW_vec2(s[0], s[1]), false);
        context.centre += QTW_vec2(s[0], s[1]);
    };
    switch (g->type) {
    case 0:
    case 10:
        g->translate_by(QTW_vec2(s[0], s[1]), false);
        return;
    case 1:
        g->translate_by(-s[0] * g->line_direction(true, true).rotated_minus_pi_by_2(), false);
        rotate(-s[1] / k);
        return;
    case 2:
        g->translate_by(QTW_vec2(s[0], s[1]), false);
        if (n >= 3)
            g->add_to_first_offset(s[2], false);
        return;
    case 3:
        if (n >= 3)
            rotate(s[2] / k);
        if (n >= 5) {
            g->add_to_first_offset(s[3], false);
            g->add_to_second_offset(s[4], false);
        }
        translate_with_centre();
        return;
    case 4:
    case 5:
    case 6:
    case 9:
        if (n >= 3)
            rotate(s[2] / k);
        translate_with_centre();
        return;
    case 7:
    case 8:
        if (n == 3 || n == 4)
            rotate(s[2] / k);
        if (n == 4)
            g->selected_copy().scale_about(context.centre, 1.0 + s[3] / k);
        translate_with_centre();
        return;
    case 14:
        rotate(-s[1] / k);
        if (n == 2)
            g->add_to_first_offset(s[0], false);
        return;
    case 15:
        g->translate_by(QTW_vec2(s[0], s[1]), false);
        if (n == 3)
            g->add_to_first_offset(s[2] / k, false);
        return;
    case 16:
    case 17:
        g->set_offset_distance_by_transform(g->offset_distance(true) + s[n - 1], false);
        return;
    case 22:
        rotate(-s[2] / k);
        translate_with_centre();
        return;
    default:
        return;
    }
}
