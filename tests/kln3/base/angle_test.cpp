#include "kln3/base/angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586;

TEST(MapIntoRange, MovesByWholePeriods)
{
    struct Case {
        double x, a, b, expected;
    };
    const Case cases[] = {
        {7, 0, two_pi, 7 - two_pi},
        {-0.1, 1, 0, 0.9},  // ends given in either order
        {3.5, 3, 3, 3.5},   // empty range: x itself
        {0, 0, two_pi, 0},  // the lower end is inside
        {two_pi, 0, two_pi, 0},  // the upper end is not
        {-7.25, -1, 1, 0.75},
        {1e6 + 0.5, 0, 1, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(KLN3_map_into_range(c.x, c.a, c.b), c.expected, 1e-9) << c.x << " in " << c.a << ", " << c.b;
}

TEST(MapIntoRange, ResultAlwaysLiesInTheHalfOpenRange)
{
    for (int i = -2000; i <= 2000; ++i) {
        const double x = i * 0.0137;
        const double r = KLN3_map_into_range(x, -3.0, 2.5);
        EXPECT_GE(r, -3.0);
        EXPECT_LT(r, 2.5);
        const double periods = (x - r) / 5.5;
        EXPECT_NEAR(periods, std::round(periods), 1e-9);
    }
}

TEST(SafeInverseTrig, ClampsRoundingOverflow)
{
    EXPECT_EQ(KLN3_safe_acos(1.0 + 1e-15), 0.0);
    EXPECT_EQ(KLN3_safe_acos(-1.5), std::acos(-1.0));
    EXPECT_EQ(KLN3_safe_asin(-2), -std::asin(1.0));
    EXPECT_EQ(KLN3_safe_asin(0.5), std::asin(0.5));
}

} // namespace
