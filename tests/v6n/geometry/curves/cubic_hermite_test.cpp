// The cubic Hermite interpolant: it reproduces any cubic from its end values
// and slopes, its derivatives agree, and its stationary points are the
// roots of the slope strictly inside the interval.

#include "v6n/geometry/curves/cubic_hermite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"

namespace {

struct cubic {
    double a, b, c, d;  // a + b t + c t^2 + d t^3
    double value(double t) const { return a + t * (b + t * (c + t * d)); }
    double slope(double t) const { return b + t * (2.0 * c + 3.0 * d * t); }
    double second(double t) const { return 2.0 * c + 6.0 * d * t; }
    double third() const { return 6.0 * d; }
};

VZ_cubic_hermite interpolant(const cubic& f, double t0, double t1, const VZ_resolution* res)
{
    return VZ_cubic_hermite(t0, f.value(t0), f.slope(t0), t1, f.value(t1), f.slope(t1), res);
}

class CubicHermiteTest : public ::testing::Test {
protected:
    VZ_resolution res;
};

TEST_F(CubicHermiteTest, ReproducesRandomCubicsWithTheirDerivatives)
{
    v6n_test::random_source rnd(123456u);
    SCOPED_TRACE("seed 123456");
    for (int trial = 0; trial < 200; ++trial) {
        const cubic f{rnd.uniform(-5, 5), rnd.uniform(-5, 5), rnd.uniform(-5, 5), rnd.uniform(-5, 5)};
        const double t0 = rnd.uniform(-3, 3);
        const double t1 = t0 + rnd.uniform(0.1, 4);
        const VZ_cubic_hermite h = interpolant(f, t0, t1, &res);
        for (int k = 0; k <= 10; ++k) {
            // Inside and a little beyond the interval: a cubic everywhere.
            const double t = t0 - 0.5 + (t1 - t0 + 1.0) * k / 10.0;
            double out[4];
            const double scale = 1.0 + std::fabs(f.value(t));
            EXPECT_NEAR(h.evaluate(t, 3, out), f.value(t), 1e-10 * scale);
            EXPECT_EQ(out[0], h.evaluate(t, 0, nullptr));
            EXPECT_NEAR(out[1], f.slope(t), 1e-9 * (1.0 + std::fabs(f.slope(t))));
            EXPECT_NEAR(out[2], f.second(t), 1e-8 * (1.0 + std::fabs(f.second(t))));
            EXPECT_NEAR(out[3], f.third(), 1e-8 * (1.0 + std::fabs(f.third())));
        }
    }
}

TEST_F(CubicHermiteTest, StationaryPointsAreTheSlopeRootsInsideTheInterval)
{
    v6n_test::random_source rnd(98765u);
    SCOPED_TRACE("seed 98765");
    for (int trial = 0; trial < 200; ++trial) {
        // A cubic with slope 3d (t - r1)(t - r2).
        const double r1 = rnd.uniform(-2, 0.5);
        const double r2 = r1 + rnd.uniform(0.05, 2);
        const double d = rnd.uniform(0.5, 2) * (trial % 2 ? 1 : -1);
        const cubic f{rnd.uniform(-1, 1), 3 * d * r1 * r2, -1.5 * d * (r1 + r2), d};
        const VZ_cubic_hermite h = interpolant(f, -3.0, 3.0, &res);
        double roots[2];
        ASSERT_EQ(h.find_roots(-3.0, 3.0, roots, false), 2);
        EXPECT_NEAR(roots[0], r1, 1e-9);
        EXPECT_NEAR(roots[1], r2, 1e-9);
        // Only the roots strictly inside [a, b] are returned, in any order of a and b.
        ASSERT_EQ(h.find_roots(3.0, (r1 + r2) / 2.0, roots, false), 1);
        EXPECT_NEAR(roots[0], r2, 1e-9);
    }
}

TEST_F(CubicHermiteTest, EdgeCases)
{
    // The line t: no stationary point, c2 and c1 vanish.
    const VZ_cubic_hermite line(0.0, 0.0, 1.0, 1.0, 1.0, 1.0, &res);
    double roots[2] = {7, 7};
    EXPECT_EQ(line.find_roots(-10, 10, roots, false), 0);
    EXPECT_NEAR(line.evaluate(0.25, 0, nullptr), 0.25, 1e-15);

    // (t - 1)^3 + 2: a double root of the slope at 1.
    const cubic flex{1.0, 3.0, -3.0, 1.0};
    const VZ_cubic_hermite h = interpolant(flex, 0.0, 3.0, &res);
    ASSERT_EQ(h.find_roots(0.0, 3.0, roots, false), 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-9);
    EXPECT_EQ(h.find_roots(0.0, 3.0, roots, true), 0);

    // A root exactly at an end is not inside.
    const cubic bowl{0.0, -2.0, 1.0, 0.0};  // slope 2t - 2, root at 1
    const VZ_cubic_hermite b = interpolant(bowl, 1.0, 4.0, &res);
    EXPECT_EQ(b.find_roots(1.0, 4.0, roots, false), 0);
    EXPECT_EQ(b.find_roots(0.0, 4.0, roots, false), 1);

    // A degenerate interval is taken as one long: still a finite cubic.
    const VZ_cubic_hermite flat(2.0, 1.0, 0.5, 2.0, 3.0, -0.5, &res);
    double out[4];
    const double v = flat.evaluate(2.5, 3, out);
    EXPECT_TRUE(std::isfinite(v) && std::isfinite(out[1]) && std::isfinite(out[2]) && std::isfinite(out[3]));
}

}  // namespace
