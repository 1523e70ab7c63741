// Collection and ordering of zero diamonds.

#include "node_fixture.h"

#include "kln2/nodes/diamonds.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class DiamondTest : public NodeTest {
protected:
    KLN2_g_node* classed(KLN2_g_node* n, int cls) {
        n->coincidence_class = cls;
        return n;
    }
    void on(KLN2_g_node* l, KLN2_g_node* x) { bond(l, x, KLN_COINCIDENT); }
    void sort_and_build(KLN2_zero_diamond_workspace& w) {
        void* context = nullptr;
        w.sort_pairs(true, &mg->flag_pool(), &context);
        EXPECT_EQ(context, w.coincident_pair_count > 0 ? &w : nullptr);
        w.sort_pairs(false, &mg->flag_pool(), &context);
        w.build_diamonds(true);
        w.build_diamonds(false);
    }
};

TEST_F(DiamondTest, PairsOfOneLine) {
    KLN2_g_node* l = classed(line(0, 0, 1, 0), 20);
    for (int i = 1; i <= 3; ++i)
        on(l, classed(point(i, 0), i));
    on(l, classed(point(9, 0), 3));  // same class as the third: no pair with it
    KLN2_g_node* c = classed(circle(0, 1, 1), 7);
    bond(l, c, KLN_TANGENT);
    on(l, c);  // a point and a circle never pair
    KLN2_zero_diamond_workspace w(system->unknown_list);
    EXPECT_EQ(w.coincident_capacity, 10);  // 5 coincident bonds
    // Points of classes 1, 2, 3, 3: 5 pairs (not the two of class 3).
    EXPECT_EQ(w.coincident_pair_count, 5);
    EXPECT_EQ(w.tangent_pair_count, 0);
    for (int i = 0; i < w.coincident_pair_count; ++i) {
        const KLN2_bond_pair& p = w.coincident_pairs[i];
        EXPECT_EQ(p.first->far_node()->geometry_type(), 0);
        EXPECT_LT(p.first->far_node()->coincidence_class, p.second->far_node()->coincidence_class);
    }
}

TEST_F(DiamondTest, TwoLinesThroughTwoPointsMakeOneDiamond) {
    KLN2_g_node* x1 = classed(point(0, 0), 1);
    KLN2_g_node* x2 = classed(point(1, 0), 2);
    KLN2_g_node* other = classed(point(5, 5), 3);
    KLN2_g_node* l1 = classed(line(0, 0, 1, 0), 10);
    KLN2_g_node* l2 = classed(line(0, 0, 1, 0), 11);
    on(l1, x2);
    on(l1, other);
    on(l1, x1);
    on(l2, x1);
    on(l2, x2);
    KLN2_zero_diamond_workspace w(system->unknown_list);
    sort_and_build(w);
    // Sorted: ascending by the far classes.
    for (int i = 0; i + 1 < w.coincident_pair_count; ++i)
        EXPECT_LE(w.coincident_pairs[i].first->far_node()->coincidence_class,
                  w.coincident_pairs[i + 1].first->far_node()->coincidence_class);
    ASSERT_EQ(w.diamond_count(), 1);
    KLN2_h_node* a = w.bonds_a[0];
    KLN2_h_node* b = w.bonds_b[0];
    KLN2_h_node* c = w.bonds_c[0];
    KLN2_h_node* d = w.bonds_d[0];
    // A ring L1 -> X1 -> L2 -> X2 -> L1.
    EXPECT_EQ(a->far_node(), x1);
    EXPECT_EQ(b->owner(), x1);
    EXPECT_EQ(c->owner(), b->far_node());
    EXPECT_EQ(c->far_node(), x2);
    EXPECT_EQ(d->owner(), x2);
    EXPECT_EQ(d->far_node(), a->owner());
    EXPECT_TRUE((a->owner() == l1 && b->far_node() == l2) || (a->owner() == l2 && b->far_node() == l1));
    w.free_pairs();
    EXPECT_EQ(w.coincident_pair_count, 0);
}

TEST_F(DiamondTest, NoDiamondForOneLineClassOrOneSet) {
    KLN2_g_node* x1 = classed(point(0, 0), 1);
    KLN2_g_node* x2 = classed(point(1, 0), 2);
    KLN2_g_node* l1 = classed(line(0, 0, 1, 0), 10);
    KLN2_g_node* l2 = classed(line(0, 0, 1, 0), 10);
    on(l1, x1);
    on(l1, x2);
    on(l2, x1);
    on(l2, x2);
    {
        KLN2_zero_diamond_workspace w(system->unknown_list);
        sort_and_build(w);
        EXPECT_EQ(w.diamond_count(), 0);
    }
    l2->coincidence_class = 11;
    KLN2_set_g_node* s = set(9);
    for (KLN2_g_node* n : {x1, x2, l1, l2})
        join(n, s);
    {
        KLN2_zero_diamond_workspace w(system->unknown_list);
        EXPECT_GT(w.coincident_pair_count, 0);  // the set's member lines are collected
        sort_and_build(w);
        EXPECT_EQ(w.diamond_count(), 0);
    }
}

TEST_F(DiamondTest, AnchoredDiamondsComeFirst) {
    // Two diamonds: (m1, m2 through y1, y2) free; (l1, l2 through x1, x2)
    // with both lines fixed.
    KLN2_g_node* x1 = classed(point(0, 0), 1);
    KLN2_g_node* x2 = classed(point(1, 0), 2);
    KLN2_g_node* l1 = classed(line(0, 0, 1, 0), 10);
    KLN2_g_node* l2 = classed(line(0, 0, 1, 0), 11);
    KLN2_g_node* y1 = classed(point(0, 5), 3);
    KLN2_g_node* y2 = classed(point(1, 5), 4);
    KLN2_g_node* m1 = classed(line(0, 5, 1, 0), 12);
    KLN2_g_node* m2 = classed(line(0, 5, 1, 0), 13);
    for (auto [l, x] : {std::pair{l1, x1}, {l1, x2}, {l2, x1}, {l2, x2}, {m1, y1}, {m1, y2}, {m2, y1}, {m2, y2}})
        on(l, x);
    l1->fixed_state = 0;
    l2->fixed_state = 0;
    KLN2_zero_diamond_workspace w(system->unknown_list);
    sort_and_build(w);
    ASSERT_EQ(w.diamond_count(), 2);
    // Built in class order: the x diamond first, so it sits at index 1.
    EXPECT_EQ(w.bonds_a[1]->far_node(), x1);
    // Make the x diamond the unanchored one: free its lines, fix the others.
    l1->fixed_state = 2;
    l2->fixed_state = 2;
    m1->fixed_state = 0;
    m2->fixed_state = 0;
    w.order_diamonds();
    ASSERT_EQ(w.diamond_count(), 2);
    EXPECT_EQ(w.bonds_a[0]->far_node(), y1);
    EXPECT_EQ(w.bonds_a[1]->far_node(), x1);
    EXPECT_TRUE(w.is_anchored(m1));
    EXPECT_FALSE(w.is_anchored(l1));
    // A distance anchors a free node too; the answer is cached per run.
    bond(l1, point(7, 7), KLN_DISTANCE);
    EXPECT_FALSE(w.is_anchored(l1));
}

} // namespace
