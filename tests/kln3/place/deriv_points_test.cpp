#include "kln3/place/deriv_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/geometry/help_point.h"
#include "kln3/place/nr_info.h"

#include "../geometry/polynomial_curve.h"
#include "../geometry/shape_fakes.h"

namespace {

// The curve (t, a t^2, b t^3) on [-10, 10], shifted.
struct cubic_curve : polynomial_curve {
    cubic_curve(double a, double b, const KLN3_vec_3d& shift = KLN3_vec_3d(0, 0, 0))
        : polynomial_curve(shape_globals(), a, b, shift)
    {
    }
};

struct DerivPoints : ::testing::Test {
    KLN3_g3_globals& g = shape_globals();
    KLN3_help_point at(KLN3_geometry* c, double t)
    {
        KLN3_help_point h(g, c, KLN3_ALIAS_NONE);
        h.set_value(t);
        return h;
    }
};

TEST_F(DerivPoints, ThirdDerivativeAndCurvatureDerivative)
{
    cubic_curve c(1.0, 1.0);
    const KLN3_vec_3d c3 = KLN3_curve_third_derivative(&c, 0.7, KLN3_DS_NO_DISCONTINUITY);
    EXPECT_NEAR((c3 - KLN3_vec_3d(0, 0, 6)).length(), 0.0, 1e-6);

    // The parabola's curvature 2 / (1 + 4t^2)^1.5 has derivative
    // -24 t / (1 + 4t^2)^2.5.
    cubic_curve parabola(1.0, 0.0);
    for (double t : {-1.0, 0.0, 0.3, 2.0}) {
        const double expected = -24.0 * t / std::pow(1.0 + 4.0 * t * t, 2.5);
        EXPECT_NEAR(KLN3_curvature_derivative(g, &parabola, t, KLN3_DS_NO_DISCONTINUITY), expected, 1e-6) << t;
    }
    shape_geometry line(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    EXPECT_EQ(KLN3_curvature_derivative(g, &line, 0.5, KLN3_DS_NO_DISCONTINUITY), 0.0);
}

// One point moves: the parabola's tangent turns parallel to the line's
// direction (1, 1, 0) at t = 1/2, in either sense.
TEST_F(DerivPoints, TangentPointMatchesALineDirection)
{
    cubic_curve parabola(1.0, 0.0);
    shape_geometry line(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 1, 0));
    for (bool aligned : {true, false}) {
        KLN3_help_point start = at(&parabola, 2.0), other = at(&line, 0.0);
        KLN3_help_point result = at(&parabola, 0.0), other_result = at(&line, 0.0);
        KLN3_nr_info info;
        ASSERT_TRUE(KLN3_solve_tangent_point(aligned, &parabola, &start, &line, &other, &result, &other_result,
                                             &info))
            << aligned;
        EXPECT_NEAR(result.parameter(), 0.5, 1e-7) << aligned;
    }
}

// The first derivative (1, 2t, 0) meets the other curve's (1, 3, 0) at
// t = 3/2; asked to be opposite it has no solution and the start stays.
TEST_F(DerivPoints, FirstDerivativePoint)
{
    cubic_curve parabola(1.0, 0.0);
    cubic_curve steep(1.5, 0.0, KLN3_vec_3d(0, 0, 1));  // derivative (1, 3u, 0): (1, 3, 0) at u = 1
    KLN3_help_point start = at(&parabola, -1.0), other = at(&steep, 1.0);
    KLN3_help_point result = at(&parabola, 0.0), other_result = at(&steep, 0.0);
    ASSERT_TRUE(KLN3_solve_deriv1_point(true, &parabola, &start, &steep, &other, &result, &other_result, nullptr));
    EXPECT_NEAR(result.parameter(), 1.5, 1e-7);
    EXPECT_EQ(other_result.parameter(), 1.0);

    EXPECT_FALSE(KLN3_solve_deriv1_point(false, &parabola, &start, &steep, &other, &result, &other_result, nullptr));
    EXPECT_EQ(result.parameter(), -1.0);
}

// The parabola's curvature equals a circle's 1/2 where
// (1 + 4t^2)^1.5 = 4; against a plane there is no curvature to match and
// the results take the start points' positions.
TEST_F(DerivPoints, CurvaturePoint)
{
    cubic_curve parabola(1.0, 0.0);
    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(5, 5, 5), unit(0, 0, 1), 2.0);
    KLN3_help_point start = at(&parabola, 1.0), other = at(&circle, 0.0);
    KLN3_help_point result = at(&parabola, 0.0), other_result = at(&circle, 0.0);
    ASSERT_TRUE(KLN3_solve_curvature_point(true, &parabola, &start, &circle, &other, &result, &other_result, nullptr));
    const double expected = std::sqrt((std::pow(4.0, 2.0 / 3.0) - 1.0) / 4.0);
    EXPECT_NEAR(result.parameter(), expected, 1e-7);

    shape_geometry plane(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    KLN3_help_point on_plane(g, &plane, KLN3_ALIAS_NONE);
    EXPECT_FALSE(
        KLN3_solve_curvature_point(true, &parabola, &start, &plane, &on_plane, &result, &other_result, nullptr));
}

// Both points move: equal first derivatives of (t, t^2) and (u, u^2 / 2)
// hold wherever u = 2t.
TEST_F(DerivPoints, FirstDerivativePointsMoveBoth)
{
    cubic_curve a(1.0, 0.0), b(0.5, 0.0, KLN3_vec_3d(0, 3, 0));
    KLN3_help_point sa = at(&a, 1.0), sb = at(&b, 0.0);
    KLN3_help_point ra = at(&a, 0.0), rb = at(&b, 0.0);
    KLN3_nr_info info;
    ASSERT_TRUE(KLN3_solve_deriv1_points(true, &a, &sa, &b, &sb, &ra, &rb, &info));
    EXPECT_NEAR(2.0 * ra.parameter() - rb.parameter(), 0.0, 1e-4);
    EXPECT_LE(info.status, 3);
}

// Tangents of the two parabolas agree in sense at a point and are opposite
// nowhere: the residual T1 . T2 + 1 cannot reach zero.
TEST_F(DerivPoints, TangentPointsNeedTheRightSense)
{
    cubic_curve a(1.0, 0.0), b(-1.0, 0.0, KLN3_vec_3d(0, 3, 0));
    KLN3_help_point sa = at(&a, 0.5), sb = at(&b, 0.3);
    KLN3_help_point ra = at(&a, 0.0), rb = at(&b, 0.0);
    ASSERT_TRUE(KLN3_solve_tangent_points(true, &a, &sa, &b, &sb, &ra, &rb, nullptr));
    // Equal tangents: 2t = -2u.
    EXPECT_NEAR(ra.parameter() + rb.parameter(), 0.0, 1e-4);
    EXPECT_FALSE(KLN3_solve_tangent_points(false, &a, &sa, &b, &sb, &ra, &rb, nullptr));
    EXPECT_EQ(ra.parameter(), 0.5);
    EXPECT_EQ(rb.parameter(), 0.3);
}

}  // namespace
