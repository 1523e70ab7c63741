#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

constexpr double resabs = 1e-6;

class PlaneIntersections : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{1234u};

    double plane_distance(const VZ_pla3& s, const VZ_vec3& p) const { return (p - s.point()).dot(s.normal()); }
    double circle_distance(const VZ_cir3& c, const VZ_vec3& p) const
    {
        return std::hypot((p - c.centre()).dot(c.axis()), ((p - c.centre()) * c.axis()).length() - c.radius());
    }
};

TEST_F(PlaneIntersections, TwoPlanesMeetInALineLyingInBoth)
{
    SCOPED_TRACE("seed 1234");
    for (int i = 0; i < 100; ++i) {
        const VZ_pla3 a(rng.point(10), rng.unit());
        const VZ_pla3 b(rng.point(10), rng.unit());
        VZ_ray3 line;
        ASSERT_EQ(calc.intersect_pla(&line, a, b), VZ_INTERSECTION_DIM_CURVE);
        for (double t : {-5.0, 0.0, 7.0}) {
            const VZ_vec3 p = line.point() + line.direction() * t;
            EXPECT_NEAR(plane_distance(a, p), 0.0, 1e-9);
            EXPECT_NEAR(plane_distance(b, p), 0.0, 1e-9);
        }
        // The line's point is the one nearest the midpoint of the two points.
        EXPECT_NEAR(line.direction().dot((a.point() + b.point()) / 2.0 - line.point()), 0.0, 1e-9);
    }
}

TEST_F(PlaneIntersections, ParallelPlanesAtTheResolution)
{
    const VZ_vec3 n(0, 0, 1);
    const VZ_pla3 a(VZ_vec3(0, 0, 0), n);
    VZ_ray3 line;
    double separation = -1;
    const VZ_pla3 apart(VZ_vec3(1, 2, resabs), VZ_vec3(0, 0.5e-9, 1));
    EXPECT_EQ(calc.intersect_pla(&line, a, apart, &separation), VZ_INTERSECTION_DIM_NONE);
    EXPECT_DOUBLE_EQ(separation, resabs);
    const VZ_pla3 close(VZ_vec3(1, 2, resabs / 2), n);
    ASSERT_EQ(calc.intersect_pla(&line, a, close, &separation), VZ_INTERSECTION_DIM_SURFACE);
    EXPECT_TRUE(near_vec(line.point(), VZ_vec3(0.5, 1, resabs / 4), 0));
    EXPECT_TRUE(near_vec(line.direction(), n, 0));
    // Opposite normals are parallel too.
    EXPECT_EQ(calc.intersect_pla(&line, a, VZ_pla3(VZ_vec3(3, 3, 0), -n)), VZ_INTERSECTION_DIM_SURFACE);
}

TEST_F(PlaneIntersections, PlaneAndLine)
{
    const VZ_pla3 s(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1));
    VZ_vec3 p;
    ASSERT_EQ(calc.intersect_ray(&p, s, VZ_ray3(VZ_vec3(1, 1, 5), VZ_unit_vector(VZ_vec3(1, 0, -1)))),
              VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(5, 1, 1), 1e-14));
    // Exactly resabs off the plane is off it (strict test).
    const VZ_pla3 ground(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    EXPECT_EQ(calc.intersect_ray(&p, ground, VZ_ray3(VZ_vec3(1, 1, 0.5 * resabs), VZ_vec3(1, 0, 0))),
              VZ_INTERSECTION_DIM_CURVE);
    EXPECT_EQ(calc.intersect_ray(&p, ground, VZ_ray3(VZ_vec3(1, 1, resabs), VZ_vec3(1, 0, 0))),
              VZ_INTERSECTION_DIM_NONE);
    // With a segment length of 100 the line is parallel while |n.d| < resabs / 100.
    double length = 100;
    const VZ_ray3 drifting(VZ_vec3(0, 0, 1), VZ_unit_vector(VZ_vec3(1, 0, 0.5e-8)));
    EXPECT_EQ(calc.intersect_ray(&p, s, drifting, &length), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_EQ(calc.intersect_ray(&p, s, drifting), VZ_INTERSECTION_DIM_POINT);
    const VZ_ray3 steeper(VZ_vec3(0, 0, 1), VZ_unit_vector(VZ_vec3(1, 0, 2e-8)));
    EXPECT_EQ(calc.intersect_ray(&p, s, steeper, &length), VZ_INTERSECTION_DIM_POINT);
}

TEST_F(PlaneIntersections, CircleAndLineInItsPlane)
{
    const VZ_cir3 c(VZ_vec3(1, 1, 0), VZ_vec3(0, 0, 1), 2);
    VZ_vec3 p, q;
    // Two crossings: the one further along the ray first, answer 1.
    ASSERT_EQ(calc.intersect_coplanar_ray(&p, &q, c, VZ_ray3(VZ_vec3(-5, 1, 0), VZ_vec3(1, 0, 0))),
              VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(near_vec(p, VZ_vec3(3, 1, 0), 1e-14));
    EXPECT_TRUE(near_vec(q, VZ_vec3(-1, 1, 0), 1e-14));
    // A touch writes the point into both outputs.
    ASSERT_EQ(calc.intersect_coplanar_ray(&p, &q, c, VZ_ray3(VZ_vec3(0, 3 - 0.5 * resabs, 0), VZ_vec3(1, 0, 0))),
              VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(1, 3 - 0.5 * resabs, 0), 1e-14));
    EXPECT_TRUE(near_vec(q, p, 0));
    EXPECT_EQ(calc.intersect_coplanar_ray(&p, &q, c, VZ_ray3(VZ_vec3(0, 3 + 2 * resabs, 0), VZ_vec3(1, 0, 0))),
              VZ_INTERSECTION_DIM_NONE);
    // One output: the hint in *point chooses the crossing.
    p = VZ_vec3(-10, 1, 0);
    ASSERT_EQ(calc.intersect_coplanar_ray(&p, c, VZ_ray3(VZ_vec3(-5, 1, 0), VZ_vec3(1, 0, 0))), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(-1, 1, 0), 1e-14));
    p = VZ_vec3(10, 1, 0);
    ASSERT_EQ(calc.intersect_ray(&p, c, VZ_ray3(VZ_vec3(-5, 1, 0), VZ_vec3(1, 0, 0))), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(3, 1, 0), 1e-14));
}

TEST_F(PlaneIntersections, CircleAndPiercingLine)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    VZ_vec3 p;
    // Pierces the plane exactly resabs outside the circle: still on it (not strict).
    EXPECT_EQ(calc.intersect_ray(&p, c, VZ_ray3(VZ_vec3(2 + resabs * 0.999, 0, 3), VZ_vec3(0, 0, -1))),
              VZ_INTERSECTION_DIM_POINT);
    EXPECT_EQ(calc.intersect_ray(&p, c, VZ_ray3(VZ_vec3(2.5, 0, 3), VZ_vec3(0, 0, -1))), VZ_INTERSECTION_DIM_NONE);
    EXPECT_TRUE(near_vec(p, VZ_vec3(2.5, 0, 0), 1e-15));  // written even when off the circle
}

TEST_F(PlaneIntersections, CircleAndPlaneRandom)
{
    SCOPED_TRACE("seed 1234");
    int crossings = 0;
    for (int i = 0; i < 200; ++i) {
        const VZ_cir3 c(rng.point(5), rng.unit(), rng.uniform(0.5, 3));
        const VZ_pla3 s(rng.point(2), rng.unit());
        VZ_vec3 p, q, pn, qn;
        const VZ_intersection_dim dim = calc.intersect_pla(&p, &q, c, s);
        const VZ_intersection_dim dim_new = calc.intersect_pla_new(&pn, &qn, c, s);
        // Sampling: does the circle reach both sides of the plane?
        const VZ_vec3 u = rng.unit_perpendicular(c.axis());
        const VZ_vec3 v = c.axis() * u;
        double lo = 1e300, hi = -1e300;
        for (int k = 0; k < 720; ++k) {
            const double t = k * 3.14159265358979323846 / 360;
            const double d = plane_distance(s, c.centre() + (u * std::cos(t) + v * std::sin(t)) * c.radius());
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        EXPECT_EQ(dim == VZ_INTERSECTION_DIM_CURVE, lo < -1e-3 && hi > 1e-3) << i;
        EXPECT_EQ(dim, dim_new);
        if (dim == VZ_INTERSECTION_DIM_CURVE) {
            ++crossings;
            for (const VZ_vec3& x : {p, q, pn, qn}) {
                EXPECT_NEAR(plane_distance(s, x), 0.0, 1e-9);
                EXPECT_NEAR(circle_distance(c, x), 0.0, 1e-9);
            }
        }
    }
    EXPECT_GT(crossings, 20);
}

TEST_F(PlaneIntersections, CircleAndPlaneSpecialCases)
{
    const VZ_cir3 c(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2);
    VZ_vec3 p, q;
    EXPECT_EQ(calc.intersect_pla(&p, &q, c, VZ_pla3(VZ_vec3(5, 5, 0.5 * resabs), VZ_vec3(0, 0, 1))),
              VZ_INTERSECTION_DIM_SURFACE);
    EXPECT_EQ(calc.intersect_pla(&p, &q, c, VZ_pla3(VZ_vec3(5, 5, 1), VZ_vec3(0, 0, 1))), VZ_INTERSECTION_DIM_NONE);
    EXPECT_EQ(calc.intersect_pla_new(&p, &q, c, VZ_pla3(VZ_vec3(5, 5, 0.5 * resabs), VZ_vec3(0, 0, 1))),
              VZ_INTERSECTION_DIM_SURFACE);
    // A vertical plane touching the circle at x = 2.
    const VZ_pla3 touching(VZ_vec3(2 - 0.5 * resabs, 0, 0), VZ_vec3(1, 0, 0));
    ASSERT_EQ(calc.intersect_pla(&p, &q, c, touching), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(2 - 0.5 * resabs, 0, 0), 1e-12));
    ASSERT_EQ(calc.intersect_pla_new(&p, &q, c, touching), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(2, 0, 0), 1e-12));  // the circle's extreme point
    const VZ_pla3 other_side(VZ_vec3(-2 + 0.5 * resabs, 0, 0), VZ_vec3(1, 0, 0));
    ASSERT_EQ(calc.intersect_pla_new(&p, &q, c, other_side), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(-2, 0, 0), 1e-12));
    // One output: the hint chooses.
    p = VZ_vec3(0, -5, 0);
    ASSERT_EQ(calc.intersect_pla(&p, c, VZ_pla3(VZ_vec3(1, 0, 0), VZ_vec3(1, 0, 0))), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(1, -std::sqrt(3.0), 0), 1e-12));
}

TEST_F(PlaneIntersections, EllipseAndPlane)
{
    const VZ_ell3 e(VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 3, 1);
    auto on_ellipse = [&](const VZ_vec3& x) {
        const VZ_vec3 d = x - e.centre();
        return std::fabs(d.z) < 1e-12 && std::fabs(d.x * d.x / 9 + d.y * d.y - 1) < 1e-12;
    };
    VZ_vec3 p, q;
    // A tilted plane through the centre region.
    const VZ_pla3 s(VZ_vec3(2, 0, 0), VZ_unit_vector(VZ_vec3(1, 0.3, 0.2)));
    ASSERT_EQ(calc.intersect_pla(&p, &q, e, s), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(on_ellipse(p));
    EXPECT_TRUE(on_ellipse(q));
    EXPECT_NEAR(plane_distance(s, p), 0, 1e-12);
    EXPECT_NEAR(plane_distance(s, q), 0, 1e-12);
    EXPECT_GT((p - q).length(), 0.1);
    // Touching at the end of the major axis, from either side.
    ASSERT_EQ(calc.intersect_pla(&p, &q, e, VZ_pla3(VZ_vec3(4, 0, 0), VZ_vec3(1, 0, 0))), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(4, 0, 0), 1e-12));
    ASSERT_EQ(calc.intersect_pla(&p, &q, e, VZ_pla3(VZ_vec3(-2, 0, 0), VZ_vec3(-1, 0, 0))), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(-2, 0, 0), 1e-12));
    EXPECT_EQ(calc.intersect_pla(&p, &q, e, VZ_pla3(VZ_vec3(0, 2, 0), VZ_vec3(0, 1, 0))), VZ_INTERSECTION_DIM_NONE);
    EXPECT_EQ(calc.intersect_pla(&p, &q, e, VZ_pla3(VZ_vec3(0, 2, 0), VZ_vec3(0, 0, -1))), VZ_INTERSECTION_DIM_SURFACE);
    // A line in the ellipse's plane.
    ASSERT_EQ(calc.intersect_coplanar_ray(&p, &q, e, VZ_ray3(VZ_vec3(1, 0.5, 0), VZ_vec3(1, 0, 0))),
              VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(on_ellipse(p));
    EXPECT_TRUE(on_ellipse(q));
    EXPECT_NEAR(p.y, 0.5, 1e-12);
    EXPECT_NEAR(std::fabs(p.x - 1), 3 * std::sqrt(0.75), 1e-12);
}

TEST_F(PlaneIntersections, SphereAndPlane)
{
    const VZ_sph3 sphere(VZ_vec3(1, 2, 3), 2);
    VZ_cir3 section;
    ASSERT_EQ(calc.intersect_plane(&section, sphere, VZ_pla3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, 1))),
              VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(near_vec(section.centre(), VZ_vec3(1, 2, 4), 1e-15));
    EXPECT_NEAR(section.radius(), std::sqrt(3.0), 1e-15);
    ASSERT_EQ(calc.intersect_plane(&section, sphere, VZ_pla3(VZ_vec3(0, 0, 5 - 0.5 * resabs), VZ_vec3(0, 0, -1))),
              VZ_INTERSECTION_DIM_POINT);
    EXPECT_EQ(section.radius(), 0.0);
    EXPECT_TRUE(near_vec(section.axis(), VZ_vec3(0, 0, -1), 0));
    section.radius() = 7;
    EXPECT_EQ(calc.intersect_plane(&section, sphere, VZ_pla3(VZ_vec3(0, 0, 6), VZ_vec3(0, 0, 1))),
              VZ_INTERSECTION_DIM_NONE);
    EXPECT_EQ(section.radius(), 7.0);  // not written on a miss
    EXPECT_TRUE(near_vec(section.centre(), VZ_vec3(1, 2, 6), 1e-15));
}

}  // namespace
