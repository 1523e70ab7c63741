#include "kln3/geometry/dimension_geometry.h"

#include <cmath>

#include "kln3/base/con_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"

namespace {

constexpr double two_pi = 6.283185307179586;

double into_full_turn(double a)
{
    a = std::fmod(a, two_pi);
    return a < 0.0 ? a + two_pi : a;
}

}  // namespace

bool KLN3_dimension_logically_parallel(KLN3_geometry* g1, KLN3_geometry* g2)
{
    return g1->directed() && g2->directed() && KLN3_logically_parallel(g1->direction(), g2->direction());
}

bool KLN3_dimension_parameters_of_point(KLN3_geometry* g, const KLN3_vec_3d& point, double* u, double* v)
{
    const KLN3_geometry_type t = g->type();
    if (t != KLN3_GT_TORUS && t != KLN3_GT_CONE) {
        if (u)
            *u = 0.0;
        if (v)
            *v = 0.0;
        return false;
    }
    // Split the point into its height along the axis and its offset in the
    // plane of the axes; the angle of that offset is v.
    const bool torus = t == KLN3_GT_TORUS;
    const KLN3_tor_3d tor = torus ? KLN3_tor_3d(g) : KLN3_tor_3d();
    const KLN3_con_3d con = torus ? KLN3_con_3d() : KLN3_con_3d(g);
    const KLN3_vec_3d centre = torus ? tor.centre() : con.centre();
    const KLN3_vec_3d n = (torus ? tor.direction() : con.direction()).vec_3d();
    const KLN3_vec_3d x = (torus ? tor.x_axis() : con.x_axis()).vec_3d();
    const KLN3_vec_3d y = (torus ? tor.y_axis() : con.y_axis()).vec_3d();
    const KLN3_vec_3d d = point - centre;
    const double h = d % n;
    const double dx = d % x, dy = d % y;
    const double rho = std::sqrt(dx * dx + dy * dy);
    const double angle = rho > 0.0 ? into_full_turn(std::atan2(dy, dx)) : (v ? *v : 0.0);
    double along;
    if (torus) {
        const double ring = rho - tor.major_radius();
        along = into_full_turn(std::atan2(h, ring));
    } else {
        // The ruling runs from the base circle along c n - s rho.
        const double c = con.cos_half_angle(), s = con.sin_half_angle();
        along = (h * c - (rho - con.radius()) * s) / (c * c + s * s);
    }
    if (u)
        *u = along;
    if (v)
        *v = angle;
    return true;
}

double KLN3_dimension_convert_axis_parameter(KLN3_geometry* g, double t, const KLN3_dir_3d& x_other,
                                             const KLN3_dir_3d& y_other)
{
    const KLN3_vec_3d x = g->x_axis().vec_3d();
    const KLN3_vec_3d y = g->y_axis().vec_3d();
    const KLN3_vec_3d X = x_other.vec_3d();
    const KLN3_vec_3d Y = y_other.vec_3d();
    const double phi0 = std::atan2(y % X, x % X);
    const double s = ((X * Y) % (x * y)) < 0.0 ? -1.0 : 1.0;
    return into_full_turn(phi0 + s * t);
}

double KLN3_dimension_inverse_convert_axis_parameter(KLN3_geometry* g, double t, const KLN3_dir_3d& x_other,
                                                     const KLN3_dir_3d& y_other)
{
    const KLN3_vec_3d x = g->x_axis().vec_3d();
    const KLN3_vec_3d y = g->y_axis().vec_3d();
    const KLN3_vec_3d X = x_other.vec_3d();
    const KLN3_vec_3d Y = y_other.vec_3d();
    const double phi0 = std::atan2(y % X, x % X);
    const double s = ((X * Y) % (x * y)) < 0.0 ? -1.0 : 1.0;
    return into_full_turn(s * (t - phi0));
}

namespace {

// The axes of `from` carried by the rigid motion that takes its centre and
// axis onto those of `onto`, while a transform copy is selected.
void carried_axes(KLN3_geometry* from, KLN3_geometry* onto, KLN3_dir_3d* x, KLN3_dir_3d* y)
{
    KLN3_g3_globals& globals = onto->g3_globals();
    *x = from->x_axis();
    *y = from->y_axis();
    if (KLN3_transform_switch(globals) == KLN3_AT_NONE)
        return;
    KLN3_transform_3d t;
    KLN3_find_transform(globals, &t, from->value(), from->direction(), onto->value(), onto->direction(), nullptr);
    t.apply_rotation(x);
    t.apply_rotation(y);
}

}  // namespace

double KLN3_dimension_convert_axis_parameter(KLN3_geometry* g, double t, KLN3_geometry* other)
{
    KLN3_dir_3d x, y;
    carried_axes(other, g, &x, &y);
    return KLN3_dimension_convert_axis_parameter(g, t, x, y);
}

double KLN3_dimension_inverse_convert_axis_parameter(KLN3_geometry* g, double t, KLN3_geometry* other)
{
    KLN3_dir_3d x, y;
    carried_axes(g, other, &x, &y);
    return KLN3_dimension_convert_axis_parameter(other, t, x, y);
}

double KLN3_dimension_parameter_of_point(KLN3_geometry* g, const KLN3_vec_3d& point)
{
    KLN3_g3_globals& globals = g->g3_globals();
    const KLN3_ell_3d e(g);
    const KLN3_vec_3d d = point - e.centre();
    const double a = e.major_radius(), b = e.minor_radius();
    const double along_major = d % e.major_axis_dir().vec_3d();
    const double along_minor = d % e.minor_axis_dir(globals).vec_3d();
    return into_full_turn(std::atan2(along_minor * a, along_major * b));
}

KLN3_vec_3d KLN3_dimension_projected_point(KLN3_geometry* g, const KLN3_vec_3d& p)
{
    switch (static_cast<int>(g->type())) {
    case KLN3_GT_POINT: return g->value();
    case KLN3_GT_LINE:
    case KLN3_GT_CYLINDER: {
        const KLN3_vec_3d base = g->value();
        const KLN3_vec_3d d = g->direction().vec_3d();
        const KLN3_vec_3d foot = base + ((p - base) % d) * d;
        if (g->type() == KLN3_GT_LINE)
            return foot;
        const KLN3_vec_3d radial = p - foot;
        const double length = radial.length();
        return length > 0.0 ? foot + (g->radius() / length) * radial : p;
    }
    case KLN3_GT_SPHERE: {
        const KLN3_vec_3d c = g->value();
        const KLN3_vec_3d radial = p - c;
        const double length = radial.length();
        return length > 0.0 ? c + (g->radius() / length) * radial : p;
    }
    default: return p;
    }
}
