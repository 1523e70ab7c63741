// Crossings of lines, circles and ellipses with planes, cylinders, spheres,
// cones and tori: the number of points, their places (on both the curve and
// the surface) and their codes, each code checked by sampling the surface's
// signed distance just before and just after the point along the curve's
// direction of travel.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/ellipse.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/curve_surface_crossings.h"
#include "v6n/test_host.h"

namespace {

constexpr double step = 1e-3;

using signed_distance = std::function<double(const VZ_vec3&)>;

struct fixture : ::testing::Test {
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    VZ_vec3 points[4];
    int codes[4] = {-1, -1, -1, -1};

    signed_distance of(const VZ_pla3& s) { return [s](const VZ_vec3& p) { return (p - s.point()).dot(s.normal()); }; }
    signed_distance of(const VZ_cyl3& y)
    {
        return [this, y](const VZ_vec3& p) { return calc.signed_distance_to_vec(y, p, nullptr); };
    }
    signed_distance of(const VZ_sph3& s) { return [s](const VZ_vec3& p) { return (p - s.centre()).length() - s.radius(); }; }
    signed_distance of(const VZ_con3& k)
    {
        return [this, k](const VZ_vec3& p) {
            VZ_vec3 g;
            return calc.signed_distance_to_vec(k, p, &g);
        };
    }
    signed_distance of(const VZ_tor3& t)
    {
        return [this, t](const VZ_vec3& p) {
            VZ_vec3 g;
            return calc.signed_distance_to_vec(t, p, &g);
        };
    }

    // Each point on the line and the surface; crossing codes agree with the
    // side of the surface before and after the point.
    void check_line(int n, const VZ_ray3& line, const signed_distance& f)
    {
        for (int i = 0; i < n; ++i) {
            const VZ_vec3& p = points[i];
            EXPECT_LT(calc.distance_to_vec(line, p), 1e-6) << i;
            EXPECT_NEAR(f(p), 0.0, 1e-6) << i;
            const double before = f(p - line.direction() * step);
            const double after = f(p + line.direction() * step);
            check_code(codes[i], before, after, i);
        }
    }

    void check_circle(int n, const VZ_cir3& c, const signed_distance& f)
    {
        for (int i = 0; i < n; ++i) {
            const VZ_vec3& p = points[i];
            EXPECT_LT(calc.distance_to_vec(c, p), 1e-6) << i;
            EXPECT_NEAR(f(p), 0.0, 1e-6) << i;
            const VZ_vec3 radial = p - c.centre();
            const VZ_vec3 travel = radial * c.axis();
            auto at = [&](double a) { return c.centre() + radial * std::cos(a) + travel * std::sin(a); };
            const double before = f(at(-step));
            const double after = f(at(step));
            if (codes[i] < 2)
                check_code(codes[i], before, after, i);
        }
    }

    static void check_code(int code, double before, double after, int i)
    {
        switch (code) {
        case 1:  // enters: from outside to inside
            EXPECT_GT(before, 0.0) << i;
            EXPECT_LT(after, 0.0) << i;
            break;
        case 0:  // leaves
            EXPECT_LT(before, 0.0) << i;
            EXPECT_GT(after, 0.0) << i;
            break;
        case 3:  // touches from outside
            EXPECT_GT(before, 0.0) << i;
            EXPECT_GT(after, 0.0) << i;
            break;
        default:
            ADD_FAILURE() << "unexpected code " << code << " at " << i;
        }
    }
};

using LineCrossings = fixture;
using CircleCrossings = fixture;

TEST_F(LineCrossings, Plane)
{
    const VZ_pla3 plane(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1));
    const VZ_ray3 down(VZ_vec3(0.3, 0.2, 5), VZ_unit_vector(VZ_vec3(0.1, 0.2, -1)));
    ASSERT_EQ(VZ_line_plane_crossings(points, codes, down, plane, &res), 1);
    EXPECT_EQ(codes[0], 1);
    check_line(1, down, of(plane));
    const VZ_ray3 up(VZ_vec3(0, 0, -3), VZ_vec3(0, 0, 1));
    ASSERT_EQ(VZ_line_plane_crossings(points, codes, up, plane, &res), 1);
    EXPECT_EQ(codes[0], 0);
    check_line(1, up, of(plane));
    // Parallel at a distance, and lying in the plane.
    EXPECT_EQ(VZ_line_plane_crossings(points, codes, VZ_ray3(VZ_vec3(0, 0, 2), VZ_vec3(1, 0, 0)), plane, &res), 0);
    EXPECT_EQ(VZ_line_plane_crossings(points, codes, VZ_ray3(VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0)), plane, &res), -1);
}

TEST_F(LineCrossings, CylinderAndSphere)
{
    const VZ_cyl3 cylinder(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    const VZ_ray3 through(VZ_vec3(-3, 0.2, 0.5), VZ_vec3(1, 0, 0));
    ASSERT_EQ(VZ_line_cylinder_crossings(points, codes, through, cylinder, &res), 2);
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[1], 0);
    check_line(2, through, of(cylinder));
    // Tangent: one point touching from outside.
    const VZ_ray3 tangent(VZ_vec3(-3, 1, 0), VZ_vec3(1, 0, 0));
    ASSERT_EQ(VZ_line_cylinder_crossings(points, codes, tangent, cylinder, &res), 1);
    EXPECT_EQ(codes[0], 3);
    check_line(1, tangent, of(cylinder));
    EXPECT_EQ(VZ_line_cylinder_crossings(points, codes, VZ_ray3(VZ_vec3(-3, 2, 0), VZ_vec3(1, 0, 0)), cylinder, &res),
              0);
    EXPECT_EQ(VZ_line_cylinder_crossings(points, codes, VZ_ray3(VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1)), cylinder, &res),
              -1);

    const VZ_sph3 sphere(VZ_vec3(1, 1, 1), 2.0);
    const VZ_ray3 chord(VZ_vec3(1.5, 1, 5), VZ_vec3(0, 0, -1));
    ASSERT_EQ(VZ_line_sphere_crossings(points, codes, chord, sphere, &res), 2);
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[1], 0);
    check_line(2, chord, of(sphere));
    const VZ_ray3 grazing(VZ_vec3(3, 1, 5), VZ_vec3(0, 0, -1));
    ASSERT_EQ(VZ_line_sphere_crossings(points, codes, grazing, sphere, &res), 1);
    EXPECT_EQ(codes[0], 3);
    EXPECT_EQ(VZ_line_sphere_crossings(points, codes, VZ_ray3(VZ_vec3(4, 1, 5), VZ_vec3(0, 0, -1)), sphere, &res),
              0);
}

TEST_F(LineCrossings, ConeAndTorus)
{
    // A cone with its apex at the origin opening up the z axis, half angle 45
    // degrees.
    const double h = std::sqrt(0.5);
    const VZ_con3 cone(VZ_vec3(0, 0, 1), 1.0, VZ_vec3(0, 0, 1), h, h);
    const VZ_ray3 across(VZ_vec3(-5, 0.3, 2), VZ_vec3(1, 0, 0));
    ASSERT_EQ(VZ_line_cone_crossings(points, codes, across, cone, &res), 2);
    EXPECT_EQ(codes[0] + codes[1], 1);
    check_line(2, across, of(cone));
    // A generator lies in the cone.
    EXPECT_EQ(VZ_line_cone_crossings(points, codes, VZ_ray3(VZ_vec3(0, 0, 0), VZ_unit_vector(VZ_vec3(1, 0, 1))),
                                     cone, &res),
              -1);

    const VZ_tor3 torus(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT);
    const VZ_ray3 line(VZ_vec3(-6, 0.1, 0.2), VZ_vec3(1, 0, 0));
    const int n = VZ_line_torus_crossings(points, codes, line, torus, &res);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(codes[i], i % 2 == 0 ? 1 : 0) << i;
    check_line(n, line, of(torus));
}

TEST_F(CircleCrossings, Plane)
{
    const VZ_pla3 plane(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    const VZ_cir3 tilted(VZ_vec3(0, 0, 0.5), VZ_unit_vector(VZ_vec3(1, 0, 1)), 2.0);
    ASSERT_EQ(VZ_circle_plane_crossings(points, codes, tilted, plane, &res), 2);
    EXPECT_EQ(codes[0] + codes[1], 1);
    check_circle(2, tilted, of(plane));
    // Touching: 3 with the centre on the normal's side, 2 on the other.
    const VZ_cir3 above(VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    ASSERT_EQ(VZ_circle_plane_crossings(points, codes, above, plane, &res), 1);
    EXPECT_EQ(codes[0], 3);
    EXPECT_NEAR(points[0].z, 0.0, 1e-9);
    const VZ_cir3 below(VZ_vec3(0, 0, -1), VZ_vec3(1, 0, 0), 1.0);
    ASSERT_EQ(VZ_circle_plane_crossings(points, codes, below, plane, &res), 1);
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(VZ_circle_plane_crossings(points, codes, VZ_cir3(VZ_vec3(0, 0, 3), VZ_vec3(1, 0, 0), 1.0), plane, &res),
              0);
    EXPECT_EQ(VZ_circle_plane_crossings(points, codes, VZ_cir3(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0), plane, &res),
              -1);
}

TEST_F(CircleCrossings, CylinderInFourPointsAlternates)
{
    const VZ_cyl3 cylinder(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    // In the plane y = 0.1, radius 2 about a centre near the axis: four
    // crossings, none touching.
    const VZ_cir3 circle(VZ_vec3(0.05, 0.1, 0.2), VZ_vec3(0, 1, 0), 2.0);
    const int n = VZ_circle_cylinder_crossings(points, codes, circle, cylinder, &res);
    ASSERT_EQ(n, 4);
    for (int i = 1; i < n; ++i)
        EXPECT_EQ(codes[i], 1 - codes[i - 1]) << i;
    check_circle(n, circle, of(cylinder));
}

TEST_F(CircleCrossings, SphereAndCone)
{
    const VZ_sph3 sphere(VZ_vec3(0, 0, 0), 2.0);
    const VZ_cir3 cutting(VZ_vec3(1.5, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    ASSERT_EQ(VZ_circle_sphere_crossings(points, codes, cutting, sphere, &res), 2);
    EXPECT_EQ(codes[0] + codes[1], 1);
    check_circle(2, cutting, of(sphere));
    // A circle of the sphere lies on it.
    EXPECT_EQ(VZ_circle_sphere_crossings(points, codes, VZ_cir3(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1), std::sqrt(3.0)),
                                         sphere, &res),
              -1);
    EXPECT_EQ(VZ_circle_sphere_crossings(points, codes, VZ_cir3(VZ_vec3(5, 0, 0), VZ_vec3(0, 0, 1), 1.0), sphere,
                                         &res),
              0);

    const double h = std::sqrt(0.5);
    const VZ_con3 cone(VZ_vec3(0, 0, 1), 1.0, VZ_vec3(0, 0, 1), h, h);
    // A circle in the plane x = 0.2 through the cone.
    const VZ_cir3 across(VZ_vec3(0.2, 2, 2), VZ_vec3(1, 0, 0), 1.0);
    const int n = VZ_circle_cone_crossings(points, codes, across, cone, &res);
    ASSERT_GE(n, 2);
    check_circle(n, across, of(cone));
}

TEST_F(CircleCrossings, TheArcMidpointLiesAcrossTheChord)
{
    const VZ_cir3 c(VZ_vec3(1, 2, 3), VZ_vec3(0, 0, 1), 2.0);
    VZ_vec3 mid;
    // From q = (3,2,3) to p = (1,4,3): u = unit(p - q), mid = centre + r (u x a).
    VZ_circle_arc_midpoint(&mid, c, VZ_vec3(1, 4, 3), VZ_vec3(3, 2, 3));
    const VZ_vec3 expected = VZ_vec3(1, 2, 3) + (VZ_unit_vector(VZ_vec3(-2, 2, 0)) * VZ_vec3(0, 0, 1)) * 2.0;
    EXPECT_NEAR((mid - expected).length(), 0.0, 1e-12);
    EXPECT_NEAR((mid - c.centre()).length(), 2.0, 1e-12);
}

TEST(CurveSurfaceCrossings, DispatchAndSupport)
{
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();
    VZ_line line(world, VZ_vec3(0, 0, 5), VZ_vec3(0, 0, -1));
    VZ_circle circle(world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_ellipse ellipse(world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 2.0, 1.0);
    VZ_plane plane(nullptr, world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    VZ_sphere sphere(nullptr, world, VZ_vec3(0, 0, 0), 1.5, VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    VZ_torus torus(nullptr, world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_vec3(1, 0, 0), true);
    VZ_vec3 points[4];
    int codes[4];
    VZ_resolution* res = world->resolution();

    EXPECT_TRUE(VZ_plane_crossing_supported(&line));
    EXPECT_TRUE(VZ_plane_crossing_supported(&ellipse));
    EXPECT_TRUE(VZ_surface_crossing_supported(&line, &torus));
    EXPECT_FALSE(VZ_surface_crossing_supported(&circle, &torus));
    EXPECT_FALSE(VZ_surface_crossing_supported(&ellipse, &sphere));
    EXPECT_TRUE(VZ_surface_crossing_supported(&ellipse, &plane));

    EXPECT_EQ(VZ_curve_surface_crossings(points, codes, &line, &sphere, res), 2);
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(VZ_curve_surface_crossings(points, codes, &circle, &plane, res), 2);
    EXPECT_EQ(VZ_curve_surface_crossings(points, codes, &ellipse, &plane, res), 2);
    EXPECT_EQ(VZ_curve_surface_crossings(points, codes, &ellipse, &sphere, res), 0);
    EXPECT_EQ(VZ_curve_surface_crossings(points, codes, &circle, &torus, res), 0);
    VZ_pla3 pla = plane.pla();
    EXPECT_EQ(VZ_curve_plane_crossings(points, codes, &circle, &pla, res), 2);
}

}  // namespace
