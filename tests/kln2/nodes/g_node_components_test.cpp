// Component walks: the set-membership walker, components by bond type,
// status spreading, dependence and set trees, and bond reordering.

#include "node_fixture.h"

#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/flag.h"

#include <algorithm>

namespace {

using kln2_node_test::NodeTest;

std::vector<KLN2_g_node*> sorted(std::vector<KLN2_g_node*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(NodeTest, TheSetWalkerStopsAtThePassiveTail) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    join(a, s);
    KLN2_d_node* to_b = join(b, s);
    to_b->detach_h_nodes();
    {
        KLN2_auto_reset_flag flag(a);
        KLN2_g_node_stack nodes;
        a->walk_set_bonds(&flag, &nodes, nullptr, false, false, false, false);
        EXPECT_EQ(sorted(NodeTest::nodes_of(nodes)), sorted({a, s}));
    }
    {
        KLN2_auto_reset_flag flag(a);
        KLN2_g_node_stack nodes;
        a->walk_set_bonds(&flag, &nodes, nullptr, false, true, false, false);
        EXPECT_EQ(sorted(NodeTest::nodes_of(nodes)), sorted({a, s, b}));
    }
    {
        // With follow_passive a membership passive at both halves is skipped.
        KLN2_auto_reset_flag flag(a);
        KLN2_g_node_stack nodes;
        a->walk_set_bonds(&flag, &nodes, nullptr, true, false, false, false);
        EXPECT_EQ(sorted(NodeTest::nodes_of(nodes)), sorted({a, s}));
    }
    // Memberships outside the main dimension list are left out when asked.
    to_b->restore_h_nodes();
    to_b->move_to_list(system->internal_d_node_list, nullptr);
    KLN2_g_node_stack nodes;
    a->collect_connected_nodes(&nodes, nullptr, true);
    EXPECT_EQ(sorted(NodeTest::nodes_of(nodes)), sorted({a, s}));
}

TEST_F(NodeTest, TheSetWalkerFollowsSubItemsWhenAsked) {
    KLN2_g_node* owner = point(0, 0);
    KLN2_g_node* item = point(1, 1);
    owner->prepend_reference(item);
    KLN2_auto_reset_flag flag(owner);
    KLN2_g_node_stack nodes;
    owner->walk_set_bonds(&flag, &nodes, nullptr, false, false, false, true);
    EXPECT_EQ(NodeTest::nodes_of(nodes), (std::vector<KLN2_g_node*>{owner, item}));
}

TEST_F(NodeTest, ComponentsOfOneBondType) {
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 1, 1, 0);
    KLN2_g_node* l3 = line(0, 2, 1, 0);
    KLN2_g_node* l4 = line(0, 0, 0, 1);
    bond(l1, l2, KLN_PARALLEL);
    bond(l2, l3, KLN_PARALLEL);
    KLN2_d_node* perpendicular = bond(l3, l4, KLN_PERPENDICULAR);
    KLN2_g_node_stack out;
    l1->collect_component_of_type(KLN_PARALLEL, &out);
    EXPECT_EQ(sorted(NodeTest::nodes_of(out)), sorted({l1, l2, l3}));
    for (KLN2_g_node* n : {l1, l2, l3, l4})
        EXPECT_EQ(n->marks, 0u);

    KLN2_h_node_stack leaving;
    l2->collect_bonds_leaving_component(KLN_PARALLEL, KLN_PERPENDICULAR, &leaving);
    EXPECT_EQ(NodeTest::d_nodes(leaving), (std::vector<KLN2_d_node*>{perpendicular}));
    // One push per end inside the component.
    bond(l1, l3, KLN_PERPENDICULAR);
    leaving.clear();
    l2->collect_bonds_leaving_component(KLN_PARALLEL, KLN_PERPENDICULAR, &leaving);
    EXPECT_EQ(leaving.size(), 3);
}

TEST_F(NodeTest, UnderDefinedSpreadsOverTheRigidGroup) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = line(0, 0, 1, 0);
    join(a, s);
    join(b, s);
    KLN2_g_node* outside = point(3, 3);
    bond(a, outside, KLN_DISTANCE);
    a->mark_component_under_defined(16);
    for (KLN2_g_node* n : {static_cast<KLN2_g_node*>(s), a, b}) {
        EXPECT_EQ(n->status, 12);
        EXPECT_EQ(n->fix_flags, 16);
        EXPECT_EQ(n->marks, 0u);
    }
    EXPECT_EQ(outside->status, 15);
    b->mark_component_well_defined();
    for (KLN2_g_node* n : {static_cast<KLN2_g_node*>(s), a, b}) {
        EXPECT_EQ(n->status, 11);
        EXPECT_EQ(n->fix_flags, 0);
    }
}

TEST_F(NodeTest, DependenceSources) {
    KLN2_g_node* driven = point(0, 0);
    KLN2_g_node* source = point(1, 0);
    KLN2_g_node* deeper = point(2, 0);
    KLN2_g_node* unrelated = point(3, 0);
    // The first entry's node drives the node at the far end.
    bond(source, driven, KLN_DEPENDENCE);
    bond(deeper, source, KLN_SIMPLE_DEPENDENCE);
    bond(driven, unrelated, KLN_DEPENDENCE);
    KLN2_g_node_stack out;
    driven->collect_dependence_sources(&out);
    EXPECT_EQ(NodeTest::nodes_of(out), (std::vector<KLN2_g_node*>{source, deeper}));
    for (KLN2_g_node* n : {driven, source, deeper, unrelated})
        EXPECT_EQ(n->marks, 0u);
}

TEST_F(NodeTest, KeepOnPrepareSpreadsThroughTheDependenceTree) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* handle_node = point(2, 0);
    KLN2_g_node* untouched = point(3, 0);
    bond(a, b, KLN_DEPENDENCE);
    bond(b, untouched, KLN_DISTANCE);
    auto* record = new KLN2_fix_record;
    record->handle = handle_node;
    b->fix_record = record;
    for (KLN2_g_node* n : {a, b, handle_node, untouched})
        n->full_geometry()->set_reset_on_prepare(true);
    KLN2_auto_reset_flag flag(a);
    KLN2_g_node_stack out;
    EXPECT_TRUE(a->spread_keep_on_prepare(&flag, &out));
    EXPECT_EQ(NodeTest::nodes_of(out), (std::vector<KLN2_g_node*>{a, b, handle_node}));
    EXPECT_FALSE(a->full_geometry()->test_flag(0));
    EXPECT_FALSE(handle_node->full_geometry()->test_flag(0));
    EXPECT_TRUE(untouched->full_geometry()->test_flag(0));
    KLN2_g_node* nothing = nullptr;
    EXPECT_FALSE(KLN2_spread_keep_on_prepare_over_list(nullptr, &flag, &out));
    (void)nothing;
}

TEST_F(NodeTest, KeepOnPrepareOverAListStartsFromNodesWhoseSwitchIsClear) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    bond(a, b, KLN_DEPENDENCE);
    a->full_geometry()->set_reset_on_prepare(false);
    b->full_geometry()->set_reset_on_prepare(true);
    KLN2_auto_reset_flag flag(a);
    KLN2_g_node_stack out;
    EXPECT_TRUE(KLN2_spread_keep_on_prepare_over_list(system->unknown_list, &flag, &out));
    EXPECT_FALSE(b->full_geometry()->test_flag(0));
}

TEST_F(NodeTest, OwningSetsAndTreeItems) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = point(0, 0);
    join(m, s);
    KLN2_g_node_stack sets;
    EXPECT_TRUE(m->collect_owning_sets(&sets));
    EXPECT_EQ(NodeTest::nodes_of(sets), (std::vector<KLN2_g_node*>{s}));
    EXPECT_EQ(s->marks, 0u);
    // A node whose sub-items lie in two sets.
    KLN2_set_g_node* t = set(9);
    KLN2_g_node* n = point(1, 1);
    join(n, t);
    KLN2_g_node* owner = point(5, 5);
    owner->prepend_reference(n);
    owner->prepend_reference(m);
    sets.clear();
    owner->collect_owning_sets(&sets);
    EXPECT_EQ(NodeTest::nodes_of(sets), (std::vector<KLN2_g_node*>{s, t}));

    KLN2_g_node* item = point(0, 0);
    KLN2_g_node* x = point(1, 0);
    KLN2_g_node* y = point(2, 0);
    item->prepend_reference(y);
    item->prepend_reference(x);
    KLN2_g_node_stack tree;
    KLN2_collect_tree_items(item, &tree);
    EXPECT_EQ(NodeTest::nodes_of(tree), (std::vector<KLN2_g_node*>{x, y, item}));
    KLN2_auto_flag flag(&mg->flag_pool());
    KLN2_mark_stack_nodes(&tree, &flag, true);
    EXPECT_TRUE(flag.is_marked(x) && flag.is_marked(item));
    KLN2_mark_stack_nodes(&tree, &flag, false);
    EXPECT_FALSE(flag.is_marked(x) || flag.is_marked(item));
    // Plain nodes are no non-rigid sets.
    EXPECT_FALSE(KLN2_collect_non_rigid_sets(item, &tree));
}

TEST_F(NodeTest, FrontBondsPutsPatternInternalBondsLast) {
    struct pattern_internal : KLN2_d_node {
        using KLN2_d_node::KLN2_d_node;
        bool is_pattern_internal() const override { return true; }
    };
    KLN2_g_node* n = point(0, 0);
    // Made c, p, a: the list reads a, p, c from the head.
    KLN2_d_node* c = bond(n, point(3, 0), KLN_DISTANCE);
    auto* p = new pattern_internal(nullptr, n, point(2, 0), system->d_node_list, 60);
    KLN2_d_node* a = bond(n, point(1, 0), KLN_DISTANCE);
    n->front_bonds();
    std::vector<KLN2_d_node*> order;
    n->bonds->for_each_entry([&order](KLN2_node* d) {
        order.push_back(static_cast<KLN2_d_node*>(d));
        return 0;
    });
    EXPECT_EQ(order, (std::vector<KLN2_d_node*>{a, c, p}));
}

TEST_F(NodeTest, TheConnectedWalkCrossesEveryActiveBondKind) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = line(0, 0, 1, 0);
    KLN2_g_node* member = point(2, 2);
    KLN2_g_node* behind_passive = point(5, 5);
    KLN2_g_node* alone = point(9, 9);
    bond(a, b, KLN_DISTANCE);
    bond(b, c, KLN_COINCIDENT);
    join(member, s);
    bond(c, member, KLN_PARALLEL);
    KLN2_d_node* passive = bond(a, behind_passive, KLN_DISTANCE);
    static_cast<KLN2_ap_node*>(passive->first_h)->set_passive();
    static_cast<KLN2_ap_node*>(passive->second_h())->set_passive();
    KLN2_auto_reset_flag flag(&mg->flag_pool());
    KLN2_g_node_stack out;
    a->walk_connected(&flag, &out);
    std::vector<KLN2_g_node*> found = nodes_of(out);
    std::sort(found.begin(), found.end());
    std::vector<KLN2_g_node*> expected{a, b, c, member, s};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_FALSE(flag.is_marked(behind_passive));
    EXPECT_FALSE(flag.is_marked(alone));
    EXPECT_EQ(nodes_of(out).front(), a);
}

} // namespace
