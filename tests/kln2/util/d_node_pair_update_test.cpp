#include "kln2/util/d_node_pair_update.h"

#include "kln2/geometry/dimension_data.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned int remembered = 0x40000u | 0x80000u | 0x20000u | 0x10u;

TEST(Kln2DNodePairUpdate, RestoresSidesAndBits) {
    KLN2_dimension_data data;
    data.set_end_side(-1, true, 0);
    data.set_end_side(1, true, 1);
    data.set_flags(0x40000u | 0x10u | 0x2u);
    KLN2_d_node_pair_update snapshot(&data, true);

    data.set_end_side(5, true, 0);
    data.set_flags(0x80000u | 0x20000u | 0x4u);
    snapshot.apply();
    EXPECT_EQ(data.end_side(0), -1);
    EXPECT_EQ(data.end_side(1), 1);
    // The four remembered bits come back; other bits are left as they are.
    EXPECT_EQ(data.flags() & remembered, 0x40000u | 0x10u);
    EXPECT_EQ(data.flags() & ~remembered, 0x4u);
}

TEST(Kln2DNodePairUpdate, DisabledRestoresBitsOnly) {
    KLN2_dimension_data data;
    data.set_end_side(2, true, 0);
    data.set_flags(0x20000u);
    KLN2_d_node_pair_update snapshot(&data, false);
    data.set_end_side(7, true, 0);
    data.set_flags(0u);
    snapshot.apply();
    EXPECT_EQ(data.end_side(0), 7);
    EXPECT_EQ(data.end_side(1), 7);
    EXPECT_EQ(data.flags(), 0x20000u);
}

TEST(Kln2DNodePairUpdate, LockedSidesStay) {
    KLN2_dimension_data data;
    data.set_end_side(3, true, 0);
    KLN2_d_node_pair_update snapshot(&data, true);
    data.set_end_side(4, true, 0);
    data.set_flags(KLN2_dimension_data::SIDES_LOCKED);
    snapshot.apply();
    EXPECT_EQ(data.end_side(0), 4);
    EXPECT_EQ(data.end_side(2), 0);
}

TEST(Kln2DNodePairUpdate, NullDataIsHarmless) {
    KLN2_d_node_pair_update snapshot(nullptr, true);
    snapshot.apply();
    SUCCEED();
}

TEST(Kln2EncodeAlignment, TableAndExplicitForm) {
    struct {
        int s1, s2, s3, code;
    } const cases[] = {
        {-1, -1, -1, 6}, {1, -1, -1, 2}, {-1, 1, -1, 7}, {1, 1, -1, 5},
        {-1, -1, 1, 3},  {1, -1, 1, 8},  {-1, 1, 1, 1},  {1, 1, 1, 4},
        {0, 0, 0, 6},  // 0 counts as negative
    };
    for (const auto& c : cases)
        EXPECT_EQ(KLN2_encode_alignment(false, c.s1, c.s2, c.s3), c.code)
            << c.s1 << " " << c.s2 << " " << c.s3;
    EXPECT_EQ(KLN2_encode_alignment(true, 1, 0, 1), 69);
    EXPECT_EQ(KLN2_encode_alignment(true, 0, 0, 0), 64);
}

} // namespace
