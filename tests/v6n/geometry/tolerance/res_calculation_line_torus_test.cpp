#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/extrema_checks.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;
using v6n_test::shape;

class LineTorus : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{5150u};
    VZ_vec3 points[8];
    VZ_crossing_type types[8] = {};
    const VZ_tor3 ring{VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT};

    int intersect(const VZ_tor3& t, const VZ_ray3& l) { return calc.intersect_ray(points, types, t, l); }
};

TEST_F(LineTorus, AxialLines)
{
    const VZ_ray3 axis(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, -1));
    EXPECT_EQ(intersect(ring, axis), 0);
    // A horn torus: the centre, touched.
    ASSERT_EQ(intersect(VZ_tor3(VZ_vec3(), VZ_vec3(0, 0, 1), 2.0, 2.0, VZ_tor3::VZ_TORUS_HORN), axis), 1);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(), 1e-15));
    EXPECT_EQ(types[0], VZ_CROSSING_TOUCH_OUTSIDE);
    // An apple torus: the two singular points, entered and left in order.
    ASSERT_EQ(intersect(VZ_tor3(VZ_vec3(), VZ_vec3(0, 0, 1), 1.0, 2.0, VZ_tor3::VZ_TORUS_APPLE), axis), 2);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(0, 0, std::sqrt(3.0)), 1e-14));
    EXPECT_TRUE(near_vec(points[1], VZ_vec3(0, 0, -std::sqrt(3.0)), 1e-14));
    EXPECT_EQ(types[0], VZ_CROSSING_ENTER);
    EXPECT_EQ(types[1], VZ_CROSSING_LEAVE);
}

TEST_F(LineTorus, SpecialPositions)
{
    // Across the axis through the centre: four crossings in order.
    ASSERT_EQ(intersect(ring, VZ_ray3(VZ_vec3(-9, 0, 0), VZ_vec3(1, 0, 0))), 4);
    const double xs[4] = {-4, -2, 2, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near_vec(points[i], VZ_vec3(xs[i], 0, 0), 1e-12)) << i;
        EXPECT_EQ(types[i], i % 2 == 0 ? VZ_CROSSING_ENTER : VZ_CROSSING_LEAVE);
    }
    // Touching the outer equator.
    ASSERT_EQ(intersect(ring, VZ_ray3(VZ_vec3(-9, 4, 0), VZ_vec3(1, 0, 0))), 1);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(0, 4, 0), 1e-12));
    EXPECT_EQ(types[0], VZ_CROSSING_TOUCH_OUTSIDE);
    // Crossing the tube and touching the inner equator from inside between
    // the crossings: the touching point last.
    ASSERT_EQ(intersect(ring, VZ_ray3(VZ_vec3(-9, 2, 0), VZ_vec3(1, 0, 0))), 3);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(-std::sqrt(12.0), 2, 0), 1e-9));
    EXPECT_TRUE(near_vec(points[1], VZ_vec3(std::sqrt(12.0), 2, 0), 1e-9));
    EXPECT_TRUE(near_vec(points[2], VZ_vec3(0, 2, 0), 1e-12));
    EXPECT_EQ(types[2], VZ_CROSSING_TOUCH_INSIDE);
    // Parallel to the axis through the tube, and along its top.
    ASSERT_EQ(intersect(ring, VZ_ray3(VZ_vec3(3.5, 0, 5), VZ_vec3(0, 0, -1))), 2);
    EXPECT_NEAR(std::fabs(points[0].z), std::sqrt(0.75), 1e-12);
    ASSERT_EQ(intersect(ring, VZ_ray3(VZ_vec3(3, 0, 5), VZ_vec3(0, 0, 1))), 2);
    // In a meridian plane, cutting both tube circles.
    const VZ_ray3 meridian(VZ_vec3(-9, 0, 0.5), VZ_unit_vector(VZ_vec3(18, 0, -0.3)));
    const int n = intersect(ring, meridian);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i) {
        EXPECT_LT(std::fabs(v6n_test::signed_distance(shape::of(ring), points[i])), 1e-9);
    }
}

TEST_F(LineTorus, RandomLinesAgainstSampling)
{
    SCOPED_TRACE("seed 5150");
    int written = 0;
    for (int i = 0; i < 80; ++i) {
        const VZ_tor3 t(rng.point(1), rng.unit(), rng.uniform(1.0, 2.5), rng.uniform(0.2, 0.9),
                        VZ_tor3::VZ_TORUS_DOUGHNUT);
        // Lines in general position, perpendicular to the axis, and through
        // the centre.
        VZ_ray3 l(rng.point(2), rng.unit());
        if (i % 4 == 1) {
            l = VZ_ray3(rng.point(2), rng.unit_perpendicular(t.axis()));
        } else if (i % 4 == 2) {
            l = VZ_ray3(t.centre() - l.direction() * 5.0, l.direction());
        }
        const int n = intersect(t, l);
        ASSERT_GE(n, 0);
        written += n;
        // Every point on the torus; the crossings alternate in order along
        // the line as the sampled sign of the distance does.
        const shape s = shape::of(t);
        int crossings = 0;
        for (int k = 0; k < n; ++k) {
            EXPECT_LT(std::fabs(v6n_test::signed_distance(s, points[k])), 1e-8) << i;
            if (types[k] == VZ_CROSSING_ENTER || types[k] == VZ_CROSSING_LEAVE) {
                ++crossings;
                // Just before an entry the line is outside, just after inside.
                const double before = v6n_test::signed_distance(s, points[k] - l.direction() * 1e-4);
                const double after = v6n_test::signed_distance(s, points[k] + l.direction() * 1e-4);
                if (types[k] == VZ_CROSSING_ENTER) {
                    EXPECT_GT(before, 0.0) << i;
                    EXPECT_LT(after, 0.0) << i;
                } else {
                    EXPECT_LT(before, 0.0) << i;
                    EXPECT_GT(after, 0.0) << i;
                }
            }
        }
        const double t0 = calc.parameter(l, t.centre());
        const double reach = t.major_radius() + t.minor_radius() + 1.0;
        int sampled = 0;
        double previous = v6n_test::signed_distance(s, l.point() + l.direction() * (t0 - reach));
        for (int k = 1; k <= 4000; ++k) {
            const double d = v6n_test::signed_distance(s, l.point() + l.direction() * (t0 - reach + 2 * reach * k / 4000));
            sampled += (d < 0) != (previous < 0);
            previous = d;
        }
        EXPECT_EQ(crossings, sampled) << i;
    }
    EXPECT_GT(written, 60);
}

TEST_F(LineTorus, SelfIntersectingTori)
{
    SCOPED_TRACE("seed 5150");
    // The roots on the part that the type excludes are screened away: every
    // point left lies on the selected part.
    for (const VZ_tor3::torus_type type : {VZ_tor3::VZ_TORUS_APPLE, VZ_tor3::VZ_TORUS_LEMON}) {
        for (int i = 0; i < 30; ++i) {
            const VZ_tor3 t(rng.point(1), rng.unit(), rng.uniform(0.5, 1.0), rng.uniform(1.2, 2.0), type);
            const VZ_ray3 l(rng.point(1.5), rng.unit());
            const int n = intersect(t, l);
            ASSERT_GE(n, 0);
            int crossings = 0;
            for (int k = 0; k < n; ++k) {
                EXPECT_LT(std::fabs(calc.signed_distance_to_vec(t, points[k], nullptr)), 1e-6) << type << " " << i;
                crossings += types[k] == VZ_CROSSING_ENTER || types[k] == VZ_CROSSING_LEAVE;
            }
            // No crossing of the selected part is lost.
            const double t0 = calc.parameter(l, t.centre());
            const double reach = t.major_radius() + t.minor_radius() + 1.0;
            int sampled = 0;
            auto sd = [&](double s) { return calc.signed_distance_to_vec(t, l.point() + l.direction() * s, nullptr); };
            double previous = sd(t0 - reach);
            for (int k = 1; k <= 4000; ++k) {
                const double d = sd(t0 - reach + 2 * reach * k / 4000);
                sampled += (d < 0) != (previous < 0);
                previous = d;
            }
            EXPECT_EQ(crossings, sampled) << type << " " << i;
        }
    }
    // Across the axis through the centre of an apple: two crossings of the
    // outer part only.
    const VZ_tor3 apple(VZ_vec3(), VZ_vec3(0, 0, 1), 1.0, 2.0, VZ_tor3::VZ_TORUS_APPLE);
    ASSERT_EQ(intersect(apple, VZ_ray3(VZ_vec3(-9, 0, 0), VZ_vec3(1, 0, 0))), 2);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(-3, 0, 0), 1e-12));
    EXPECT_TRUE(near_vec(points[1], VZ_vec3(3, 0, 0), 1e-12));
    // A lemon keeps the inner part: the spindle's points at +-1.
    const VZ_tor3 lemon(VZ_vec3(), VZ_vec3(0, 0, 1), 1.0, 2.0, VZ_tor3::VZ_TORUS_LEMON);
    ASSERT_EQ(intersect(lemon, VZ_ray3(VZ_vec3(-9, 0, 0), VZ_vec3(1, 0, 0))), 2);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(-1, 0, 0), 1e-12));
    EXPECT_TRUE(near_vec(points[1], VZ_vec3(1, 0, 0), 1e-12));
}

}  // namespace
