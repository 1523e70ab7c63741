#include "kln2/api/line_extent_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using record = KLN2_line_extent_table::extent_record;

record extent(double minimum, double maximum) {
    record r;
    r.valid = true;
    r.minimum = minimum;
    r.maximum = maximum;
    return r;
}

const double lin = 1e-6;
const double ang = 1e-9;

TEST(LineExtentTable, CollinearLinesAreApartWhenTheirStretchesDoNotMeet) {
    const KLN2_line_data r{QTW_vec2(0, 0), QTW_vec2(1, 0)};
    const KLN2_line_data s{QTW_vec2(0, 0), QTW_vec2(1, 0)};
    EXPECT_TRUE(KLN2_line_extent_table::lines_apart(r, extent(0, 1), s, extent(2, 3), lin, ang));
    EXPECT_FALSE(KLN2_line_extent_table::lines_apart(r, extent(0, 1), s, extent(1, 2), lin, ang));
    EXPECT_TRUE(KLN2_line_extent_table::lines_apart(s, extent(2, 3), r, extent(0, 1), lin, ang));
    // Without extents nothing is known.
    EXPECT_FALSE(KLN2_line_extent_table::lines_apart(r, record{}, s, extent(2, 3), lin, ang));
}

TEST(LineExtentTable, ParallelLinesAtADistanceAreApart) {
    const KLN2_line_data r{QTW_vec2(0, 0), QTW_vec2(1, 0)};
    const KLN2_line_data s{QTW_vec2(0, 1), QTW_vec2(-1, 0)};
    EXPECT_TRUE(KLN2_line_extent_table::lines_apart(r, record{}, s, record{}, lin, ang));
}

TEST(LineExtentTable, CrossingLinesAreApartWhenTheCrossingLiesOutsideAStretch) {
    const KLN2_line_data r{QTW_vec2(0, 0), QTW_vec2(1, 0)};
    const KLN2_line_data s{QTW_vec2(5, -1), QTW_vec2(0, 1)};  // crosses r at x = 5
    EXPECT_TRUE(KLN2_line_extent_table::lines_apart(r, extent(0, 1), s, record{}, lin, ang));
    EXPECT_FALSE(KLN2_line_extent_table::lines_apart(r, extent(0, 5), s, record{}, lin, ang));
    // s reaches the crossing at its own coordinate 1.
    EXPECT_TRUE(KLN2_line_extent_table::lines_apart(r, record{}, s, extent(2, 3), lin, ang));
    EXPECT_FALSE(KLN2_line_extent_table::lines_apart(r, record{}, s, extent(0, 1), lin, ang));
}

TEST(LineExtentTable, PointsOutsideTheStretchByMoreThanTheResolution) {
    const KLN2_line_data line{QTW_vec2(0, 0), QTW_vec2(1, 0)};
    EXPECT_TRUE(KLN2_line_extent_table::point_outside(QTW_vec2(1 + 2 * lin, 0), line, extent(0, 1), lin));
    EXPECT_FALSE(KLN2_line_extent_table::point_outside(QTW_vec2(1 + lin / 2, 0), line, extent(0, 1), lin));
    EXPECT_FALSE(KLN2_line_extent_table::point_outside(QTW_vec2(9, 0), line, record{}, lin));
}

TEST(LineExtentTable, TheTableGrowsThroughItsPrimes) {
    KLN2_line_extent_table table;
    EXPECT_EQ(table.bucket_count(), 23u);
    for (std::uintptr_t i = 1; i <= 23; ++i)
        table.extent_of(reinterpret_cast<const KLN2_g_node*>(i * 16));
    EXPECT_EQ(table.bucket_count(), 23u);
    table.extent_of(reinterpret_cast<const KLN2_g_node*>(24 * 16));
    EXPECT_EQ(table.bucket_count(), 53u);
    EXPECT_EQ(table.entry_count(), 24);
    // A record is made once per line.
    const record& again = table.extent_of(reinterpret_cast<const KLN2_g_node*>(16));
    EXPECT_EQ(table.entry_count(), 24);
    EXPECT_EQ(again.line, reinterpret_cast<const KLN2_g_node*>(16));
    EXPECT_FALSE(again.valid);
    EXPECT_EQ(KLN2_line_extent_table::prime_at_least(54), 113u);
    EXPECT_EQ(KLN2_line_extent_table::prime_at_least(5000000000ull), 2147483647u);
}

} // namespace
