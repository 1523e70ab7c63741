#include <algorithm>
#include <cmath>

#include "kln3/base/angle.h"
#include "kln3/base/cir_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/temp_resolutions.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_lines.h"
#include "kln3/geometry/geometry_shape.h"
#include "kln3/geometry/geometry_sizes.h"
#include "kln3/place/perpendicular_table.h"

// How two or three geometries stand to each other: coincidence, parallels,
// orders, coplanarity, intersections, equivalence and a total order. Every
// test reads the geometries in their current positions and takes its
// tolerances from the geometry's tolerance context.

namespace {

constexpr double exact = KLN3_tolerance::exact;
constexpr unsigned int directed_mask = 0x180be15eu;
constexpr unsigned int planar_mask = 0x3210cu;
constexpr unsigned int axial_mask = 0x1000e116u;
constexpr unsigned int point_like_mask = 0x21u;

bool is_directed(const KLN3_geometry* g) { return (g->type_bp() & directed_mask) != 0; }
bool is_planar(const KLN3_geometry* g) { return (g->type_bp() & planar_mask) != 0; }
bool is_axial(const KLN3_geometry* g) { return (g->type_bp() & axial_mask) != 0; }
bool is_point_like(const KLN3_geometry* g) { return (g->type_bp() & point_like_mask) != 0; }

// A distance test within L that lowers acc to poor when the distance is
// above the linear accuracy.
bool linear_match(KLN3_g3_globals& globals, double d, KLN3_current_accuracy acc)
{
    if (!(d < KLN3_tolerance::linear(globals)))
        return false;
    acc.reduce_to_poor_if(d > KLN3_tolerance::linear_accuracy(globals));
    return true;
}

bool line_kind(int k) { return k == KLN3_GT_LINE || k == KLN3_GT_CIRCULAR_PATTERN; }

// Distance of q from a torus surface.
double torus_distance(const KLN3_geometry_shape& t, const KLN3_vec_3d& q)
{
    const KLN3_vec_3d w = q - t.p;
    const double h = w % t.d.vec_3d();
    const double rho = (w - h * t.d.vec_3d()).length();
    return std::fabs(std::sqrt((rho - t.r) * (rho - t.r) + h * h) - t.m);
}

// Distance of q from a cone surface (narrowing along its direction),
// measured across the surface in the plane through the axis.
double cone_distance(const KLN3_geometry_shape& c, const KLN3_vec_3d& q)
{
    const KLN3_vec_3d w = q - c.p;
    const double h = w % c.d.vec_3d();
    const double rho = (w - h * c.d.vec_3d()).length();
    return std::fabs(rho - c.r + h * std::tan(c.alpha)) * std::cos(c.alpha);
}

bool point_on(KLN3_g3_globals& g, const KLN3_vec_3d& q, const KLN3_geometry_shape& s, KLN3_current_accuracy acc)
{
    switch (s.kind) {
    case KLN3_GT_POINT:
        return q.coincident(g, s.p, acc);
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return q.coincident(g, s.ray(), acc);
    case KLN3_GT_CIRCLE:
        return q.coincident(g, s.cir(g), acc);
    case KLN3_GT_PLANE:
        return q.coincident(g, s.pla(), acc);
    case KLN3_GT_CYLINDER:
        return q.coincident(g, s.cyl(), acc);
    case KLN3_GT_SPHERE:
        return q.coincident(g, s.sph(), acc);
    case KLN3_GT_TORUS:
        return linear_match(g, torus_distance(s, q), acc);
    case KLN3_GT_CONE:
        return linear_match(g, cone_distance(s, q), acc);
    default:
        return false;
    }
}

// Two lines: parallel within A, then the base point of one on the other.
bool lines_coincide(KLN3_g3_globals& g, const KLN3_geometry_shape& a, const KLN3_geometry_shape& b, KLN3_current_accuracy acc)
{
    return a.d.parallel(g, b.d, acc) && b.p.coincident(g, a.ray(), acc);
}

bool same_axis(KLN3_g3_globals& g, const KLN3_geometry_shape& a, const KLN3_geometry_shape& b, KLN3_current_accuracy acc)
{
    return lines_coincide(g, a, b, acc);
}

// A line on a cylinder or cone surface: a generator of it.
bool line_on_surface(KLN3_g3_globals& g, const KLN3_geometry_shape& line, const KLN3_geometry_shape& s, KLN3_current_accuracy acc)
{
    if (s.kind == KLN3_GT_CYLINDER)
        return line.d.parallel(g, s.d, acc) && line.p.coincident(g, s.cyl(), acc);
    // A cone's generator passes through the apex at the half angle.
    const double c = std::fabs(line.d.vec_3d() % s.d.vec_3d());
    const double angle = std::acos(std::min(1.0, c));
    if (!(std::fabs(angle - std::fabs(s.alpha)) < KLN3_tolerance::angular(g)))
        return false;
    return s.apex().coincident(g, line.ray(), acc);
}

// A circle lying in the plane: its axis along the normal and its centre in
// the plane.
bool circle_in_plane(KLN3_g3_globals& g, const KLN3_geometry_shape& c, const KLN3_geometry_shape& plane, KLN3_current_accuracy acc)
{
    return c.d.parallel(g, plane.d, acc) && c.p.coincident(g, plane.pla(), acc);
}

bool circles_coincide(KLN3_g3_globals& g, const KLN3_geometry_shape& a, const KLN3_geometry_shape& b, KLN3_current_accuracy acc)
{
    return a.p.coincident(g, b.p, acc) && a.d.parallel(g, b.d, acc) &&
           linear_match(g, std::fabs(a.r - b.r), acc);
}

// A circle on a surface of revolution about its own axis: coaxial, with one
// of its points on the surface; a circle on a torus may also be one of the
// torus' meridians.
bool circle_on_surface(KLN3_g3_globals& g, const KLN3_geometry_shape& c, const KLN3_geometry_shape& s, KLN3_current_accuracy acc)
{
    if (s.kind == KLN3_GT_SPHERE) {
        if (!s.p.coincident(g, c.ray(), acc))
            return false;
        const double h = (s.p - c.p) % c.d.vec_3d();
        return linear_match(g, std::fabs(std::sqrt(c.r * c.r + h * h) - s.r), acc);
    }
    const KLN3_vec_3d rim = c.p + c.r * c.d.orthogonal(g).vec_3d();
    if (same_axis(g, c, s, acc)) {
        if (s.kind == KLN3_GT_CYLINDER)
            return linear_match(g, std::fabs(c.r - s.r), acc);
        return point_on(g, rim, s, acc);
    }
    if (s.kind == KLN3_GT_TORUS) {
        // A meridian: its centre on the core circle, its plane through the
        // torus axis, its radius the tube's.
        const KLN3_geometry_shape core{KLN3_GT_CIRCLE, s.p, s.d, s.r};
        return c.p.coincident(g, core.cir(g), acc) && c.d.perpendicular(g, s.d, acc) &&
               linear_match(g, std::fabs(c.r - s.m), acc);
    }
    return false;
}

// Whether the two geometries have the same host or solver geometry and
// transforms that differ by the identity.
bool same_source(KLN3_geometry* a, KLN3_geometry* b)
{
    return a->external() == b->external() && a->internal() == b->internal();
}

KLN3_transform_3d relative(KLN3_geometry* a, KLN3_geometry* b)
{
    const KLN3_transform_3d* t1 = a->transform();
    const KLN3_transform_3d* t2 = b->transform();
    const KLN3_transform_3d x1 = t1 ? *t1 : KLN3_transform_3d();
    const KLN3_transform_3d x2 = t2 ? *t2 : KLN3_transform_3d();
    return x1.inverse() * x2;
}

bool same_host_geometry(KLN3_g3_globals& g, KLN3_geometry* a, KLN3_geometry* b)
{
    if (!same_source(a, b))
        return false;
    const KLN3_transform_3d r = relative(a, b);
    const KLN3_current_accuracy none;
    return r.rotation().am_i_identity_rotation(g, false, none) && r.am_i_identity_translation(g, false, none);
}

// Two ellipses: the same centre and plane, major axes along one line and
// equal radii.
bool ellipses_coincide(KLN3_g3_globals& g, const KLN3_ell_3d& a, const KLN3_ell_3d& b)
{
    const KLN3_current_accuracy none;
    const double L = KLN3_tolerance::linear(g);
    return a.centre().coincident(g, b.centre(), none) && a.direction().parallel(g, b.direction(), none) &&
           a.major_axis_dir().parallel(g, b.major_axis_dir(), none) &&
           std::fabs(std::fabs(a.major_radius()) - std::fabs(b.major_radius())) < L &&
           std::fabs(std::fabs(a.minor_radius()) - std::fabs(b.minor_radius())) < L;
}

// Two sweeps of one source: no turn between them, aligned directions and
// g's position on the sweep line of this one.
bool sweep_test(KLN3_g3_globals& glob, KLN3_geometry* a, KLN3_geometry* b, KLN3_current_accuracy acc)
{
    if (!same_source(a, b))
        return false;
    KLN3_transform_3d r;
    if (a->transform())
        r = relative(a, b);
    if (!r.rotation().am_i_identity_rotation(glob, false, acc))
        return false;
    const KLN3_ray_3d line(a->value(), a->sweep_direction());
    if (!a->direction().aligned(glob, b->direction(), false, acc))
        return false;
    return linear_match(glob, line.distance_to_vec(glob, b->value()), acc);
}

bool spin_test(KLN3_g3_globals& g, KLN3_geometry* a, KLN3_geometry* b, KLN3_current_accuracy acc)
{
    if (!same_source(a, b))
        return false;
    return a->direction().aligned(g, b->direction(), false, acc) && a->value().coincident(g, b->value(), acc);
}

// Kind groups of the order test: circles, cylinders and circular patterns
// read as lines, spheres as points.
int order_kind(int k)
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

bool surface_like(int k)
{
    return k == KLN3_GT_TORUS || k == KLN3_GT_CONE || k == KLN3_GT_SWEEP_SURFACE || k == KLN3_GT_SPIN_SURFACE ||
           k == KLN3_GT_PARAMETRIC_SURFACE || k == KLN3_GT_SPLINE_SURFACE || k == KLN3_GT_SWEEP_SPLINE_SURFACE;
}

}  // namespace

bool KLN3_geometry::coincident(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b, KLN3_current_accuracy acc)
{
    if (!g || type() == KLN3_GT_UNKNOWN || g->type() == KLN3_GT_UNKNOWN)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    if (a == KLN3_ALIAS_DIRECTION && b == KLN3_ALIAS_DIRECTION)
        return direction().parallel(glob, g->direction());
    const int k1 = alias_type(a);
    const int k2 = g->alias_type(b);
    auto s1 = [&] { return KLN3_shape_of(this, k1); };
    auto s2 = [&] { return KLN3_shape_of(g, k2); };

    switch (k1) {
    case KLN3_GT_POINT:
        switch (k2) {
        case KLN3_GT_POINT: case KLN3_GT_LINE: case KLN3_GT_CIRCULAR_PATTERN: case KLN3_GT_CIRCLE:
        case KLN3_GT_PLANE: case KLN3_GT_CYLINDER: case KLN3_GT_SPHERE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
            return point_on(glob, value(), s2(), acc);
        default:
            return false;
        }
    case KLN3_GT_LINE:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_LINE:
        case KLN3_GT_CIRCULAR_PATTERN:
            return lines_coincide(glob, s1(), s2(), acc);
        case KLN3_GT_PLANE:
            return s1().ray().coincident(glob, s2().pla(), acc);
        case KLN3_GT_CYLINDER:
        case KLN3_GT_CONE:
            return line_on_surface(glob, s1(), s2(), acc);
        case KLN3_GT_SWEEP_SURFACE:
        case KLN3_GT_SWEEP_SPLINE_SURFACE:
            (void)parallel(g, acc);
            return false;
        default:
            return false;
        }
    case KLN3_GT_CIRCLE:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_CIRCLE:
            return circles_coincide(glob, s1(), s2(), acc);
        case KLN3_GT_PLANE:
            return circle_in_plane(glob, s1(), s2(), acc);
        case KLN3_GT_CYLINDER: case KLN3_GT_SPHERE: case KLN3_GT_TORUS: case KLN3_GT_CONE:
            return circle_on_surface(glob, s1(), s2(), acc);
        default:
            return false;
        }
    case KLN3_GT_PLANE:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_LINE:
        case KLN3_GT_CIRCULAR_PATTERN:
            return s1().pla().coincident(glob, s2().ray(), acc);
        case KLN3_GT_CIRCLE:
            return circle_in_plane(glob, s2(), s1(), acc);
        case KLN3_GT_PLANE: {
            const KLN3_geometry_shape p = s1();
            const KLN3_geometry_shape q = s2();
            return p.d.parallel(glob, q.d, acc) && q.p.coincident(glob, p.pla(), acc);
        }
        case KLN3_GT_ELLIPSE:
        case KLN3_GT_PARAMETRIC_CURVE:
        case KLN3_GT_SPLINE_CURVE:
            return is_planar(g) && parallel(g, KLN3_current_accuracy()) &&
                   s1().pla().distance_to_vec(glob, g->pcurve_plane_point()) < KLN3_tolerance::linear(glob);
        default:
            return false;
        }
    case KLN3_GT_CYLINDER:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_LINE:
            return line_on_surface(glob, s2(), s1(), acc);
        case KLN3_GT_CIRCLE:
            return circle_on_surface(glob, s2(), s1(), acc);
        case KLN3_GT_CYLINDER: {
            const KLN3_geometry_shape p = s1();
            const KLN3_geometry_shape q = s2();
            return linear_match(glob, std::fabs(p.r - q.r), acc) && same_axis(glob, p, q, acc);
        }
        default:
            return false;
        }
    case KLN3_GT_SPHERE:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_CIRCLE:
            return circle_on_surface(glob, s2(), s1(), acc);
        case KLN3_GT_SPHERE: {
            const KLN3_geometry_shape p = s1();
            const KLN3_geometry_shape q = s2();
            return linear_match(glob, std::fabs(p.r - q.r), acc) && p.p.coincident(glob, q.p, acc);
        }
        default:
            return false;
        }
    case KLN3_GT_ELLIPSE:
    case KLN3_GT_PARAMETRIC_CURVE:
    case KLN3_GT_SPLINE_CURVE:
        if (k2 == KLN3_GT_PLANE) {
            if (!is_planar(this) || !parallel(g, acc))
                return false;
            return linear_match(glob, s2().pla().distance_to_vec(glob, pcurve_plane_point()), acc);
        }
        if (k1 == KLN3_GT_ELLIPSE && k2 == KLN3_GT_ELLIPSE)
            return ellipses_coincide(glob, KLN3_ell_3d(this), KLN3_ell_3d(g));
        if (k1 == KLN3_GT_ELLIPSE && k2 == KLN3_GT_PARAMETRIC_CURVE)
            return same_host_geometry(glob, this, g);
        if (k1 == KLN3_GT_PARAMETRIC_CURVE && (k2 == KLN3_GT_ELLIPSE || k2 == KLN3_GT_PARAMETRIC_CURVE))
            return same_host_geometry(glob, this, g);
        if (k1 == KLN3_GT_SPLINE_CURVE && k2 == KLN3_GT_SPLINE_CURVE)
            return same_host_geometry(glob, this, g);
        return false;
    case KLN3_GT_TORUS:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_CIRCLE:
            return circle_on_surface(glob, s2(), s1(), acc);
        case KLN3_GT_TORUS: {
            const KLN3_geometry_shape p = s1();
            const KLN3_geometry_shape q = s2();
            return p.p.coincident(glob, q.p, acc) && p.d.parallel(glob, q.d, acc) &&
                   linear_match(glob, std::fabs(p.r - q.r), acc) && linear_match(glob, std::fabs(p.m - q.m), acc);
        }
        default:
            return false;
        }
    case KLN3_GT_CONE:
        switch (k2) {
        case KLN3_GT_POINT:
            return point_on(glob, g->value(), s1(), acc);
        case KLN3_GT_LINE:
        case KLN3_GT_CIRCULAR_PATTERN:
            return line_on_surface(glob, s2(), s1(), acc);
        case KLN3_GT_CIRCLE:
            return circle_on_surface(glob, s2(), s1(), acc);
        case KLN3_GT_CONE: {
            const KLN3_geometry_shape p = s1();
            const KLN3_geometry_shape q = s2();
            return p.d.parallel(glob, q.d, acc) && std::fabs(p.alpha - q.alpha) < KLN3_tolerance::angular(glob) &&
                   p.apex().coincident(glob, q.apex(), acc) && q.p.coincident(glob, p.ray(), acc);
        }
        default:
            return false;
        }
    case KLN3_GT_SWEEP_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
        if (k2 == KLN3_GT_SWEEP_SURFACE || k2 == KLN3_GT_SWEEP_SPLINE_SURFACE)
            return sweep_test(glob, this, g, acc);
        if (line_kind(k2))
            (void)parallel(g, acc);
        return false;
    case KLN3_GT_SPIN_SURFACE:
        if (k2 == KLN3_GT_SPIN_SURFACE)
            return spin_test(glob, this, g, acc);
        if (line_kind(k2))
            (void)parallel(g, acc);
        return false;
    case KLN3_GT_PARAMETRIC_SURFACE:
        return (k2 == KLN3_GT_PARAMETRIC_SURFACE || k2 == KLN3_GT_SPLINE_SURFACE) && same_host_geometry(glob, this, g);
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SET:
        return k2 == k1 && same_host_geometry(glob, this, g);
    case KLN3_GT_RELATIVE_TRANSFORM: {
        if (k2 != KLN3_GT_RELATIVE_TRANSFORM)
            return false;
        const KLN3_transform_3d r = relative_transform().inverse() * g->relative_transform();
        const KLN3_current_accuracy none;
        return r.rotation().am_i_identity_rotation(glob, false, none) && r.am_i_identity_translation(glob, false, none);
    }
    default:
        return false;
    }
}

bool KLN3_geometry::coincident(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b, double lin, double ang,
                               KLN3_current_accuracy acc)
{
    KLN3_temp_resolutions scope(g3_globals(), lin, ang);
    return coincident(a, g, b, acc);
}

bool KLN3_geometry::parallel(KLN3_geometry* g, KLN3_current_accuracy acc)
{
    if (!g || !is_directed(this) || !is_directed(g))
        return false;
    const double n = (direction() * g->direction()).length();
    if (!(n < KLN3_tolerance::angular(g3_globals())))
        return false;
    acc.reduce_to_poor_if(n > exact);
    return true;
}

bool KLN3_geometry::parallel(KLN3_geometry* g, double lin, double ang)
{
    KLN3_temp_resolutions scope(g3_globals(), lin, ang);
    return parallel(g, KLN3_current_accuracy());
}

bool KLN3_geometry::perpendicular(KLN3_geometry* g, KLN3_current_accuracy acc)
{
    return g && direction().perpendicular(g3_globals(), g->direction(), acc, -1.0);
}

bool KLN3_geometry::perpendicular(KLN3_geometry* g, double lin, double ang)
{
    KLN3_temp_resolutions scope(g3_globals(), lin, ang);
    return perpendicular(g, KLN3_current_accuracy());
}

int KLN3_geometry::parallel(KLN3_geometry* g1, KLN3_geometry* g2)
{
    if (!g1 || !g2)
        return 0;
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double A = KLN3_tolerance::angular(glob);
    const KLN3_vec_3d d = direction().vec_3d();

    auto across = [&](KLN3_geometry* g) {
        const int k = order_kind(g->type());
        const KLN3_vec_3d e = g->direction().vec_3d();
        if (k == KLN3_GT_LINE || k == KLN3_GT_SWEEP_SURFACE || k == KLN3_GT_SPIN_SURFACE ||
            k == KLN3_GT_SWEEP_SPLINE_SURFACE)
            return std::fabs(e % d) < A;
        if (k == KLN3_GT_PLANE)
            return (e * d).length() < A;
        return true;
    };
    if (!across(g1) || !across(g2))
        return 0;

    KLN3_vec_3d v = g1->value() - g2->value();
    const int k1 = order_kind(g1->type());
    const int k2 = order_kind(g2->type());
    auto line_like = [](int k) {
        return k == KLN3_GT_LINE || k == KLN3_GT_LINEAR_PATTERN || k == KLN3_GT_CIRCULAR_PATTERN;
    };
    const KLN3_vec_3d e1 = g1->direction().vec_3d();
    const KLN3_vec_3d e2 = g2->direction().vec_3d();
    if (k1 == KLN3_GT_POINT) {
        if (line_like(k2))
            v -= (v % e2) * e2;
        else if (k2 == KLN3_GT_PLANE)
            v = (v % e2) * e2;
        else if (surface_like(k2))
            return 0;
    } else if (line_like(k1)) {
        if (k2 == KLN3_GT_POINT) {
            v -= (v % e1) * e1;
        } else if (line_like(k2)) {
            const KLN3_vec_3d w = e1 * e2;
            const double wl = w.length();
            if (wl > A)
                v = ((v % w) / (wl * wl)) * w;
            else
                v -= (v % e1) * e1;
        } else if (k2 == KLN3_GT_PLANE) {
            if (std::fabs(e1 % e2) > A)
                return 0;
            v = (v % e2) * e2;
        } else if (surface_like(k2)) {
            return 0;
        }
    } else if (k1 == KLN3_GT_PLANE) {
        v = (v % e1) * e1;
        if ((line_like(k2) && std::fabs(e2 % e1) > A) || (k2 == KLN3_GT_PLANE && (e1 * e2).length() > A) ||
            surface_like(k2))
            return 0;
    } else {
        return 0;
    }

    if ((d * v).length() > L)
        return 0;
    const double along = v % d;
    if (std::fabs(along) < L)
        return 2;
    return along > 0.0 ? -1 : 1;
}

bool KLN3_geometry::aligned(KLN3_geometry* g)
{
    return g && direction().is_aligned(g3_globals(), g->direction(), true, KLN3_current_accuracy());
}

int KLN3_geometry::alignment(KLN3_geometry* g)
{
    return g && direction().vec_3d() % g->direction().vec_3d() < -KLN3_tolerance::angular(g3_globals()) ? 1 : 0;
}

bool KLN3_geometry::identical_and_aligned(KLN3_geometry* g)
{
    if (!g || type() != g->type())
        return false;
    if (!coincident(KLN3_ALIAS_NONE, g, KLN3_ALIAS_NONE, KLN3_current_accuracy()))
        return false;
    return !is_directed(this) || aligned(g);
}

int KLN3_geometry::relative_alignment(KLN3_geometry* g) const
{
    const int s1 = direction_alignment_sign();
    const int s2 = g->direction_alignment_sign();
    if (s1 != 0 && s2 != 0)
        return s1 == s2 ? 1 : -1;
    return 1;
}

bool KLN3_geometry::logically_aligned(KLN3_geometry* g) const
{
    const int s1 = direction_alignment_sign();
    const int s2 = g->direction_alignment_sign();
    return s1 == 0 || s2 == 0 || s1 == s2;
}

bool KLN3_geometry::logically_parallel(KLN3_geometry* g)
{
    if (!g || !is_directed(this) || !is_directed(g))
        return false;
    return direction().logically_parallel(g->direction());
}

bool KLN3_geometry::logically_perpendicular(const KLN3_perpendicular_table* table, KLN3_geometry* g) const
{
    return table && g && table->perpendicular(parallel_class(), g->parallel_class());
}

bool KLN3_geometry::colinear(KLN3_geometry* g1, KLN3_geometry* g2)
{
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const KLN3_vec_3d p0 = value();
    const KLN3_vec_3d p1 = g1->value();
    const KLN3_vec_3d p2 = g2->value();
    if ((p0 - p1).length() < L || (p0 - p2).length() < L)
        return true;
    const KLN3_dir_3d u1 = normal(glob, p0 - p1);
    const KLN3_dir_3d u2 = normal(glob, p0 - p2);
    return (u1 * u2).length() < KLN3_tolerance::angular(glob);
}

bool KLN3_geometry::coplanar(KLN3_alias_type a, KLN3_geometry* g, KLN3_alias_type b)
{
    const int k1 = alias_type(a);
    const int k2 = g->alias_type(b);
    auto plane_kind = [](int k, KLN3_geometry* x) {
        if (k == KLN3_GT_CIRCLE || k == KLN3_GT_PLANE || k == KLN3_GT_TORUS)
            return true;
        return (k == KLN3_GT_ELLIPSE || k == KLN3_GT_PARAMETRIC_CURVE || k == KLN3_GT_SPLINE_CURVE) && is_planar(x);
    };
    if (plane_kind(k1, this))
        return coincident(KLN3_ALIAS_PLANE, g, b, KLN3_current_accuracy());
    if (plane_kind(k2, g))
        return coincident(a, g, KLN3_ALIAS_PLANE, KLN3_current_accuracy());
    if (k1 == KLN3_GT_POINT && (k2 == KLN3_GT_POINT || k2 == KLN3_GT_LINE))
        return true;
    if (k1 == KLN3_GT_LINE && k2 == KLN3_GT_POINT)
        return true;
    if (k1 == KLN3_GT_LINE && k2 == KLN3_GT_LINE) {
        // Parallel lines, lines within L of each other, or lines that meet.
        KLN3_g3_globals& glob = g3_globals();
        const KLN3_geometry_shape p = KLN3_shape_of(this, k1);
        const KLN3_geometry_shape q = KLN3_shape_of(g, k2);
        if ((p.d * q.d).length() < KLN3_tolerance::angular(glob))
            return true;
        return KLN3_line_distance(p.p, p.d, q.p, q.d, KLN3_tolerance::angular(glob)) < KLN3_tolerance::linear(glob);
    }
    return false;
}

bool KLN3_geometry::coplanar_directions(KLN3_geometry* g1, KLN3_geometry* g2)
{
    const KLN3_vec_3d d0 = direction().vec_3d();
    const KLN3_vec_3d n = g1->direction() * g2->direction();
    return std::fabs(d0 % n) < KLN3_tolerance::angular(g3_globals());
}

bool KLN3_geometry::common_plane(KLN3_alias_type a, KLN3_geometry* g1, KLN3_alias_type b, KLN3_geometry* g2,
                                 KLN3_alias_type c) const
{
    return same_coplanar_class(a, g1, b, g2, c);
}

bool KLN3_geometry::intersect(KLN3_geometry* g)
{
    return intersect(g, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr);
}

bool KLN3_geometry::intersect(KLN3_geometry* g, KLN3_alias_type a, KLN3_alias_type b, KLN3_vec_3d* point)
{
    if (!g)
        return false;
    const int k1 = alias_type(a);
    const int k2 = g->alias_type(b);
    if ((k1 != KLN3_GT_LINE && k1 != KLN3_GT_CIRCLE) || (k2 != KLN3_GT_LINE && k2 != KLN3_GT_CIRCLE))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    const double L = KLN3_tolerance::linear(glob);
    const double A = KLN3_tolerance::angular(glob);
    const KLN3_geometry_shape p = KLN3_shape_of(this, k1);
    const KLN3_geometry_shape q = KLN3_shape_of(g, k2);
    KLN3_vec_3d meet;
    if (k1 == KLN3_GT_LINE && k2 == KLN3_GT_LINE) {
        if ((p.d * q.d).length() < A)
            return false;
        KLN3_vec_3d x, y;
        KLN3_nearest_points_of_lines(p.p, p.d, q.p, q.d, A, &x, &y);
        if ((x - y).length() >= L)
            return false;
        meet = x;
    } else if (k1 == KLN3_GT_CIRCLE && k2 == KLN3_GT_CIRCLE) {
        if (!circle_in_plane(glob, q, KLN3_geometry_shape{KLN3_GT_PLANE, p.p, p.d}, KLN3_current_accuracy()))
            return false;
        KLN3_vec_3d start = value();
        if (p.cir(glob).intersect_coplanar_cir(glob, &start, q.cir(glob), nullptr, KLN3_current_accuracy()) < 0)
            return false;
        meet = start;
    } else {
        // A line and a circle: where the line crosses the circle's plane,
        // on the rim.
        const KLN3_geometry_shape& line = k1 == KLN3_GT_LINE ? p : q;
        const KLN3_geometry_shape& circle = k1 == KLN3_GT_LINE ? q : p;
        KLN3_vec_3d x;
        if (circle.pla().intersect_ray(glob, &x, line.ray(), KLN3_current_accuracy()) != 0)
            return false;
        if (!x.coincident(glob, circle.cir(glob), KLN3_current_accuracy()))
            return false;
        meet = x;
    }
    if (point)
        *point = meet;
    return true;
}

bool KLN3_geometry::centres_intersect(KLN3_geometry* g)
{
    if (!g || !is_axial(this) || !is_axial(g))
        return false;
    KLN3_g3_globals& glob = g3_globals();
    return KLN3_line_distance(value(), direction(), g->value(), g->direction(), KLN3_tolerance::angular(glob)) <
           KLN3_tolerance::linear(glob);
}

bool KLN3_geometry::equal_radius(KLN3_geometry* g, double tol)
{
    return std::fabs(KLN3_geometry_radius(g) - KLN3_geometry_radius(this)) < tol;
}

bool KLN3_geometry::below(KLN3_geometry* g)
{
    return (value() - g->value()) % g->direction().vec_3d() < -KLN3_tolerance::linear(g3_globals());
}

int KLN3_geometry::half_space(KLN3_geometry* g)
{
    return (g->value() - value()) % direction().vec_3d() < -KLN3_tolerance::linear(g3_globals()) ? 1 : 0;
}

double KLN3_geometry::cos_angle(KLN3_geometry* g) { return direction().vec_3d() % g->direction().vec_3d(); }

double KLN3_geometry::sin_angle(KLN3_geometry* g) { return (direction() * g->direction()).length(); }

bool KLN3_geometry::midpoint(KLN3_geometry* g1, KLN3_geometry* g2)
{
    const int t = type();
    if ((t != KLN3_GT_POINT && t != KLN3_GT_SPHERE) || !is_point_like(g1))
        return false;
    const KLN3_vec_3d p0 = value();
    const KLN3_vec_3d p1 = g1->value();
    const KLN3_vec_3d p2(g2);
    return std::fabs((p2 - p0).length() - (p2 - p1).length()) <= KLN3_tolerance::linear(g3_globals());
}

bool KLN3_geometry::self_symmetric(KLN3_geometry* mirror) { return symmetric(this, mirror, KLN3_ALIAS_NONE, false); }

bool KLN3_geometry::equivalent(KLN3_geometry* g, bool by_centre)
{
    if (!g)
        return false;
    const int t = type();
    const int u = g->type();
    if (by_centre) {
        const bool as_line = t == KLN3_GT_LINE || t == KLN3_GT_CYLINDER;
        const bool as_point = t == KLN3_GT_POINT || t == KLN3_GT_SPHERE;
        const bool matches = (u == KLN3_GT_CYLINDER && as_line) || (u == KLN3_GT_SPHERE && as_point) || t == u;
        if (!matches)
            return false;
    } else if (t != u) {
        return false;
    }
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_current_accuracy none;
    bool same = false;
    switch (t) {
    case KLN3_GT_POINT:
    case KLN3_GT_SPHERE:
        same = value().coincident(glob, g->value(), none);
        break;
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER: {
        const KLN3_geometry_shape p{KLN3_GT_LINE, value(), direction()};
        const KLN3_geometry_shape q{KLN3_GT_LINE, g->value(), g->direction()};
        same = lines_coincide(glob, p, q, none);
        if (same && t == KLN3_GT_CIRCLE) {
            const KLN3_geometry_shape mine{KLN3_GT_PLANE, value(), direction()};
            const KLN3_geometry_shape theirs{KLN3_GT_PLANE, g->value(), g->direction()};
            same = mine.d.parallel(glob, theirs.d, none) && theirs.p.coincident(glob, mine.pla(), none);
        }
        break;
    }
    case KLN3_GT_PLANE:
        same = direction().parallel(glob, g->direction(), none) &&
               g->value().coincident(glob, KLN3_pla_3d(value(), direction()), none);
        break;
    default:
        return false;
    }
    if (!same)
        return false;
    if (by_centre && (t == KLN3_GT_SPHERE || t == KLN3_GT_CIRCLE || t == KLN3_GT_CYLINDER))
        return std::fabs(KLN3_geometry_radius(this) - KLN3_geometry_radius(g)) >= KLN3_tolerance::linear(glob);
    return true;
}

namespace {

int rank_of(int k)
{
    switch (k) {
    case 0: return 1;
    case 2: return 2;
    case 6: return 3;
    case 5: return 4;
    case 1: return 5;
    case 4: return 6;
    case 17: return 7;
    case 22: return 8;
    case 23: return 9;
    case 12: return 10;
    case 13: return 11;
    case 10: return 12;
    case 9: return 13;
    case 3: return 14;
    case 8: return 17;
    case 7: return 18;
    case 15: return 19;
    case 14: return 20;
    case 16: return 21;
    case 27: return 50;
    case 26: return 51;
    case 20: return 52;
    case 21: return 53;
    case 19: return 54;
    case 29: return 55;
    default: return 100;
    }
}

// The kinds ordered after the others of the same rank: sets, relative
// transforms, kinds 22, 24, 27, 29 and the kinds that share the common
// cache bit.
bool late_group(const KLN3_geometry* g)
{
    const int k = g->type();
    return k == 17 || k == 19 || k == 22 || k == 24 || k == 27 || k == 29 || g->type_bp() == 0x1000000u;
}

// 1 when a exceeds b by more than tol, -1 when it falls short by more, else
// 0.
int compare(double a, double b, double tol)
{
    if (a - b > tol)
        return 1;
    if (b - a > tol)
        return -1;
    return 0;
}

}  // namespace

int KLN3_geometry::relative_rank(KLN3_geometry* g)
{
    const int r1 = rank_of(type());
    const int r2 = rank_of(g->type());
    if (r1 != r2)
        return r1 < r2 ? 1 : -1;
    const bool d1 = is_directed(this);
    const bool d2 = is_directed(g);
    if (d1 != d2)
        return d1 ? 1 : -1;
    KLN3_g3_globals& glob = g3_globals();
    if (d1) {
        const KLN3_dir_3d a = direction();
        const KLN3_dir_3d b = g->direction();
        const double A = KLN3_tolerance::angular(glob);
        for (int i = 0; i < 3; ++i)
            if (const int c = compare(std::fabs(a.vec_3d()(i)), std::fabs(b.vec_3d()(i)), A))
                return c;
    }
    const bool l1 = late_group(this);
    const bool l2 = late_group(g);
    if (l1)
        return l2 ? 0 : 1;
    if (l2)
        return -1;
    const KLN3_vec_3d p = value();
    const KLN3_vec_3d q = g->value();
    const double L = KLN3_tolerance::linear(glob);
    for (int i = 0; i < 3; ++i)
        if (const int c = compare(p(i), q(i), L))
            return c;
    return 0;
}

bool KLN3_geometry::measured_angle(KLN3_geometry* g, double* angle, KLN3_geometry* reference)
{
    if (!g)
        return false;
    constexpr double pi = 3.141592653589793;
    constexpr double two_pi = 6.283185307179586;
    const KLN3_dir_3d d1 = direction();
    const KLN3_dir_3d d2 = g->direction();
    const KLN3_vec_3d n = d1 * d2;
    const double c = d1.vec_3d() % d2.vec_3d();
    if (!reference) {
        const double a = std::fabs(KLN3_map_into_range(std::atan2(n.length(), c), -pi, pi));
        if (angle)
            *angle = a;
        return true;
    }
    KLN3_g3_globals& glob = g3_globals();
    const KLN3_dir_3d r = reference->direction();
    double y = n.length();
    if (!(n % r.vec_3d() > KLN3_tolerance::angular(glob)))
        y = -y;
    if (angle)
        *angle = KLN3_map_into_range(std::atan2(y, c), 0.0, two_pi);
    const KLN3_current_accuracy none;
    return r.perpendicular(glob, d1, none, -1.0) && r.perpendicular(glob, d2, none, -1.0);
}

bool KLN3_geometry::can_be_tangent(KLN3_geometry* h, KLN3_alias_type a, KLN3_alias_type b)
{
    if (!h)
        return false;
    auto excluded = [](int k) { return k == KLN3_GT_LINEAR_PATTERN || k == KLN3_GT_RELATIVE_TRANSFORM; };
    if (excluded(type()) || excluded(h->type()))
        return false;
    const int c = alias_type(a);
    const int d = h->alias_type(b);
    if (c == KLN3_GT_POINT || d == KLN3_GT_POINT)
        return false;
    auto curved = [](int k) { return k == 2 || k == 3 || (k >= 5 && k <= 16); };
    if (!curved(c) && !curved(d))
        return false;
    if (!is_directed(this) || !is_directed(h))
        return true;
    const KLN3_current_accuracy none;
    if ((c == KLN3_GT_LINE && d == KLN3_GT_CYLINDER) || (c == KLN3_GT_CYLINDER && d == KLN3_GT_LINE))
        return !parallel(h, none);
    if ((c == KLN3_GT_PLANE && d == KLN3_GT_CYLINDER) || (c == KLN3_GT_CYLINDER && d == KLN3_GT_PLANE))
        return perpendicular(h, none);
    return true;
}

bool KLN3_geometry::independence_kind(double* measure, bool strict) const
{
    *measure = 2.0;
    const int k = type();
    if (k == 0 || k == 1 || k == 2 || (k >= 4 && k <= 8))
        return true;
    if (k == 3)
        return false;
    if (k == 9 || k == 10 || (k >= 12 && k <= 16)) {
        if (!strict)
            return true;
        *measure = -3.0;
        return false;
    }
    *measure = -3.0;
    return false;
}
