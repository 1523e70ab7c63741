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
        : KLN3_geometry(shape_globals(), type, KLN3_geometry_type_bit(type)), position(p), dir(d), radius_(r),
          minor(m), half_angle(alpha)
    {
    }

    // Every position query answers the position, every direction query the
    // direction, both moved by the current transform; the first size takes
    // offset 0, the second offset 1.
    KLN3_vec_3d point_value() override { return transformed(position); }
    KLN3_vec_3d line_base_point() override { return transformed(position); }
    KLN3_dir_3d line_direction() override { return transformed(dir, false); }
    KLN3_vec_3d pattern_base_point() override { return transformed(position); }
    KLN3_dir_3d pattern_direction() override { return transformed(dir, false); }
    KLN3_vec_3d circle_centre() override { return transformed(position); }
    KLN3_dir_3d circle_axis() override { return transformed(dir, false); }
    KLN3_vec_3d plane_base_point() override { return transformed(position); }
    KLN3_dir_3d plane_normal() override { return transformed(dir, false); }
    KLN3_vec_3d cylinder_centre() override { return transformed(position); }
    KLN3_dir_3d cylinder_axis_dir() override { return transformed(dir, false); }
    KLN3_vec_3d sphere_centre() override { return transformed(position); }
    KLN3_dir_3d sweep_direction() override { return transformed(dir, false); }
    KLN3_vec_3d spin_centre() override { return transformed(position); }
    KLN3_dir_3d spin_direction() override { return transformed(dir, false); }
    KLN3_dir_3d pcurve_direction() override { return transformed(dir, false); }
    KLN3_vec_3d pcurve_plane_point() override { return transformed(position); }
    KLN3_vec_3d cone_centre() override { return transformed(position); }
    KLN3_dir_3d cone_axis_dir() override { return transformed(dir, false); }
    KLN3_vec_3d torus_centre() override { return transformed(position); }
    KLN3_dir_3d torus_axis_dir() override { return transformed(dir, false); }
    KLN3_vec_3d ellipse_centre() override { return transformed(position); }
    KLN3_dir_3d ellipse_axis() override { return transformed(dir, false); }
    double circle_radius() override { return with_offset(radius_, 0); }
    double cylinder_radius() override { return with_offset(radius_, 0); }
    double sphere_radius() override { return with_offset(radius_, 0); }
    double torus_major_radius() override { return with_offset(radius_, 0); }
    double torus_minor_radius() override { return with_offset(minor, 1); }
    double ellipse_major_radius() override { return with_offset(radius_, 0); }
    double ellipse_minor_radius() override { return with_offset(minor, 1); }
    double cone_radius() override { return with_offset(radius_, 1); }
    double cone_half_angle() override { return with_offset(half_angle, 0); }
    double initial_pattern_value() override { return radius_; }
    using KLN3_geometry::set_type_bp;

    KLN3_vec_3d position;
    KLN3_dir_3d dir;
    double radius_;
    double minor;
    double half_angle;
};

#endif
