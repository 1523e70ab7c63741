#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;
constexpr double resabs = 1e-6;

class Distances : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{8086u};

    // A circle point at angle t from unit direction u in the plane.
    static VZ_vec3 circle_point(const VZ_cir3& c, const VZ_vec3& u, double t)
    {
        const VZ_vec3 v = c.axis() * u;
        return c.centre() + (u * std::cos(t) + v * std::sin(t)) * c.radius();
    }

    // Nearest and furthest distances from p to the circle by dense sampling.
    static void sample_circle(const VZ_cir3& c, const VZ_vec3& p, double* near, double* far)
    {
        const VZ_vec3 u = !c.axis();
        *near = 1e300;
        *far = 0;
        for (int k = 0; k < 20000; ++k) {
            const double d = (circle_point(c, u, 2 * pi * k / 20000) - p).length();
            *near = std::min(*near, d);
            *far = std::max(*far, d);
        }
    }
};

TEST_F(Distances, LineLineClosestPointsAreMutuallyPerpendicular)
{
    SCOPED_TRACE("seed 8086");
    for (int i = 0; i < 100; ++i) {
        const VZ_ray3 l1(rng.point(10), rng.unit());
        const VZ_ray3 l2(rng.point(10), rng.unit());
        VZ_vec3 a, b;
        ASSERT_TRUE(calc.nearest_vec_to_ray(&a, &b, l1, l2));
        EXPECT_NEAR((b - a).dot(l1.direction()), 0, 1e-9);
        EXPECT_NEAR((b - a).dot(l2.direction()), 0, 1e-9);
        EXPECT_NEAR(calc.distance_to_vec(l1, a), 0, 1e-9);
        EXPECT_NEAR(calc.distance_to_vec(l2, b), 0, 1e-9);
        EXPECT_NEAR(calc.distance_to_ray(l1, l2), (b - a).length(), 1e-9);
    }
}

TEST_F(Distances, NearlyParallelLinesAreRefined)
{
    // Two lines 3e-6 radians apart: below sqrt(resnor), above resnor.
    const double angle = 3e-6;
    const VZ_ray3 l1(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    const VZ_ray3 l2(VZ_vec3(1000, 0.001, 0.5), VZ_vec3(std::cos(angle), std::sin(angle), 0));
    VZ_vec3 a, b;
    ASSERT_TRUE(calc.nearest_vec_to_ray(&a, &b, l1, l2));
    // Exact answer: the lines cross in projection at x = 1000 - 0.001 / tan(angle).
    const double x = 1000 - 0.001 / std::tan(angle);
    EXPECT_NEAR(a.x, x, 1e-3);
    EXPECT_NEAR(a.y, 0, 1e-12);
    EXPECT_NEAR(b.z, 0.5, 1e-12);
    EXPECT_NEAR((b - a).dot(l1.direction()), 0, 1e-9);
    EXPECT_NEAR((b - a).dot(l2.direction()), 0, 1e-9);
    EXPECT_NEAR(calc.distance_to_ray(l1, l2), 0.5, 1e-9);
    // Parallel within resnor: the first point and its foot, false.
    const VZ_ray3 l3(VZ_vec3(5, 2, 0), VZ_vec3(-1, 0.5e-9, 0));
    ASSERT_FALSE(calc.nearest_vec_to_ray(&a, &b, l1, l3));
    EXPECT_TRUE(near_vec(a, l1.point(), 0));
    EXPECT_TRUE(near_vec(b, calc.projected_vec(l3, l1.point()), 0));
    EXPECT_NEAR(calc.distance_to_ray(l1, l3), 2.0, 1e-8);
}

TEST_F(Distances, CrossingPlanesAndLinesAreAtDistanceZero)
{
    const VZ_pla3 s(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1));
    EXPECT_EQ(calc.distance_to_plane(s, VZ_pla3(VZ_vec3(9, 9, 9), VZ_unit_vector(VZ_vec3(0, 1, 1)))), 0.0);
    EXPECT_DOUBLE_EQ(calc.distance_to_plane(s, VZ_pla3(VZ_vec3(9, 9, 9), VZ_vec3(0, 0, -1))), 4.0);
    EXPECT_EQ(calc.distance_to_ray(s, VZ_ray3(VZ_vec3(9, 9, 9), VZ_unit_vector(VZ_vec3(1, 0, 1)))), 0.0);
    EXPECT_DOUBLE_EQ(calc.distance_to_ray(s, VZ_ray3(VZ_vec3(9, 9, 9), VZ_vec3(1, 0, 0))), 4.0);
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(s, VZ_vec3(1, 1, 2)), -3.0);
    EXPECT_DOUBLE_EQ(calc.distance_to_vec(s, VZ_vec3(1, 1, 2)), 3.0);
}

TEST_F(Distances, CircleProjectionsAgainstSampling)
{
    SCOPED_TRACE("seed 8086");
    for (int i = 0; i < 30; ++i) {
        const VZ_cir3 c(rng.point(3), rng.unit(), rng.uniform(0.5, 2));
        const VZ_vec3 p = rng.point(4);
        double near, far;
        sample_circle(c, p, &near, &far);
        EXPECT_NEAR(calc.distance_to_vec(c, p), near, 1e-6);
        EXPECT_NEAR(calc.furthest_distance_to_vec(c, p), far, 1e-6);
    }
}

TEST_F(Distances, CircleProjectionOnTheAxis)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3);
    VZ_vec3 out;
    EXPECT_FALSE(calc.projected_vec(&out, c, VZ_vec3(0, 0, 4), false));
    EXPECT_NEAR((out - c.centre()).length(), 3.0, 1e-15);
    EXPECT_NEAR(out.z, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(calc.distance_to_vec(c, VZ_vec3(0, 0, 4)), 5.0);
    // 1e-10 off the axis: with the any-point flag the true radial direction.
    EXPECT_FALSE(calc.projected_vec(&out, c, VZ_vec3(0, 1e-10, 4), false));
    ASSERT_TRUE(calc.projected_vec(&out, c, VZ_vec3(0, 1e-10, 4), true));
    EXPECT_TRUE(near_vec(out, VZ_vec3(0, 3, 0), 1e-12));
    ASSERT_TRUE(calc.furthest_projected_vec(&out, c, VZ_vec3(0, 1e-10, 4), true));
    EXPECT_TRUE(near_vec(out, VZ_vec3(0, -3, 0), 1e-12));
}

TEST_F(Distances, CircleParametersRoundTrip)
{
    SCOPED_TRACE("seed 8086");
    for (int i = 0; i < 50; ++i) {
        const VZ_cir3 c(rng.point(3), rng.unit(), rng.uniform(0.5, 2));
        const VZ_vec3 from = circle_point(c, rng.unit_perpendicular(c.axis()), 0);
        const double t = rng.uniform(0.01, 2 * pi - 0.01);
        VZ_vec3 d[2];
        const VZ_vec3 p = calc.vec_from_parameter(c, from, t, 2, d);
        EXPECT_NEAR(calc.parameter(c, from, p), t, 1e-12);
        // Derivatives against central differences.
        const double h = 1e-5;
        VZ_vec3 none[1];
        const VZ_vec3 pp = calc.vec_from_parameter(c, from, t + h, 0, none);
        const VZ_vec3 pm = calc.vec_from_parameter(c, from, t - h, 0, none);
        EXPECT_TRUE(near_vec(d[0], (pp - pm) / (2 * h), 1e-8));
        EXPECT_TRUE(near_vec(d[1], (pp + pm - p * 2.0) / (h * h), 1e-4));
    }
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1);
    const VZ_vec3 a(1, 0, 0);
    EXPECT_DOUBLE_EQ(calc.parameter(c, a, a), 2 * pi);
    // A hair before a: a negative angle smaller than resabs / radius.
    EXPECT_NEAR(calc.parameter(c, a, VZ_vec3(std::cos(1e-8), std::sin(1e-8), 0)), 2 * pi - 1e-8, 1e-12);
    // The parameter runs along reference x normal: from x towards -y.
    EXPECT_NEAR(calc.parameter(c, a, VZ_vec3(0, -1, 0)), pi / 2, 1e-15);
}

TEST_F(Distances, LineAndEllipseParameters)
{
    const VZ_ray3 l(VZ_vec3(1, 1, 1), VZ_vec3(0, 1, 0));
    VZ_vec3 d[2];
    EXPECT_TRUE(near_vec(calc.vec_from_parameter(l, VZ_vec3(2, 2, 2), 3, 2, d), VZ_vec3(2, 5, 2), 0));
    EXPECT_TRUE(near_vec(d[0], l.direction(), 0));
    EXPECT_TRUE(near_vec(d[1], VZ_vec3(), 0));
    EXPECT_DOUBLE_EQ(calc.parameter(l, VZ_vec3(2, 2, 2), VZ_vec3(0, 7, 0)), 5.0);
    EXPECT_DOUBLE_EQ(calc.parameter(l, VZ_vec3(0, 7, 0)), 6.0);

    const VZ_ell3 e(VZ_vec3(1, 2, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 3, 1);
    VZ_vec3 ed[3];
    const double t = 0.7;
    const VZ_vec3 p = calc.vec_from_parameter(e, t, 3, ed);
    EXPECT_TRUE(near_vec(p, VZ_vec3(1 + 3 * std::cos(t), 2 + std::sin(t), 0), 1e-15));
    EXPECT_TRUE(near_vec(ed[0], VZ_vec3(-3 * std::sin(t), std::cos(t), 0), 1e-15));
    EXPECT_TRUE(near_vec(ed[1], e.centre() - p, 0));
    EXPECT_TRUE(near_vec(ed[2], -ed[0], 0));
    // The tangent runs anticlockwise about the normal whatever U and V.
    const VZ_vec3 tan1 = calc.tangent(e, p);
    EXPECT_NEAR(VZ_unit_vector(tan1).dot(VZ_unit_vector(ed[0])), 1.0, 1e-12);
    const VZ_ell3 flipped(e.centre(), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, -1, 0), 3, 1);
    EXPECT_GT(((calc.tangent(flipped, p)) * VZ_vec3(0, 0, 1)).dot(p - e.centre()), -1e-15);
    EXPECT_NEAR(VZ_unit_vector(calc.tangent(flipped, p)).dot(VZ_unit_vector(ed[0])), 1.0, 1e-12);
}

TEST_F(Distances, CylinderAndSphere)
{
    const VZ_cyl3 y(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    VZ_vec3 g;
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(y, VZ_vec3(3, 4, 9), &g), 3.0);
    EXPECT_TRUE(near_vec(g, VZ_vec3(0.6, 0.8, 0), 1e-15));
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(y, VZ_vec3(0, 0, 9), &g), -2.0);
    EXPECT_TRUE(near_vec(g, VZ_vec3(), 0));
    EXPECT_TRUE(near_vec(calc.projected_vec(y, VZ_vec3(3, 4, 9)), VZ_vec3(1.2, 1.6, 9), 1e-15));
    const VZ_vec3 on_axis = calc.projected_vec(y, VZ_vec3(0, 0.5e-6, 9));
    EXPECT_NEAR((on_axis - VZ_vec3(0, 0, 9)).length(), 2.0, 1e-15);

    const VZ_sph3 s(VZ_vec3(1, 1, 1), 2);
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(s, VZ_vec3(1, 1, 4), &g), 1.0);
    EXPECT_TRUE(near_vec(g, VZ_vec3(0, 0, 1), 0));
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(s, VZ_vec3(1, 1, 1), &g), -2.0);
    EXPECT_TRUE(near_vec(g, VZ_vec3(), 0));
}

TEST_F(Distances, ConeAgainstSampling)
{
    // Half angle 30 degrees, radius 1 at the point (0, 0, 2): apex at
    // z = 2 - cot(30) = 2 - sqrt(3).
    const double sn = 0.5, cs = std::sqrt(0.75);
    const VZ_con3 k(VZ_vec3(0, 0, 2), 1, VZ_vec3(0, 0, 1), sn, cs);
    const VZ_vec3 apex = k.apex();
    EXPECT_NEAR(apex.z, 2 - std::sqrt(3.0), 1e-15);
    SCOPED_TRACE("seed 8086");
    for (int i = 0; i < 200; ++i) {
        const VZ_vec3 p = rng.point(4);
        // Distance to the single nappe (z above the apex) by sampling its generators.
        double best = 1e300;
        for (int a = 0; a < 360; ++a) {
            const double phi = 2 * pi * a / 360;
            const VZ_vec3 g(sn * std::cos(phi), sn * std::sin(phi), cs);
            const double s = std::max(0.0, (p - apex).dot(g));
            best = std::min(best, (p - (apex + g * s)).length());
        }
        const double sd = calc.signed_distance_to_vec(k, p, nullptr);
        EXPECT_NEAR(std::fabs(sd), best, 2e-3) << i;
        const double rho = std::hypot(p.x, p.y);
        const bool inside = p.z > apex.z && rho < calc.signed_radius(k, p);
        if (std::fabs(sd) > 1e-2) {
            EXPECT_EQ(sd < 0, inside) << i;
        }
        // The projection lies on the cone's generator line, with p - foot
        // perpendicular to it.
        const VZ_vec3 f = calc.projected_vec(k, p);
        EXPECT_NEAR(std::hypot(f.x, f.y), std::fabs(calc.signed_radius(k, f)), 1e-9);
    }
    VZ_vec3 g;
    EXPECT_DOUBLE_EQ(calc.signed_distance_to_vec(k, apex + VZ_vec3(0, 0, -1), &g), 1.0);
    EXPECT_TRUE(near_vec(g, VZ_vec3(0, 0, -1), 1e-15));
    calc.signed_distance_to_vec(k, VZ_vec3(0, 0, 3), &g);  // on the axis inside
    EXPECT_TRUE(near_vec(g, VZ_vec3(0, 0, -1), 1e-15));
    EXPECT_TRUE(near_vec(calc.cone_normal(k, VZ_vec3(0, 0, 3)), VZ_vec3(0, 0, -1), 0));
    EXPECT_TRUE(near_vec(calc.surface_normal(k, VZ_vec3(1, 0, 2)), VZ_vec3(cs, 0, -sn), 1e-15));
    EXPECT_TRUE(near_vec(calc.cone_normal(k, VZ_vec3(1, 0, 2)), VZ_vec3(cs, 0, -sn), 1e-15));
    EXPECT_NEAR(calc.surface_normal(k, VZ_vec3(0, 0, 3)).length(), 1.0, 1e-15);
    EXPECT_NEAR(calc.signed_height(k, VZ_vec3(5, 5, 2)), std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(calc.signed_radius(k, VZ_vec3(5, 5, 2 - 2 * std::sqrt(3.0))), -1.0, 1e-14);
}

TEST_F(Distances, OrthogonalVectorAndProjectedRay)
{
    const VZ_ray3 l(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    EXPECT_TRUE(near_vec(calc.orthogonal_vec(l, VZ_vec3(5, 0, 3)), VZ_vec3(0, 0, 1), 1e-15));
    EXPECT_TRUE(near_vec(calc.orthogonal_vec(l, VZ_vec3(5, 0, 0)), !l.direction(), 0));

    const VZ_pla3 s(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1));
    VZ_ray3 out(VZ_vec3(9, 9, 9), VZ_vec3(0, 1, 0));
    EXPECT_FALSE(calc.projected_ray(s, VZ_ray3(VZ_vec3(2, 2, 5), VZ_vec3(0, 0, -1)), &out));
    EXPECT_TRUE(near_vec(out.point(), VZ_vec3(9, 9, 9), 0));
    ASSERT_TRUE(calc.projected_ray(s, VZ_ray3(VZ_vec3(2, 2, 5), VZ_unit_vector(VZ_vec3(1, 0, 1))), &out));
    EXPECT_TRUE(near_vec(out.point(), VZ_vec3(2, 2, 1), 1e-15));
    EXPECT_TRUE(near_vec(out.direction(), VZ_vec3(1, 0, 0), 1e-15));
}

TEST_F(Distances, CircleAndLineNearPoints)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    VZ_vec3 on_c, on_l;
    // Crossing the plane at (3, 0, 0).
    EXPECT_TRUE(calc.nearest_vec_to_ray(&on_c, &on_l, c, VZ_ray3(VZ_vec3(3, 0, 1), VZ_vec3(0, 0, 1))));
    EXPECT_TRUE(near_vec(on_c, VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(on_l, VZ_vec3(3, 0, 0), 1e-15));
    EXPECT_NEAR(calc.distance_to_ray(c, VZ_ray3(VZ_vec3(3, 0, 1), VZ_vec3(0, 0, 1))), 1.0, 1e-15);
    // Parallel to the plane, passing over the centre.
    EXPECT_FALSE(calc.nearest_vec_to_ray(&on_c, &on_l, c, VZ_ray3(VZ_vec3(-5, 0, 1), VZ_vec3(1, 0, 0))));
    EXPECT_TRUE(near_vec(on_l, VZ_vec3(0, 0, 1), 1e-15));
    EXPECT_NEAR(on_c.length(), 2.0, 1e-15);
}

TEST_F(Distances, SegmentAndArcMembership)
{
    const VZ_ray3 l(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    const VZ_vec3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_TRUE(calc.vec_in_seg(l, a, b, VZ_vec3(5, 0, 0)));
    EXPECT_TRUE(calc.vec_in_seg(l, a, b, VZ_vec3(10 + 0.9 * resabs, 0, 0)));  // scaled by h
    EXPECT_FALSE(calc.vec_in_seg(l, a, b, VZ_vec3(10 + 1.1 * resabs, 0, 0)));
    EXPECT_FALSE(calc.vec_in_seg(l, a, b, VZ_vec3(-0.01, 0, 0)));
    EXPECT_TRUE(calc.vec_in_seg(l, a, a, VZ_vec3(0.5 * resabs, 0, 0)));
    EXPECT_FALSE(calc.vec_in_seg(l, a, a, VZ_vec3(resabs, 0, 0)));

    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1);
    const VZ_vec3 s(1, 0, 0);
    EXPECT_TRUE(calc.vec_in_seg(c, s, s, VZ_vec3(-1, 0, 0)));  // a equal to b: the whole circle
    SCOPED_TRACE("seed 8086");
    for (int i = 0; i < 300; ++i) {
        const double tb = rng.uniform(0.1, 2 * pi - 0.1);
        const double tp = rng.uniform(0, 2 * pi);
        VZ_vec3 none[1];
        const VZ_vec3 e = calc.vec_from_parameter(c, s, tb, 0, none);
        const VZ_vec3 p = calc.vec_from_parameter(c, s, tp, 0, none);
        if (std::fabs(tp - tb) > 1e-3 && tp > 1e-3 && tp < 2 * pi - 1e-3) {
            EXPECT_EQ(calc.vec_in_seg(c, s, e, p), tp < tb) << tb << " " << tp;
        }
    }
    EXPECT_TRUE(calc.vec_in_seg(c, s, VZ_vec3(0, -1, 0), s));
}

TEST_F(Distances, NormaliseRefusesVectorsWithoutLength)
{
    VZ_vec3 v(1e-21, 0, 0);
    EXPECT_FALSE(v.normalise());
    EXPECT_EQ(v.x, 1e-21);
    EXPECT_TRUE(near_vec(calc.cross(VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0)), VZ_vec3(0, 0, 1), 0));
}

}  // namespace
