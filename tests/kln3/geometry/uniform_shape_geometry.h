#ifndef TESTS_KLN3_GEOMETRY_UNIFORM_SHAPE_GEOMETRY_H
#define TESTS_KLN3_GEOMETRY_UNIFORM_SHAPE_GEOMETRY_H

// A test geometry with one position and one direction whatever its kind:
// every kind's position query answers shape_position() and every direction
// query shape_direction(). The doubles of the tests derive from it and
// override the two answers where the origin and the z direction will not do.

#include "kln3/geometry/geometry.h"

class uniform_shape_geometry : public KLN3_geometry {
public:
    using KLN3_geometry::KLN3_geometry;

    virtual KLN3_vec_3d shape_position() { return KLN3_vec_3d(0.0, 0.0, 0.0); }
    virtual KLN3_dir_3d shape_direction() { return KLN3_dir_3d::z_dir(); }

    KLN3_vec_3d point_value() override { return shape_position(); }
    KLN3_vec_3d line_base_point() override { return shape_position(); }
    KLN3_vec_3d plane_base_point() override { return shape_position(); }
    KLN3_vec_3d circle_centre() override { return shape_position(); }
    KLN3_vec_3d ellipse_centre() override { return shape_position(); }
    KLN3_vec_3d cylinder_centre() override { return shape_position(); }
    KLN3_vec_3d sphere_centre() override { return shape_position(); }
    KLN3_vec_3d torus_centre() override { return shape_position(); }
    KLN3_vec_3d cone_centre() override { return shape_position(); }
    KLN3_vec_3d spin_centre() override { return shape_position(); }
    KLN3_vec_3d pattern_base_point() override { return shape_position(); }
    KLN3_dir_3d line_direction() override { return shape_direction(); }
    KLN3_dir_3d plane_normal() override { return shape_direction(); }
    KLN3_dir_3d circle_axis() override { return shape_direction(); }
    KLN3_dir_3d ellipse_axis() override { return shape_direction(); }
    KLN3_dir_3d cylinder_axis_dir() override { return shape_direction(); }
    KLN3_dir_3d torus_axis_dir() override { return shape_direction(); }
    KLN3_dir_3d cone_axis_dir() override { return shape_direction(); }
    KLN3_dir_3d spin_direction() override { return shape_direction(); }
    KLN3_dir_3d sweep_direction() override { return shape_direction(); }
    KLN3_dir_3d pcurve_direction() override { return shape_direction(); }
    KLN3_dir_3d pattern_direction() override { return shape_direction(); }
};

#endif
