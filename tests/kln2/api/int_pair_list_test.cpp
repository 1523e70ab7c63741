#include "kln2/api/int_pair_list.h"

#include <gtest/gtest.h>

namespace {

TEST(IntPairList, PairsAreKeptOnceInOrder) {
    KLN2_int_pair_list list;
    list.add(1, 2);
    list.add(1, 2);
    list.add(2, 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_TRUE(list.contains(1, 2));
    EXPECT_TRUE(list.contains(2, 1));
    EXPECT_FALSE(list.contains(2, 2));
    EXPECT_EQ(list.first(1), 2);
    EXPECT_EQ(list.second(1), 1);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.contains(1, 2));
}

TEST(IntPairList, CapacityDoublesUpToItsLimitAndLaterPairsAreDropped) {
    KLN2_int_pair_list list;
    EXPECT_EQ(list.capacity(), 10);
    for (int i = 0; i < 11; ++i)
        list.add(i, -i);
    EXPECT_EQ(list.capacity(), 20);
    for (int i = 11; i < 40000; ++i)
        list.add(i, -i);
    EXPECT_EQ(list.capacity(), 0x7fff);
    EXPECT_EQ(list.count(), 0x7fff);
    EXPECT_TRUE(list.contains(0x7ffe, -0x7ffe));
    EXPECT_FALSE(list.contains(0x7fff, -0x7fff));
    EXPECT_EQ(list.first(20), 20);
}

} // namespace
