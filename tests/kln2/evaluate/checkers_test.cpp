#include "kln2/evaluate/checkers.h"

#include "kln2/nodes/g_node.h"

#include <gtest/gtest.h>

namespace {

// Detached geometry nodes without geometry (geometry number 0).
KLN2_g_node* node(int n) {
    static KLN2_g_node nodes[3] = {{nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}};
    return &nodes[n];
}

TEST(Checkers, ReEvaluationMatchesTheSameNodesInTheSameOrder) {
    KLN2_g_node* nodes[] = {node(1), node(2)};
    KLN2_g_node* swapped[] = {node(2), node(1)};
    KLN2_re_evaluate_checker c(2, nodes, 0x101, 1);
    EXPECT_EQ(c.kind(), 0);
    EXPECT_TRUE(c.matches(2, nodes, 1, 1));  // the option counts by its low byte
    EXPECT_FALSE(c.matches(2, swapped, 1, 1));
    EXPECT_FALSE(c.matches(2, nodes, 2, 1));
    EXPECT_FALSE(c.matches(2, nodes, 1, 0));
    EXPECT_FALSE(c.matches(1, nodes, 1, 1));
    KLN2_re_evaluate_checker empty(0, nullptr, 0, 1);
    EXPECT_TRUE(empty.matches(0, nullptr, 0, 1));
    EXPECT_TRUE(empty.matches(-1, nodes, 0, 1));
}

TEST(Checkers, DynamicEvaluationComparesNodesCodesOptionAndMode) {
    KLN2_g_node* nodes[] = {node(1), node(2)};
    KLN_dragging_transformation codes[] = {KLN_DT_GENERAL, KLN_DT_RADIUS};
    KLN_dragging_transformation other[] = {KLN_DT_GENERAL, KLN_DT_TRANSLATION};
    KLN2_dynamic_evaluate_checker c(2, nodes, codes, KLN_DRAG_POSSIBLE, 1);
    EXPECT_EQ(c.kind(), 1);
    EXPECT_TRUE(c.matches(2, nodes, codes, KLN_DRAG_POSSIBLE, 1));
    EXPECT_FALSE(c.matches(2, nodes, other, KLN_DRAG_POSSIBLE, 1));
    EXPECT_FALSE(c.matches(2, nodes, codes, KLN_DRAG_SPECIFIC, 1));
    EXPECT_FALSE(c.matches(2, nodes, codes, KLN_DRAG_POSSIBLE, 0));
    KLN2_changed_checker changed;
    EXPECT_EQ(changed.kind(), 2);
    EXPECT_EQ(changed.count, 0);
}

} // namespace
