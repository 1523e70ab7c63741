#include "v6n/core/int_stack.h"

#include <gtest/gtest.h>

#include "v6n/counting_memory.h"

namespace {

TEST(IntStack, GrowsInDoublingChunksWithOneSpare)
{
    counting_memory memory;
    {
        VZ_int_stack s;
        for (int i = 0; i < 128; ++i)
            s.push(i);
        EXPECT_EQ(counting_memory::live(), 0) << "128 ints live inside the object";
        s.push(128);
        EXPECT_EQ(counting_memory::counts().allocate, 1);
        EXPECT_EQ(counting_memory::counts().allocate_array, 1);
        EXPECT_EQ(counting_memory::counts().array_sizes[0], 8u + 256u * sizeof(int));
        for (int i = 129; i < 1000; ++i)
            s.push(i);
        int out = -1;
        for (int d = 0; d < 1000; d += 97) {
            ASSERT_TRUE(s.examine(&out, d));
            EXPECT_EQ(out, 999 - d);
        }
        EXPECT_FALSE(s.examine(&out, 1000));
        for (int i = 999; i >= 0; --i) {
            ASSERT_TRUE(s.pop(&out));
            ASSERT_EQ(out, i);
        }
        EXPECT_FALSE(s.pop(&out));
        const int taken = counting_memory::counts().allocate_array;
        for (int i = 0; i < 200; ++i)
            s.push(i);
        EXPECT_EQ(counting_memory::counts().allocate_array, taken) << "the spare 256 chunk is reused";
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

TEST(IntStack, ClearReturnsToEmpty)
{
    counting_memory memory;
    VZ_int_stack s;
    for (int i = 0; i < 700; ++i)
        s.push(i);
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(counting_memory::live(), 0);
    s.push(5);
    int out = 0;
    EXPECT_TRUE(s.examine(&out, 0));
    EXPECT_EQ(out, 5);
}

} // namespace
