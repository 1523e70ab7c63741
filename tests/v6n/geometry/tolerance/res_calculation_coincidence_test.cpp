#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double resabs = 1e-6;

class Coincidence : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    const VZ_vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, o{0, 0, 0};
};

TEST_F(Coincidence, PointsAtTheResolutionAndJustWithin)
{
    EXPECT_TRUE(calc.coincident(o, VZ_vec3(0.99 * resabs, 0, 0)));
    EXPECT_FALSE(calc.coincident(o, VZ_vec3(resabs, 0, 0)));
    EXPECT_TRUE(calc.coincident_local(o, VZ_vec3(0.5, 0, 0), 0.6));
    EXPECT_FALSE(calc.coincident_local(o, o, 0));
    EXPECT_FALSE(VZ_res_calculation::coincident_local_sq(o, o, -1));
    EXPECT_TRUE(VZ_res_calculation::coincident_local_sq(o, VZ_vec3(0, 1, 0), 1.01));
}

TEST_F(Coincidence, PointOnLinePlaneSphereCylinder)
{
    // Distances of exactly resabs fail, a little less passes; both orders.
    struct Case {
        double off;
        bool expected;
    };
    for (const Case& c : {Case{0.99 * resabs, true}, Case{1.01 * resabs, false}, Case{-0.99 * resabs, true}}) {
        const VZ_ray3 l(o, x);
        EXPECT_EQ(calc.coincident(VZ_vec3(5, std::fabs(c.off), 0), l), c.expected);
        EXPECT_EQ(calc.coincident(l, VZ_vec3(5, 0, std::fabs(c.off))), c.expected);
        const VZ_pla3 s(o, z);
        EXPECT_EQ(calc.coincident(VZ_vec3(7, -3, c.off), s), c.expected);
        EXPECT_EQ(calc.coincident(s, VZ_vec3(7, -3, c.off)), c.expected);
        const VZ_sph3 sp(VZ_vec3(1, 1, 1), 2);
        EXPECT_EQ(calc.coincident(VZ_vec3(1, 1, 3 + c.off), sp), c.expected);
        EXPECT_EQ(calc.coincident(sp, VZ_vec3(1, 1 - 2 - c.off, 1)), c.expected);
        const VZ_cyl3 cy(o, z, 2);
        EXPECT_EQ(calc.coincident(VZ_vec3(0, 2 + c.off, 9), cy), c.expected);
        EXPECT_EQ(calc.coincident(cy, VZ_vec3(0, -2 - c.off, -9)), c.expected);
    }
    const VZ_sph3 sp(o, 2);
    EXPECT_FALSE(calc.coincident(VZ_vec3(2 + resabs, 0, 0), sp));  // exactly resabs off
}

TEST_F(Coincidence, PointOnCircle)
{
    const VZ_cir3 c(o, z, 2);
    EXPECT_TRUE(calc.coincident(VZ_vec3(0, 2, 0), c));
    EXPECT_TRUE(calc.coincident(c, VZ_vec3(std::sqrt(2.0), std::sqrt(2.0), 0.5 * resabs)));
    // In the plane, resabs beyond the radius: passes the first (non-strict)
    // comparison but is not on the circle.
    EXPECT_FALSE(calc.coincident(VZ_vec3(2 + resabs, 0, 0), c));
    EXPECT_FALSE(calc.coincident(VZ_vec3(2, 0, resabs), c));
    EXPECT_FALSE(calc.coincident(VZ_vec3(0, 0, 2), c));  // on the axis, at the radius's distance
}

TEST_F(Coincidence, PointOnCone)
{
    // Half angle 45 degrees, apex at the origin, opening towards +z.
    const double s = std::sqrt(0.5);
    const VZ_con3 k(VZ_vec3(0, 0, 1), 1, z, s, s);
    EXPECT_TRUE(calc.coincident(VZ_vec3(0, 0, 0), k));  // the apex
    EXPECT_TRUE(calc.coincident(VZ_vec3(3, 0, 3), k));
    EXPECT_TRUE(calc.coincident(k, VZ_vec3(0, 2, 2)));
    EXPECT_FALSE(calc.coincident(VZ_vec3(3, 0, -3), k));  // the other nappe
    EXPECT_FALSE(calc.coincident(VZ_vec3(3, 0, 3.1), k));
    EXPECT_TRUE(calc.on_apex(k, VZ_vec3(0, 0.5e-6, 0)));
    EXPECT_FALSE(calc.on_apex(k, VZ_vec3(0, 1e-6, 0)));
}

TEST_F(Coincidence, PointOnTorusOfEveryType)
{
    const VZ_tor3 doughnut(o, z, 3, 1, true, &res);
    EXPECT_TRUE(calc.coincident(VZ_vec3(4, 0, 0), doughnut));
    EXPECT_TRUE(calc.coincident(VZ_vec3(0, -3, 1), doughnut));
    EXPECT_TRUE(calc.coincident(doughnut, VZ_vec3(2, 0, 0)));
    EXPECT_FALSE(calc.coincident(VZ_vec3(5, 0, 0), doughnut));
    EXPECT_FALSE(calc.coincident(VZ_vec3(0, 0, 0), doughnut));
    // Self-intersecting: R = 1, m = 2. The apple reaches x = 3, the lemon
    // x = 1 on the far side (-1 + 2).
    const VZ_tor3 apple(o, z, 1, 2, true, &res);
    const VZ_tor3 lemon(o, z, 1, 2, false, &res);
    EXPECT_TRUE(calc.coincident(VZ_vec3(3, 0, 0), apple));
    EXPECT_FALSE(calc.coincident(VZ_vec3(3, 0, 0), lemon));
    EXPECT_TRUE(calc.coincident(VZ_vec3(1, 0, 0), lemon));
    EXPECT_FALSE(calc.coincident(VZ_vec3(1, 0, 0), apple));
    // The singular points lie on both.
    const VZ_vec3 tip(0, 0, std::sqrt(3.0));
    EXPECT_TRUE(calc.coincident(tip, apple));
    EXPECT_TRUE(calc.coincident(tip, lemon));
}

TEST_F(Coincidence, LinesAndPlanes)
{
    EXPECT_TRUE(calc.coincident(VZ_ray3(VZ_vec3(5, 0.5e-6, 0), -x), VZ_ray3(o, x)));
    EXPECT_FALSE(calc.coincident(VZ_ray3(VZ_vec3(5, 1e-6, 0), x), VZ_ray3(o, x)));
    EXPECT_FALSE(calc.coincident(VZ_ray3(o, VZ_vec3(1, 2e-9, 0)), VZ_ray3(o, x)));
    EXPECT_TRUE(calc.coincident(VZ_ray3(VZ_vec3(5, 3, 0.5e-6), y), VZ_pla3(o, z)));
    EXPECT_FALSE(calc.coincident(VZ_pla3(o, z), VZ_ray3(o, VZ_unit_vector(VZ_vec3(1, 0, 2e-9)))));
    // Opposite normals through the same point are coincident planes.
    EXPECT_TRUE(calc.coincident(VZ_pla3(o, z), VZ_pla3(VZ_vec3(3, 4, 0), -z)));
    EXPECT_FALSE(calc.coincident(VZ_pla3(o, z), VZ_pla3(VZ_vec3(3, 4, resabs), -z)));
    // Lines on cylinders and cones.
    const VZ_cyl3 cy(o, z, 2);
    EXPECT_TRUE(calc.coincident(VZ_ray3(VZ_vec3(2, 0, 5), -z), cy));
    EXPECT_FALSE(calc.coincident(cy, VZ_ray3(VZ_vec3(2, 0, 5), VZ_unit_vector(VZ_vec3(0, 1e-8, 1)))));
    const double s = std::sqrt(0.5);
    const VZ_con3 k(VZ_vec3(0, 0, 1), 1, z, s, s);
    EXPECT_TRUE(calc.coincident(VZ_ray3(VZ_vec3(1, 0, 1), VZ_vec3(s, 0, s)), k));
    EXPECT_TRUE(calc.coincident(k, VZ_ray3(VZ_vec3(-2, 0, -2), VZ_vec3(s, 0, s))));  // along the double cone
    EXPECT_FALSE(calc.coincident(VZ_ray3(VZ_vec3(1, 0, 1.1), VZ_vec3(s, 0, s)), k));
    // Never coincident.
    EXPECT_FALSE(calc.coincident(VZ_ray3(o, x), VZ_cir3(o, z, 0)));
    EXPECT_FALSE(calc.coincident(VZ_cir3(o, z, 0), VZ_ray3(o, x)));
    EXPECT_FALSE(calc.coincident(cy, VZ_pla3(o, x)));
    EXPECT_FALSE(calc.coincident(VZ_pla3(o, x), cy));
}

TEST_F(Coincidence, CirclesWithPlanesCirclesAndCylinders)
{
    // A circle lies in a plane whatever its radius.
    EXPECT_TRUE(calc.coincident(VZ_cir3(VZ_vec3(9, 9, 0), -z, 100), VZ_pla3(o, z)));
    EXPECT_TRUE(calc.coincident(VZ_pla3(o, z), VZ_cir3(VZ_vec3(9, 9, 0.5e-6), z, 1)));
    EXPECT_TRUE(calc.coincident(VZ_cir3(o, z, 2), VZ_cir3(VZ_vec3(0, 0.5e-6, 0), -z, 2 + 0.5e-6)));
    EXPECT_FALSE(calc.coincident(VZ_cir3(o, z, 2), VZ_cir3(o, z, 2 + resabs)));
    EXPECT_FALSE(calc.coincident(VZ_cir3(o, z, 2), VZ_cir3(o, x, 2)));
    const VZ_cyl3 cy(VZ_vec3(0, 0, 5), z, 2);
    EXPECT_TRUE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, -3), -z, 2), cy));
    EXPECT_TRUE(calc.coincident(cy, VZ_cir3(VZ_vec3(0, 0.5e-6, 7), z, 2)));
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, -3), z, 1), cy));
    EXPECT_TRUE(calc.coincident(VZ_cyl3(VZ_vec3(0, 0, -100), -z, 2), cy));
    EXPECT_FALSE(calc.coincident(VZ_cyl3(VZ_vec3(0, 1e-5, -100), z, 2), cy));
}

TEST_F(Coincidence, CirclesOnSpheresConesAndTori)
{
    const VZ_sph3 sp(VZ_vec3(1, 1, 1), 2);
    EXPECT_TRUE(calc.coincident(VZ_cir3(VZ_vec3(1, 1, 1), x, 2), sp));  // a great circle
    EXPECT_TRUE(calc.coincident(sp, VZ_cir3(VZ_vec3(1, 1, 2), -z, std::sqrt(3.0))));
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(1, 1, 2), x, std::sqrt(3.0)), sp));  // wrong normal
    EXPECT_TRUE(calc.coincident(VZ_cir3(VZ_vec3(1, 1, 3), z, 0.5e-6), sp));         // the pole
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(1, 1, 4), z, 0), sp));             // beyond it

    const double s = std::sqrt(0.5);
    const VZ_con3 k(VZ_vec3(0, 0, 1), 1, z, s, s);
    EXPECT_TRUE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, 3), -z, 3), k));
    EXPECT_TRUE(calc.coincident(k, VZ_cir3(VZ_vec3(0, 0, 0.5), z, 0.5)));
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, -3), z, 3), k));  // other nappe
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, 3), z, 3.1), k));

    const VZ_tor3 doughnut(o, z, 3, 1, true, &res);
    // Parallel circles: the equator, the top circle.
    EXPECT_TRUE(calc.coincident(VZ_cir3(o, z, 4), doughnut));
    EXPECT_TRUE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, 1), -z, 3), doughnut));
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(0, 0, 1), z, 3.5), doughnut));
    // A meridian circle, whatever its normal within the perpendicular plane.
    for (double a : {0.0, 0.7, 2.0}) {
        const VZ_vec3 c(3 * std::cos(a), 3 * std::sin(a), 0);
        const VZ_vec3 n(-std::sin(a), std::cos(a), 0);
        EXPECT_TRUE(calc.coincident(VZ_cir3(c, n, 1), doughnut));
        EXPECT_TRUE(calc.coincident(doughnut, VZ_cir3(c, VZ_unit_vector(n + VZ_vec3(std::cos(a), std::sin(a), 0)), 1)));
    }
    EXPECT_FALSE(calc.coincident(VZ_cir3(VZ_vec3(3, 0, 0), y, 1.5), doughnut));
    // The lemon's parallel circles use the far spine point.
    const VZ_tor3 lemon(o, z, 1, 2, false, &res);
    EXPECT_TRUE(calc.coincident(VZ_cir3(o, z, 1), lemon));
    EXPECT_FALSE(calc.coincident(VZ_cir3(o, z, 3), lemon));
}

TEST_F(Coincidence, SurfacesOfTheSameKind)
{
    const double s = std::sqrt(0.5);
    const VZ_con3 k(VZ_vec3(0, 0, 1), 1, z, s, s);
    EXPECT_TRUE(calc.coincident(k, VZ_con3(VZ_vec3(0, 0, 5), 5, z, s, s)));
    // Same apex, opposite axes: not the same cone.
    EXPECT_FALSE(calc.coincident(k, VZ_con3(VZ_vec3(0, 0, -1), 1, -z, s, s)));
    EXPECT_FALSE(calc.coincident(k, VZ_con3(VZ_vec3(0, 0, 1), 1.2, z, 0.768221279597376, 0.640184399664480)));
    EXPECT_TRUE(calc.coincident(VZ_sph3(o, 1), VZ_sph3(VZ_vec3(0.5e-6, 0, 0), 1 + 0.5e-6)));
    EXPECT_FALSE(calc.coincident(VZ_sph3(o, 0), VZ_sph3(o, resabs)));  // exactly resabs apart
    // Tori of different types never coincide, even with equal radii.
    const VZ_tor3 apple(o, z, 1, 2, true, &res);
    const VZ_tor3 lemon(o, z, 1, 2, false, &res);
    EXPECT_FALSE(calc.coincident(apple, lemon));
    EXPECT_TRUE(calc.coincident(apple, VZ_tor3(o, -z, 1, 2, true, &res)));
    EXPECT_FALSE(calc.coincident(VZ_tor3(o, z, 3, 1, true, &res), VZ_tor3(o, z, 3, 1.1, true, &res)));
}

TEST_F(Coincidence, PointOnEllipse)
{
    const VZ_ell3 e(VZ_vec3(1, 1, 0), z, x, y, 3, 1);
    double angle = -7;
    // On the normal line through the centre: never on it, angle untouched.
    EXPECT_FALSE(calc.coincident_point(e, VZ_vec3(1, 1 + 0.5e-6, 5), &angle));
    EXPECT_EQ(angle, -7.0);
    v6n_test::random_source rng(5150u);
    SCOPED_TRACE("seed 5150");
    for (int i = 0; i < 100; ++i) {
        const double t = rng.uniform(-pi, pi);
        const VZ_vec3 p = e.centre() + x * (3 * std::cos(t)) + y * std::sin(t);
        ASSERT_TRUE(calc.coincident_point(e, p, &angle));
        EXPECT_NEAR(std::remainder(angle - t, 2 * pi), 0, 1e-9);
        EXPECT_FALSE(calc.coincident_point(e, p + VZ_vec3(0, 0, 2e-6), &angle));
        EXPECT_FALSE(calc.coincident_point(e, e.centre() + (p - e.centre()) * 1.01, &angle));
    }
}

}  // namespace
