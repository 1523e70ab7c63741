#ifndef KLN3_GEOMETRY_GEOMETRY_SHAPE_H
#define KLN3_GEOMETRY_GEOMETRY_SHAPE_H

// A geometry read as one analytic kind (usually the kind it presents under
// an alias): its position, its direction and its sizes, and the analytic
// primitive of that kind.

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/pla_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/vec_3d.h"

class KLN3_g3_globals;
class KLN3_geo_3d;
class KLN3_geometry;

struct KLN3_geometry_shape {
    int kind;
    KLN3_vec_3d p;
    KLN3_dir_3d d;
    double r = 0.0;      // radius; major radius of a torus; base radius of a cone
    double m = 0.0;      // minor radius of a torus
    double alpha = 0.0;  // half angle of a cone

    KLN3_ray_3d ray() const { return KLN3_ray_3d(p, d); }
    KLN3_pla_3d pla() const { return KLN3_pla_3d(p, d); }
    KLN3_cyl_3d cyl() const { return KLN3_cyl_3d(KLN3_ray_3d(p, d), r); }
    KLN3_sph_3d sph() const { return KLN3_sph_3d(p, r); }
    KLN3_cir_3d cir(KLN3_g3_globals& globals) const { return KLN3_cir_3d(globals, KLN3_pla_3d(p, d), r); }
    // The apex of a cone, which narrows along its direction.
    KLN3_vec_3d apex() const
    {
        const double t = std::tan(alpha);
        return t == 0.0 ? p : p + (r / t) * d.vec_3d();
    }
};

// g read as the given kind.
KLN3_geometry_shape KLN3_shape_of(KLN3_geometry* g, int kind);
// A new primitive of the shape's kind (point, line, circle, plane, cylinder,
// sphere, torus, cone, circular pattern as its axis), erased by the caller;
// null for the other kinds.
KLN3_geo_3d* KLN3_new_shape_primitive(KLN3_g3_globals& globals, const KLN3_geometry_shape& s);

#endif
