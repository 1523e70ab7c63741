// Small arrays, the version record, the cycle counter and the vector helpers.

#include "geometry_fixture.h"
#include "kln2/geometry/cycle_counter.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/small_array.h"
#include "kln2/geometry/vector_utilities.h"
#include "kln2/geometry/version_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace kln2_geometry_test;

TEST(SmallArrays, InlineUpToTenEntriesThenOneHeapBuffer) {
    KLN2_small_int_array10 ten(10);
    EXPECT_FALSE(ten.on_heap());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ten[i], 0);
        ten[i] = i + 1;
    }
    KLN2_small_int_array10 eleven(11);
    EXPECT_TRUE(eleven.on_heap());
    ten.reserve(11);
    EXPECT_TRUE(ten.on_heap());
    EXPECT_EQ(ten.count(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ten[i], i + 1);
    EXPECT_EQ(ten[10], 0);
    KLN2_small_int_array10 empty(0);
    EXPECT_EQ(empty.data(), nullptr);
    empty.reserve(2);
    EXPECT_EQ(empty[1], 0);
}

TEST(SmallArrays, ShrinkingKeepsTheBufferAndZeroClears) {
    KLN2_small_vec2_array10 a(8);
    a[7] = QTW_vec2(1.0, 2.0);
    QTW_vec2* buffer = a.data();
    a.reserve(3);
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(a.data(), buffer);
    a[0] = QTW_vec2(5.0, 5.0);
    a.zero();
    EXPECT_EQ(a[0].x, 0.0);
}

TEST(SmallArrays, Vec2CopiesAndAssignsOnlyBetweenEqualCounts) {
    KLN2_small_vec2_array10 a(12);
    a[11] = QTW_vec2(3.0, 4.0);
    const KLN2_small_vec2_array10 copy(a);
    EXPECT_TRUE(copy.on_heap());
    EXPECT_EQ(copy[11].y, 4.0);
    KLN2_small_vec2_array10 other(3);
    other = a;
    EXPECT_EQ(other.count(), 3);
    EXPECT_EQ(other[0].x, 0.0);
    KLN2_small_vec2_array10 same(12);
    same = a;
    EXPECT_EQ(same[11].x, 3.0);
}

TEST(VersionInfo, OrderMatchAndText) {
    const KLN_version_info a{70, 2, 3};
    const KLN_version_info b{70, 2, 999};
    const KLN_version_info c{70, 3, 999};
    const KLN_version_info d{70, 10, 0};
    EXPECT_TRUE(KLN2_version_matches(a, b));
    EXPECT_FALSE(KLN2_version_matches(a, c));
    EXPECT_TRUE(a < d);
    EXPECT_FALSE(d < a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == (KLN_version_info{70, 2, 3}));
    EXPECT_STREQ(KLN2_version_string(a).cstring(), "70.2.3");
}

TEST(CycleCounter, PeriodsPositionsAndRestarts) {
    KLN2_cycle_counter c(0);
    EXPECT_EQ(c.period(), 10);
    EXPECT_EQ(c.position(), 1);
    EXPECT_EQ(c.flag(), 1);
    int last = 0;
    for (int i = 0; i < 9; ++i)
        last = c.advance();
    EXPECT_EQ(last, 10);
    EXPECT_EQ(c.advance(), 1);
    EXPECT_DOUBLE_EQ(c.fraction(), 0.1);
    c.set_period(5, 10);
    EXPECT_EQ(c.position(), 1);
    c.set_period(5, 7);
    EXPECT_EQ(c.position(), 2);
    EXPECT_EQ(c.restart_at(4), 1);
    c.advance();
    c.rewind();
    EXPECT_EQ(c.position(), 4);
    c.reset(3);
    EXPECT_EQ(c.position(), 1);
    EXPECT_EQ(c.period(), 3);
}

class VectorUtilities : public GeometryTest {};

TEST_F(VectorUtilities, HelpersOfTheGeometryCode) {
    QTW_vec2 x(0.0, 0.0);
    EXPECT_FALSE(KLN2_intersect_point_lines(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0),
                                            QTW_vec2(1.0, 1e-12), &x, 1e-11));
    EXPECT_TRUE(KLN2_intersect_point_lines(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), QTW_vec2(3.0, 1.0),
                                           QTW_vec2(1.0, 1.0), &x, 1e-11));
    EXPECT_VEC_NEAR(x, QTW_vec2(2.0, 0.0), 1e-15);

    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(KLN2_vector_along_geometry(QTW_vec2(2.0, 1.0), &l));
    EXPECT_FALSE(KLN2_vector_along_geometry(QTW_vec2(0.0, 1.0), &l));

    const QTW_vec2 frame[2] = {QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0)};
    KLN2_scaled_vector_minus_projection(x, frame, 2.0, QTW_vec2(4.0, 2.0));
    EXPECT_VEC_NEAR(x, QTW_vec2(2.0, -1.0), 0.0);
    KLN2_scaled_vector_minus_projection(x, frame, 0.0, QTW_vec2(4.0, 2.0));
    EXPECT_VEC_NEAR(x, QTW_vec2(0.0, 0.0), 0.0);

    EXPECT_EQ(KLN2_known_d_status_bits(-5), 0);
    EXPECT_EQ(KLN2_known_d_status_bits(0x7FF00001), 0x00001);
    EXPECT_EQ(KLN2_known_d_status_bits(0xFFFFF), 0xFFFFF);
}

} // namespace
