#ifndef TESTS_KLN3_GEOMETRY_SHAPE_FAKES_H
#define TESTS_KLN3_GEOMETRY_SHAPE_FAKES_H

// A geometry of any kind with a position, a direction and sizes set by the
// test, answering its sizes through its measured internal freedoms with the
// size offsets of its current transform added, as the geometry kinds do.

#include <cmath>

#include "kln3/include/kln3_types.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/geometry/geometry.h"

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

// One system with the default resolutions (L = 1e-8, A = 1e-11) and the
// linear accuracy taken from them.
struct shape_system {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3_unshared;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals globals{&unshared, &g3_unshared, &idimsys, &system};

    shape_system() { globals.set_linear_accuracy_from_resolutions(); }
};

inline KLN3_g3_globals& shape_globals()
{
    static shape_system system;
    return system.globals;
}

inline KLN3_dir_3d unit(double x, double y, double z) { return normal(shape_globals(), KLN3_vec_3d(x, y, z)); }

class shape_geometry : public KLN3_geometry {
public:
    shape_geometry(KLN3_geometry_type type, const KLN3_vec_3d& p, const KLN3_dir_3d& d = KLN3_dir_3d::z_dir(),
                   double r = 0.0, double m = 0.0, double alpha = 0.0)
        : KLN3_geometry(shape_globals(), type, KLN3_geometry_type_bit(type)), position(p), dir(d), radius(r),
          minor(m), half_angle(alpha)
    {
    }

    KLN3_vec_3d value() override { return position; }
    KLN3_dir_3d direction() override { return dir; }
    int direction_class() override { return 0; }
    using KLN3_geometry::direction_class;
    double measured_internal_freedom(int t) override
    {
        switch (t) {
        case KLN3_MINOR_RADIUS:
            return minor + offset(1);
        case KLN3_HALF_ANGLE:
            return half_angle + offset(0);
        default:
            return radius + offset(0);
        }
    }
    using KLN3_geometry::set_type_bp;

    KLN3_vec_3d position;
    KLN3_dir_3d dir;
    double radius;
    double minor;
    double half_angle;

private:
    double offset(int i) const
    {
        const double* o = intf_offset(i);
        return o ? *o : 0.0;
    }
};

#endif
