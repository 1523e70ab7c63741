#include "kln3/base/jiggle_iterator.h"

#include <gtest/gtest.h>

namespace {

TEST(JiggleIterator, TenStepsReturnToTheStart)
{
    KLN3_jiggle_iterator it;
    EXPECT_EQ(it.factor(), 1);
    EXPECT_EQ(it.value(), 1.1);
    const double expected[] = {1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 1.1};
    for (double v : expected) {
        ++it;
        EXPECT_EQ(it.value(), v);
    }
    EXPECT_EQ(it.factor(), 1);
    EXPECT_EQ((++KLN3_jiggle_iterator(10)).factor(), 1);
    KLN3_jiggle_iterator seven(7);
    KLN3_jiggle_iterator copy;
    copy = seven;
    EXPECT_EQ(copy.factor(), 7);
    copy.reset();
    EXPECT_EQ(copy.factor(), 1);
}

TEST(JiggleIterator, IncrementingAFactorWrapsPastTen)
{
    struct {
        int f;
        int next;
    } cases[] = {{10, 1}, {9, 10}, {0, 1}, {-5, -4}, {11, 1}, {1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(KLN3_jiggle_iterator::increment_factor(c.f), c.next) << c.f;
    const KLN3_jiggle_iterator it(3);
    EXPECT_EQ(it.convert_to_jiggle_value(10), 2.0);
    EXPECT_EQ(it.convert_to_jiggle_value(5), 1.5);
    EXPECT_EQ(it.factor(), 3);
}

} // namespace
