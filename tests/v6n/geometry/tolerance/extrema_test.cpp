#include "v6n/geometry/tolerance/extrema.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"

namespace {

using v6n_test::near_vec;

struct Record {
    VZ_vec3 p1[8];
    VZ_vec3 p2[8];
    int k1[8] = {};
    int k2[8] = {};
    VZ_extrema r{p1, p2, k1, k2};
};

TEST(VZExtremaRecord, SortByDistanceIsStable)
{
    Record rec;
    rec.r.add(VZ_vec3(0, 0, 0), VZ_vec3(3, 0, 0), 0, 1);
    rec.r.add(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), 2, 0);
    rec.r.add(VZ_vec3(5, 0, 0), VZ_vec3(8, 0, 0), 1, 2);  // distance 3, after the first of distance 3
    rec.r.add(VZ_vec3(0, 0, 0), VZ_vec3(0, 2, 0), 0, 0);
    rec.r.sort_by_distance();
    ASSERT_EQ(rec.r.count, 4);
    EXPECT_TRUE(near_vec(rec.p2[0], VZ_vec3(1, 0, 0), 0));
    EXPECT_EQ(rec.k1[0], 2);
    EXPECT_TRUE(near_vec(rec.p2[1], VZ_vec3(0, 2, 0), 0));
    EXPECT_TRUE(near_vec(rec.p2[2], VZ_vec3(3, 0, 0), 0));
    EXPECT_EQ(rec.k2[2], 1);
    EXPECT_TRUE(near_vec(rec.p1[3], VZ_vec3(5, 0, 0), 0));
    EXPECT_EQ(rec.k2[3], 2);
}

TEST(VZExtremaRecord, OffsetPairsAndSideSwap)
{
    Record rec;
    rec.r.add_offset_pairs(VZ_vec3(0, 0, 0), VZ_vec3(10, 0, 0), 1, 2, VZ_vec3(-1, 0, 0), 1);
    ASSERT_EQ(rec.r.count, 4);
    EXPECT_TRUE(near_vec(rec.p1[0], VZ_vec3(1, 0, 0), 0));
    EXPECT_TRUE(near_vec(rec.p2[0], VZ_vec3(8, 0, 0), 0));
    EXPECT_TRUE(near_vec(rec.p2[1], VZ_vec3(12, 0, 0), 0));
    EXPECT_TRUE(near_vec(rec.p1[2], VZ_vec3(-1, 0, 0), 0));
    EXPECT_EQ(rec.k1[3], 1);
    EXPECT_EQ(rec.k2[3], 1);
    rec.r.swap_sides();
    EXPECT_EQ(rec.r.points1, rec.p2);
    EXPECT_EQ(rec.r.kinds2, rec.k1);
}

TEST(VZQuadraticAngleRoots, CosinesWithBothSines)
{
    double x[4], y[4];
    // 4t^2 - 1 = 0 (a = 4, b = 0, c = -1): t = +-0.5.
    ASSERT_EQ(VZ_quadratic_angle_roots(x, y, 4, 0, -1), 4);
    EXPECT_NEAR(std::fabs(x[0]), 0.5, 1e-15);
    EXPECT_EQ(x[0], x[1]);
    EXPECT_NEAR(y[0], std::sqrt(0.75), 1e-15);
    EXPECT_EQ(y[1], -y[0]);
    EXPECT_NEAR(x[0] + x[2], 0, 1e-15);
    // a = 0: the single root -c / (2b), twice.
    ASSERT_EQ(VZ_quadratic_angle_roots(x, y, 0, 2, -1), 2);
    EXPECT_DOUBLE_EQ(x[0], 0.25);
    ASSERT_EQ(VZ_quadratic_angle_roots(x, y, 0, -2, -1), 2);
    EXPECT_DOUBLE_EQ(x[0], -0.25);
    // Roots beyond 1 in size are dropped; no real roots give none.
    EXPECT_EQ(VZ_quadratic_angle_roots(x, y, 1, 0, -4), 0);
    EXPECT_EQ(VZ_quadratic_angle_roots(x, y, 1, 0, 1), 0);
}

}  // namespace
