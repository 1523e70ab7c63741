#include "kln3/geometry/internal_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/transform_3d.h"

#include "shape_fakes.h"

namespace {

// A quarter turn about z followed by a shift of (1, 2, 3).
KLN3_transform_3d quarter_turn_and_shift()
{
    KLN3_transform_3d t;
    t.set_rotation(shape_globals().resolutions(), KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0, 0.0);
    t.then_translate(KLN3_vec_3d(1, 2, 3));
    return t;
}

void expect_near(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    EXPECT_NEAR((a - b).length(), 0.0, 1e-14) << a.x() << " " << a.y() << " " << a.z();
}

// Where the transform puts a point and a direction.
KLN3_vec_3d image(const KLN3_transform_3d& t, const KLN3_vec_3d& p)
{
    KLN3_vec_3d q = p;
    t.apply(&q);
    return q;
}

KLN3_vec_3d turned(const KLN3_transform_3d& t, const KLN3_dir_3d& d)
{
    KLN3_dir_3d e = d;
    t.apply_rotation(&e);
    return e.vec_3d();
}

TEST(InternalGeometryMoves, PointsLinesAndPlanesFollowTheTransform)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_transform_3d t = quarter_turn_and_shift();
    KLN3_internal_point p(g, KLN3_vec_3d(1, 0, 0));
    p.concatenate_transform(&t);
    expect_near(p.point(), image(t, KLN3_vec_3d(1, 0, 0)));

    const KLN3_dir_3d classed(unit(1, 0, 0), 7, 3);
    KLN3_internal_line l(g, KLN3_vec_3d(0, 1, 0), classed);
    l.concatenate_transform(&t);
    expect_near(l.line_point(), image(t, KLN3_vec_3d(0, 1, 0)));
    expect_near(l.line_direction().vec_3d(), turned(t, classed));
    EXPECT_EQ(l.line_direction().par_class(), 7);  // the class survives the turn

    KLN3_internal_plane q(g, KLN3_vec_3d(0, 0, 5), unit(1, 1, 0));
    q.concatenate_transform(&t);
    expect_near(q.plane_point(), image(t, KLN3_vec_3d(0, 0, 5)));
    expect_near(q.plane_normal().vec_3d(), turned(t, unit(1, 1, 0)));
    q.concatenate_transform(nullptr);
    expect_near(q.plane_point(), image(t, KLN3_vec_3d(0, 0, 5)));
}

TEST(InternalGeometryMoves, RoundShapesMoveAndResize)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_transform_3d t = quarter_turn_and_shift();
    KLN3_internal_circle c(g, KLN3_vec_3d(2, 0, 0), unit(1, 0, 0), 3.0);
    const KLN3_vec_3d x_before = c.x_axis().vec_3d();
    c.concatenate_transform(&t);
    expect_near(c.circle_center(), image(t, KLN3_vec_3d(2, 0, 0)));
    expect_near(c.circle_axis().vec_3d(), turned(t, unit(1, 0, 0)));
    expect_near(c.x_axis().vec_3d(), turned(t, small_normal(x_before)));
    c.concatenate_intf_offset(0.5, 0);
    EXPECT_DOUBLE_EQ(c.circle_radius(), 3.5);

    KLN3_internal_cylinder y(g, KLN3_vec_3d(0, 0, 0), unit(0, 1, 0), 2.0);
    y.concatenate_transform(&t);
    expect_near(y.cylinder_center(), KLN3_vec_3d(1, 2, 3));
    expect_near(y.cylinder_axis().vec_3d(), turned(t, unit(0, 1, 0)));
    y.concatenate_intf_offset(-0.5, 0);
    EXPECT_DOUBLE_EQ(y.cylinder_radius(), 1.5);

    KLN3_internal_sphere s(g, KLN3_vec_3d(0, 1, 0), 4.0);
    s.concatenate_transform(&t);
    expect_near(s.sphere_center(), image(t, KLN3_vec_3d(0, 1, 0)));
    s.concatenate_intf_offset(1.0, 0);
    EXPECT_DOUBLE_EQ(s.sphere_radius(), 5.0);

    KLN3_internal_torus r(g, KLN3_cir_3d(g, KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1)), 5.0), 1.0);
    r.concatenate_intf_offset(0.5, 0);
    r.concatenate_intf_offset(0.25, 1);
    EXPECT_DOUBLE_EQ(r.torus_major_radius(), 5.5);
    EXPECT_DOUBLE_EQ(r.torus_minor_radius(), 1.25);
    r.concatenate_transform(&t);
    expect_near(r.torus_centre(), KLN3_vec_3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(r.torus_major_radius(), 5.5);

    KLN3_internal_ellipse e(g, KLN3_ray_3d(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1)), unit(1, 0, 0), 4.0, 2.0);
    e.concatenate_transform(&t);
    expect_near(e.major_axis().vec_3d(), turned(t, unit(1, 0, 0)));
    EXPECT_NEAR(std::fabs(e.major_axis().x()), 0.0, 1e-15);
    e.concatenate_intf_offset(1.0, 1);
    EXPECT_DOUBLE_EQ(e.minor_radius(), 3.0);
    EXPECT_DOUBLE_EQ(e.major_radius(), 4.0);
}

TEST(InternalGeometryMoves, ConeOffsetKeepsSineAndCosineConsistent)
{
    KLN3_g3_globals& g = shape_globals();
    const KLN3_cir_3d base(g, KLN3_pla_3d(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1)), 2.0);
    KLN3_internal_cone c(g, base, std::sin(0.3), std::cos(0.3));
    c.concatenate_intf_offset(0.1, 0);
    EXPECT_NEAR(c.cone_half_angle(), 0.4, 1e-15);
    EXPECT_NEAR(c.cone_sin_half_angle(), std::sin(0.4), 1e-15);
    EXPECT_NEAR(c.cone_cos_half_angle(), std::cos(0.4), 1e-15);
    const KLN3_transform_3d t = quarter_turn_and_shift();
    c.concatenate_transform(&t);
    expect_near(c.cone_centre(), KLN3_vec_3d(1, 2, 3));
    EXPECT_DOUBLE_EQ(c.cone_radius(), 2.0);
    EXPECT_NEAR(c.cone_half_angle(), 0.4, 1e-15);
}

}  // namespace
