#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/intersection_kernels.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;

class IntersectionKernels : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    VZ_vec3 out[4];
    bool touching[4] = {};
};

TEST_F(IntersectionKernels, CoplanarCircles)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2.0);
    // Concentric: equal radii coincide, different ones never meet.
    EXPECT_EQ(intersect_coplanar_circles(out, touching, VZ_cyl3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1), 2.0), c, calc),
              -1);
    EXPECT_EQ(intersect_coplanar_circles(out, touching, VZ_cyl3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1), 1.0), c, calc),
              0);
    // Touching from outside and from inside: one point on the line of centres.
    ASSERT_EQ(intersect_coplanar_circles(out, touching, VZ_cyl3(VZ_vec3(3, 0, 7), VZ_vec3(0, 0, 1), 1.0), c, calc),
              1);
    EXPECT_TRUE(touching[0]);
    EXPECT_TRUE(near_vec(out[0], VZ_vec3(2, 0, 0), 1e-15));
    ASSERT_EQ(intersect_coplanar_circles(out, touching, VZ_cyl3(VZ_vec3(1, 0, -1), VZ_vec3(0, 0, 1), 1.0), c, calc),
              1);
    EXPECT_TRUE(near_vec(out[0], VZ_vec3(2, 0, 0), 1e-15));
    // Crossing: two points on both circles.
    ASSERT_EQ(intersect_coplanar_circles(out, touching, VZ_cyl3(VZ_vec3(2, 1, 3), VZ_vec3(0, 0, 1), 1.5), c, calc),
              2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(touching[i]);
        EXPECT_NEAR((out[i] - c.centre()).length(), 2.0, 1e-14);
        EXPECT_NEAR((out[i] - VZ_vec3(2, 1, 0)).length(), 1.5, 1e-14);
    }
    // Apart.
    EXPECT_EQ(intersect_coplanar_circles(out, touching, VZ_cyl3(VZ_vec3(5, 0, 0), VZ_vec3(0, 0, 1), 1.0), c, calc),
              0);
}

TEST_F(IntersectionKernels, OneTermCondition)
{
    // The circle C + r (x U + y V) against y^2 = R^2 reduced to its terms:
    // a y^2 + 2 b y + c = R^2 with a = 1, b = 0, c = 0.
    const VZ_cir3 q(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    const VZ_vec3 U(1, 0, 0);
    const VZ_vec3 V(0, 1, 0);
    // Both ends touch (y = +1 and y = -1 both satisfy it): the minus end first.
    ASSERT_EQ(intersect_circle_one_term(out, touching, 1, 0, 0, U, V, q, 1.0, 1.0, nullptr, &res), 2);
    EXPECT_TRUE(near_vec(out[0], VZ_vec3(0, -1, 0), 1e-15));
    EXPECT_TRUE(near_vec(out[1], VZ_vec3(0, 1, 0), 1e-15));
    EXPECT_TRUE(touching[0] && touching[1]);
    // y^2 = 0.25: four crossings, y = -0.5 then y = +0.5.
    ASSERT_EQ(intersect_circle_one_term(out, touching, 1, 0, 0, U, V, q, 1.0, 0.5, nullptr, &res), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(touching[i]);
        EXPECT_NEAR(std::fabs(out[i].y), 0.5, 1e-15);
        EXPECT_NEAR(out[i].length(), 1.0, 1e-15);
    }
    EXPECT_LT(out[0].y, 0.0);
    EXPECT_GT(out[3].y, 0.0);
    // y^2 - y + 1.25 = 1, that is (y - 0.5)^2 = 0: a double root, two
    // touching points.
    ASSERT_EQ(intersect_circle_one_term(out, touching, 1, -0.5, 1.25, U, V, q, 1.0, 1.0, nullptr, &res), 2);
    EXPECT_TRUE(touching[0] && touching[1]);
    EXPECT_NEAR(out[0].y, 0.5, 1e-15);
    // Nothing: y^2 + 2 = 1.
    EXPECT_EQ(intersect_circle_one_term(out, touching, 1, 0, 2, U, V, q, 1.0, 1.0, nullptr, &res), 0);
}

TEST_F(IntersectionKernels, EllipseQuartics)
{
    double cs[4];
    double sn[4];
    int mult[4];
    // A circle of radius 3 at height 4 above a sphere's centre, on the
    // sphere of radius 5: every t is a root.
    EXPECT_EQ(ellipse_distance_roots(cs, sn, mult, VZ_vec3(0, 0, 4), VZ_vec3(3, 0, 0), VZ_vec3(0, 3, 0), 5.0, &res),
              -1);
    // An ellipse with semi-axes 3 and 1 about the sphere's centre against
    // radius 2: four crossings where 9 cos^2 + sin^2 = 4.
    const int n = ellipse_distance_roots(cs, sn, mult, VZ_vec3(), VZ_vec3(3, 0, 0), VZ_vec3(0, 1, 0), 2.0, &res);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(mult[i], 1);
        EXPECT_NEAR(9 * cs[i] * cs[i] + sn[i] * sn[i], 4.0, 1e-12);
    }
    // Through t = pi: D + U cos t + V sin t with D = (2, 0, 0), U = (1, 0, 0)
    // against radius 1 touches at t = pi, reported first.
    const int m = ellipse_distance_roots(cs, sn, mult, VZ_vec3(2, 0, 0), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 1.0,
                                         &res);
    ASSERT_GE(m, 1);
    EXPECT_DOUBLE_EQ(cs[0], -1.0);
    EXPECT_DOUBLE_EQ(sn[0], 0.0);
    // A cone whose radius follows the ellipse exactly: -1.
    EXPECT_EQ(ellipse_cone_roots(cs, sn, mult, VZ_vec3(), VZ_vec3(2, 0, 0), VZ_vec3(0, 2, 0), 2.0, 0.0, 0.0, &res),
              -1);
    // r0 + r1 cos t with r0 = 2, r1 = 1 against the circle of radius 2.5:
    // 2 + cos t = 2.5 at t = +-pi/3.
    const int k = ellipse_cone_roots(cs, sn, mult, VZ_vec3(), VZ_vec3(2.5, 0, 0), VZ_vec3(0, 2.5, 0), 2.0, 1.0, 0.0,
                                     &res);
    ASSERT_EQ(k, 2);
    for (int i = 0; i < k; ++i) {
        EXPECT_NEAR(cs[i], std::cos(pi / 3), 1e-12);
    }
}

}  // namespace
