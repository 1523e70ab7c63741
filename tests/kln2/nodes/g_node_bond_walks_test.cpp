// Bond collections through sets, by type, kind mask and predicate; the
// dependence closure and the connected nodes of a rigid group.

#include "node_fixture.h"

#include "kln2/nodes/flag.h"
#include "kln2/nodes/r_node.h"

#include <algorithm>

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, ConstraintsOnSetMembersAreFoundFromTheSetAndBack) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m1 = point(0, 0);
    KLN2_g_node* m2 = line(0, 0, 1, 0);
    join(m1, s);
    join(m2, s);
    KLN2_g_node* outside = point(5, 5);
    KLN2_g_node* other_line = line(0, 3, 1, 0);
    KLN2_d_node* on_member = bond(m1, outside, KLN_DISTANCE);
    KLN2_d_node* on_set = bond(s, other_line, KLN_DISTANCE);
    bond(m2, other_line, KLN_PARALLEL);

    KLN2_h_node_stack from_set;
    s->collect_bonds_of_type(KLN_DISTANCE, &from_set, nullptr);
    std::vector<KLN2_d_node*> found = NodeTest::d_nodes(from_set);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), on_member), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), on_set), found.end());

    KLN2_h_node_stack from_member;
    m1->collect_bonds_of_type(KLN_DISTANCE, &from_member, nullptr);
    found = NodeTest::d_nodes(from_member);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), on_set), found.end());

    // The membership bonds themselves are never collected.
    KLN2_h_node_stack all;
    s->collect_all_bonds(&all, nullptr);
    EXPECT_EQ(all.size(), 3);
    for (KLN2_d_node* d : NodeTest::d_nodes(all))
        EXPECT_FALSE(d->is_set_membership());

    KLN2_h_node_stack two;
    s->collect_bonds_of_two_types(KLN_PARALLEL, KLN_PERPENDICULAR, &two, nullptr);
    EXPECT_EQ(two.size(), 1);
    KLN2_h_node_stack three;
    s->collect_bonds_of_three_types(KLN_PARALLEL, KLN_DISTANCE, KLN_ANGLE, &three, nullptr);
    EXPECT_EQ(three.size(), 3);
}

TEST_F(NodeTest, BondsWithinOneCoincidenceClassAreNeverCollected) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(0, 0);
    KLN2_g_node* c = point(1, 0);
    a->coincidence_class = b->coincidence_class = 3;
    bond(a, b, KLN_DISTANCE);
    bond(a, c, KLN_DISTANCE);
    KLN2_h_node_stack out;
    a->collect_bonds_of_type(KLN_DISTANCE, &out, nullptr);
    EXPECT_EQ(NodeTest::far_nodes(out), (std::vector<KLN2_g_node*>{c}));
}

TEST_F(NodeTest, RingWalksSkipInertBondsAndTreatDeadMembershipsAsBonds) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = point(0, 0);
    KLN2_d_node* membership = join(m, s);
    KLN2_g_node* other = point(3, 3);
    KLN2_d_node* plain = bond(m, other, KLN_DISTANCE);
    KLN2_d_node* disabled = bond(m, point(4, 4), KLN_DISTANCE, KLN2_d_node::DISABLED);
    KLN2_d_node* between_fixed = bond(m, point(5, 5), KLN_DISTANCE);
    between_fixed->status = KLN2_s_node::BETWEEN_FIXED;

    KLN2_h_node_stack out;
    m->collect_active_bonds(&out, nullptr);
    std::vector<KLN2_d_node*> found = NodeTest::d_nodes(out);
    // The disabled bond counts (its ends agree on 0x8000); the one between
    // fixed nodes does not.
    EXPECT_NE(std::find(found.begin(), found.end(), plain), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), disabled), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), between_fixed), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), membership), found.end());

    // Ends that differ in flag 0x8000 make a bond inert.
    other->flags |= KLN2_g_node::COUNTED;
    out.clear();
    m->collect_active_bonds_of_type(KLN_DISTANCE, &out, nullptr);
    found = NodeTest::d_nodes(out);
    EXPECT_EQ(std::find(found.begin(), found.end(), plain), found.end());

    // A membership whose two halves are passive is pushed, not followed.
    membership->detach_h_nodes();
    out.clear();
    m->collect_active_bonds(&out, nullptr);
    found = NodeTest::d_nodes(out);
    EXPECT_NE(std::find(found.begin(), found.end(), membership), found.end());
}

TEST_F(NodeTest, OwnActiveBondsAndMatchingBonds) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(0, 0);
    a->coincidence_class = b->coincidence_class = 1;
    KLN2_d_node* same = bond(a, b, KLN_DISTANCE);
    KLN2_h_node_stack out;
    // No class test here.
    a->collect_own_active_bonds_of_type(KLN_DISTANCE, &out);
    EXPECT_EQ(NodeTest::d_nodes(out), (std::vector<KLN2_d_node*>{same}));
    KLN2_d_node* angle = bond(a, line(0, 0, 1, 0), KLN_ANGLE);
    out.clear();
    int type = KLN_ANGLE;
    a->collect_matching_bonds(
        [](const KLN2_h_node* e, void* data) { return e->d_node()->type == *static_cast<int*>(data); }, &type, &out,
        nullptr);
    EXPECT_EQ(NodeTest::d_nodes(out), (std::vector<KLN2_d_node*>{angle}));
}

TEST_F(NodeTest, KindMaskWalksCollectTheBondsLeavingAComponent) {
    // Three lines joined by bonds of kind bit 2; other bonds leave them.
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 1, 1, 0);
    KLN2_g_node* l3 = line(0, 2, 1, 0);
    KLN2_g_node* out1 = point(5, 5);
    KLN2_g_node* out2 = line(3, 3, 0, 1);
    bond(l1, l2, KLN_PARALLEL)->kind_mask = 1u << 2;
    bond(l2, l3, KLN_PARALLEL)->kind_mask = 1u << 2;
    KLN2_d_node* leave1 = bond(l1, out1, KLN_DISTANCE);
    KLN2_d_node* leave2 = bond(l3, out2, KLN_PERPENDICULAR);
    KLN2_d_node* leave3 = bond(l2, out1, KLN_DISTANCE);

    KLN2_h_node_stack bonds;
    l2->collect_kind_component_bonds(2, &bonds);
    std::vector<KLN2_d_node*> found = NodeTest::d_nodes(bonds);
    std::sort(found.begin(), found.end());
    std::vector<KLN2_d_node*> expected{leave1, leave2, leave3};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    // The marks are cleared again and the bit given back.
    for (KLN2_g_node* n : {l1, l2, l3, out1, out2})
        EXPECT_EQ(n->marks, 0u);
    EXPECT_EQ(mg->flag_pool().word(), 0u);

    bonds.clear();
    l1->collect_bond_walk_and_clear(2, KLN_DISTANCE, &bonds);
    EXPECT_EQ(bonds.size(), 2);
    bonds.clear();
    leave3->status = KLN2_s_node::REDUNDANT;
    l1->collect_and_clear(2, KLN_DISTANCE, &bonds);
    EXPECT_EQ(NodeTest::d_nodes(bonds), (std::vector<KLN2_d_node*>{leave1}));
    bonds.clear();
    l3->collect_kind_component_matching(
        2, [](const KLN2_d_node* d, void*) { return d->type == KLN_PERPENDICULAR; }, nullptr, &bonds);
    EXPECT_EQ(NodeTest::d_nodes(bonds), (std::vector<KLN2_d_node*>{leave2}));
}

TEST_F(NodeTest, KindWalksOverALongChainRunWithoutDeepRecursion) {
    // A chain far longer than any recursion on the call stack would allow.
    constexpr int n = 50000;
    std::vector<KLN2_g_node*> chain;
    chain.reserve(n);
    for (int i = 0; i < n; ++i)
        chain.push_back(point(i, 0));
    for (int i = 0; i + 1 < n; ++i)
        bond(chain[i], chain[i + 1], KLN_DISTANCE)->kind_mask = 1u;
    KLN2_d_node* leave = bond(chain[n - 1], line(0, 0, 1, 0), KLN_COINCIDENT);
    KLN2_h_node_stack bonds;
    chain[0]->collect_kind_component_bonds(0, &bonds);
    EXPECT_EQ(NodeTest::d_nodes(bonds), (std::vector<KLN2_d_node*>{leave}));
    KLN2_g_node_stack component;
    chain[n / 2]->collect_component_of_type(KLN_DISTANCE, &component);
    EXPECT_EQ(component.size(), n);
}

TEST_F(NodeTest, FlagThroughSetsMarksTheRigidGroup) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m1 = point(0, 0);
    KLN2_g_node* m2 = point(1, 0);
    join(m1, s);
    join(m2, s);
    KLN2_g_node* outside = point(2, 2);
    bond(m1, outside, KLN_DISTANCE);
    KLN2_auto_flag flag(&mg->flag_pool());
    KLN2_g_node_stack out;
    m1->flag_through_sets(&flag, &out, nullptr);
    EXPECT_EQ(out.size(), 3);
    EXPECT_TRUE(flag.is_marked(s));
    EXPECT_TRUE(flag.is_marked(m2));
    EXPECT_FALSE(flag.is_marked(outside));
    m2->unflag_through_sets(&flag, nullptr);
    for (KLN2_g_node* n : {static_cast<KLN2_g_node*>(s), m1, m2})
        EXPECT_FALSE(flag.is_marked(n));
}

TEST_F(NodeTest, SimpleRigidComponentsFollowMembershipsAndConcentrics) {
    KLN2_g_node* c1 = circle(0, 0, 1);
    KLN2_g_node* c2 = circle(0, 0, 2);
    KLN2_g_node* p = point(0, 0);
    bond(c1, c2, KLN_CONCENTRIC);
    bond(c2, p, KLN_DISTANCE);
    KLN2_auto_flag flag(&mg->flag_pool());
    KLN2_g_node_stack out;
    c1->walk_simple_rigid_component(&flag, &out);
    EXPECT_EQ(NodeTest::nodes_of(out), (std::vector<KLN2_g_node*>{c1, c2}));
    c1->walk_simple_rigid_component(&flag, nullptr);
    EXPECT_FALSE(flag.is_marked(c2));
}

TEST_F(NodeTest, ATypeThroughSetsAndAngularNodes) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = line(0, 0, 1, 0);
    join(m, s);
    KLN2_g_node* far_line = line(0, 5, 1, 0);
    KLN2_d_node* parallel = bond(s, far_line, KLN_PARALLEL);
    KLN2_h_node_stack out;
    m->collect_bonds_of_type_through_sets(KLN_PARALLEL, &out);
    EXPECT_EQ(NodeTest::d_nodes(out), (std::vector<KLN2_d_node*>{parallel}));
    EXPECT_EQ(m->marks, 0u);
    EXPECT_EQ(s->marks, 0u);
}

TEST_F(NodeTest, TheDependenceClosurePassesThroughParametricCurvesWithoutKeepingThem) {
    KLN2_g_node* driver = point(0, 0);
    KLN2_g_node* curve = of_type(4);
    KLN2_g_node* behind = point(5, 5);
    KLN2_g_node* direct = point(1, 1);
    // The closure takes the node at each bond's first entry.
    bond(curve, driver, KLN_DEPENDENCE);
    bond(direct, driver, KLN_SIMPLE_DEPENDENCE);
    bond(behind, curve, KLN_DEPENDENCE);
    KLN2_g_node_stack out;
    out.push(driver);  // emptied first
    driver->collect_dependence_nodes(&out, false);
    std::vector<KLN2_g_node*> found = NodeTest::nodes_of(out);
    std::sort(found.begin(), found.end());
    std::vector<KLN2_g_node*> expected{behind, direct};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_EQ(curve->marks, 0u);
}

TEST_F(NodeTest, ConnectedNodesThroughSetMembership) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m1 = point(0, 0);
    KLN2_g_node* m2 = point(1, 0);
    join(m1, s);
    KLN2_d_node* passive = join(m2, s);
    bond(m1, point(3, 3), KLN_DISTANCE);
    KLN2_g_node_stack nodes;
    KLN2_h_node_stack used;
    m1->collect_connected_nodes(&nodes, &used, false);
    EXPECT_EQ(nodes.size(), 3);
    EXPECT_EQ(used.size(), 2);
    passive->detach_h_nodes();
    nodes.clear();
    m1->collect_connected_nodes(&nodes, nullptr, false);
    EXPECT_EQ(nodes.size(), 2);
    nodes.clear();
    m1->collect_connected_through_all(&nodes);
    EXPECT_EQ(nodes.size(), 3);
    m1->set_connected_work_values(7);
    EXPECT_EQ(s->work_value, 7);
    EXPECT_EQ(m2->work_value, 0);
    m1->clear_connected_work_values();
    EXPECT_EQ(s->work_value, 0);
}

TEST_F(NodeTest, ReferencesThroughSets) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = circle(0, 0, 1);
    join(m, s);
    auto* on_member = new KLN2_r_node(m, system->r_node_list, 3);
    auto* on_set = new KLN2_r_node(s, system->r_node_list, 3);
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_hr_node*, 128> out;
    s->collect_references_through_sets(&out, nullptr);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[1], on_set->entry);
    EXPECT_EQ(out[0], on_member->entry);
}

} // namespace
