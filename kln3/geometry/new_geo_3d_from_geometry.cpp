// The analytic primitive that describes a solver geometry as it stands.

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/new_geo_3d.h"

#include <new>

// The curve, sweep, spin, surface, relative-transform and pattern
// primitives have no constructor from a geometry yet: those types give null.
KLN3_geo_3d* KLN3_new_geo_3d(KLN3_geometry_type t, KLN3_geometry* g)
{
    if (!g)
        return nullptr;
    switch (static_cast<int>(t)) {
    case KLN3_GT_POINT: return new (std::nothrow) KLN3_vec_3d(g);
    case KLN3_GT_LINE: return new (std::nothrow) KLN3_ray_3d(g);
    case KLN3_GT_CIRCLE: return new (std::nothrow) KLN3_cir_3d(g);
    case KLN3_GT_ELLIPSE: return new (std::nothrow) KLN3_ell_3d(g);
    case KLN3_GT_PLANE: return new (std::nothrow) KLN3_pla_3d(g);
    case KLN3_GT_CYLINDER: return new (std::nothrow) KLN3_cyl_3d(g);
    case KLN3_GT_SPHERE: return new (std::nothrow) KLN3_sph_3d(g);
    case KLN3_GT_TORUS: return new (std::nothrow) KLN3_tor_3d(g);
    case KLN3_GT_CONE: return new (std::nothrow) KLN3_con_3d(g);
    default: return nullptr;
    }
}

KLN3_geo_3d* KLN3_new_geo_3d(KLN3_geometry* g, KLN3_alias_type a)
{
    return g ? KLN3_new_geo_3d(g->alias_type(a), g) : nullptr;
}
