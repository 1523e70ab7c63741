#include "common/common/random_generator.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Orvane::ORVANE_LIB::common::v1::random_generator;

TEST(RandomGenerator, FirstOutputsMatchTheCombinedGeneratorByHand)
{
    // Computed with an independent big-integer model of the three steps.
    struct Case {
        unsigned seed;
        std::uint64_t first[3];
    };
    const Case cases[] = {
        {0, {0x142e13bb5626a786ull, 0x0eb83fd2ee499042ull, 0x8130298e92e0697cull}},
        {1, {0xf8c4851d3f775ce0ull, 0x6943b36e4549d30eull, 0xa2c582b74127818full}},
        {12345, {0xe0d16d2e16b0274full, 0xf07d739c5b6721e9ull, 0xd7c214e2518705e9ull}},
    };
    for (const Case& c : cases) {
        random_generator g(c.seed);
        for (std::uint64_t expected : c.first)
            EXPECT_EQ(g.random_int64(), expected) << "seed " << c.seed;
    }
}

TEST(RandomGenerator, SameSeedSameSequenceAndReseedingRestarts)
{
    random_generator a(99), b(99), c(100);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = a.random_int64();
        EXPECT_EQ(x, b.random_int64());
        differs |= x != c.random_int64();
    }
    EXPECT_TRUE(differs);
    a.set_seed(99);
    random_generator fresh(99);
    EXPECT_EQ(a.random_int64(), fresh.random_int64());
}

TEST(RandomGenerator, NarrowerFormsDeriveFromTheSameOutput)
{
    random_generator a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t x = a.random_int64();
        EXPECT_EQ(b.random_int32(), static_cast<std::uint32_t>(x));
    }
    random_generator c(7), d(7);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const double r = c.random_double();
        EXPECT_EQ(r, static_cast<double>(d.random_int64()) * 0x1p-64);
        EXPECT_GE(r, 0.0);
        EXPECT_LE(r, 1.0);
        sum += r;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}

} // namespace
