#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

constexpr double resabs = 1e-6;

class Intersections : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{6502u};
    const VZ_vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, o{0, 0, 0};
};

TEST_F(Intersections, LineAndLine)
{
    VZ_vec3 p;
    ASSERT_EQ(calc.intersect_ray(&p, VZ_ray3(VZ_vec3(-3, 1, 0), x), VZ_ray3(VZ_vec3(2, 5, 0.5e-6), -y)),
              VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(p, VZ_vec3(2, 1, 0.25e-6), 1e-15));
    EXPECT_EQ(calc.intersect_ray(&p, VZ_ray3(VZ_vec3(-3, 1, 0), x), VZ_ray3(VZ_vec3(2, 5, 2e-6), -y)),
              VZ_INTERSECTION_DIM_NONE);
    // Parallel: coincident within resabs, or apart.
    EXPECT_EQ(calc.intersect_ray(&p, VZ_ray3(o, x), VZ_ray3(VZ_vec3(4, 0.5e-6, 0), -x)), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(near_vec(p, VZ_vec3(2, 0.25e-6, 0), 1e-15));
    EXPECT_EQ(calc.intersect_ray(&p, VZ_ray3(o, x), VZ_ray3(VZ_vec3(4, 1, 0), x)), VZ_INTERSECTION_DIM_NONE);
}

TEST_F(Intersections, SphereAndLine)
{
    const VZ_sph3 s(VZ_vec3(1, 1, 1), 2);
    VZ_vec3 pts[2];
    // At distance exactly R from the centre: a touch.
    ASSERT_EQ(calc.intersect_ray(pts, s, VZ_ray3(VZ_vec3(-5, 3, 1), x)), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(1, 3, 1), 1e-15));
    // At R - 2 resabs: two points, the first behind the foot along the ray.
    ASSERT_EQ(calc.intersect_ray(pts, s, VZ_ray3(VZ_vec3(-5, 3 - 2 * resabs, 1), x)), VZ_INTERSECTION_DIM_SURFACE);
    EXPECT_LT(pts[0].x, 1.0);
    EXPECT_GT(pts[1].x, 1.0);
    EXPECT_EQ(calc.intersect_ray(pts, s, VZ_ray3(VZ_vec3(-5, 3.1, 1), x)), VZ_INTERSECTION_DIM_NONE);
    SCOPED_TRACE("seed 6502");
    for (int i = 0; i < 50; ++i) {
        const VZ_ray3 l(rng.point(2), rng.unit());
        if (calc.intersect_ray(pts, s, l) == VZ_INTERSECTION_DIM_SURFACE) {
            for (const VZ_vec3& p : pts) {
                EXPECT_NEAR((p - s.centre()).length(), 2.0, 1e-12);
                EXPECT_NEAR(calc.distance_to_vec(l, p), 0, 1e-12);
            }
            EXPECT_LT(calc.parameter(l, pts[0]), calc.parameter(l, pts[1]));
        }
    }
}

TEST_F(Intersections, CylinderAndLine)
{
    const VZ_cyl3 cy(VZ_vec3(0, 0, 0), z, 2);
    VZ_vec3 pts[2];
    SCOPED_TRACE("seed 6502");
    int hits = 0;
    for (int i = 0; i < 100; ++i) {
        const VZ_ray3 l(rng.point(3), rng.unit());
        const VZ_intersection_dim dim = calc.intersect_ray(pts, cy, l);
        const double closest = calc.distance_to_ray(cy.axis(), l);
        EXPECT_EQ(dim == VZ_INTERSECTION_DIM_SURFACE, closest < 2 - resabs);
        if (dim == VZ_INTERSECTION_DIM_SURFACE) {
            ++hits;
            for (const VZ_vec3& p : pts) {
                EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, 1e-9);
                EXPECT_NEAR(calc.distance_to_vec(l, p), 0, 1e-9);
            }
            EXPECT_LT(calc.parameter(l, pts[0]), calc.parameter(l, pts[1]));
        }
    }
    EXPECT_GT(hits, 20);
    // Touching and lying on the cylinder.
    ASSERT_EQ(calc.intersect_ray(pts, cy, VZ_ray3(VZ_vec3(2, -5, 3), y)), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(2, 0, 3), 1e-14));
    pts[0] = VZ_vec3(9, 9, 9);
    ASSERT_EQ(calc.intersect_ray(pts, cy, VZ_ray3(VZ_vec3(0, 2, 0), -z)), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(0, 2, 9), 1e-14));  // the caller's point brought onto the line
    EXPECT_EQ(calc.intersect_ray(pts, cy, VZ_ray3(VZ_vec3(0, 1, 0), z)), VZ_INTERSECTION_DIM_NONE);
}

TEST_F(Intersections, ConeAndLine)
{
    // Half angle 30 degrees, apex at the origin, opening towards +z.
    const double sn = 0.5, cs = std::sqrt(0.75);
    const VZ_con3 k(VZ_vec3(0, 0, std::sqrt(3.0)), 1, z, sn, cs);
    ASSERT_TRUE(near_vec(k.apex(), o, 1e-15));
    VZ_vec3 pts[2];
    // Through the apex inside the opening angle: 3, the apex.
    ASSERT_EQ(calc.intersect_ray(pts, k, VZ_ray3(VZ_vec3(-0.1, 0, -1), VZ_unit_vector(VZ_vec3(0.1, 0, 1)))),
              VZ_INTERSECTION_DIM_CROSSING);
    EXPECT_TRUE(near_vec(pts[0], o, 1e-15));
    // Steeper than the cone through the apex: -1, the apex still written.
    pts[0] = VZ_vec3(9, 9, 9);
    ASSERT_EQ(calc.intersect_ray(pts, k, VZ_ray3(VZ_vec3(-1, 0, -0.2), VZ_unit_vector(VZ_vec3(1, 0, 0.2)))),
              VZ_INTERSECTION_DIM_NONE);
    EXPECT_TRUE(near_vec(pts[0], o, 1e-15));
    // A generator.
    EXPECT_EQ(calc.intersect_ray(pts, k, VZ_ray3(o, VZ_vec3(0, sn, cs))), VZ_INTERSECTION_DIM_CURVE);
    // A horizontal line through the nappe: two points in order.
    ASSERT_EQ(calc.intersect_ray(pts, k, VZ_ray3(VZ_vec3(-5, 0, std::sqrt(3.0)), x)), VZ_INTERSECTION_DIM_SURFACE);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(-1, 0, std::sqrt(3.0)), 1e-12));
    EXPECT_TRUE(near_vec(pts[1], VZ_vec3(1, 0, std::sqrt(3.0)), 1e-12));
    // A steep line crossing both nappes: one crossing on this nappe.
    ASSERT_EQ(calc.intersect_ray(pts, k, VZ_ray3(VZ_vec3(0.5, 0, 0), z)), VZ_INTERSECTION_DIM_CROSSING);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(0.5, 0, 0.5 * std::sqrt(3.0)), 1e-12));
    // Tangent to the cone along its side.
    ASSERT_EQ(calc.intersect_ray(pts, k, VZ_ray3(VZ_vec3(1, -4, std::sqrt(3.0)), y)), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(1, 0, std::sqrt(3.0)), 1e-9));
    // Parallel to a generator, off it: a single crossing.
    ASSERT_EQ(calc.intersect_ray(pts, k, VZ_ray3(VZ_vec3(-1, 0, 0), VZ_vec3(sn, 0, cs))), VZ_INTERSECTION_DIM_CROSSING);
    EXPECT_NEAR(calc.signed_distance_to_vec(k, pts[0], nullptr), 0, 1e-9);
    // Random lines: every point written lies on the cone and the line.
    SCOPED_TRACE("seed 6502");
    for (int i = 0; i < 200; ++i) {
        const VZ_ray3 l(rng.point(3) + VZ_vec3(0, 0, 2), rng.unit());
        const VZ_intersection_dim dim = calc.intersect_ray(pts, k, l);
        const int n = dim == VZ_INTERSECTION_DIM_SURFACE ? 2 : (dim == VZ_INTERSECTION_DIM_CROSSING ? 1 : 0);
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(calc.signed_distance_to_vec(k, pts[j], nullptr), 0, 1e-9) << i;
            EXPECT_NEAR(calc.distance_to_vec(l, pts[j]), 0, 1e-9) << i;
        }
        if (n == 2) {
            EXPECT_LT(calc.parameter(l, pts[0]), calc.parameter(l, pts[1]));
        }
    }
}

TEST_F(Intersections, EllipseAndLine)
{
    const VZ_ell3 e(o, z, x, y, 3, 1);
    VZ_vec3 p, q;
    EXPECT_EQ(calc.intersect_ray(&p, &q, e, VZ_ray3(VZ_vec3(3, 0, 5), -z)), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_TRUE(near_vec(p, VZ_vec3(3, 0, 0), 1e-15));
    // Crossing the plane outside the ellipse answers 0, not -1.
    EXPECT_EQ(calc.intersect_ray(&p, &q, e, VZ_ray3(VZ_vec3(5, 0, 5), -z)), VZ_INTERSECTION_DIM_POINT);
    EXPECT_EQ(calc.intersect_ray(&p, &q, e, VZ_ray3(VZ_vec3(5, 0, 5), x)), VZ_INTERSECTION_DIM_NONE);
    ASSERT_EQ(calc.intersect_ray(&p, &q, e, VZ_ray3(VZ_vec3(0, 0.5, 0), x)), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_NEAR(std::fabs(p.x), 3 * std::sqrt(0.75), 1e-12);
}

TEST_F(Intersections, CoplanarCircles)
{
    const VZ_cir3 a(o, z, 2);
    const VZ_cir3 b(VZ_vec3(3, 0, 0), z, 2);
    VZ_vec3 pts[2];
    const double h = std::sqrt(1.75);
    // mode 3: both crossings, the plus one first (n x (C1 - C2) = -y side? plus = foot + H q).
    ASSERT_EQ(calc.intersect_coplanar_cir(pts, a, b, 3), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(1.5, -h, 0), 1e-12));
    EXPECT_TRUE(near_vec(pts[1], VZ_vec3(1.5, h, 0), 1e-12));
    ASSERT_EQ(calc.intersect_coplanar_cir(pts, a, b, 1), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(1.5, -h, 0), 1e-12));
    ASSERT_EQ(calc.intersect_coplanar_cir(pts, a, b, 2), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(1.5, h, 0), 1e-12));
    pts[0] = VZ_vec3(0, 10, 0);  // the hint
    ASSERT_EQ(calc.intersect_coplanar_cir(pts, a, b, 0), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(1.5, h, 0), 1e-12));
    // Touching circles fill both slots in every mode.
    const VZ_cir3 touching(VZ_vec3(4, 0, 0), z, 2);
    for (int mode = 0; mode < 4; ++mode) {
        pts[0] = VZ_vec3(7, 7, 7);
        pts[1] = VZ_vec3(8, 8, 8);
        ASSERT_EQ(calc.intersect_coplanar_cir(pts, a, touching, mode), VZ_INTERSECTION_DIM_POINT);
        EXPECT_TRUE(near_vec(pts[0], VZ_vec3(2, 0, 0), 1e-15));
        EXPECT_TRUE(near_vec(pts[1], VZ_vec3(2, 0, 0), 1e-15));
    }
    // Internally touching, concentric, coincident, apart.
    ASSERT_EQ(calc.intersect_coplanar_cir(pts, a, VZ_cir3(VZ_vec3(1, 0, 0), z, 1), 1), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_EQ(calc.intersect_coplanar_cir(pts, a, VZ_cir3(o, -z, 2 + 0.5e-6), 1), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_EQ(calc.intersect_coplanar_cir(pts, a, VZ_cir3(o, z, 1), 1), VZ_INTERSECTION_DIM_NONE);
    EXPECT_EQ(calc.intersect_coplanar_cir(pts, a, VZ_cir3(VZ_vec3(5, 0, 0), z, 2), 1), VZ_INTERSECTION_DIM_NONE);
    EXPECT_EQ(calc.intersect_coplanar_cir(pts, a, VZ_cir3(VZ_vec3(0.5, 0, 0), z, 1), 1), VZ_INTERSECTION_DIM_NONE);
}

TEST_F(Intersections, CirclesInSpace)
{
    const VZ_cir3 a(o, z, 2);
    // A vertical circle through (2, 0, 0) and (-2, 0, 0)? Centre (0,0,1), normal y, radius sqrt(5).
    const VZ_cir3 b(VZ_vec3(0, 0, 1), y, std::sqrt(5.0));
    VZ_vec3 pts[2];
    pts[0] = VZ_vec3(5, 0, 0);
    ASSERT_EQ(calc.intersect_cir(pts, a, b), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(2, 0, 0), 1e-12));
    pts[0] = VZ_vec3(-5, 0, 0);
    ASSERT_EQ(calc.intersect_cir(pts, a, b), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(-2, 0, 0), 1e-12));
    // Only the crossing on the hint's side is tested against the second
    // circle: a common point on the other side answers -1.
    const VZ_cir3 c(VZ_vec3(2, 0, 1), y, 1);  // through (2, 0, 0) only
    pts[0] = VZ_vec3(-5, 0, 0);
    EXPECT_EQ(calc.intersect_cir(pts, a, c), VZ_INTERSECTION_DIM_NONE);
    pts[0] = VZ_vec3(5, 0, 0);
    EXPECT_EQ(calc.intersect_cir(pts, a, c), VZ_INTERSECTION_DIM_POINT);
    // Parallel planes apart, and coplanar circles.
    EXPECT_EQ(calc.intersect_cir(pts, a, VZ_cir3(VZ_vec3(0, 0, 1), z, 2)), VZ_INTERSECTION_DIM_NONE);
    pts[0] = VZ_vec3(0, 10, 0);
    ASSERT_EQ(calc.intersect_cir(pts, a, VZ_cir3(VZ_vec3(3, 0, 0), -z, 2)), VZ_INTERSECTION_DIM_POINT);
    EXPECT_GT(pts[0].y, 0);
}

TEST_F(Intersections, SphereAndCircle)
{
    const VZ_sph3 s(o, 2);
    VZ_vec3 pts[2];
    // A vertical circle crossing the sphere.
    const VZ_cir3 c(VZ_vec3(2, 0, 0), y, 1);
    ASSERT_EQ(calc.intersect_circle(pts, s, c), VZ_INTERSECTION_DIM_SURFACE);
    ASSERT_EQ(calc.intersect_circle_new(pts, s, c), VZ_INTERSECTION_DIM_POINT);
    for (const VZ_vec3& p : pts) {
        EXPECT_NEAR(p.length(), 2, 1e-12);
        EXPECT_TRUE(calc.coincident(p, c));
    }
    // The circle lies on the sphere.
    EXPECT_EQ(calc.intersect_circle(pts, s, VZ_cir3(VZ_vec3(0, 0, 1), z, std::sqrt(3.0))), VZ_INTERSECTION_DIM_CURVE);
    EXPECT_EQ(calc.intersect_circle_new(pts, s, VZ_cir3(VZ_vec3(0, 0, 1), z, std::sqrt(3.0))),
              VZ_INTERSECTION_DIM_CURVE);
    // Touching from outside at (2, 0, 0).
    const VZ_cir3 touching(VZ_vec3(3, 0, 0), z, 1);
    EXPECT_EQ(calc.intersect_circle(pts, s, touching), VZ_INTERSECTION_DIM_POINT);
    ASSERT_EQ(calc.intersect_circle_new(pts, s, touching), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(2, 0, 0), 1e-12));
    // Its far point touches: a circle of radius 3 centred at (1, 0, 0).
    ASSERT_EQ(calc.intersect_circle_new(pts, s, VZ_cir3(VZ_vec3(-1, 0, 0), z, 3)), VZ_INTERSECTION_DIM_POINT);
    EXPECT_TRUE(near_vec(pts[0], VZ_vec3(2, 0, 0), 1e-12));
    EXPECT_EQ(calc.intersect_circle(pts, s, VZ_cir3(VZ_vec3(0, 0, 3), z, 1)), VZ_INTERSECTION_DIM_NONE);
    EXPECT_EQ(calc.intersect_circle_new(pts, s, VZ_cir3(VZ_vec3(5, 0, 0), z, 1)), VZ_INTERSECTION_DIM_NONE);
}

TEST_F(Intersections, SphereAndSphere)
{
    VZ_cir3 section;
    EXPECT_EQ(calc.intersect_sphere(VZ_sph3(o, 1), VZ_sph3(o, 1), section), VZ_SPHERES_COINCIDENT);
    EXPECT_EQ(calc.intersect_sphere(VZ_sph3(o, 1), VZ_sph3(o, 1 + 2 * resabs), section), VZ_SPHERES_CONCENTRIC);
    EXPECT_EQ(calc.intersect_sphere(VZ_sph3(o, 1), VZ_sph3(VZ_vec3(3, 0, 0), 1), section), VZ_SPHERES_APART);
    ASSERT_EQ(calc.intersect_sphere(VZ_sph3(o, 1), VZ_sph3(VZ_vec3(2, 0, 0), 1), section), VZ_SPHERES_TOUCH_OUTSIDE);
    EXPECT_TRUE(near_vec(section.centre(), VZ_vec3(1, 0, 0), 1e-15));
    EXPECT_EQ(section.radius(), 0.0);
    EXPECT_TRUE(near_vec(section.axis(), -x, 1e-15));  // towards the first centre
    ASSERT_EQ(calc.intersect_sphere(VZ_sph3(VZ_vec3(2, 0, 0), 2), VZ_sph3(o, 2), section), VZ_SPHERES_CIRCLE);
    EXPECT_TRUE(near_vec(section.centre(), VZ_vec3(1, 0, 0), 1e-15));
    EXPECT_NEAR(section.radius(), std::sqrt(3.0), 1e-15);
    EXPECT_TRUE(near_vec(section.axis(), x, 1e-15));
    // A sphere inside another, touching it within resabs.
    ASSERT_EQ(calc.intersect_sphere(VZ_sph3(VZ_vec3(1 + 0.5e-6, 0, 0), 1), VZ_sph3(o, 2), section),
              VZ_SPHERES_TOUCH_INSIDE);
    EXPECT_TRUE(near_vec(section.centre(), VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(section.axis(), -x, 1e-12));
    EXPECT_EQ(calc.intersect_sphere(VZ_sph3(VZ_vec3(0.5, 0, 0), 1), VZ_sph3(o, 2), section), VZ_SPHERES_NESTED);
    // Random crossing spheres: the section lies on both.
    SCOPED_TRACE("seed 6502");
    for (int i = 0; i < 50; ++i) {
        const VZ_sph3 a(rng.point(1), rng.uniform(0.5, 2));
        const VZ_sph3 b(rng.point(1), rng.uniform(0.5, 2));
        if (calc.intersect_sphere(a, b, section) != VZ_SPHERES_CIRCLE) {
            continue;
        }
        const VZ_vec3 u = !section.axis();
        const VZ_vec3 p = section.centre() + u * section.radius();
        EXPECT_NEAR((p - a.centre()).length(), a.radius(), 1e-9);
        EXPECT_NEAR((p - b.centre()).length(), b.radius(), 1e-9);
    }
}

}  // namespace
