// Fixing relations between geometry nodes, bond lookups, the centre point
// of a circle, soft-reference frames and the searches of a node: points,
// fixed nodes along relation chains, class tests, group tests and implied
// parallels.

#include "node_fixture.h"

#include "kln2/evaluate/connected_search.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/r_node.h"
#include "kln2/nodes/soft_reference_frame.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

// The bits of the flag pool still lent.
std::uint32_t lent(KLN2_manager_globals* mg) { return mg->flag_pool().word(); }

TEST_F(NodeTest, FixedRelationsByFixedStateAndCommonSet) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    a->fixed_state = 0;
    b->fixed_state = 0;
    EXPECT_EQ(a->fixed_relation_of_two(b, false), 1);
    b->fixed_state = 2;
    EXPECT_EQ(a->fixed_relation_of_two(b, false), 3);
    b->fixed_state = 1;
    EXPECT_EQ(a->fixed_relation_of_two(b, false), 2);
    c->fixed_state = 2;
    EXPECT_EQ(a->fixed_relation_of_three(b, c, false), 3);

    // In one common set: 0, or 2 when any member is frozen.
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m1 = point(0, 0);
    KLN2_g_node* m2 = point(0, 1);
    join(m1, s);
    join(m2, s);
    EXPECT_EQ(m1->fixed_relation_of_two(m2, true), 0);
    m2->fixed_state = 1;
    EXPECT_EQ(m1->fixed_relation_of_two(m2, false), 2);
    // A scalable set is no common set when only rigid sets count.
    KLN2_set_g_node* scalable = set(7);
    KLN2_g_node* n1 = point(0, 0);
    KLN2_g_node* n2 = point(0, 1);
    join(n1, scalable);
    join(n2, scalable);
    EXPECT_EQ(n1->fixed_relation_of_two(n2, false), 0);
    // Outside a rigid set each takes its owner's effective state: both free.
    EXPECT_EQ(n1->fixed_relation_of_two(n2, true), 3);
}

TEST_F(NodeTest, NotBothFixedAsksTheHeldTest) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    EXPECT_TRUE(a->not_both_fixed(b));
    a->fixed_state = 0;
    EXPECT_TRUE(a->not_both_fixed(b));
    b->fixed_state = 1;  // frozen: held
    EXPECT_FALSE(a->not_both_fixed(b));
    b->fixed_state = 0;
    EXPECT_FALSE(a->not_both_fixed(b));
    KLN2_g_node* c = point(2, 0);
    EXPECT_TRUE(a->not_all_three_fixed(b, c));
}

TEST_F(NodeTest, BondLookups) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_d_node* distance = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* coincident = bond(a, b, KLN_COINCIDENT);
    EXPECT_EQ(a->find_bond_to(KLN_DISTANCE, nullptr, false), nullptr);
    EXPECT_EQ(a->find_bond_to(KLN_DISTANCE, b, false), distance);
    EXPECT_EQ(b->find_bond_to(KLN_COINCIDENT, a, false), coincident);
    distance->detach_h_nodes();
    EXPECT_EQ(a->find_bond_to(KLN_DISTANCE, b, true), nullptr);
    EXPECT_EQ(a->find_bond_to(KLN_DISTANCE, b, false), distance);
    KLN2_h_node* entry = nullptr;
    ASSERT_TRUE(a->find_bond_entry_to(b, &entry));
    EXPECT_EQ(entry->d_node(), coincident);
    EXPECT_EQ(a->find_bond_to_other_than(b, KLN_COINCIDENT), distance);
    EXPECT_FALSE(KLN2_is_shape_relation_type(KLN_DISTANCE));
    EXPECT_FALSE(KLN2_is_shape_relation_type(KLN_ANGLE));
    for (int t : {2, 4, 5, 6, 7, 12, 41, 42})
        EXPECT_TRUE(KLN2_is_shape_relation_type(t)) << t;
}

TEST_F(NodeTest, TheCoincidentBondWithBothEntriesActiveIsPreferred) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 0, 1, 0);
    l1->coincidence_class = 4;
    l2->coincidence_class = 4;
    KLN2_d_node* first = bond(p, l1, KLN_COINCIDENT);
    KLN2_d_node* second = bond(p, l2, KLN_COINCIDENT);
    first->second_h()->set_passive();
    KLN2_d_node* found = nullptr;
    ASSERT_TRUE(p->find_coincident_bond_to(l2, &found, nullptr));
    EXPECT_EQ(found, second);
    // Without the out parameter the first bond found answers.
    EXPECT_TRUE(p->find_coincident_bond_to(l1, nullptr, nullptr));
    KLN2_g_node* other = line(5, 5, 0, 1);
    other->coincidence_class = 9;
    EXPECT_FALSE(p->find_coincident_bond_to(other, &found, nullptr));
}

TEST_F(NodeTest, ACircleFindsOrMakesItsCentrePoint) {
    KLN2_g_node* c = circle(3, 4, 2);
    c->concentric_class = 6;
    c->drag_level = 5;
    const std::uint32_t before = lent(mg);
    KLN2_g_node* made = c->find_or_make_centre_point(system->internal_d_node_list, false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->geometry_type(), 0);
    EXPECT_EQ(made->concentric_class, 6);
    EXPECT_EQ(made->drag_level, 5);
    EXPECT_GT(made->coincidence_class, 0);
    EXPECT_NEAR(made->full_geometry()->position().x, 3.0, 1e-12);
    EXPECT_NE(c->find_bond_to(KLN_CONCENTRIC, made, false), nullptr);
    // The concentric bond leads to the point once its kind mask says so.
    c->find_bond_to(KLN_CONCENTRIC, made, false)->kind_mask = 2;
    EXPECT_EQ(c->find_or_make_centre_point(system->internal_d_node_list, false), made);
    EXPECT_EQ(lent(mg), before);
}

TEST_F(NodeTest, ConnectedPointSearch) {
    KLN2_g_node* p = point(0, 0);
    EXPECT_EQ(p->find_connected_point(false), p);
    p->flags |= KLN2_g_node::COUNTED;
    EXPECT_EQ(p->find_connected_point(false), nullptr);
    p->flags = 0;
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* c2 = circle(0, 0, 2);
    KLN2_d_node* cc = bond(c, c2, KLN_CONCENTRIC);
    KLN2_d_node* cp = bond(c2, p, KLN_CONCENTRIC);
    EXPECT_EQ(c->find_connected_point(false), nullptr);
    cc->kind_mask = 2;
    cp->kind_mask = 2;
    EXPECT_EQ(c->find_connected_point(false), p);
    // Open only: a far entry that is passive is not followed.
    cp->first_h->set_passive();
    EXPECT_EQ(c->find_connected_point(true), nullptr);
    EXPECT_EQ(c->find_connected_point(false), p);
}

TEST_F(NodeTest, RadiusDrivenCircle) {
    KLN2_g_node* c = circle(0, 0, 1);
    ASSERT_EQ(c->freedom_count, 3);
    EXPECT_TRUE(c->radius_driven_circle());
    KLN2_g_node* other = circle(5, 0, 1);
    bond(c, other, KLN_EQUAL_RADIUS);
    EXPECT_FALSE(c->radius_driven_circle());
    EXPECT_FALSE(point(0, 0)->radius_driven_circle());
}

TEST_F(NodeTest, SoftReferenceFrameCarriesAGroup) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_soft_reference_frame frame;
    KLN2_transform_2d shift;
    shift.set_translation(QTW_vec2(2, 3));
    frame.add(a, &shift);
    EXPECT_FALSE(frame.is_complete());
    // A node at the first one's place adds nothing.
    frame.add(point(0, 0), &shift);
    EXPECT_EQ(frame.second, nullptr);
    frame.add(b, &shift);
    EXPECT_TRUE(frame.is_complete());
    EXPECT_TRUE(frame.holds(b));
    KLN2_transform_2d out;
    ASSERT_TRUE(frame.frame_transform(out, 1));
    QTW_vec2 p(5, 5);
    out.transform_point(p);
    EXPECT_NEAR(p.x, 7.0, 1e-9);
    EXPECT_NEAR(p.y, 8.0, 1e-9);
}

// --- Searches ------------------------------------------------------------------------------------

TEST_F(NodeTest, RelatedNodeSearchFollowsDirectionalBondsAndKeepsThePath) {
    KLN2_g_node* fixed = line(0, 0, 1, 0);
    fixed->fixed_state = 0;
    EXPECT_EQ(fixed->find_related_node(nullptr, false), fixed);
    KLN2_g_node* a = line(0, 1, 1, 0);
    KLN2_g_node* b = line(0, 2, 0, 1);
    KLN2_g_node* dead_end = line(0, 3, 1, 0);
    KLN2_d_node* ab = bond(a, b, KLN_PERPENDICULAR);
    bond(a, dead_end, KLN_PARALLEL);
    KLN2_d_node* bf = bond(b, fixed, KLN_PERPENDICULAR);
    bond(a, point(0, 0), KLN_DISTANCE);
    const std::uint32_t before = lent(mg);
    KLN2_h_node_stack path;
    EXPECT_EQ(a->find_related_node(&path, false), fixed);
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[0]->d_node(), bf);
    EXPECT_EQ(path[1]->d_node(), ab);
    EXPECT_EQ(lent(mg), before);
    for (KLN2_g_node* n : {a, b, dead_end, fixed})
        EXPECT_EQ(n->marks, 0u);
    // A distance is no relation.
    KLN2_g_node* lone = line(9, 9, 1, 0);
    bond(lone, fixed, KLN_DISTANCE);
    EXPECT_EQ(lone->find_related_node(nullptr, false), nullptr);
}

TEST_F(NodeTest, FixedNodeThroughParallelsKeepsItsPath) {
    KLN2_g_node* fixed = line(0, 0, 1, 0);
    fixed->fixed_state = 0;
    KLN2_g_node* a = line(0, 1, 1, 0);
    KLN2_g_node* b = line(0, 2, 1, 0);
    KLN2_d_node* ab = bond(a, b, KLN_PARALLEL);
    KLN2_d_node* bf = bond(b, fixed, KLN_PARALLEL);
    KLN2_auto_reset_flag flag(a);
    KLN2_h_node_stack path;
    EXPECT_EQ(a->find_fixed_through_parallels(&flag, &path), fixed);
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[0]->d_node(), ab);  // pushed last: the bond at the start
    EXPECT_EQ(path[1]->d_node(), bf);
}

TEST_F(NodeTest, OpposedLine) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 1, -1, 0);
    KLN2_g_node* c = line(0, 2, 1, 0);
    KLN2_d_node* ab = bond(a, b, KLN_PARALLEL);
    bond(a, c, KLN_PARALLEL);
    KLN2_d_node* out = nullptr;
    EXPECT_EQ(a->find_opposed_line(&out, false), b);
    EXPECT_EQ(out, ab);
    EXPECT_EQ(a->find_opposed_line(&out, true), nullptr);
}

TEST_F(NodeTest, CoincidenceClassTests) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 0, 1, 0);
    l->coincidence_class = 3;
    l2->coincidence_class = 3;
    KLN2_d_node* d = bond(p, l, KLN_COINCIDENT);
    KLN2_d_node* out = nullptr;
    EXPECT_TRUE(p->is_coincident_with(l2, &out, nullptr));
    EXPECT_EQ(out, d);
    EXPECT_TRUE(p->has_coincident_class_partner(l2));
    EXPECT_FALSE(p->has_tangent_class_partner(l2));
    // Class 0 is no class.
    l->coincidence_class = 0;
    l2->coincidence_class = 0;
    EXPECT_FALSE(p->is_coincident_with(l2, &out, nullptr));
}

TEST_F(NodeTest, ConcentricPartnerIsACircleThroughTheOtherNode) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* centre = point(0, 0);
    KLN2_g_node* q = point(3, 0);
    KLN2_g_node* circle_through_q = circle(0, 0, 3);
    EXPECT_EQ(c->find_concentric_partner(q, nullptr), nullptr);
    bond(c, centre, KLN_CONCENTRIC);
    EXPECT_EQ(c->find_concentric_partner(q, nullptr), nullptr);
    KLN2_d_node* on = bond(q, circle_through_q, KLN_COINCIDENT);
    KLN2_d_node* out = nullptr;
    EXPECT_EQ(c->find_concentric_partner(q, &out), circle_through_q);
    EXPECT_EQ(out, on);
}

TEST_F(NodeTest, PointsOnOppositeSidesOfTheirLines) {
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* p1 = point(0, 1);
    KLN2_g_node* l2 = line(0, 0, 1, 0);
    KLN2_g_node* p2 = point(0, -1);
    EXPECT_TRUE(l1->points_on_opposite_sides(p1, l2, p2));
    // The roles within the pairs may be exchanged.
    EXPECT_TRUE(p1->points_on_opposite_sides(l1, p2, l2));
    EXPECT_FALSE(l1->points_on_opposite_sides(p1, l2, point(3, 2)));
    // A point on its line has no side.
    EXPECT_FALSE(l1->points_on_opposite_sides(point(4, 1e-9), l2, p2));
}

TEST_F(NodeTest, BondBetweenGroups) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_d_node* ja = join(a, s);
    join(b, s);
    KLN2_g_node* x = point(5, 5);
    EXPECT_EQ(a->bond_between_groups(x, true), nullptr);
    KLN2_d_node* link = bond(b, x, KLN_DISTANCE);
    EXPECT_EQ(a->bond_between_groups(x, false), link);
    // Two nodes of one group: a bond inside the group.
    EXPECT_EQ(a->bond_between_groups(b, false), ja);
    EXPECT_EQ(lent(mg), 0u);
    for (KLN2_g_node* n : {static_cast<KLN2_g_node*>(s), a, b, x})
        EXPECT_EQ(n->marks, 0u);
}

TEST_F(NodeTest, ImpliedParallelsOfALineGroup) {
    // A group of one node makes nothing.
    KLN2_g_node* alone = line(0, 0, 1, 0);
    EXPECT_EQ(alone->add_implied_parallels(system->internal_d_node_list), 0);
    // Three lines held together by coincidences that are set memberships:
    // an implied parallel for every line that no parallel relation reaches.
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 0, 1, 0);
    KLN2_g_node* l3 = line(0, 0, 1, 0);
    for (KLN2_g_node* l : {l1, l2, l3})
        l->coincidence_class = 5;
    bond(l1, l2, KLN_COINCIDENT, KLN2_d_node::SET_MEMBERSHIP);
    bond(l2, l3, KLN_COINCIDENT, KLN2_d_node::SET_MEMBERSHIP);
    bond(l1, l3, KLN_PARALLEL);
    KLN2_d_node_list list;
    const int made = l1->add_implied_parallels(&list);
    EXPECT_EQ(made, 1);
    int implied = 0;
    list.for_each([&](KLN2_node* n) {
        KLN2_d_node* d = n->as_d_node();
        EXPECT_EQ(d->type, KLN_PARALLEL);
        EXPECT_TRUE(d->is_implied());
        ++implied;
        return 0;
    });
    EXPECT_EQ(implied, 1);
    KLN2_h_node_stack found;
    EXPECT_EQ(l1->collect_parallels_in_class(&found, nullptr), 1);
    list.delete_all();
    EXPECT_EQ(lent(mg), 0u);
}

TEST_F(NodeTest, AllConnectedSearchVisitsTheComponent) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    KLN2_g_node* far = point(9, 9);
    bond(a, b, KLN_DISTANCE);
    bond(b, c, KLN_DISTANCE);
    (void)far;
    KLN2_all_connected_data data(&mg->flag_pool());
    KLN2_g_node_stack out;
    EXPECT_TRUE(a->search_all_connected(&data, &out, true, true));
    EXPECT_EQ(out.size(), 3);
    EXPECT_EQ(a->marks | b->marks | c->marks, 0u);
    EXPECT_EQ(lent(mg), 0u);
}

} // namespace
