// Constraint creation between geometry nodes, the class numbers it merges,
// moving bonds and the bond queries.

#include "node_fixture.h"

#include "kln2/geometry/dimension.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/nodes/r_node.h"

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, AnIdenticalConstraintIsMadeAsACoincidence) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(0, 0);
    KLN2_d_node* partner = reinterpret_cast<KLN2_d_node*>(&partner);
    KLN2_d_node* d = a->add_constraint(KLN_IDENTICAL, b, nullptr, new KLN2_dimension(KLN_IDENTICAL, 0.0), &partner);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, KLN_COINCIDENT);
    EXPECT_EQ(partner, nullptr);  // no implied parallel between two points
    EXPECT_EQ(d->list(), system->d_node_list);
    EXPECT_EQ(d->status, 15);
}

TEST_F(NodeTest, ACoincidenceOfTwoLinesImpliesAParallel) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 0, 1, 0);
    a->direction_class = 3;
    b->direction_class = 5;
    KLN2_d_node* parallel = nullptr;
    KLN2_d_node* d = a->add_coincident(b, nullptr, &parallel);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(parallel, nullptr);
    EXPECT_EQ(parallel->type, KLN_PARALLEL);
    EXPECT_EQ(parallel->other_end(a), b);
    // The line took the other's direction class.
    EXPECT_EQ(a->direction_class, 5);
    // A second coincidence finds the parallel in place.
    KLN2_d_node* again = nullptr;
    a->add_coincident(b, nullptr, &again);
    EXPECT_EQ(again, nullptr);
}

TEST_F(NodeTest, PerpendicularGivesTheNegatedDirectionClass) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 0, 0, 1);
    KLN2_g_node* c = line(1, 1, 1, 0);
    a->direction_class = 7;
    b->direction_class = 9;
    c->direction_class = 9;
    a->add_constraint(KLN_PERPENDICULAR, b, nullptr, nullptr, nullptr);
    // b and everything parallel to it becomes perpendicular to a.
    EXPECT_EQ(b->direction_class, -7);
    EXPECT_EQ(c->direction_class, -7);
    EXPECT_TRUE(a->is_perpendicular_class_with(b));
    EXPECT_TRUE(b->is_parallel_class_with(c));
    // A parallel from a third line with the class b had before joins it.
    KLN2_g_node* d = line(2, 2, 0, 1);
    d->direction_class = 11;
    d->add_constraint(KLN_PARALLEL, a, nullptr, nullptr, nullptr);
    EXPECT_EQ(a->direction_class, 11);
    EXPECT_EQ(b->direction_class, -11);
    EXPECT_TRUE(d->is_perpendicular_class_with(b));
}

TEST_F(NodeTest, ConcentricAndEqualRadiusMergeClasses) {
    KLN2_g_node* a = circle(0, 0, 1);
    KLN2_g_node* b = circle(0, 0, 2);
    KLN2_g_node* c = circle(0, 0, 3);
    KLN2_g_node* lone = circle(4, 4, 1);
    a->concentric_class = 1;
    b->concentric_class = 2;
    c->concentric_class = 2;
    lone->concentric_class = 3;
    a->add_constraint(KLN_CONCENTRIC, b, nullptr, nullptr, nullptr);
    EXPECT_EQ(b->concentric_class, 1);
    EXPECT_EQ(c->concentric_class, 1);
    EXPECT_EQ(lone->concentric_class, 3);
    a->equal_radius_class = 4;
    lone->equal_radius_class = 6;
    a->add_constraint(KLN_EQUAL_RADIUS, lone, nullptr, nullptr, nullptr);
    EXPECT_EQ(lone->equal_radius_class, 4);
}

TEST_F(NodeTest, NodesWithoutClassAreNeverJoinedIntoOne) {
    KLN2_g_node* a = circle(0, 0, 1);
    KLN2_g_node* b = circle(0, 0, 2);
    KLN2_g_node* bystander = circle(5, 5, 1);
    a->concentric_class = 4;
    a->add_constraint(KLN_CONCENTRIC, b, nullptr, nullptr, nullptr);
    EXPECT_EQ(b->concentric_class, 4);
    EXPECT_EQ(bystander->concentric_class, 0);
    // Coincidence class 0 is shared by nobody.
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(0, 0);
    EXPECT_FALSE(p->shares_coincidence_class(q));
    p->coincidence_class = q->coincidence_class = 2;
    EXPECT_TRUE(p->shares_coincidence_class(q));
}

TEST_F(NodeTest, SymmetricAndMidpointNodesTakeTheirThirdNodeLast) {
    KLN2_g_node* a = point(-1, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* axis = line(0, 0, 0, 1);
    auto* sym = static_cast<KLN2_symmetric_d_node*>(a->create_d_node_to(b, KLN_SYMMETRIC, nullptr, axis, true, nullptr));
    EXPECT_EQ(sym->first_node, a);
    EXPECT_EQ(sym->second_node, b);
    EXPECT_EQ(sym->axis, axis);
    KLN2_g_node* mid = point(0, 0);
    auto* m = static_cast<KLN2_midpoint_d_node*>(mid->create_d_node_to(a, KLN_MIDPOINT, nullptr, b, true, nullptr));
    EXPECT_EQ(m->first_node, a);
    EXPECT_EQ(m->second_node, b);
    EXPECT_EQ(m->midpoint, mid);
    EXPECT_TRUE(m->names_in_other_role(mid));
}

TEST_F(NodeTest, ACentrePointJoinsItsCircle) {
    KLN2_g_node* c = circle(3, 4, 2);
    c->concentric_class = 5;
    c->drag_level = 2;
    KLN2_g_node* centre = c->create_concentric_d_node(system->d_node_list);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->geometry_type(), 0);
    EXPECT_EQ(centre->full_geometry()->position().x, 3.0);
    EXPECT_EQ(centre->concentric_class, 5);
    EXPECT_GT(centre->coincidence_class, 0);
    EXPECT_EQ(centre->drag_level, 2);
    KLN2_h_node_stack concentric;
    c->collect_bonds_of_type(KLN_CONCENTRIC, &concentric, nullptr);
    ASSERT_EQ(concentric.size(), 1);
    EXPECT_EQ(concentric[0]->far_node(), centre);
}

TEST_F(NodeTest, TransferringBondsKeepsCountsAndStates) {
    KLN2_g_node* from = point(0, 0);
    KLN2_g_node* to = point(0, 0);
    bond(from, point(1, 0), KLN_DISTANCE);
    KLN2_d_node* passive = bond(from, point(2, 0), KLN_DISTANCE);
    passive->first_h->set_passive();
    from->transfer_bonds_to(to);
    EXPECT_EQ(from->bonds->total_count, 0);
    EXPECT_EQ(to->bonds->total_count, 2);
    EXPECT_EQ(to->bonds->active_count, 1);
    EXPECT_EQ(to->bonds->tail(), passive->first_h);
    EXPECT_EQ(passive->second_h()->far_node(), to);
}

TEST_F(NodeTest, BondQueries) {
    KLN2_g_node* a = circle(0, 0, 1);
    KLN2_g_node* b = circle(3, 0, 1);
    KLN2_g_node* p = point(1, 0);
    KLN2_g_node* q = point(1, 0);
    p->coincidence_class = q->coincidence_class = 8;
    bond(a, p, KLN_COINCIDENT);
    bond(b, q, KLN_COINCIDENT);
    EXPECT_EQ(a->common_coincident_point(b), p);
    KLN2_h_node_stack none;
    EXPECT_EQ(a->shared_coincident_point(b, &none), nullptr);
    // Distance to a group.
    KLN2_d_node* dist = bond(b, p, KLN_DISTANCE);
    EXPECT_EQ(b->distance_bond_to_group(q), dist);
    EXPECT_EQ(a->distance_bond_to_group(q), nullptr);
    // Tangency to a class.
    KLN2_g_node* t = line(0, 1, 1, 0);
    t->coincidence_class = 9;
    KLN2_g_node* t2 = line(0, 1, 1, 0);
    t2->coincidence_class = 9;
    KLN2_d_node* tan = bond(a, t, KLN_TANGENT);
    KLN2_h_node* entry = nullptr;
    EXPECT_TRUE(a->is_tangent_to(t2, &entry, nullptr));
    EXPECT_EQ(entry->d_node(), tan);
    EXPECT_FALSE(b->is_tangent_to(t2, nullptr, nullptr));
    // Shares a point through a coincidence.
    KLN2_d_node* out = nullptr;
    EXPECT_TRUE(a->shares_point_with(q, &out));
    EXPECT_EQ(out->type, KLN_COINCIDENT);
    // Set bond lookup.
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = point(9, 9);
    KLN2_d_node* membership = join(m, s);
    KLN2_d_node* found = nullptr;
    EXPECT_TRUE(m->find_set_bond_to(s, &found));
    EXPECT_EQ(found, membership);
    EXPECT_FALSE(a->find_set_bond_to(s, nullptr));
}

TEST_F(NodeTest, CoincidentLinesAndPerpendicularLines) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(0, 0);
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 0, 1, 0);
    l1->coincidence_class = l2->coincidence_class = 4;
    l1->direction_class = 3;
    KLN2_g_node* other = line(0, 0, 0, 1);
    other->direction_class = -3;
    KLN2_d_node* d1 = bond(p, l1, KLN_COINCIDENT);
    KLN2_d_node* d2 = bond(q, l2, KLN_COINCIDENT);
    KLN2_d_node* out_this = nullptr;
    KLN2_d_node* out_other = nullptr;
    EXPECT_EQ(p->common_coincident_line(q, &out_this, &out_other), l1);
    EXPECT_EQ(out_this, d1);
    EXPECT_EQ(out_other, d2);
    KLN2_d_node* perpendicular = nullptr;
    EXPECT_EQ(p->coincident_perpendicular_line(other, &perpendicular), l1);
    EXPECT_EQ(perpendicular, d1);
}

TEST_F(NodeTest, TangentLineThroughAPoint) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* t = line(0, 1, 1, 0);
    KLN2_g_node* ref = line(5, 5, 1, 0);
    KLN2_d_node* tangent = bond(c, t, KLN_TANGENT);
    const QTW_vec2 at(0.0, 1.0);
    // Parallel to the reference, but no parallel bond yet.
    EXPECT_EQ(c->find_tangent_line_through(ref, at, KLN_PARALLEL), nullptr);
    bond(t, ref, KLN_PARALLEL);
    EXPECT_EQ(c->find_tangent_line_through(ref, at, KLN_PARALLEL), tangent);
    // A distance equal to the resolution still passes; a larger one not.
    EXPECT_EQ(c->find_tangent_line_through(ref, QTW_vec2(0.0, 1.0 + mg->res_linear), KLN_PARALLEL), tangent);
    EXPECT_EQ(c->find_tangent_line_through(ref, QTW_vec2(0.0, 1.0 + 3 * mg->res_linear), KLN_PARALLEL), nullptr);
    EXPECT_EQ(c->find_tangent_line_through(ref, at, KLN_PERPENDICULAR), nullptr);
}

TEST_F(NodeTest, DisabledBondsAndFreedomCounts) {
    KLN2_g_node* c = circle(0, 0, 1);
    EXPECT_TRUE(c->all_bonds_disabled());
    KLN2_d_node* d1 = bond(c, point(1, 0), KLN_DISTANCE, KLN2_d_node::DISABLED);
    EXPECT_TRUE(c->all_bonds_disabled());
    KLN2_d_node* d2 = bond(c, circle(2, 0, 1), KLN_EQUAL_RADIUS);
    EXPECT_FALSE(c->all_bonds_disabled());
    // Only enabled active bonds add their share.
    EXPECT_EQ(c->dof_with_bonds(), -1);
    EXPECT_EQ(c->dof_with_equal_radius(), 1);
    d2->detach_h_nodes();
    EXPECT_TRUE(c->all_bonds_disabled());
    EXPECT_EQ(c->dof_with_bonds(), 0);
    auto* r = new KLN2_r_node(c, system->r_node_list, 3);
    r->freedoms = 1;
    EXPECT_TRUE(c->all_bonds_disabled_and_unreferenced() == false);
    EXPECT_EQ(c->remaining_freedoms(0), 2);
    EXPECT_EQ(c->free_freedom_surplus(), 3);
    r->active = true;
    EXPECT_EQ(c->reference_freedoms(), 1);
    EXPECT_EQ(c->free_freedom_surplus(), 2);
    (void)d1;
}

TEST(GNodeDimensionCount, ByGeometryType) {
    const int expected[23] = {2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 2, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    for (int t = 0; t < 23; ++t)
        EXPECT_EQ(KLN2_g_node::dimension_count(t), expected[t]) << "type " << t;
}

} // namespace
