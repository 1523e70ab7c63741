#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "v6n/geometry/support/extrema_checks.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::cone_from_apex;
using v6n_test::near_vec;
using v6n_test::shape;
using v6n_test::signed_distance;

constexpr double pi = 3.14159265358979323846;

class CircleSurfaces : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{2024u};
    VZ_vec3 points[4];
    bool touching[4] = {};

    static VZ_vec3 circle_at(const VZ_cir3& c, double t)
    {
        const VZ_vec3 u = !c.axis();
        return c.centre() + (u * std::cos(t) + (c.axis() * u) * std::sin(t)) * c.radius();
    }
    static VZ_vec3 ellipse_at(const VZ_ell3& e, double t)
    {
        return e.centre() + e.major_dir() * (e.major_radius() * std::cos(t)) +
               e.minor_dir() * (e.minor_radius() * std::sin(t));
    }
    // The sign changes of the surface's signed distance along a closed curve.
    static int crossings(const std::function<VZ_vec3(double)>& curve, const shape& s, int n = 4000)
    {
        int count = 0;
        double previous = signed_distance(s, curve(0.0));
        for (int i = 1; i <= n; ++i) {
            const double d = signed_distance(s, curve(2 * pi * i / n));
            count += (d < 0) != (previous < 0);
            previous = d;
        }
        return count;
    }
    // Substitutes every point back into both and compares the crossings
    // written with the crossings sampled.
    void check_points(int n, const std::function<VZ_vec3(double)>& curve, const std::function<double(VZ_vec3)>& on_curve,
                      const shape& s, double tol = 1e-8)
    {
        ASSERT_GE(n, 0);
        int crossing = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_LT(on_curve(points[i]), tol) << "point " << i << " off the curve";
            EXPECT_LT(std::fabs(signed_distance(s, points[i])), tol) << "point " << i << " off the surface";
            crossing += touching[i] ? 0 : 1;
        }
        EXPECT_EQ(crossing, crossings(curve, s));
    }
    VZ_ell3 random_ellipse()
    {
        const VZ_vec3 n = rng.unit();
        const VZ_vec3 U = rng.unit_perpendicular(n);
        return VZ_ell3(rng.point(2), n, U, n * U, rng.uniform(1.0, 2.5), rng.uniform(0.3, 1.0));
    }
};

TEST_F(CircleSurfaces, CylinderSpecialCases)
{
    const VZ_cyl3 y(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    // The section itself, and shifted along the axis: on the cylinder.
    EXPECT_EQ(calc.intersect_circle(points, touching, y, VZ_cir3(VZ_vec3(0, 0, 3), VZ_vec3(0, 0, -1), 1.0)), -1);
    EXPECT_EQ(calc.intersect_circle(points, touching, y, VZ_cir3(VZ_vec3(0, 0, 3 + 2e-6), VZ_vec3(0, 0, 1), 1.0)),
              -1);
    // Moved sideways by 2 resabs it crosses twice, by half a resabs it
    // still coincides.
    EXPECT_EQ(calc.intersect_circle(points, touching, y, VZ_cir3(VZ_vec3(2e-6, 0, 3), VZ_vec3(0, 0, 1), 1.0)), 2);
    EXPECT_EQ(calc.intersect_circle(points, touching, y, VZ_cir3(VZ_vec3(0.5e-6, 0, 3), VZ_vec3(0, 0, 1), 1.0)),
              -1);
    // Touching at one point and crossing at two: the touch first.
    const VZ_cir3 side(VZ_vec3(-0.5, 0, 0), VZ_vec3(0, 1, 0), 1.5);
    ASSERT_EQ(calc.intersect_circle(points, touching, y, side), 3);
    EXPECT_TRUE(touching[0]);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(1, 0, 0), 1e-12));
    EXPECT_FALSE(touching[1]);
    EXPECT_FALSE(touching[2]);
    // Touching at two opposite points.
    ASSERT_EQ(calc.intersect_circle(points, touching, y, VZ_cir3(VZ_vec3(0, 0, 2), VZ_vec3(0, 1, 0), 1.0)), 2);
    EXPECT_TRUE(touching[0] && touching[1]);
    // A tilted circle whose stationary distances all exceed R: nothing.
    EXPECT_EQ(calc.intersect_circle(points, touching, y,
                                    VZ_cir3(VZ_vec3(5, 1, 0), VZ_unit_vector(VZ_vec3(1, 2, 3)), 1.0)),
              0);
}

TEST_F(CircleSurfaces, ConeSpecialCases)
{
    const VZ_con3 k = cone_from_apex(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), pi / 4, 1.0);
    // Through the apex in a plane across the axis.
    ASSERT_EQ(calc.intersect_circle(points, touching, k, VZ_cir3(VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), 1.0)), 1);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(0, 0, 0), 1e-15));
    EXPECT_TRUE(touching[0]);
    // Beyond the apex in a plane across the axis: nothing.
    EXPECT_EQ(calc.intersect_circle(points, touching, k, VZ_cir3(VZ_vec3(0, 0, -2), VZ_vec3(0, 0, 1), 2.0)), 0);
    // A section circle lies on the cone.
    EXPECT_EQ(calc.intersect_circle(points, touching, k, VZ_cir3(VZ_vec3(0, 0, 2), VZ_vec3(0, 0, 1), 2.0)), -1);
    // A circle crossing both nappes keeps only the real one's points.
    const VZ_cir3 both(VZ_vec3(0.5, 0, 0), VZ_vec3(0, 1, 0), 2.0);
    const int n = calc.intersect_circle(points, touching, k, both);
    check_points(n, [&](double t) { return circle_at(both, t); },
                 [&](VZ_vec3 p) { return calc.distance_to_vec(both, p); }, shape::of(k));
    for (int i = 0; i < n; ++i) {
        EXPECT_GT(points[i].z, -1e-9);
    }

    // A plane through the apex cuts the cone in the generators z = +-x.
    const VZ_cir3 meridian(VZ_vec3(0.3, 0, 1), VZ_vec3(0, 1, 0), 1.0);
    const int m = calc.intersect_circle(points, touching, k, meridian);
    EXPECT_EQ(m, 4);
    check_points(m, [&](double t) { return circle_at(meridian, t); },
                 [&](VZ_vec3 p) { return calc.distance_to_vec(meridian, p); }, shape::of(k));
    // Through the apex itself: found on both generators, reported once, and
    // touching there since the circle leaves the apex outside the opening.
    const VZ_cir3 apex_circle(VZ_vec3(0.6, 0, 0.8), VZ_vec3(0, 1, 0), 1.0);
    ASSERT_EQ(calc.intersect_circle(points, touching, k, apex_circle), 3);
    int at_apex = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(std::fabs(signed_distance(shape::of(k), points[i])), 1e-12);
        if (points[i].length() < 1e-9) {
            ++at_apex;
            EXPECT_TRUE(touching[i]);
        } else {
            EXPECT_FALSE(touching[i]);
        }
    }
    EXPECT_EQ(at_apex, 1);
}

TEST_F(CircleSurfaces, TorusSpecialCases)
{
    const VZ_tor3 t(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT);
    // The outer equator, and within resabs of it: on the torus.
    EXPECT_EQ(calc.intersect_circle(points, touching, t, VZ_cir3(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 4.0)), -1);
    EXPECT_EQ(calc.intersect_circle(points, touching, t, VZ_cir3(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 4.0 - 0.5e-6)),
              -1);
    // A plane across the axis cutting the tube: two section circles; a
    // circle meeting both gives four points, the inner circle's reversed.
    const VZ_cir3 parallel(VZ_vec3(3, 0, 0.5), VZ_vec3(0, 0, 1), 1.5);
    ASSERT_EQ(calc.intersect_circle(points, touching, t, parallel), 4);
    const double s = std::sqrt(0.75);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(touching[i]);
        EXPECT_NEAR(std::hypot(points[i].x, points[i].y), i < 2 ? 3.0 + s : 3.0 - s, 1e-12);
    }
    // The top of the tube: touching points.
    const VZ_cir3 top(VZ_vec3(3, 0, 1), VZ_vec3(0, 0, 1), 1.0);
    ASSERT_EQ(calc.intersect_circle(points, touching, t, top), 2);
    EXPECT_TRUE(touching[0] && touching[1]);
    // A meridian plane: the two tube circles.
    const VZ_cir3 meridian(VZ_vec3(2, 0, 0), VZ_vec3(0, 1, 0), 1.5);
    const int n = calc.intersect_circle(points, touching, t, meridian);
    check_points(n, [&](double u) { return circle_at(meridian, u); },
                 [&](VZ_vec3 p) { return calc.distance_to_vec(meridian, p); }, shape::of(t));
}

TEST_F(CircleSurfaces, RandomCirclesAgainstSampling)
{
    SCOPED_TRACE("seed 2024");
    int written = 0;
    for (int i = 0; i < 30; ++i) {
        const VZ_cir3 c(rng.point(1.5), rng.unit(), rng.uniform(0.5, 2.5));
        const VZ_cyl3 y(rng.point(1), rng.unit(), rng.uniform(0.3, 1.5));
        const VZ_con3 k = cone_from_apex(rng.point(1.5), rng.unit(), rng.uniform(0.3, 1.2), 1.0);
        const VZ_tor3 t(rng.point(1), rng.unit(), rng.uniform(1.0, 2.0), rng.uniform(0.2, 0.8),
                        VZ_tor3::VZ_TORUS_DOUGHNUT);
        auto curve = [&](double u) { return circle_at(c, u); };
        auto on_curve = [&](VZ_vec3 p) { return calc.distance_to_vec(c, p); };
        {
            SCOPED_TRACE("cylinder");
            const int n = calc.intersect_circle(points, touching, y, c);
            check_points(n, curve, on_curve, shape::of(y));
            written += n;
        }
        {
            SCOPED_TRACE("cone");
            const int n = calc.intersect_circle(points, touching, k, c);
            check_points(n, curve, on_curve, shape::of(k));
            written += n;
        }
        {
            SCOPED_TRACE("torus");
            const int n = calc.intersect_circle(points, touching, t, c);
            check_points(n, curve, on_curve, shape::of(t));
            written += n;
            // The same points without flags.
            VZ_vec3 plain[4];
            const int m = calc.intersect_non_tangent_circle(plain, t, c);
            EXPECT_EQ(m, n);
            for (int j = 0; j < m; ++j) {
                EXPECT_LT(std::fabs(signed_distance(shape::of(t), plain[j])), 1e-8);
            }
        }
    }
    EXPECT_GT(written, 40);
}

TEST_F(CircleSurfaces, EllipsesAgainstSampling)
{
    SCOPED_TRACE("seed 2024");
    // A circle lying on a sphere, and an oblique section of a cylinder.
    EXPECT_EQ(calc.intersect_ellipse(points, touching, VZ_sph3(VZ_vec3(0, 0, 0), 5.0),
                                     VZ_ell3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0),
                                             VZ_vec3(0, 1, 0), 3.0, 3.0)),
              -1);
    const double c45 = std::sqrt(0.5);
    EXPECT_EQ(calc.intersect_ellipse(points, touching, VZ_cyl3(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0),
                                     VZ_ell3(VZ_vec3(0, 0, 2), VZ_vec3(-c45, 0, c45), VZ_vec3(c45, 0, c45),
                                             VZ_vec3(0, 1, 0), std::sqrt(2.0), 1.0)),
              -1);

    int written = 0;
    for (int i = 0; i < 30; ++i) {
        const VZ_ell3 e = random_ellipse();
        const VZ_sph3 s(rng.point(1), rng.uniform(0.5, 2.5));
        const VZ_cyl3 y(rng.point(1), rng.unit(), rng.uniform(0.3, 1.5));
        const VZ_con3 k = cone_from_apex(rng.point(1.5), rng.unit(), rng.uniform(0.3, 1.2), 1.0);
        auto curve = [&](double u) { return ellipse_at(e, u); };
        auto on_curve = [&](VZ_vec3 p) {
            double angle = 0.0;
            VZ_resolution fine;
            fine.reset_to(1e-8, 1e-9);
            return VZ_res_calculation(&fine).coincident_point(e, p, &angle) ? 0.0 : 1.0;
        };
        for (int which = 0; which < 3; ++which) {
            SCOPED_TRACE(which);
            int n = 0;
            shape s_shape;
            if (which == 0) {
                n = calc.intersect_ellipse(points, touching, s, e);
                s_shape = shape::of(s);
            } else if (which == 1) {
                n = calc.intersect_ellipse(points, touching, y, e);
                s_shape = shape::of(y);
            } else {
                n = calc.intersect_ellipse(points, touching, k, e);
                s_shape = shape::of(k);
            }
            check_points(n, curve, on_curve, s_shape, 1e-7);
            written += n;
        }
    }
    EXPECT_GT(written, 40);
}

}  // namespace
