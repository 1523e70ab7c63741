#include <cmath>
#include <limits>

#include "kln3/base/con_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/globals.h"
#include "kln3/base/tolerances.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_shape.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/geo_3d.h"

// Near help points, feet found by search, and the parameters of points on
// curves and surfaces.

namespace {

constexpr double machine_epsilon = 2.220446049250313e-15;

struct primitive_owner {
    KLN3_geo_3d* p;
    ~primitive_owner()
    {
        if (p)
            p->erase();
    }
};

}  // namespace

bool KLN3_geometry::near_point(KLN3_help_point* h1, KLN3_help_point* h2, KLN3_geometry* g, KLN3_alias_type a,
                               KLN3_alias_type b)
{
    if (!g || !h1 || !h2)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    primitive_owner p{KLN3_new_shape_primitive(glob, KLN3_shape_of(this, alias_type(a)))};
    primitive_owner q{KLN3_new_shape_primitive(glob, KLN3_shape_of(g, g->alias_type(b)))};
    if (!p.p || !q.p)
        return false;
    return p.p->near_point(glob, h1, h2, q.p, same_coplanar_class(a, g, b));
}

bool KLN3_geometry::project_point(const KLN3_vec_3d& point, KLN3_help_point* start, KLN3_help_point* out)
{
    if (!out)
        return false;
    KLN3_g3_globals& glob = g3_globals();
    KLN3_vec_3d target(point);
    KLN3_help_vector h(glob, point);
    primitive_owner p{KLN3_new_geo_3d(this, KLN3_ALIAS_NONE)};
    if (!p.p)
        return false;
    return p.p->turning_point(glob, start, &target, &h, out, &h, nullptr, false, nullptr);
}

void KLN3_geometry::parameter_of_point(const KLN3_vec_3d& point, double* out)
{
    const KLN3_ell_3d ellipse(this);
    *out = ellipse.parameter_of_point(g3_globals(), point);
}

bool KLN3_geometry::parameters_of_point(const KLN3_vec_3d& point, double* out_u, double* out_v)
{
    KLN3_g3_globals& glob = g3_globals();
    switch (type()) {
    case KLN3_GT_TORUS:
        return KLN3_tor_3d(this).parameters_of_point(glob, point, out_u, out_v);
    case KLN3_GT_CONE:
        return KLN3_con_3d(this).parameters_of_point(glob, point, out_u, out_v);
    default:
        if (out_u)
            *out_u = 0.0;
        if (out_v)
            *out_v = 0.0;
        return false;
    }
}

bool KLN3_geometry::parameter_at_bound(KLN3_g3_globals& globals, double t)
{
    double t0 = std::numeric_limits<double>::quiet_NaN();
    double t1 = t0;
    parametric_curve_limits(&t0, &t1);
    if (!std::isfinite(t0) || !std::isfinite(t1))
        return false;
    KLN3_vec_3d d;
    parametric_curve_evaluator(t, nullptr, &d, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    const double e = d.length();
    const double span = std::fabs(t1 - t0);
    const double lin = KLN3_tolerance::linear(globals);
    const double ang = KLN3_tolerance::angular(globals);
    if (e < lin / ang / span * machine_epsilon) {
        const double near = span * machine_epsilon;
        return std::fabs(t - t0) < near || std::fabs(t - t1) < near;
    }
    return std::fabs(t - t0) * e < lin || std::fabs(t - t1) * e < lin;
}
