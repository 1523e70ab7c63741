#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"

namespace {

using v6n_test::near_vec;

class LineCircleExtremes : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{99u};
    VZ_vec3 out[4];
    int types[4] = {};
    const VZ_cir3 circle{VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 2.0};
};

TEST_F(LineCircleExtremes, SpecialLines)
{
    // Along the axis: the foot of the centre, double.
    ASSERT_EQ(calc.circle_extremes(out, types, VZ_ray3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, -1)), circle), 1);
    EXPECT_EQ(types[0], 2);
    EXPECT_TRUE(near_vec(out[0], VZ_vec3(), 1e-15));
    // Its plane across the line through that point is the circle's plane.
    EXPECT_EQ(calc.ray_extremes(out, circle, VZ_ray3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, -1))), -1);

    // Through the centre in the circle's plane: the centre (double) and the
    // two crossings.
    const VZ_ray3 across(VZ_vec3(-5, 0, 0), VZ_vec3(1, 0, 0));
    ASSERT_EQ(calc.circle_extremes(out, types, across, circle), 3);
    EXPECT_EQ(types[0], 2);
    EXPECT_EQ(types[1], 1);
    EXPECT_TRUE(near_vec(out[1], VZ_vec3(2, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(out[2], VZ_vec3(-2, 0, 0), 1e-15));
    // As circle points: the centre lies on the axis, and the plane across
    // the line there cuts the circle at (0, +-2, 0).
    const int n = calc.ray_extremes(out, circle, across);
    ASSERT_EQ(n, 4);
    int on_y = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(calc.distance_to_vec(circle, out[i]), 0.0, 1e-14);
        on_y += std::fabs(out[i].x) < 1e-12;
    }
    EXPECT_EQ(on_y, 2);

    // Parallel to the plane, above a chord.
    ASSERT_EQ(calc.circle_extremes(out, types, VZ_ray3(VZ_vec3(-5, 1, 3), VZ_vec3(1, 0, 0)), circle), 3);
}

TEST_F(LineCircleExtremes, RandomLinesAgainstSampling)
{
    SCOPED_TRACE("seed 99");
    for (int i = 0; i < 60; ++i) {
        const VZ_cir3 c(rng.point(1), rng.unit(), rng.uniform(0.5, 2.0));
        const VZ_ray3 l(rng.point(2), rng.unit());
        const int n = calc.circle_extremes(out, types, l, c);
        ASSERT_GE(n, 1);
        std::vector<double> params;
        for (int k = 0; k < n; ++k) {
            EXPECT_LT(calc.distance_to_vec(l, out[k]), 1e-12);
            params.push_back(calc.parameter(l, out[k]));
        }
        // Every local extremum of the distance to the circle along the line
        // is among the extremes.
        const double t0 = calc.parameter(l, c.centre());
        const int samples = 4000;
        const double span = 8.0;
        auto dist = [&](double t) { return calc.distance_to_vec(c, l.point() + l.direction() * t); };
        double previous = dist(t0 - span);
        double current = dist(t0 - span + 2 * span / samples);
        for (int s = 2; s <= samples; ++s) {
            const double t = t0 - span + 2 * span * s / samples;
            const double next = dist(t);
            if ((current < previous && current <= next) || (current > previous && current >= next)) {
                const double at = t - 2 * span / samples;
                bool listed = false;
                for (double p : params) {
                    listed = listed || std::fabs(p - at) < 3 * span / samples;
                }
                EXPECT_TRUE(listed) << i << " extremum at " << at;
            }
            previous = current;
            current = next;
        }
        // The circle points of the extremes pair with them across the line.
        VZ_vec3 on_circle[4];
        const int m = calc.ray_extremes(on_circle, c, l);
        ASSERT_GE(m, 1);
        for (int k = 0; k < m; ++k) {
            EXPECT_LT(calc.distance_to_vec(c, on_circle[k]), 1e-12);
            bool paired = false;
            for (int j = 0; j < n; ++j) {
                paired = paired || std::fabs((on_circle[k] - out[j]).dot(l.direction())) < 1e-6;
            }
            EXPECT_TRUE(paired) << i;
        }
    }
}

TEST_F(LineCircleExtremes, ThreePointCircleFit)
{
    const VZ_vec3 a(2, 0, 0);
    const VZ_vec3 b(0, 2, 0);
    const VZ_vec3 p3(-2, 0, 0);
    // Already through the three points: unchanged, normal sense and all.
    VZ_cir3 exact(VZ_vec3(), VZ_vec3(0, 0, -1), 2.0);
    calc.refine(a, b, p3, &exact);
    EXPECT_TRUE(near_vec(exact.axis(), VZ_vec3(0, 0, -1), 0));
    EXPECT_EQ(exact.radius(), 2.0);

    // A circle slightly off the three points is pulled onto them, to the
    // fit's target of a squared residual sum below resabs squared.
    SCOPED_TRACE("seed 99");
    int fitted = 0;
    for (int i = 0; i < 20; ++i) {
        const VZ_cir3 truth(rng.point(2), rng.unit(), rng.uniform(0.5, 3.0));
        const VZ_vec3 u = !truth.axis();
        const VZ_vec3 v = truth.axis() * u;
        VZ_vec3 p[3];
        for (int k = 0; k < 3; ++k) {
            const double angle = 2.1 * k + rng.uniform(-0.3, 0.3);
            p[k] = truth.centre() + (u * std::cos(angle) + v * std::sin(angle)) * truth.radius();
        }
        // Off in its plane: the fit does not see a centre moved along the
        // normal, which only tilts the normal it takes from the chords.
        const VZ_vec3 shift = u * rng.uniform(-2e-6, 2e-6) + v * rng.uniform(-2e-6, 2e-6);
        const VZ_cir3 start(truth.centre() + shift, truth.axis(), truth.radius() * (1 + 2e-6));
        VZ_cir3 guess = start;
        calc.refine(p[0], p[1], p[2], &guess);
        if (guess.centre().x == start.centre().x && guess.radius() == start.radius()) {
            continue;  // the fit did not reach its target: left as it was
        }
        ++fitted;
        for (int k = 0; k < 3; ++k) {
            EXPECT_LT(calc.distance_to_vec(guess, p[k]), 2e-6) << i;
        }
        EXPECT_TRUE(near_vec(guess.centre(), truth.centre(), 1e-5)) << i;
        EXPECT_NEAR(std::fabs(guess.axis().dot(truth.axis())), 1.0, 1e-8) << i;
    }
    EXPECT_GE(fitted, 15);

    // Three points on a line admit no circle: the fit never reaches its
    // target and the circle stays exactly as it was.
    VZ_cir3 hopeless(VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 1), 1.0);
    calc.refine(VZ_vec3(-1, 0, 0), VZ_vec3(0.2, 0, 0), VZ_vec3(1, 0, 0), &hopeless);
    EXPECT_TRUE(near_vec(hopeless.centre(), VZ_vec3(0, 1, 0), 0));
    EXPECT_EQ(hopeless.radius(), 1.0);
}

}  // namespace
