#include "kln2/api/group_tests.h"
#include "kln2/api/pointer_stack.h"

#include "../nodes/node_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kln2_node_test::NodeTest;

class GroupTests : public NodeTest {
protected:
    KLN2_node_group group(const std::vector<KLN2_g_node*>& nodes) {
        held = nodes;
        KLN2_node_group g;
        g.nodes = held.data();
        g.count = static_cast<int>(held.size());
        return g;
    }
    std::vector<KLN2_g_node*> held;
};

TEST_F(GroupTests, PerpendicularToTheFirst) {
    EXPECT_TRUE(KLN2_group_all_perpendicular_to_first(group({})));
    // A single member is not compared with itself.
    EXPECT_TRUE(KLN2_group_all_perpendicular_to_first(group({line(0, 0, 1, 0)})));
    KLN2_g_node* base = line(0, 0, 1, 0);
    EXPECT_TRUE(KLN2_group_all_perpendicular_to_first(group({base, line(5, 5, 0, 1), line(1, 2, 0, -1)})));
    EXPECT_FALSE(KLN2_group_all_perpendicular_to_first(group({base, line(5, 5, 0, 1), line(0, 0, 1, 1)})));
    // Within the angular resolution (1e-11 here) still counts; beyond not.
    EXPECT_TRUE(KLN2_group_all_perpendicular_to_first(group({base, line(0, 0, 1e-13, 1)})));
    EXPECT_FALSE(KLN2_group_all_perpendicular_to_first(group({base, line(0, 0, 1e-6, 1)})));
}

TEST_F(GroupTests, CoincideWithTheFirst) {
    QTW_vec2 p(-7.0, -7.0);
    EXPECT_TRUE(KLN2_group_all_coincide_with_first(group({}), &p));
    EXPECT_EQ(p.x, -7.0);  // untouched for an empty group

    EXPECT_TRUE(KLN2_group_all_coincide_with_first(group({point(1, 2), point(1, 2 + 1e-10), point(1, 2)}), &p));
    EXPECT_DOUBLE_EQ(p.x, 1.0);
    EXPECT_DOUBLE_EQ(p.y, 2.0);

    EXPECT_FALSE(KLN2_group_all_coincide_with_first(group({circle(3, 4, 1), point(3, 4.1)}), &p));
    // The first member's centre is written even when the answer is false.
    EXPECT_DOUBLE_EQ(p.x, 3.0);
    EXPECT_DOUBLE_EQ(p.y, 4.0);
}

TEST_F(GroupTests, AlignedAcrossADirection) {
    EXPECT_FALSE(KLN2_group_aligned_across(group({}), QTW_vec2(1, 0)));
    EXPECT_FALSE(KLN2_group_aligned_across(group({point(0, 0)}), QTW_vec2(1, 0)));
    // Component along the direction within the linear resolution (1e-8).
    EXPECT_TRUE(KLN2_group_aligned_across(group({point(0, 0), point(0, 5), point(5e-9, -3)}), QTW_vec2(1, 0)));
    EXPECT_FALSE(KLN2_group_aligned_across(group({point(0, 0), point(0, 5), point(2e-8, -3)}), QTW_vec2(1, 0)));
    EXPECT_TRUE(KLN2_group_aligned_across(group({point(2, 1), point(9, 1)}), QTW_vec2(0, 1)));
    EXPECT_FALSE(KLN2_group_aligned_across(group({point(2, 1), point(9, 1)}), QTW_vec2(1, 0)));
}

TEST_F(GroupTests, SortsNodesIntoFourBucketsByKind) {
    KLN2_g_node_stack buckets[4];
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* tiny = circle(0, 0, 1e-9);
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_g_node* c = circle(0, 0, 2);
    KLN2_g_node* s = of_type(9);
    for (KLN2_g_node* n : {p, tiny, l, c, s})
        KLN2_sort_node_by_kind(buckets, n, 1e-6);
    EXPECT_EQ(nodes_of(buckets[0]), (std::vector<KLN2_g_node*>{p, tiny}));
    EXPECT_EQ(nodes_of(buckets[1]), (std::vector<KLN2_g_node*>{l}));
    EXPECT_EQ(nodes_of(buckets[2]), (std::vector<KLN2_g_node*>{c}));
    EXPECT_EQ(nodes_of(buckets[3]), (std::vector<KLN2_g_node*>{s}));
    // With a larger tolerance the circle of radius 2 counts as a point.
    KLN2_sort_node_by_kind(buckets, c, 2.5);
    EXPECT_EQ(buckets[0].size(), 3);
}

TEST(FreedomCount, SubtractsComponentwiseAndAnswersItself) {
    KLN2_freedom_count a;
    a.counts[0] = 3;
    a.counts[1] = 2;
    a.counts[2] = 1;
    KLN2_freedom_count b;
    b.counts[0] = 1;
    b.counts[1] = 3;
    b.counts[2] = 0;
    KLN2_freedom_count& r = a.subtract(b).subtract(b);
    EXPECT_EQ(&r, &a);
    EXPECT_EQ(a.counts[0], 1);
    EXPECT_EQ(a.counts[1], -4);
    EXPECT_EQ(a.counts[2], 1);
    EXPECT_EQ(b.counts[1], 3);
}

TEST(RemoveFromStack, TakesEveryOccurrenceKeepingTheOrder) {
    int a = 1, b = 2, c = 3;
    KLN2_pointer_stack s;
    for (int* p : {&a, &b, &a, &c, &a})
        s.push(p);
    KLN2_remove_from_stack(s, &a);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.at(0), &c);
    EXPECT_EQ(s.at(1), &b);
    KLN2_remove_from_stack(s, &a);
    EXPECT_EQ(s.count(), 2);
}

} // namespace
