#include "kln3/spline/curve_length_info.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveLengthInfo, StartsUnswappedAtOrderFourWithoutSegments)
{
    KLN3_curve_length_info info;
    EXPECT_FALSE(info.swapped());
    EXPECT_EQ(info.order(), 4);
    EXPECT_EQ(info.n_segment(), 0);
    info.set_order(12);
    EXPECT_EQ(info.order(), 12);
}

TEST(CurveLengthInfo, SegmentsGrowPastTheFirstBlockAndAppendInOrder)
{
    KLN3_curve_length_info info;
    for (int i = 0; i < 3000; ++i)
        ASSERT_TRUE(info.add_segment(i, i + 1.0));
    EXPECT_EQ(info.n_segment(), 3000);
    EXPECT_EQ(info.segment(2999).start, 2999.0);
    EXPECT_EQ(info.segment(1024).end, 1025.0);

    KLN3_curve_length_info other;
    other.add_segment(-1.0, -0.5);
    info += other;
    EXPECT_EQ(info.n_segment(), 3001);
    EXPECT_EQ(info.segment(3000).start, -1.0);

    // Appending a record to itself doubles it.
    other += other;
    EXPECT_EQ(other.n_segment(), 2);
    EXPECT_EQ(other.segment(1).end, -0.5);
}

} // namespace
