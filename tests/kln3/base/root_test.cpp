#include "kln3/base/root.h"

#include <gtest/gtest.h>

namespace {

// The placement code's roots are made through kinds derived from the record.
struct test_root : KLN3_root {
    test_root(int number, int nbits) : KLN3_root(number, nbits) {}
    test_root(int number, int mask1, int mask2, int nbits) : KLN3_root(number, mask1, mask2, nbits) {}
    void set_first_root_bits(int n) { n_bits_first_root_ = n; }
};

TEST(Root, DefaultIsAllZero)
{
    const KLN3_root r;
    EXPECT_EQ(r.number(), 0);
    EXPECT_EQ(r.nbits(), 0);
    EXPECT_EQ(r.special_root(), 0);
    EXPECT_EQ(r.special_root_reqd(), 0);
    EXPECT_EQ(r.n_bits_first_root(), 0);
    EXPECT_EQ(r.error(), 0);
    EXPECT_EQ(r.user_root(), 1);
}

TEST(Root, NumberAndBitCount)
{
    test_root r(5, 3);
    EXPECT_EQ(r.number(), 5);
    EXPECT_EQ(r.nbits(), 3);
    EXPECT_EQ(r.error(), 0);
    EXPECT_EQ(r.n_bits_second_root(), 3);
    EXPECT_EQ(r.user_root(), 6);
    r.set_first_root_bits(1);
    EXPECT_EQ(r.n_bits_second_root(), 2);
    KLN3_root copy;
    copy = r;
    EXPECT_EQ(copy.n_bits_first_root(), 1);
    EXPECT_EQ(copy.number(), 5);
}

TEST(Root, NegativeNumberIsAnError)
{
    test_root r(0, 2);
    r.set_number(-2);
    EXPECT_EQ(r.error(), -2);
}

TEST(Root, UserRootSkipsMaskedBits)
{
    struct Case {
        int number, mask1, mask2, nbits, user;
    };
    const Case cases[] = {
        {0b1011, 0b0010, 0, 4, 1 + 0b101},  // bit 1 skipped: data bits 0, 2, 3
        {0b1111, 0b0001, 0b1000, 4, 1 + 0b11},
        {0b0110, 0, 0, 2, 1 + 0b10},        // bits at or above the count are ignored
        {0b0100, 0b0011, 0, 3, 1 + 0b1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test_root(c.number, c.mask1, c.mask2, c.nbits).user_root(), c.user) << c.number;
}

} // namespace
