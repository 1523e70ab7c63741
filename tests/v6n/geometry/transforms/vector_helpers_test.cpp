#include "v6n/geometry/transforms/vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;

TEST(VZVectorHelpers, CrossProductIsRightHanded)
{
    const VZ_vec3 z = VZ_vec3(1, 0, 0) * VZ_vec3(0, 1, 0);
    EXPECT_TRUE(near_vec(z, VZ_vec3(0, 0, 1), 0));
    VZ_vec3 a(1, 2, 3);
    a *= VZ_vec3(4, 5, 6);
    EXPECT_TRUE(near_vec(a, VZ_vec3(-3, 6, -3), 0));
}

TEST(VZVectorHelpers, CanonicalPerpendicularPicksTheAxisMostNearlyPerpendicular)
{
    EXPECT_TRUE(near_vec(!VZ_vec3(0, 0, 5), VZ_vec3(1, 0, 0), 0));
    EXPECT_TRUE(near_vec(!VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 0));  // y wins the tie with z
    EXPECT_TRUE(near_vec(!VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 0));
    EXPECT_TRUE(near_vec(!VZ_vec3(0, 3, 0), VZ_vec3(1, 0, 0), 0));

    v6n_test::random_source rng(20240611u);
    SCOPED_TRACE("seed 20240611");
    for (int i = 0; i < 200; ++i) {
        const VZ_vec3 v = rng.point(10.0);
        const VZ_vec3 p = !v;
        EXPECT_NEAR(p.length(), 1.0, 1e-14);
        EXPECT_NEAR(p.dot(v), 0.0, 1e-13 * v.length());
    }
}

TEST(VZVectorHelpers, UnitVectorsFallBackToX)
{
    EXPECT_TRUE(near_vec(VZ_unit_vector(VZ_vec3(1e-21, 0, 0)), VZ_vec3(1, 0, 0), 0));
    EXPECT_TRUE(near_vec(VZ_unit_vector(VZ_vec3(0, -1e-21, 0)), VZ_vec3(1, 0, 0), 0));
    EXPECT_TRUE(near_vec(VZ_unit_vector(VZ_vec3(0, -3, 4)), VZ_vec3(0, -0.6, 0.8), 1e-16));

    VZ_vec3 unit;
    EXPECT_EQ(VZ_unit_vector_and_length(VZ_vec3(0, -1e-21, 0), unit), 1e-21);
    EXPECT_TRUE(near_vec(unit, VZ_vec3(0, -1, 0), 0));
    EXPECT_EQ(VZ_unit_vector_and_length(VZ_vec3(0, 0, 0), unit), 0.0);
    EXPECT_TRUE(near_vec(unit, VZ_vec3(1, 0, 0), 0));

    VZ_vec3 v(1e-21, 0, 0);
    EXPECT_FALSE(v.normalise());
    EXPECT_EQ(v.x, 1e-21);
    VZ_vec3 w(0, 2, 0);
    EXPECT_TRUE(w.normalise());
    EXPECT_EQ(w.y, 1.0);
}

TEST(VZVectorHelpers, UnitCrossProductKeepsAccuracyForNearlyEqualVectors)
{
    VZ_vec3 unit;
    const VZ_vec3 a(0.3, 0.4, std::sqrt(0.75));
    EXPECT_EQ(VZ_unit_cross_product(a, a, unit), 0.0);
    EXPECT_TRUE(near_vec(unit, !a, 0));

    // Two unit vectors 1e-12 radians apart about z.
    const double t = 1e-12;
    const VZ_vec3 b(1, 0, 0);
    const VZ_vec3 c(std::cos(t), std::sin(t), 0);
    const double l = VZ_unit_cross_product(b, c, unit);
    EXPECT_NEAR(l, std::sin(t), 1e-12 * 1e-3);
    EXPECT_TRUE(near_vec(unit, VZ_vec3(0, 0, 1), 1e-9));
}

TEST(VZVectorHelpers, RadialDirectionPointsFromTheAxisTowardsThePoint)
{
    VZ_vec3 out;
    const VZ_resolution res;
    const double d = VZ_radial_direction(VZ_vec3(3, 4, 7), VZ_vec3(0, 0, 1), &res, out);
    EXPECT_NEAR(d, 5.0, 1e-14);
    EXPECT_TRUE(near_vec(out, VZ_vec3(0.6, 0.8, 0), 1e-15));
    // On the axis: no usable direction, the distance tells the caller.
    EXPECT_EQ(VZ_radial_direction(VZ_vec3(0, 0, 2), VZ_vec3(0, 0, 1), &res, out), 0.0);
}

TEST(VZVectorHelpers, ScaledPerpendicularPart)
{
    const VZ_vec3 r = VZ_scaled_perpendicular_part(VZ_vec3(0, 0, 1), 2.0, VZ_vec3(2, 4, 6));
    EXPECT_TRUE(near_vec(r, VZ_vec3(1, 2, 0), 0));
    EXPECT_TRUE(near_vec(VZ_scaled_perpendicular_part(VZ_vec3(0, 0, 1), 0.0, VZ_vec3(2, 4, 6)), VZ_vec3(), 0));
}

TEST(VZVectorHelpers, CircleThroughThreePoints)
{
    const VZ_resolution res;
    v6n_test::random_source rng(777u);
    SCOPED_TRACE("seed 777");
    for (int i = 0; i < 50; ++i) {
        const VZ_vec3 centre = rng.point(50.0);
        const VZ_vec3 n = rng.unit();
        const VZ_vec3 u = rng.unit_perpendicular(n);
        const VZ_vec3 v = n * u;
        const double radius = rng.uniform(0.1, 10.0);
        VZ_vec3 p[3];
        const double angles[3] = {rng.uniform(0, 2), rng.uniform(2, 4), rng.uniform(4, 6)};
        for (int k = 0; k < 3; ++k) {
            p[k] = centre + (u * std::cos(angles[k]) + v * std::sin(angles[k])) * radius;
        }
        VZ_cir3 c;
        ASSERT_TRUE(VZ_circle_through_three_points(p[0], p[1], p[2], c, &res));
        EXPECT_NEAR(c.radius(), radius, 1e-9);
        EXPECT_TRUE(near_vec(c.centre(), centre, 1e-9));
        // The normal runs along (p2 - p0) x (p1 - p0).
        EXPECT_TRUE(near_vec(c.axis(), VZ_unit_vector((p[2] - p[0]) * (p[1] - p[0])), 1e-12));
    }
}

TEST(VZVectorHelpers, CircleThroughThreePointsRejectsHugeAndCollinearCircles)
{
    const VZ_resolution res;
    auto on_circle = [](double r, double a) { return VZ_vec3(r * std::cos(a), r * std::sin(a), 0); };
    VZ_cir3 c(VZ_vec3(1, 1, 1), VZ_vec3(0, 0, 1), 5);
    EXPECT_FALSE(VZ_circle_through_three_points(on_circle(2e6, 0), on_circle(2e6, 1e-3), on_circle(2e6, 2e-3), c, &res));
    EXPECT_EQ(c.radius(), 0.0);
    EXPECT_TRUE(near_vec(c.centre(), VZ_vec3(), 0));
    EXPECT_TRUE(near_vec(c.axis(), VZ_vec3(), 0));
    EXPECT_TRUE(VZ_circle_through_three_points(on_circle(10, 0), on_circle(10, 1), on_circle(10, 2), c, &res));
    EXPECT_NEAR(c.radius(), 10.0, 1e-12);
    EXPECT_FALSE(VZ_circle_through_three_points(VZ_vec3(0, 0, 0), VZ_vec3(1, 1, 1), VZ_vec3(2, 2, 2), c, &res));
    EXPECT_FALSE(VZ_circle_through_three_points(VZ_vec3(1, 0, 0), VZ_vec3(1, 0, 0), VZ_vec3(1, 0, 0), c, &res));
}

TEST(VZVectorHelpers, PullIntoRange)
{
    struct Case {
        double in;
        double expected;
    };
    const Case cases[] = {{7.0, 7.0 - 2 * pi}, {-0.5, 2 * pi - 0.5}, {2 * pi, 0.0}, {3.0, 3.0}, {0.0, 0.0},
                          {-4 * pi - 1.0, 2 * pi - 1.0}};
    for (const Case& c : cases) {
        double x = c.in;
        VZ_pull_into_range(&x, 0.0, 2 * pi);
        EXPECT_NEAR(x, c.expected, 1e-14) << "for " << c.in;
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 2 * pi);
    }
    double x = 2 * pi - 1e-17;
    VZ_pull_into_range(&x, 0.0, 2 * pi);
    EXPECT_EQ(x, 0.0);  // within 1e-16 of the top: snapped to the bottom

    double y = 4.0;
    VZ_pull_into_half_range(&y, 0.0, 2 * pi);
    EXPECT_NEAR(y, 4.0 - 2 * pi, 1e-15);
}

TEST(VZVectorHelpers, SymmetricTensorTimesVector)
{
    VZ_vec3x3 m;
    EXPECT_EQ(m.xx + m.xy + m.xz + m.yy + m.yz + m.zz, 0.0);
    m.xx = 1; m.xy = 2; m.xz = 3; m.yy = 4; m.yz = 5; m.zz = 6;
    EXPECT_TRUE(near_vec(VZ_vec3x3_times_vec3(m, VZ_vec3(1, 1, 1)), VZ_vec3(6, 11, 14), 0));
}

TEST(VZVectorHelpers, TorusClassification)
{
    const VZ_resolution res;
    const VZ_vec3 c(0, 0, 0), a(0, 0, 1);
    EXPECT_EQ(VZ_tor3(c, a, 3, 1, true, &res).type(), VZ_tor3::VZ_TORUS_DOUGHNUT);
    EXPECT_EQ(VZ_tor3(c, a, 1, 3, true, &res).type(), VZ_tor3::VZ_TORUS_APPLE);
    EXPECT_EQ(VZ_tor3(c, a, 1, 3, false, &res).type(), VZ_tor3::VZ_TORUS_LEMON);
    EXPECT_EQ(VZ_tor3(c, a, 1, 1 + 0.5e-6, true, &res).type(), VZ_tor3::VZ_TORUS_HORN);
    EXPECT_EQ(VZ_tor3(c, a, 1 + 1e-6, 1, true, &res).type(), VZ_tor3::VZ_TORUS_HORN);
    const VZ_tor3 t(VZ_vec3(1, 2, 3), a, 3, 1, true, &res);
    EXPECT_EQ(t.major_radius(), 3.0);
    EXPECT_EQ(t.minor_radius(), 1.0);
    EXPECT_TRUE(near_vec(t.centre(), VZ_vec3(1, 2, 3), 0));
}

}  // namespace
