// The bracket of the first contact along a path: insertion keeps the two
// smallest ratios, the representative ratio, the ordering of two brackets,
// the acceptance of candidate ratios and the resolution of a collapsed
// bracket on copying.

#include <gtest/gtest.h>

#include "v6n/model/ratio_bounds.h"

namespace {

constexpr double tol = 1e-3;

V6N_ratio_bounds make(bool has_lower, double lower, bool has_upper, double upper)
{
    V6N_ratio_bounds b(tol);
    if (has_lower)
        b.set_bound(lower, true);
    if (has_upper)
        b.set_bound(upper, false);
    return b;
}

TEST(RatioBounds, NewBoundsAreEmptyAndReportTheirDefaultRatio)
{
    V6N_ratio_bounds b(tol);
    EXPECT_FALSE(b.has_lower());
    EXPECT_FALSE(b.has_upper());
    EXPECT_DOUBLE_EQ(b.lower(), 0.0);
    EXPECT_DOUBLE_EQ(b.upper(), 1.0);
    EXPECT_DOUBLE_EQ(b.representative_ratio(), 0.45);
    EXPECT_DOUBLE_EQ(b.tolerance(), tol);
    EXPECT_EQ(b.data(), 0u);
}

TEST(RatioBounds, InsertKeepsTheTwoSmallestRatios)
{
    V6N_ratio_bounds b(tol);
    b.insert(0.6);
    EXPECT_TRUE(b.has_lower());
    EXPECT_FALSE(b.has_upper());
    EXPECT_DOUBLE_EQ(b.lower(), 0.6);
    b.insert(0.2);
    b.insert(0.4);
    EXPECT_DOUBLE_EQ(b.lower(), 0.2);
    EXPECT_DOUBLE_EQ(b.upper(), 0.4);
    EXPECT_TRUE(b.has_upper());
    // Not smaller than the upper ratio: nothing changes.
    b.insert(0.4);
    b.insert(0.9);
    EXPECT_DOUBLE_EQ(b.lower(), 0.2);
    EXPECT_DOUBLE_EQ(b.upper(), 0.4);
    EXPECT_DOUBLE_EQ(b.representative_ratio(), 0.55 * 0.2 + 0.45 * 0.4);
}

TEST(RatioBounds, EarlierThanFollowsItsRulesInOrder)
{
    struct row {
        V6N_ratio_bounds a, b;
        bool expected;
    };
    const row rows[] = {
        // This has a lower ratio, the other none or a greater one.
        {make(true, 0.2, false, 0), make(false, 0, false, 0), true},
        {make(true, 0.2, false, 0), make(true, 0.3, false, 0), true},
        // This has no upper ratio.
        {make(true, 0.3, false, 0), make(true, 0.2, false, 0), false},
        {make(false, 0, false, 0), make(false, 0, true, 0.5), false},
        // The other has no upper ratio.
        {make(false, 0, true, 0.5), make(false, 0, false, 0), true},
        {make(true, 0.3, true, 0.5), make(true, 0.2, false, 0), true},
        {make(true, 0.5, true, 0.5), make(true, 0.2, false, 0), false},
        // Both have upper ratios.
        {make(false, 0, true, 0.5), make(false, 0, true, 0.5), false},
        {make(false, 0, true, 0.4), make(false, 0, true, 0.5), true},
        {make(true, 0.3, true, 0.4), make(true, 0.2, true, 0.5), true},
        {make(true, 0.4, true, 0.4), make(true, 0.2, true, 0.5), false},
    };
    int i = 0;
    for (const row& r : rows)
        EXPECT_EQ(r.a.is_earlier_than(r.b), r.expected) << "row " << i++;
}

TEST(RatioBounds, AcceptsRejectsRepeatsLateRatiosAndEnds)
{
    const double length = 10.0;
    V6N_ratio_bounds empty(tol);
    // Too close to either end of the segment, even with nothing set.
    EXPECT_FALSE(empty.accepts(0.5 * tol / length, length));
    EXPECT_FALSE(empty.accepts(1.0 - 0.5 * tol / length, length));
    EXPECT_TRUE(empty.accepts(0.5, length));

    const V6N_ratio_bounds b = make(true, 0.3, true, 0.6);
    // Not clearly before the upper ratio.
    EXPECT_FALSE(b.accepts(0.6, length));
    EXPECT_FALSE(b.accepts(0.6 - 0.5 * tol / length, length));
    EXPECT_TRUE(b.accepts(0.6 - 2.0 * tol / length, length));
    // A repeat of the lower ratio.
    EXPECT_FALSE(b.accepts(0.3 + 0.5 * tol / length, length));
    EXPECT_TRUE(b.accepts(0.2, length));
}

TEST(RatioBounds, AcceptsAgainstTestsOnlyTheChosenRatio)
{
    const double length = 10.0;
    const V6N_ratio_bounds b = make(true, 0.3, true, 0.6);
    // Up to the tolerance beyond the chosen ratio is still accepted.
    EXPECT_TRUE(b.accepts_against(0.3 + 0.5 * tol / length, length, true));
    EXPECT_FALSE(b.accepts_against(0.3 + 2.0 * tol / length, length, true));
    EXPECT_TRUE(b.accepts_against(0.55, length, false));
    EXPECT_FALSE(b.accepts_against(0.7, length, false));
    // The end test still holds.
    EXPECT_FALSE(b.accepts_against(0.0, length, true));
    // An unset bound does not refuse.
    EXPECT_TRUE(make(false, 0, false, 0).accepts_against(0.9, length, false));
}

TEST(RatioBounds, CopyResolvesACollapsedBracket)
{
    V6N_ratio_bounds source = make(true, 0.5, true, 0.5);
    source.set_data(42);
    V6N_ratio_bounds kept_lower(1.0);
    kept_lower.copy_from(source, true);
    EXPECT_TRUE(kept_lower.has_lower());
    EXPECT_DOUBLE_EQ(kept_lower.lower(), 0.5);
    EXPECT_FALSE(kept_lower.has_upper());
    EXPECT_DOUBLE_EQ(kept_lower.upper(), 1.0);
    EXPECT_EQ(kept_lower.data(), 42u);
    EXPECT_DOUBLE_EQ(kept_lower.tolerance(), tol);

    V6N_ratio_bounds kept_upper(1.0);
    kept_upper.copy_from(source, false);
    EXPECT_FALSE(kept_upper.has_lower());
    EXPECT_DOUBLE_EQ(kept_upper.lower(), 0.0);
    EXPECT_TRUE(kept_upper.has_upper());
    EXPECT_DOUBLE_EQ(kept_upper.upper(), 0.5);

    // A proper bracket is copied as it is.
    V6N_ratio_bounds proper(1.0);
    proper.copy_from(make(true, 0.2, true, 0.4), false);
    EXPECT_DOUBLE_EQ(proper.lower(), 0.2);
    EXPECT_DOUBLE_EQ(proper.upper(), 0.4);
}

}  // namespace
