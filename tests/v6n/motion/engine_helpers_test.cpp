#include "v6n/motion/engine_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(V6NCompareIndexValuePairs, OrdersByValueThenDescendingIndex)
{
    const V6N_index_value_pair a{1, 2.0}, b{0, 3.0}, c{4, 2.0}, nan{2, std::nan("")};
    EXPECT_EQ(V6N_compare_index_value_pairs(&a, &b), -1);
    EXPECT_EQ(V6N_compare_index_value_pairs(&b, &a), 1);
    EXPECT_EQ(V6N_compare_index_value_pairs(&a, &c), 1);   // equal values: higher index first
    EXPECT_EQ(V6N_compare_index_value_pairs(&c, &a), -1);
    EXPECT_EQ(V6N_compare_index_value_pairs(&a, &a), 1);   // never 0
    EXPECT_EQ(V6N_compare_index_value_pairs(&nan, &a), -1);
    EXPECT_EQ(V6N_compare_index_value_pairs(&a, &nan), -1);
}

}  // namespace
