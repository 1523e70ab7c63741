// The analytic primitive that describes a solver geometry as it stands.

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/par_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/spn_3d.h"
#include "kln3/base/sur_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/new_geo_3d.h"
#include "kln3/place/geo_3d.h"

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

namespace {

template <typename T>
KLN3_geo_3d* copy_of(const T* view)
{
    return view ? new (std::nothrow) T(*view) : nullptr;
}

}  // namespace

// The sweep, spline, set, relative-transform and pattern views have no
// primitive copy here yet: those types give null.
KLN3_geo_3d* KLN3_new_geo_3d(const KLN3_geo_3d& g, KLN3_geometry_type t)
{
    switch (static_cast<int>(t)) {
    case KLN3_GT_POINT: return copy_of(g.vec());
    case KLN3_GT_LINE: return copy_of(g.ray());
    case KLN3_GT_CIRCLE: return copy_of(g.cir());
    case KLN3_GT_ELLIPSE: return copy_of(g.ell());
    case KLN3_GT_PLANE: return copy_of(g.pla());
    case KLN3_GT_CYLINDER: return copy_of(g.cyl());
    case KLN3_GT_SPHERE: return copy_of(g.sph());
    case KLN3_GT_TORUS: return copy_of(g.tor());
    case KLN3_GT_CONE: return copy_of(g.con());
    case KLN3_GT_PARAMETRIC_CURVE: return copy_of(g.par());
    case KLN3_GT_SPIN_SURFACE: return copy_of(g.spn());
    case KLN3_GT_PARAMETRIC_SURFACE: return copy_of(g.sur());
    default: return nullptr;
    }
}
