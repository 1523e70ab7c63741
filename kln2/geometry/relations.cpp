#include "kln2/geometry/relations.h"

#include "kln2/geometry/geometry.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point_queries.h"

#include <cmath>

namespace {

bool circular_type(int t) { return t == 2 || t == 10; }

QTW_vec2 dir(const KLN2_geometry* g) { return g->direction(true, true); }

double distance_to(const QTW_vec2& p, const KLN2_geometry* g) { return KLN2_geometry_distance_from_point(p, g); }

// The tangent at the lower end of a curve's range, normalised.
QTW_vec2 start_tangent(const KLN2_geometry* g) {
    double upper = 0.0;
    double lower = 0.0;
    g->parametric_limits(&upper, &lower);
    QTW_vec2 d(0.0, 0.0);
    g->evaluate_parametric(lower, nullptr, &d, nullptr, nullptr, true);
    return d.normalised();
}

} // namespace

// --- Classifications ------------------------------------------------------------------------

bool KLN2_geometry_is_circular(const KLN2_geometry* g) { return g != nullptr && circular_type(g->type); }

bool KLN2_geometry_is_oriented_type(const KLN2_geometry* g) {
    switch (g->type) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 16:
    case 17:
        return true;
    default:
        return false;
    }
}

bool KLN2_geometry_is_derived_curve(const KLN2_geometry* g) { return g->type == 16 || g->type == 17; }

bool KLN2_geometry::is_directed_type() const { return type == 14 || KLN2_geometry_is_oriented_type(this); }

QTW_vec2 KLN2_reflect_point(const QTW_vec2& p, const KLN2_geometry* axis) {
    const QTW_vec2 n = dir(axis).rotated_minus_pi_by_2();
    return p + (2.0 * ((axis->line_point(true) - p) % n)) * n;
}

QTW_vec2 KLN2_reflect_vector(const QTW_vec2& v, const KLN2_geometry* axis) {
    const QTW_vec2 d = dir(axis);
    return (2.0 * (v % d)) * d - v;
}

// --- Members -------------------------------------------------------------------------------------

bool KLN2_geometry::is_parallel_to(const KLN2_geometry* other, double, double ang) const {
    return std::fabs(dir(this) * dir(other)) < ang;
}

bool KLN2_geometry::is_perpendicular_to(const KLN2_geometry* other, double, double ang) const {
    return std::fabs(dir(this) % dir(other)) < ang;
}

bool KLN2_geometry::positions_within(const KLN2_geometry* other, double lin, double) const {
    return (position() - other->position()).length() < lin;
}

bool KLN2_geometry::has_equal_radius_to(const KLN2_geometry* other, double tol) const {
    if (circular_type(type))
        return std::fabs(circle_radius(true) - other->circle_radius(true)) < tol;
    if (type == 3)
        return std::fabs(ellipse_major_radius(true) - other->ellipse_major_radius(true)) < tol &&
               std::fabs(ellipse_minor_radius(true) - other->ellipse_minor_radius(true)) < tol;
    return false;
}

bool KLN2_geometry::has_equal_major_radius_to(const KLN2_geometry* other, double tol) const {
    return type == 3 && std::fabs(ellipse_major_radius(true) - other->ellipse_major_radius(true)) < tol;
}

bool KLN2_geometry::has_equal_minor_radius_to(const KLN2_geometry* other, double tol) const {
    return type == 3 && std::fabs(ellipse_minor_radius(true) - other->ellipse_minor_radius(true)) < tol;
}

bool KLN2_geometry::is_identical_to(const KLN2_geometry* other, double lin, double ang, bool either_end) const {
    if (other == nullptr)
        return false;
    if (copied_origin()->type != other->copied_origin()->type && !(circular_type(type) && circular_type(other->type)))
        return false;
    int kind = type;
    if (is_copy_parametric() || other->is_copy_parametric())
        kind = 4;
    if (kind > 22)
        return false;
    switch (kind) {
    case 0:
        return positions_within(other, lin, ang);
    case 1:
        if (!is_parallel_to(other, lin, ang))
            return false;
        if (distance_to(line_point(true), other) < lin)
            return true;
        return either_end && distance_to(other->line_point(true), this) < lin;
    case 2:
    case 10:
        return positions_within(other, lin, ang) && has_equal_radius_to(other, lin);
    case 3:
        return positions_within(other, lin, ang) && has_equal_radius_to(other, lin) && is_parallel_to(other, lin, ang);
    case 4: {
        if (!is_parallel_to(other, lin, ang) || !((dir(other) % dir(this)) > 0.0) ||
            !positions_within(other, lin, ang))
            return false;
        const QTW_vec2 t1 = start_tangent(this);
        const QTW_vec2 t2 = start_tangent(other);
        return (t1 % t2) > 0.0 && std::fabs(t1 * t2) < ang;
    }
    case 5: {
        const int match = spline_matches(other, true);
        if (match == 0 || match == 2)
            return false;
        const int n = spline_n_control_points();
        for (int i = 0; i < n; ++i)
            if ((spline_control_point(i, true) - other->spline_control_point(i, true)).length() > lin)
                return false;
        return true;
    }
    case 6: {
        if (conic_kind_valid() != other->conic_kind_valid())
            return false;
        if (conic_kind_valid() && std::fabs(conic_rho() - other->conic_rho()) > ang)
            return false;
        const int n = conic_n_control_points();
        if (n != other->conic_n_control_points())
            return false;
        for (int i = 0; i < n; ++i)
            if ((conic_control_point(i, true) - other->conic_control_point(i, true)).length() > lin)
                return false;
        return true;
    }
    case 14:
        return is_parallel_to(other, lin, ang) && std::fabs(pattern_value(true) - other->pattern_value(true)) <= lin;
    case 15:
        return positions_within(other, lin, ang) &&
               std::fabs(pattern_value(true) - other->pattern_value(true)) <= ang;
    case 16:
    case 17:
        return base_curve()->is_identical_to(other->base_curve(), lin, ang, false) &&
               std::fabs(offset_distance(true) - other->offset_distance(true)) < lin;
    default:
        return false;
    }
}

bool KLN2_geometry::coincident_with_tolerances(const KLN2_geometry* other) const {
    const int c = geometry_class();
    if (c != other->geometry_class())
        return false;
    const double lin = res_linear();
    const double ang = res_angular();
    if (c == 0)
        return positions_within(other, lin, ang);
    if (c == 1)
        return is_parallel_to(other, lin, ang);
    if (c == 3)
        return is_identical_to(other, lin, ang, false);
    return false;
}

bool KLN2_geometry::coincides_with(const KLN2_geometry* other, double* distance_out, double lin, double ang) const {
    if (type == other->type)
        return is_identical_to(other, lin, ang, false);
    const KLN2_geometry* low = type < other->type ? this : other;
    const KLN2_geometry* high = low == this ? other : this;
    if (low->type != 0)
        return false;
    const double d = distance_to(low->point_position(true), high);
    if (distance_out != nullptr)
        *distance_out = d;
    return d < lin;
}

bool KLN2_spline_coincides_with(const KLN2_geometry* spline, const KLN2_geometry* other, double lin, double ang) {
    if (spline->type != 5 || other->type != 5 || !spline->is_parallel_to(other, lin, ang))
        return false;
    const double dot = dir(spline) % dir(other);
    const int match = spline->spline_matches(other, true);
    const int n = spline->spline_n_control_points();
    if (match == 1) {
        if (!(dot > 0.0))
            return false;
        for (int i = 0; i < n; ++i)
            if ((spline->spline_control_point(i, true) - other->spline_control_point(i, true)).length() > lin)
                return false;
        return true;
    }
    if (match == 2) {
        if (dot > 0.0)
            return false;
        for (int i = 0; i < n; ++i)
            if ((spline->spline_control_point(i, true) - other->spline_control_point(n - 1 - i, true)).length() >
                lin)
                return false;
        return true;
    }
    return false;
}

bool KLN2_geometry::parallel_line_distance(const KLN2_geometry* other, double* distance_out) const {
    if (type != 1 || other->type != 1 || !is_parallel_to(other, res_linear(), res_angular())) {
        if (distance_out != nullptr)
            *distance_out = 0.0;
        return false;
    }
    const QTW_vec2 d1 = dir(this);
    const QTW_vec2 d2 = dir(other);
    QTW_vec2 d = 0.5 * (d1 + d2);
    if (d.length() < res_angular())
        d = 0.5 * (d1 - d2);
    if (distance_out != nullptr)
        *distance_out = std::fabs((line_point(true) - other->line_point(true)) * d);
    return true;
}

bool KLN2_geometry::is_symmetric_with(const KLN2_geometry* other, const KLN2_geometry* axis, double lin,
                                      double ang) const {
    if ((type != other->type && !(circular_type(type) && circular_type(other->type))) || type > 10)
        return false;
    switch (type) {
    case 0:
        return (KLN2_reflect_point(position(), axis) - other->position()).length() < 2.0 * lin;
    case 1: {
        const KLN2_line mirror(*other, *axis, g2_globals, manager_globals);
        return is_identical_to(&mirror, lin, ang, false);
    }
    case 2:
    case 10:
        return (KLN2_reflect_point(circle_centre(true), axis) - other->circle_centre(true)).length() < 2.0 * lin &&
               has_equal_radius_to(other, lin);
    case 3:
        return KLN2_test_symmetry_position(this, other, axis, lin) &&
               std::fabs((0.5 * KLN2_reflect_vector(dir(this), axis)) * dir(other)) < ang &&
               has_equal_radius_to(other, lin);
    case 5: {
        const int match = spline_matches(other, true);
        if (match == 0 || match == 2)
            return false;
        const int n = spline_n_control_points();
        for (int i = 0; i < n; ++i)
            if ((KLN2_reflect_point(spline_control_point(i, true), axis) - other->spline_control_point(i, true))
                    .length() > 2.0 * lin)
                return false;
        return true;
    }
    case 6: {
        if (conic_kind_valid() && std::fabs(conic_rho() - other->conic_rho()) > ang)
            return false;
        const int n = conic_n_control_points();
        if (n != other->conic_n_control_points())
            return false;
        for (int i = 0; i < n; ++i)
            if ((KLN2_reflect_point(conic_control_point(i, true), axis) - other->conic_control_point(i, true))
                    .length() > 2.0 * lin)
                return false;
        return true;
    }
    default:
        return false;
    }
}

bool KLN2_test_symmetry_position(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* axis,
                                 double tol) {
    double s = 0.0;
    switch (a->type) {
    case 0:
    case 2:
    case 10: {
        const QTW_vec2 q = axis->line_point(true);
        const QTW_vec2 d = dir(axis);
        s = (a->position() - q) * d + (b->position() - q) * d;
        break;
    }
    case 1:
        s = (KLN2_reflect_point(a->line_point(true), axis) - b->line_point(true)) * dir(b);
        break;
    case 3:
        s = (KLN2_reflect_point(a->ellipse_centre(true), axis) - b->ellipse_centre(true)).length();
        break;
    case 5:
    case 6:
        s = 0.0;
        break;
    default:
        s = 4.0 * tol;
        break;
    }
    return std::fabs(s) < 2.0 * tol;
}

bool KLN2_test_symmetry_direction(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* axis,
                                  double tol) {
    double s = 0.0;
    switch (a->type) {
    case 0:
    case 2:
    case 10: {
        const QTW_vec2 u = a->position() - b->position();
        const double l = u.length();
        if (l > a->zero_distance())
            s = (u / l) % dir(axis);
        break;
    }
    case 1:
    case 3:
        s = (0.5 * KLN2_reflect_vector(dir(a), axis)) * dir(b);
        break;
    default:
        break;
    }
    return std::fabs(s) < tol;
}

bool KLN2_test_equidistant_from_point(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* centre,
                                      double tol) {
    if (a->type != b->type)
        return false;
    const QTW_vec2 c = centre->position();
    if (a->type == 0)
        return std::fabs((a->position() - c).length() - (b->position() - c).length()) < 2.0 * tol;
    if (a->type == 1)
        return std::fabs(distance_to(c, a) - distance_to(c, b)) < tol;
    return false;
}

bool KLN2_pattern_relates(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* pattern, int index,
                          double lin, double ang) {
    if (index == 0)
        return false;
    return pattern->pattern_maps_instance(a, b, index, lin, ang, nullptr);
}

bool KLN2_geometry::maps_by_pattern(const KLN2_geometry* b, const KLN2_geometry* pattern, int index,
                                    double tol) const {
    if (index == 0)
        return false;
    return pattern->pattern_maps(this, b, index, tol, res_angular());
}

bool KLN2_geometry::is_patterned_with(const KLN2_geometry* b, const KLN2_geometry* pattern, int index, double lin,
                                      double ang, bool* same_sense_out) const {
    if (same_sense_out != nullptr)
        *same_sense_out = true;
    if ((type != b->type && !(circular_type(type) && circular_type(b->type))) || index == 0)
        return false;
    if (!pattern->pattern_maps_instance(this, b, index, lin, ang, same_sense_out))
        return false;
    if (!pattern->pattern_maps(this, b, index, lin, ang))
        return false;
    const double res = res_linear();
    if (circular_type(type))
        return has_equal_radius_to(b, res);
    if (type == 3)
        return std::fabs(ellipse_major_radius(true) - b->ellipse_major_radius(true)) < res &&
               std::fabs(ellipse_minor_radius(true) - b->ellipse_minor_radius(true)) < res;
    return true;
}

bool KLN2_geometries_within_distance(const KLN2_geometry* a, const KLN2_geometry* b, double tol) {
    QTW_vec2 on_b(0.0, 0.0);
    QTW_vec2 on_a(0.0, 0.0);
    bool failed = false;
    KLN2_geometry_closest_points(on_b, on_a, a, b, &failed);
    return !failed && (on_a - on_b).length() < tol;
}

bool KLN2_positions_aligned_from(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* c) {
    QTW_vec2 u = b->position() - a->position();
    QTW_vec2 v = c->position() - a->position();
    const double lin = a->res_linear();
    if (u.length() < 2.0 * lin || v.length() < 2.0 * lin)
        return false;
    if (!u.normalise() || !v.normalise())
        return false;
    if (std::fabs(u * v) > a->res_angular())
        return false;
    return (u % v) > 0.0;
}

bool KLN2_geometry_is_parallel_to_vector(const QTW_vec2& v, const KLN2_geometry* g) {
    return std::fabs(v * dir(g)) < g->res_angular();
}

bool KLN2_geometry_is_perpendicular_to_vector(const QTW_vec2& v, const KLN2_geometry* g) {
    return std::fabs(v % dir(g)) < g->res_angular();
}

bool KLN2_geometry::line_contains_point(const QTW_vec2& p) const {
    return std::fabs((p - line_point(true)) * line_direction(true, true)) < res_linear();
}

int KLN2_vectors_parallel_sense(QTW_vec2& u, QTW_vec2& v, double min_length, double ang) {
    if (u.length() < min_length || v.length() < min_length)
        return 0;
    if (!u.normalise() || !v.normalise())
        return 0;
    if (std::fabs(u * v) > ang)
        return 0;
    return (u % v) > -ang ? 1 : 2;
}

namespace {

int order_rank(int type) {
    switch (type) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
    case 10:
        return 2;
    case 3:
        return 7;
    case 4:
        return 8;
    case 5:
    case 6:
        return 9;
    case 7:
    case 8:
    case 9:
        return 4;
    case 14:
        return 5;
    case 15:
        return 6;
    case 16:
        return 11;
    case 17:
        return 10;
    case 22:
        return 0;
    default:
        return -1;
    }
}

// +1 when a exceeds b by more than tol, -1 the other way round, else 0.
int key(double a, double b, double tol) {
    if (a > b + tol)
        return 1;
    if (b > a + tol)
        return -1;
    return 0;
}

} // namespace

int KLN2_geometry::compare_for_order(const KLN2_geometry* other) const {
    const int ra = order_rank(type);
    const int rb = order_rank(other->type);
    if (ra != rb)
        return ra < rb ? 1 : -1;
    const int fallback = serial_number < other->serial_number ? 1 : -1;
    if (type >= 4 && type != 10)
        return fallback;
    const double lin = res_linear();
    const double ang = res_angular();
    const QTW_vec2 pa = position();
    const QTW_vec2 pb = other->position();
    int k = key(pa.x, pb.x, lin);
    if (k == 0)
        k = key(pa.y, pb.y, lin);
    if (k != 0)
        return k;
    if (type == 0)
        return fallback;
    if (circular_type(type)) {
        k = key(circle_radius(true), other->circle_radius(true), lin);
        return k != 0 ? k : fallback;
    }
    if (type == 3) {
        k = key(ellipse_major_radius(true), other->ellipse_major_radius(true), lin);
        if (k == 0)
            k = key(ellipse_minor_radius(true), other->ellipse_minor_radius(true), lin);
        if (k != 0)
            return k;
    }
    k = key(std::fabs(dir(this).x), std::fabs(dir(other).x), ang);
    return k != 0 ? k : fallback;
}

namespace {

// The distance of a pair for the equal-distance test; false when two lines
// are not parallel.
bool pair_distance(const KLN2_geometry* x, const KLN2_geometry* y, double lin, double ang, double& out) {
    if (x->type == 1 && y->type == 1) {
        if (!x->is_parallel_to(y, lin, ang))
            return false;
        out = distance_to(x->line_point(true), y);
        return true;
    }
    if (x->base_curve()->source_geometry() == y->base_curve()->source_geometry()) {
        out = std::fabs(x->offset_distance(true) - y->offset_distance(true));
        return true;
    }
    QTW_vec2 p(1.0, 0.0);
    QTW_vec2 q(0.0, 1.0);
    KLN2_geometry_closest_points(p, q, y, x, nullptr);
    out = (p - q).length();
    return true;
}

} // namespace

bool KLN2_geometry::has_equal_distance(const KLN2_geometry* b, const KLN2_geometry* c, const KLN2_geometry* d,
                                       double lin, double ang) const {
    double first = 0.0;
    double second = 0.0;
    if (!pair_distance(this, b, lin, ang, first) || !pair_distance(c, d, lin, ang, second))
        return false;
    return std::fabs(first - second) < lin;
}
