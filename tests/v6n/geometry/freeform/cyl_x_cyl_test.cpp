// Pairs of cylinders prepared for intersection: the record of a pair (order
// by radius, branch sign, the common perpendicular of the axes), the
// constants and frame of the intersection curve, the classification of the
// configurations and the gathering of up to seven curves.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/freeform/cyl_x_cyl.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/test_host.h"

namespace {

using Orvane::v6n::v1::VZ_cyl_x_cyl;

const double pi = std::acos(-1.0);

struct CylinderPairs : ::testing::Test {
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();
    const VZ_resolution* res = world->resolution();
};

void expect_vec(const VZ_vec3& v, double x, double y, double z)
{
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

TEST_F(CylinderPairs, TheLargerRadiusComesFirstAndEqualRadiiKeepTheirOrder)
{
    const double a[7] = {0, 0, 0, 0, 0, 1, 1.0};
    const double b[7] = {5, 0, 3, 1, 0, 0, 2.0};
    VZ_cylinder_pair pair = VZ_make_cylinder_pair(a, b, false, res);
    EXPECT_DOUBLE_EQ(pair.first[6], 2.0);
    EXPECT_DOUBLE_EQ(pair.second[6], 1.0);
    EXPECT_DOUBLE_EQ(pair.sign, 1.0);
    const double c[7] = {5, 0, 3, 1, 0, 0, 1.0};
    pair = VZ_make_cylinder_pair(a, c, true, res);
    EXPECT_DOUBLE_EQ(pair.first[0], 0.0);
    EXPECT_DOUBLE_EQ(pair.second[0], 5.0);
    EXPECT_DOUBLE_EQ(pair.sign, -1.0);
}

TEST_F(CylinderPairs, TheCommonPerpendicularOfCrossingAndParallelAxes)
{
    // The z axis through the origin and a line along x through (0, 4, 3).
    const double a[7] = {0, 0, 0, 0, 0, 1, 2.0};
    const double b[7] = {7, 4, 3, 1, 0, 0, 1.0};
    VZ_cylinder_pair pair = VZ_make_cylinder_pair(a, b, false, res);
    expect_vec(pair.cross, 0, 1, 0);
    EXPECT_NEAR(pair.cos, 0.0, 1e-15);
    EXPECT_NEAR(pair.sin, 1.0, 1e-15);
    expect_vec(pair.offset, 7, 4, 3);
    expect_vec(pair.foot1, 0, 0, 3);
    expect_vec(pair.foot2, 0, 4, 3);
    expect_vec(pair.gap, 0, 4, 0);
    EXPECT_NEAR(pair.distance, 4.0, 1e-12);

    // Parallel axes: foot1 is the first point, t2 = axis2 . offset.
    const double c[7] = {3, 0, 5, 0, 0, 1, 1.0};
    pair = VZ_make_cylinder_pair(a, c, false, res);
    expect_vec(pair.foot1, 0, 0, 0);
    expect_vec(pair.foot2, 3, 0, 0);
    EXPECT_NEAR(pair.distance, 3.0, 1e-12);
}

TEST_F(CylinderPairs, TheCurveDerivesItsConstantsAndFrame)
{
    const double a[7] = {0, 0, 0, 0, 0, 1, 2.0};
    const double b[7] = {7, 3, 3, 1, 0, 0, 1.0};
    VZ_cylinder_pair pair = VZ_make_cylinder_pair(a, b, false, res);
    VZ_cyl_x_cyl curve(world, pair, 12);
    EXPECT_EQ(curve.kind(), 12);
    EXPECT_DOUBLE_EQ(curve.ratio(), 0.5);
    EXPECT_DOUBLE_EQ(curve.relative_distance(), 1.5);
    EXPECT_DOUBLE_EQ(curve.shifted_ratio(), 1.0);
    EXPECT_DOUBLE_EQ(curve.angle(), 0.0);
    // u from the second axis towards the first; u runs against axis1 x
    // axis2, so w is axis2 x u rather than u x axis2.
    expect_vec(curve.u(), 0, -1, 0);
    expect_vec(curve.w(), 0, 0, -1);

    // Axes that meet: u is their cross product direction.
    const double c[7] = {0, 0, 3, 1, 0, 0, 1.0};
    VZ_cyl_x_cyl meeting(world, VZ_make_cylinder_pair(a, c, false, res), 14);
    expect_vec(meeting.u(), 0, 1, 0);
    EXPECT_NEAR(std::fabs(meeting.shifted_ratio() - (-1.0 / 0.5)), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(meeting.angle(), pi);

    // A first radius below 1e-20: ratio -1 and angle pi.
    const double zero[7] = {0, 0, 0, 0, 0, 1, 0.0};
    const double also[7] = {1, 0, 0, 1, 0, 0, 0.0};
    VZ_cyl_x_cyl degenerate(world, VZ_make_cylinder_pair(zero, also, false, res), 10);
    EXPECT_DOUBLE_EQ(degenerate.ratio(), -1.0);
    EXPECT_DOUBLE_EQ(degenerate.relative_distance(), -1.0);
    EXPECT_DOUBLE_EQ(degenerate.angle(), pi);
}

TEST_F(CylinderPairs, ConfigurationsAreClassified)
{
    struct row {
        double a[7], b[7];
        int kind;
    };
    const row rows[] = {
        {{0, 0, 0, 0, 0, 1, 1}, {0, 0, 5, 0, 0, 1, 1}, 1},    // the same cylinder
        {{0, 0, 0, 0, 0, 1, 2}, {0, 0, 5, 0, 0, 1, 1}, 2},    // coaxial
        {{0, 0, 0, 0, 0, 1, 1}, {5, 0, 0, 0, 0, 1, 1}, 3},    // apart
        {{0, 0, 0, 0, 0, 1, 1}, {2, 0, 0, 0, 0, 1, 1}, 4},    // touching outside
        {{0, 0, 0, 0, 0, 1, 1}, {1, 0, 0, 0, 0, 1, 1}, 5},    // two lines
        {{0, 0, 0, 0, 0, 1, 2}, {1, 0, 0, 0, 0, 1, 1}, 6},    // touching inside
        {{0, 0, 0, 0, 0, 1, 3}, {1, 0, 0, 0, 0, 1, 1}, 7},    // inside
        {{0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 1, 0, 0, 1}, 8},    // axes meet, equal radii
        {{0, 0, 0, 0, 0, 1, 2}, {0, 0, 0, 1, 0, 0, 1}, 9},    // axes meet
        {{0, 0, 0, 0, 0, 1, 1}, {0, 5, 0, 1, 0, 0, 1}, 10},   // apart
        {{0, 0, 0, 0, 0, 1, 1}, {0, 2, 0, 1, 0, 0, 1}, 11},   // touching in a point
        {{0, 0, 0, 0, 0, 1, 1}, {0, 1, 0, 1, 0, 0, 1}, 12},   // one loop
        {{0, 0, 0, 0, 0, 1, 2}, {0, 1, 0, 1, 0, 0, 1}, 13},   // loop through a touching point
        {{0, 0, 0, 0, 0, 1, 3}, {0, 1, 0, 1, 0, 0, 1}, 14},   // B passes through A
    };
    for (const row& r : rows)
        EXPECT_EQ(Orvane::v6n::v1::VZ_classify_cyl_x_cyl(VZ_make_cylinder_pair(r.a, r.b, false, res), res), r.kind)
            << r.kind;
}

TEST_F(CylinderPairs, UpToSevenCurvesAreGathered)
{
    VZ_curve* curves[7] = {};
    // Crossing axes of equal radii: both branches of the pair; the sphere at
    // the second point lies on the first axis (two circles); the first
    // sphere is far from the second cylinder and from the second sphere.
    const double a[7] = {0, 0, 0, 0, 0, 1, 1};
    const double b[7] = {0, 0, 5, 1, 0, 0, 1};
    int n = VZ_cylinder_pair_curves(world, a, b, curves);
    EXPECT_EQ(n, 4);
    for (int i = 0; i < n; ++i)
        V6N_core_delete(curves[i]);

    // Parallel axes one radius apart: every pairing meets.
    const double c[7] = {1, 0, 0, 0, 0, 1, 1};
    n = VZ_cylinder_pair_curves(world, a, c, curves);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(curves[6]->identify(), VZ_GEOMETRY_CIRCLE);
    for (int i = 0; i < n; ++i)
        V6N_core_delete(curves[i]);

    // Apart: nothing.
    const double far[7] = {10, 0, 0, 0, 0, 1, 1};
    EXPECT_EQ(VZ_cylinder_pair_curves(world, a, far, curves), 0);
}

}  // namespace
