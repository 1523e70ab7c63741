#include "kln3/geometry/new_geo_3d.h"

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ell_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ppl_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/spn_3d.h"
#include "kln3/base/sur_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/base/vec_3d.h"

namespace {

template <typename T>
KLN3_geo_3d* copy_as(const KLN3_geo_3d& g)
{
    const T* p = dynamic_cast<const T*>(&g);
    return p ? new T(*p) : nullptr;
}

} // namespace

KLN3_geo_3d* KLN3_new_geo_3d(KLN3_g3_globals& g, KLN3_geometry_type t)
{
    const KLN3_vec_3d origin(0.0, 0.0, 0.0);
    const KLN3_dir_3d& z = KLN3_dir_3d::z_dir();
    const KLN3_pla_3d xy(origin, z);
    switch (t) {
    case KLN3_GT_POINT:
        return new KLN3_vec_3d(origin);
    case KLN3_GT_LINE:
        return new KLN3_ray_3d(origin, z);
    case KLN3_GT_CIRCLE:
        return new KLN3_cir_3d(g, xy, 1.0);
    case KLN3_GT_PLANE:
        return new KLN3_pla_3d(xy);
    case KLN3_GT_CYLINDER:
        return new KLN3_cyl_3d(KLN3_ray_3d(origin, z), 1.0);
    case KLN3_GT_SPHERE:
        return new KLN3_sph_3d(origin, 1.0);
    case KLN3_GT_TORUS:
        return new KLN3_tor_3d(KLN3_cir_3d(g, xy, 1.0), 0.5);
    case KLN3_GT_CONE:
        return new KLN3_con_3d(KLN3_cir_3d(g, xy, 1.0), 0.7, 0.7);
    default:
        return nullptr;
    }
}

KLN3_geo_3d* KLN3_new_geo_3d(const KLN3_geo_3d& g)
{
    switch (g.type()) {
    case KLN3_GT_POINT:
        return copy_as<KLN3_vec_3d>(g);
    case KLN3_GT_LINE:
        return copy_as<KLN3_ray_3d>(g);
    case KLN3_GT_CIRCLE:
        return copy_as<KLN3_cir_3d>(g);
    case KLN3_GT_ELLIPSE:
        return copy_as<KLN3_ell_3d>(g);
    case KLN3_GT_PLANE:
        return copy_as<KLN3_pla_3d>(g);
    case KLN3_GT_CYLINDER:
        return copy_as<KLN3_cyl_3d>(g);
    case KLN3_GT_SPHERE:
        return copy_as<KLN3_sph_3d>(g);
    case KLN3_GT_TORUS:
        return copy_as<KLN3_tor_3d>(g);
    case KLN3_GT_CONE:
        return copy_as<KLN3_con_3d>(g);
    case KLN3_GT_PARAMETRIC_CURVE:
        return copy_as<KLN3_par_3d>(g);
    case KLN3_GT_SPIN_SURFACE:
        return copy_as<KLN3_spn_3d>(g);
    case KLN3_GT_PARAMETRIC_SURFACE:
        return copy_as<KLN3_sur_3d>(g);
    case KLN3_GT_PLACED_FRAME:
        return copy_as<KLN3_ppl_3d>(g);
    default:
        return nullptr;
    }
}
