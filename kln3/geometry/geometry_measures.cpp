#include <cmath>
#include <limits>

#include "kln3/analysis/undoable_transform.h"
#include "kln3/base/angle.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/copy_geometry.h"
#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/geometry/effective_type.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_lines.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/geometry_shape.h"
#include "kln3/geometry/geometry_sizes.h"
#include "kln3/place/geo_3d.h"

// Current values of dimensions between geometries (distances, angles,
// separations), projections onto geometries and near points.

namespace {

constexpr unsigned int planar_mask = 0x3210cu;
constexpr unsigned int planar_curve_bits = 0x30000u;
constexpr unsigned int axial_mask = 0x1000e116u;
constexpr unsigned int point_like_mask = 0x21u;
constexpr unsigned int circular_mask = 0xe004u;
constexpr double two_pi = 6.283185307179586;

bool has(const KLN3_geometry* g, unsigned int mask) { return (g->type_bp() & mask) != 0; }

// Erases a heap primitive when the scope ends.
struct primitive_holder {
    KLN3_geo_3d* p;
    ~primitive_holder()
    {
        if (p)
            p->erase();
    }
};

bool parametric_family(int k)
{
    return (k >= 9 && k <= 16 && k != 11) || k == 19 || k == 20;
}

// Perpendicular within the angular resolution, no accuracy report.
bool across(KLN3_g3_globals& g, const KLN3_dir_3d& a, const KLN3_dir_3d& b)
{
    return a.perpendicular(g, b, KLN3_current_accuracy(), -1.0);
}

enum centre_kind { as_point, as_line, as_plane, as_own };

}  // namespace

bool KLN3_geometry::can_measure_distance(KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b)
{
    if (!g)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    const int k1 = alias_type(a);
    const int k2 = g->alias_type(b);
    auto line_or_cylinder = [](int k) { return k == KLN3_GT_LINE || k == KLN3_GT_CYLINDER; };
    if ((line_or_cylinder(k1) && k2 == KLN3_GT_PLANE) || (k1 == KLN3_GT_PLANE && line_or_cylinder(k2)))
        return across(glob, direction(), g->direction());
    if (k1 == KLN3_GT_PLANE && k2 == KLN3_GT_PLANE)
        return direction().parallel(glob, g->direction());
    return true;
}

bool KLN3_geometry::measured_distance(KLN3_geometry* g, double* value, KLN3_alias_type a, KLN3_alias_type b,
                                      KLN3_vec_3d* separation)
{
    *value = 0.0;
    if (!g)
        return false;
    const int k1 = alias_type(a);
    const int k2 = g->alias_type(b);
    const bool curve_and_plane = (has(this, planar_curve_bits) && k2 == KLN3_GT_PLANE) ||
                                 (has(g, planar_curve_bits) && k1 == KLN3_GT_PLANE);
    if (!curve_and_plane && (parametric_family(k1) || parametric_family(k2)))
        return false;
    const bool measurable = can_measure_distance(g, a, b);
    KLN3_g3_globals& glob = g3_globals();
    primitive_holder p{KLN3_new_shape_primitive(glob, KLN3_shape_of(this, k1))};
    primitive_holder q{KLN3_new_shape_primitive(glob, KLN3_shape_of(g, k2))};
    if (!p.p || !q.p)
        return false;
    KLN3_vec_3d mine, theirs;
    p.p->near_point(glob, &mine, &theirs, q.p, same_coplanar_class(a, g, b));
    const KLN3_vec_3d v = mine - theirs;
    if (separation)
        *separation = v;
    *value = v.length();
    return measurable;
}

bool KLN3_geometry::measured_effective_distance(const KLN3_perpendicular_table* table, KLN3_geometry* g,
                                                double* distance)
{
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_current_accuracy none;
    auto own = [](const KLN3_geometry* x) {
        switch (static_cast<int>(x->type())) {
        case KLN3_GT_POINT: return as_point;
        case KLN3_GT_LINE: return as_line;
        case KLN3_GT_PLANE: return as_plane;
        default: return as_own;
        }
    };
    auto centre = [&](const KLN3_geometry* x) {
        if (has(x, axial_mask))
            return as_line;
        if (has(x, point_like_mask))
            return as_point;
        return own(x);
    };
    centre_kind c1, c2;
    if (has(this, circular_mask) && has(g, planar_mask)) {
        c1 = parallel(g, none) ? as_point : as_line;
        c2 = own(g);
    } else if (has(g, circular_mask) && has(this, planar_mask)) {
        c2 = g->parallel(this, none) ? as_point : as_line;
        c1 = own(this);
    } else {
        c1 = centre(this);
        c2 = centre(g);
    }
    const KLN3_vec_3d p1 = value();
    const KLN3_dir_3d d1 = direction();
    const KLN3_vec_3d p2 = g->value();
    const KLN3_dir_3d d2 = g->direction();
    const double A = KLN3_tolerance::angular(glob);
    auto point_line = [&](const KLN3_vec_3d& q, const KLN3_vec_3d& base, const KLN3_dir_3d& d) {
        return (q - KLN3_foot_on_line(base, d, q)).length();
    };
    auto point_plane = [](const KLN3_vec_3d& q, const KLN3_vec_3d& base, const KLN3_dir_3d& n) {
        return std::fabs((q - base) % n.vec_3d());
    };

    if (c1 == as_point && c2 == as_point) {
        *distance = (p1 - p2).length();
        return true;
    }
    if (c1 == as_point && c2 == as_line) {
        *distance = point_line(p1, p2, d2);
        return true;
    }
    if (c1 == as_point && c2 == as_plane) {
        *distance = point_plane(p1, p2, d2);
        return true;
    }
    if (c1 == as_line && c2 == as_point) {
        *distance = point_line(p2, p1, d1);
        return true;
    }
    if (c1 == as_line && c2 == as_line) {
        *distance = KLN3_line_distance(p1, d1, p2, d2, A);
        return true;
    }
    if (c1 == as_line && c2 == as_plane) {
        *distance = point_plane(p1, p2, d2);
        return across(glob, d1, d2);
    }
    if (c1 == as_plane && c2 == as_point) {
        *distance = point_plane(p2, p1, d1);
        return true;
    }
    if (c1 == as_plane && c2 == as_line) {
        *distance = point_plane(p2, p1, d1);
        return across(glob, d2, d1);
    }
    if (c1 == as_plane && c2 == as_plane) {
        *distance = point_plane(p2, p1, d1);
        return d1.parallel(glob, d2);
    }

    // The general rules.
    const bool axial1 = has(this, axial_mask);
    const bool axial2 = has(g, axial_mask);
    const bool planar1 = has(this, planar_mask);
    const bool planar2 = has(g, planar_mask);
    if (axial1 && axial2) {
        *distance = KLN3_line_distance(p1, d1, p2, d2, A);
        return true;
    }
    if (planar1 && planar2 && logically_parallel(g)) {
        *distance = (p1 - p2).length();
        return parallel(g, none);
    }
    if (planar1 && axial2 && logically_perpendicular(table, g)) {
        *distance = point_plane(p2, p1, d1);
        return across(glob, d2, d1);
    }
    if (axial1 && planar2 && logically_perpendicular(table, g)) {
        *distance = point_plane(p1, p2, d2);
        return across(glob, d1, d2);
    }
    *distance = 0.0;
    return true;
}

bool KLN3_geometry::measured_value(int dimension_type, KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b,
                                   double* out)
{
    if (KLN3_effective_type(static_cast<::dimension_type>(dimension_type)) == 1)
        return measured_angle(g, out, nullptr);
    return measured_distance(g, out, a, b, nullptr);
}

bool KLN3_geometry::measured_effective_value(const KLN3_perpendicular_table* table, int dimension_type,
                                             KLN3_geometry* g, double* out)
{
    if (KLN3_effective_type(static_cast<::dimension_type>(dimension_type)) == 1)
        return measured_angle(g, out, nullptr);
    return measured_effective_distance(table, g, out);
}

double KLN3_geometry::measured_radius_diff(KLN3_geometry* g)
{
    return std::fabs(KLN3_geometry_radius(g) - KLN3_geometry_radius(this));
}

namespace {

int centre_element(int k)
{
    switch (k) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_CIRCULAR_PATTERN:
        return KLN3_GT_LINE;
    case KLN3_GT_SPHERE:
        return KLN3_GT_POINT;
    default:
        return k;
    }
}

}  // namespace

KLN3_vec_3d KLN3_geometry::measured_vector(KLN3_geometry* g)
{
    const int k1 = centre_element(type());
    const int k2 = centre_element(g->type());
    const KLN3_vec_3d p1 = value();
    const KLN3_vec_3d p2 = g->value();
    if (k1 == KLN3_GT_POINT && k2 == KLN3_GT_POINT)
        return p2 - p1;
    if (k1 == KLN3_GT_POINT && k2 == KLN3_GT_LINE)
        return KLN3_foot_on_line(p2, g->direction(), p1) - p1;
    if (k1 == KLN3_GT_LINE && k2 == KLN3_GT_POINT)
        return p2 - KLN3_foot_on_line(p1, direction(), p2);
    if (k1 == KLN3_GT_LINE && k2 == KLN3_GT_LINE) {
        const KLN3_vec_3d w = p2 - p1;
        const KLN3_vec_3d e = g->direction().vec_3d();
        return w - (w % e) * e;
    }
    return KLN3_vec_3d(0.0, 0.0, 0.0);
}

KLN3_vec_3d KLN3_geometry::projected_point(const KLN3_vec_3d& point, KLN3_alias_type a)
{
    const int k = alias_type(a);
    KLN3_g3_globals& glob = g3_globals();
    switch (k) {
    case KLN3_GT_POINT:
        return value();
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_PLANE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE: {
        primitive_holder p{KLN3_new_shape_primitive(glob, KLN3_shape_of(this, k))};
        return p.p->projected_vec(glob, point);
    }
    default:
        return KLN3_vec_3d(0.0, 0.0, 0.0);
    }
}

double KLN3_geometry::projected_value(KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b, KLN3_geometry* g_dir)
{
    int k1 = alias_type(a);
    int k2 = g->alias_type(b);
    const KLN3_current_accuracy none;
    if (k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_PLANE) {
        k1 = parallel(g, none) ? KLN3_GT_POINT : KLN3_GT_LINE;
    } else if (k1 == KLN3_GT_PLANE && k2 == KLN3_GT_CIRCLE) {
        k2 = parallel(g, none) ? KLN3_GT_POINT : KLN3_GT_LINE;
    } else {
        auto fold = [](int k) {
            if (k == KLN3_GT_CIRCLE || k == KLN3_GT_CYLINDER)
                return static_cast<int>(KLN3_GT_LINE);
            return k == KLN3_GT_SPHERE ? static_cast<int>(KLN3_GT_POINT) : k;
        };
        k1 = fold(k1);
        k2 = fold(k2);
    }
    const KLN3_vec_3d p1 = value();
    const KLN3_dir_3d d1 = direction();
    const KLN3_vec_3d p2 = g->value();
    const KLN3_dir_3d d2 = g->direction();
    KLN3_vec_3d P, Q;
    const bool point1 = k1 == KLN3_GT_POINT, line1 = k1 == KLN3_GT_LINE, plane1 = k1 == KLN3_GT_PLANE;
    const bool point2 = k2 == KLN3_GT_POINT, line2 = k2 == KLN3_GT_LINE, plane2 = k2 == KLN3_GT_PLANE;
    if (point1 && (point2 || line2 || plane2)) {
        P = p1;
        Q = point2 ? p2 : (line2 ? KLN3_foot_on_line(p2, d2, P) : KLN3_foot_on_plane(p2, d2, P));
    } else if (line1 && point2) {
        Q = p2;
        P = KLN3_foot_on_line(p1, d1, Q);
    } else if (line1 && line2) {
        KLN3_nearest_points_of_lines(p1, d1, p2, d2, KLN3_tolerance::angular(g3_globals()), &P, &Q);
    } else if (line1 && plane2) {
        P = p1;
        Q = KLN3_foot_on_plane(p2, d2, P);
    } else if (plane1 && (point2 || line2)) {
        Q = p2;
        P = KLN3_foot_on_plane(p1, d1, Q);
    } else if (plane1 && plane2) {
        P = p1;
        Q = KLN3_foot_on_plane(p2, d2, P);
    } else {
        return -99.0;
    }
    return (Q - P) % g_dir->direction().vec_3d();
}

bool KLN3_geometry::near_point(KLN3_vec_3d* p1, KLN3_vec_3d* p2, KLN3_geometry* g, KLN3_alias_type a,
                               KLN3_alias_type b)
{
    if (!g)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    primitive_holder p{KLN3_new_shape_primitive(glob, KLN3_shape_of(this, alias_type(a)))};
    primitive_holder q{KLN3_new_shape_primitive(glob, KLN3_shape_of(g, g->alias_type(b)))};
    if (!p.p || !q.p)
        return false;
    return p.p->near_point(glob, p1, p2, q.p, same_coplanar_class(a, g, b));
}

bool KLN3_geometry::near_point(KLN3_vec_3d* p1, KLN3_vec_3d* p2, KLN3_geometry* g)
{
    return near_point(p1, p2, g, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
}

double KLN3_geometry::convert_axis_parameter(double t, const KLN3_dir_3d& x, const KLN3_dir_3d& y,
                                             const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis)
{
    const double phi0 = std::atan2(y.vec_3d() % x_axis.vec_3d(), x.vec_3d() % x_axis.vec_3d());
    const double s = (x_axis * y_axis) % (x * y) < 0.0 ? -1.0 : 1.0;
    return KLN3_map_into_range(phi0 + s * t, 0.0, two_pi);
}

double KLN3_geometry::inverse_convert_axis_parameter(double t, const KLN3_dir_3d& x, const KLN3_dir_3d& y,
                                                     const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis)
{
    const double phi0 = std::atan2(y.vec_3d() % x_axis.vec_3d(), x.vec_3d() % x_axis.vec_3d());
    const double s = (x_axis * y_axis) % (x * y) < 0.0 ? -1.0 : 1.0;
    return KLN3_map_into_range(s * (t - phi0), 0.0, two_pi);
}

double KLN3_geometry::convert_axis_parameter(double t, const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis)
{
    return convert_axis_parameter(t, this->x_axis(), this->y_axis(), x_axis, y_axis);
}

double KLN3_geometry::inverse_convert_axis_parameter(double t, const KLN3_dir_3d& x_axis, const KLN3_dir_3d& y_axis)
{
    return inverse_convert_axis_parameter(t, this->x_axis(), this->y_axis(), x_axis, y_axis);
}

namespace {

// The rigid motion taking the circle (centre, axis) of from onto that of to.
KLN3_transform_3d circle_onto_circle(KLN3_g3_globals& glob, KLN3_geometry* from, KLN3_geometry* to)
{
    const KLN3_cir_3d a(from);
    const KLN3_cir_3d b(to);
    KLN3_transform_3d t;
    KLN3_find_transform(glob, &t, a.centre(), a.direction(), b.centre(), b.direction(), nullptr);
    return t;
}

}  // namespace

double KLN3_geometry::convert_axis_parameter(double t, KLN3_geometry* g)
{
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_transform_3d motion = circle_onto_circle(glob, g, this);
    KLN3_copy_geometry copy(g);
    if (KLN3_transform_switch(glob) != KLN3_AT_NONE)
        copy.concatenate_transform(&motion, static_cast<KLN3_transform_reason>(1));
    return convert_axis_parameter(t, copy.x_axis(), copy.y_axis());
}

double KLN3_geometry::inverse_convert_axis_parameter(double t, KLN3_geometry* g)
{
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_transform_3d motion = circle_onto_circle(glob, this, g);
    KLN3_copy_geometry copy(this);
    if (KLN3_transform_switch(glob) != KLN3_AT_NONE)
        copy.concatenate_transform(&motion, static_cast<KLN3_transform_reason>(1));
    return g->convert_axis_parameter(t, copy.x_axis(), copy.y_axis());
}

bool KLN3_geometry::tangent_plane(KLN3_help_point* h, KLN3_pla_3d* out_plane, KLN3_alias_type a)
{
    KLN3_g3_globals& glob = g3_globals();
    const int k = alias_type(a);
    KLN3_vec_3d p;
    KLN3_dir_3d n;
    bool ok = false;
    switch (k) {
    case KLN3_GT_PLANE:
        p = value();
        n = direction();
        ok = true;
        break;
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        if (!h)
            return false;
        p = h->vector();
        ok = surface_normal(h, &n, KLN3_ALIAS_NONE);
        break;
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE: {
        if (!h)
            return false;
        KLN3_vec_3d d;
        sweep_evaluator(h->parameter(), &p, &d, nullptr, KLN3_DS_NO_DISCONTINUITY, false);
        const double size = d.length();
        if (!(size > KLN3_tolerance::linear_accuracy(glob)))
            return false;
        const KLN3_dir_3d along = small_normal(d);
        ok = common_normal(glob, along, sweep_direction(), &n) > KLN3_tolerance::exact;
        break;
    }
    case KLN3_GT_SPIN_SURFACE:
    case KLN3_GT_TORUS:
    case KLN3_GT_CONE:
    case KLN3_GT_PARAMETRIC_SURFACE:
    case KLN3_GT_SPLINE_SURFACE: {
        if (!h)
            return false;
        double u = 0.0, v = 0.0;
        h->uv_parameters(&u, &v);
        const KLN3_discontinuity_side side_u = k == KLN3_GT_SPIN_SURFACE ? KLN3_DS_UPPER : KLN3_DS_NO_DISCONTINUITY;
        uv_evaluator(u, v, &p, nullptr, nullptr, nullptr, nullptr, nullptr, side_u, KLN3_DS_NO_DISCONTINUITY, false,
                     true);
        ok = surface_normal_uv(u, v, &n);
        break;
    }
    default:
        return false;
    }
    if (out_plane)
        *out_plane = KLN3_pla_3d(p, n);
    return ok;
}
