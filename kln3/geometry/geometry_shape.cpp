#include "kln3/geometry/geometry_shape.h"

#include "kln3/base/con_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/geometry_sizes.h"

KLN3_geometry_shape KLN3_shape_of(KLN3_geometry* g, int kind)
{
    KLN3_geometry_shape s{kind, g->value(), g->direction()};
    switch (kind) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        s.r = std::fabs(KLN3_geometry_radius(g));
        break;
    case KLN3_GT_TORUS:
        s.r = KLN3_geometry_major_radius(g);
        s.m = std::fabs(KLN3_geometry_minor_radius(g));
        break;
    case KLN3_GT_CONE:
        s.r = KLN3_geometry_cone_radius(g);
        s.alpha = KLN3_geometry_half_angle(g);
        break;
    default:
        break;
    }
    return s;
}

KLN3_geo_3d* KLN3_new_shape_primitive(KLN3_g3_globals& globals, const KLN3_geometry_shape& s)
{
    switch (s.kind) {
    case KLN3_GT_POINT:
        return new KLN3_vec_3d(s.p);
    case KLN3_GT_LINE:
    case KLN3_GT_CIRCULAR_PATTERN:
        return new KLN3_ray_3d(s.ray());
    case KLN3_GT_CIRCLE:
        return new KLN3_cir_3d(s.cir(globals));
    case KLN3_GT_PLANE:
        return new KLN3_pla_3d(s.pla());
    case KLN3_GT_CYLINDER:
        return new KLN3_cyl_3d(s.cyl());
    case KLN3_GT_SPHERE:
        return new KLN3_sph_3d(s.sph());
    case KLN3_GT_TORUS:
        return new KLN3_tor_3d(s.cir(globals), s.m);
    case KLN3_GT_CONE:
        return new KLN3_con_3d(s.cir(globals), std::sin(s.alpha), std::cos(s.alpha));
    default:
        return nullptr;
    }
}
