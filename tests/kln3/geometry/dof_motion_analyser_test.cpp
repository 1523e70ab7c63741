#include "kln3/geometry/dof_motion_analyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/dof_information.h"

#include "shape_fakes.h"

namespace {

KLN3_geometry_stack stack_of(std::initializer_list<KLN3_geometry*> gs)
{
    KLN3_geometry_stack s;
    for (KLN3_geometry* g : gs)
        s.push(g);
    return s;
}

KLN3_transform_3d shift(double x, double y, double z)
{
    KLN3_transform_3d t;
    t.set_translation(KLN3_vec_3d(x, y, z));
    return t;
}

struct analysis {
    KLN3_dof_information info{shape_globals(), nullptr, 0, 0};
    void run(std::initializer_list<KLN3_geometry*> neighbours, const KLN3_transform_3d& q)
    {
        KLN3_geometry_stack f, m;
        KLN3_geometry_stack n = stack_of(neighbours);
        KLN3_dof_motion_analyser analyser;
        analyser.analyse(shape_globals(), f, m, n, q, q, info);
    }
};

TEST(DofMotionAnalyser, TranslationsAlongAndAcrossNeighbours)
{
    shape_geometry rail(KLN3_GT_LINE, KLN3_vec_3d(0, 5, 0), unit(-1, 0, 0));
    analysis a;
    a.run({&rail}, shift(1e-3, 0, 0));
    EXPECT_EQ(a.info.rot_dof(), 0);
    EXPECT_EQ(a.info.trans_dof(), 1);
    EXPECT_EQ(a.info.trans_axis1_status(), KLN3_DOF_STATIC);
    EXPECT_DOUBLE_EQ(a.info.trans_dir1().x(), 1.0);  // oriented towards the reference
    EXPECT_DOUBLE_EQ(a.info.jiggled_trans_vec().x(), 1e-3);
    EXPECT_NEAR(a.info.trans_error(), 1e-8 / 1e-3, 1e-18);

    shape_geometry floor(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, -1));
    analysis b;
    b.run({&floor}, shift(1e-3, 2e-3, 0));
    EXPECT_EQ(b.info.trans_dof(), 2);
    EXPECT_EQ(b.info.trans_axis1_status(), KLN3_DOF_STATIC_NORMAL);
    EXPECT_DOUBLE_EQ(b.info.trans_dir1().z(), 1.0);

    analysis c;
    c.run({}, shift(0, 0, 1e-3));
    EXPECT_EQ(c.info.trans_dof(), 3);
    EXPECT_DOUBLE_EQ(c.info.trans_dir1().x(), 1.0);

    analysis still;
    still.run({&rail}, KLN3_transform_3d());
    EXPECT_EQ(still.info.rot_dof(), 0);
    EXPECT_EQ(still.info.trans_dof(), 0);
}

TEST(DofMotionAnalyser, StaticRotationAboutANeighbouringAxis)
{
    shape_geometry axis(KLN3_GT_LINE, KLN3_vec_3d(1, 0, 7), unit(0, 0, 1));
    KLN3_transform_3d turn;
    turn.set_rotation(shape_globals().resolutions(), KLN3_vec_3d(1, 0, 0), unit(0, 0, 1), std::sin(1e-3),
                      std::cos(1e-3));
    analysis a;
    a.run({&axis}, turn);
    EXPECT_EQ(a.info.rot_dof(), 1);
    EXPECT_EQ(a.info.rot_axis1_status(), KLN3_DOF_STATIC);
    EXPECT_NEAR(a.info.rot_axis1().base_point().x(), 1.0, 1e-9);
    EXPECT_NEAR(a.info.rot_axis1().base_point().z(), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.info.rot_axis1().direction().z(), 1.0);
    EXPECT_EQ(a.info.trans_dof(), 0);

    // Without a neighbour on the axis the rotation is not determined.
    shape_geometry across(KLN3_GT_LINE, KLN3_vec_3d(5, 5, 5), unit(1, 0, 0));
    analysis b;
    b.run({&across}, turn);
    EXPECT_EQ(b.info.rot_dof(), 2);  // described by the neighbour direction as a normal
    EXPECT_EQ(b.info.rot_axis1_status(), KLN3_DOF_NOT_USED);
}

TEST(DofMotionAnalyser, OrientationAndTheAxisProbe)
{
    KLN3_g3_globals& g = shape_globals();
    EXPECT_DOUBLE_EQ(KLN3_dof_motion_analyser::orient(g, unit(0, 0, -1)).z(), 1.0);
    EXPECT_DOUBLE_EQ(KLN3_dof_motion_analyser::orient(g, unit(-1, 1, 0)).x(), -std::sqrt(0.5));

    KLN3_transform_invar_geom probe(g);
    EXPECT_FALSE(probe.rotation_axis_of(g, shift(1, 0, 0)));
    EXPECT_FALSE(probe.valid);
    KLN3_transform_3d turn;
    turn.set_rotation(g.resolutions(), KLN3_vec_3d(0, 2, 0), unit(1, 0, 0), std::sin(0.5), std::cos(0.5));
    ASSERT_TRUE(probe.rotation_axis_of(g, turn));
    EXPECT_TRUE(probe.valid);
    EXPECT_NEAR(std::fabs(probe.direction().x()), 1.0, 1e-14);
    EXPECT_NEAR(probe.angular_tolerance, 1e-11 / 0.5, 1e-20);
    shape_geometry on(KLN3_GT_POINT, KLN3_vec_3d(9, 2, 0));
    shape_geometry off(KLN3_GT_POINT, KLN3_vec_3d(9, 3, 0));
    shape_geometry plane(KLN3_GT_PLANE, KLN3_vec_3d(0, 2, 0), unit(1, 0, 0));
    EXPECT_TRUE(probe.is_invariant(&on));
    EXPECT_FALSE(probe.is_invariant(&off));
    EXPECT_FALSE(probe.is_invariant(&plane));
}

}  // namespace
