// Graph searches from a geometry node (fixed nodes, paths, line families,
// depth levels, change detection) and the connected searches (the
// all-connected search with its budget, direction sources, the concentric
// group and the path searches).

#include "node_fixture.h"

#include "kln2/evaluate/connected_search.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/flag.h"

#include <algorithm>
#include <cmath>

namespace {

using kln2_node_test::NodeTest;

std::vector<KLN2_g_node*> sorted(std::vector<KLN2_g_node*> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(NodeTest, ADistanceReachesAFixedLineOnlyWithoutAVariable) {
    KLN2_g_node* fixed = line(0, 0, 1, 0);
    fixed->fixed_state = 0;
    KLN2_g_node* free_line = line(0, 1, 1, 0);
    KLN2_d_node* d = bond(free_line, fixed, KLN_DISTANCE);
    EXPECT_TRUE(free_line->can_reach_fixed_node());
    d->value_node = point(0, 0);
    EXPECT_FALSE(free_line->can_reach_fixed_node());
    // Through a set membership.
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* member = point(0, 0);
    join(member, s);
    EXPECT_FALSE(member->can_reach_fixed_node());
    s->fixed_state = 0;
    EXPECT_TRUE(member->can_reach_fixed_node());
    EXPECT_EQ(member->fixed_node_through_sets(nullptr, nullptr), s);
    EXPECT_EQ(member->fixed_node_through_sets(nullptr, s), nullptr);
    EXPECT_EQ(mg->flag_pool().word(), 0u);
}

TEST_F(NodeTest, FixedNodesByKindBit) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* fixed = point(2, 0);
    fixed->fixed_state = 0;
    KLN2_d_node* ab = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* bf = bond(b, fixed, KLN_DISTANCE);
    EXPECT_EQ(a->find_fixed_node_of_kind(1, false), nullptr);
    ab->kind_mask = 2;
    bf->kind_mask = 2;
    EXPECT_EQ(a->find_fixed_node_of_kind(1, false), fixed);
    KLN2_auto_flag flag(&mg->flag_pool());
    EXPECT_EQ(a->find_fixed_node_by_kind(1, &flag), fixed);
    // Only the current path was marked, and every mark is gone.
    EXPECT_EQ(a->marks | b->marks | fixed->marks, 0u);
    EXPECT_EQ(a->find_fixed_node_by_kind(0, &flag), nullptr);
}

TEST_F(NodeTest, FixedDirectionOfALine) {
    KLN2_g_node* fixed = line(0, 0, 1, 0);
    fixed->fixed_state = 0;
    fixed->direction_class = 3;
    KLN2_g_node* l = line(0, 1, 0, 1);
    l->direction_class = -3;
    bond(l, fixed, KLN_PERPENDICULAR);
    QTW_vec2 d(0, 0);
    ASSERT_TRUE(l->find_fixed_direction(&d));
    EXPECT_NEAR(d.x, 0.0, 1e-15);
    EXPECT_NEAR(d.y, -1.0, 1e-15);
    ASSERT_TRUE(fixed->find_fixed_direction(&d));
    EXPECT_NEAR(d.x, 1.0, 1e-15);
    EXPECT_FALSE(point(0, 0)->find_fixed_direction(&d));
}

TEST_F(NodeTest, BondPathsLeaveNoMarks) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    KLN2_g_node* side = point(3, 3);
    KLN2_d_node* ab = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* bc = bond(b, c, KLN_DISTANCE);
    KLN2_d_node* as = bond(a, side, KLN_DISTANCE);
    for (KLN2_d_node* d : {ab, bc, as})
        d->kind_mask = 1;
    KLN2_auto_flag flag(&mg->flag_pool());
    KLN2_d_node_stack path;
    ASSERT_TRUE(a->find_bond_path_to(c, 0, &path, &flag, nullptr, false, false));
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[1], ab);
    EXPECT_EQ(path[0], bc);
    for (KLN2_g_node* n : {a, b, c, side})
        EXPECT_EQ(n->marks, 0u);
    // Disabled bonds only when asked.
    bc->flags |= KLN2_d_node::DISABLED;
    KLN2_d_node_stack none;
    EXPECT_FALSE(a->find_bond_path_to(c, 0, &none, &flag, nullptr, false, false));
    EXPECT_EQ(none.size(), 0);
    EXPECT_TRUE(a->find_bond_path_to(c, 0, nullptr, &flag, nullptr, false, true));
}

TEST_F(NodeTest, SetMembershipAndRelationPaths) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_d_node* ja = join(a, s);
    KLN2_d_node* jb = join(b, s);
    KLN2_h_node_stack path;
    ASSERT_TRUE(a->set_membership_path_to(b, &path, nullptr));
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[1]->d_node(), jb);  // the target end first
    EXPECT_EQ(path[0]->d_node(), ja);
    // Relation paths by relation bits.
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 1, 1, 0);
    KLN2_g_node* l3 = line(0, 2, 1, 0);
    bond(l1, l2, KLN_PARALLEL);
    bond(l2, l3, KLN_PERPENDICULAR);
    EXPECT_TRUE(l1->has_relation_path_to(l3, 0x10 | 0x2, nullptr));
    EXPECT_FALSE(l1->has_relation_path_to(l3, 0x10 | 0x4, nullptr));
    l3->coincidence_class = 7;
    KLN2_g_node* l4 = line(0, 2, 1, 0);
    l4->coincidence_class = 7;
    KLN2_h_node_stack relation_path;
    EXPECT_TRUE(l1->has_relation_path_to(l4, 0x2, &relation_path));
    EXPECT_EQ(relation_path.size(), 2);
}

TEST_F(NodeTest, LineFamilies) {
    KLN2_g_node* start = line(0, 0, 1, 0);
    KLN2_g_node* perpendicular = line(0, 0, 0, 1);
    KLN2_g_node* its_parallel = line(1, 0, 0, 1);
    KLN2_g_node* parallel = line(0, 1, 1, 0);
    bond(start, perpendicular, KLN_PERPENDICULAR);
    bond(perpendicular, its_parallel, KLN_PARALLEL);
    KLN2_g_node_stack out;
    start->collect_line_family(&out, false, -1, false);
    EXPECT_EQ(sorted(NodeTest::nodes_of(out)), sorted({perpendicular, its_parallel}));
    bond(start, parallel, KLN_PARALLEL);
    KLN2_g_node_stack same;
    start->collect_line_family(&same, true, -1, false);
    EXPECT_EQ(sorted(NodeTest::nodes_of(same)), sorted({start, parallel}));
    // A depth limit of 0 keeps the walk at the start's own bonds.
    KLN2_g_node_stack shallow;
    start->collect_line_family(&shallow, false, 0, false);
    EXPECT_EQ(NodeTest::nodes_of(shallow), std::vector<KLN2_g_node*>{perpendicular});
}

TEST_F(NodeTest, LinesReachThroughOffsets) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 1, 1, 0);
    KLN2_g_node* c = line(0, 1, 1, 0);
    KLN2_d_node* ab = bond(a, b, KLN_DISTANCE);
    bond(b, c, KLN_COINCIDENT);
    KLN2_d_node_stack distances;
    EXPECT_TRUE(a->line_reaches_through_offsets(c, &distances));
    ASSERT_EQ(distances.size(), 1);
    EXPECT_EQ(distances[0], ab);
    // A point on the way is no line.
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* d = line(5, 5, 1, 0);
    bond(a, p, KLN_COINCIDENT);
    bond(p, d, KLN_COINCIDENT);
    EXPECT_FALSE(a->line_reaches_through_offsets(d, nullptr));
}

TEST_F(NodeTest, ParallelComponentMarkingFindsCycles) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 1, 1, 0);
    KLN2_g_node* c = line(0, 2, 1, 0);
    bond(a, b, KLN_PARALLEL);
    bond(b, c, KLN_PARALLEL);
    KLN2_auto_flag flag(&mg->flag_pool());
    EXPECT_FALSE(a->mark_parallel_component(&flag, false, nullptr));
    EXPECT_TRUE(flag.is_marked(c));
    EXPECT_FALSE(a->mark_parallel_component(&flag, true, nullptr));
    EXPECT_FALSE(flag.is_marked(c));
    bond(c, a, KLN_PERPENDICULAR);
    EXPECT_TRUE(a->mark_parallel_component(&flag, false, nullptr));
    a->mark_parallel_component(&flag, true, nullptr);
}

TEST_F(NodeTest, DepthLevelsThroughBondTypes) {
    KLN2_g_node* base = point(0, 0);
    KLN2_g_node* by_distance = point(1, 0);
    KLN2_g_node* by_tangent = point(2, 0);
    KLN2_g_node* by_parallel = line(0, 0, 1, 0);
    bond(base, by_distance, KLN_DISTANCE);
    bond(base, by_tangent, KLN_TANGENT);
    bond(base, by_parallel, KLN_PARALLEL);
    base->propagate_depth(1, nullptr);
    EXPECT_EQ(base->work_value, 1);
    EXPECT_EQ(by_distance->work_value, 1);
    EXPECT_EQ(by_tangent->work_value, 2);
    EXPECT_EQ(by_parallel->work_value, 0);
    // A fixed node is level 1 whatever reaches it.
    KLN2_g_node* fixed = point(3, 0);
    fixed->fixed_state = 0;
    bond(by_tangent, fixed, KLN_TANGENT);
    // A second walk from a node already at the level does nothing.
    base->propagate_depth(1, nullptr);
    EXPECT_EQ(fixed->work_value, 0);
    system->unknown_list->clear_work_values();
    base->propagate_depth(1, nullptr);
    EXPECT_EQ(fixed->work_value, 1);
    EXPECT_EQ(by_tangent->work_value, 2);
}

TEST_F(NodeTest, TripleCaseCodes) {
    KLN2_g_node* node = point(0, 0);
    KLN2_g_node* star = of_type(13);
    KLN2_d_node* a = bond(node, star, 45);
    KLN2_d_node* b = bond(node, star, 45);
    KLN2_d_node* c = bond(node, star, 45);
    KLN2_h_node* entries[3] = {a->first_h, b->first_h, c->first_h};
    // 4 + 2 + 1 on a node that is no circle.
    EXPECT_EQ(KLN2_triple_case_code_of(node, entries, 3), 1);
    // Three lines: 4 + 2 + 1 as well; a circle adds the d weights of 45.
    KLN2_g_node* circ = circle(0, 0, 1);
    KLN2_d_node* x = bond(circ, star, 45);
    KLN2_d_node* y = bond(circ, point(1, 0), KLN_DISTANCE);
    KLN2_d_node* z = bond(circ, point(2, 0), KLN_DISTANCE);
    KLN2_h_node* mixed[3] = {x->first_h, y->first_h, z->first_h};
    // 45 on a circle: 4 + 8 = 12; two points add nothing: code 0.
    EXPECT_EQ(KLN2_triple_case_code_of(circ, mixed, 3), 0);
    EXPECT_EQ(node->triple_case_code(), 1);
}

TEST_F(NodeTest, MovementIsFoundThroughDependences) {
    g2->transform_status = 1;
    KLN2_g_node* driver = point(0, 0);
    KLN2_g_node* driven = point(1, 0);
    bond(driver, driven, KLN_DEPENDENCE);
    EXPECT_FALSE(driver->has_moved());
    KLN2_transform_2d shift;
    shift.set_translation(QTW_vec2(1, 0));
    driven->full_geometry()->set_current_transform(shift, false);
    EXPECT_TRUE(driver->has_moved());
    EXPECT_TRUE(driven->has_moved());
    g2->transform_status = 0;
}

TEST_F(NodeTest, VisitorSearchStopsAtSettledNodes) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    bond(a, b, KLN_DISTANCE);
    bond(b, c, KLN_DISTANCE);
    c->status = KLN2_s_node::WELL_DEF;
    KLN2_g_node_stack found;
    KLN2_h_node_stack bonds_out;
    EXPECT_TRUE(a->search(&found, false, &bonds_out));
    EXPECT_EQ(NodeTest::nodes_of(found), std::vector<KLN2_g_node*>{c});
    EXPECT_EQ(bonds_out.size(), 2);
    EXPECT_EQ(a->marks | b->marks | c->marks, 0u);
}

TEST_F(NodeTest, SoleUnplacedLineAndPairLinks) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_g_node* ref = circle(0, 0, 1);
    l->status = KLN2_s_node::WELL_DEF;
    bond(p, l, KLN_COINCIDENT);
    bond(p, ref, KLN_COINCIDENT);
    ref->coincidence_class = 2;
    EXPECT_EQ(p->sole_unplaced_line(ref), l);
    KLN2_g_node* l2 = line(0, 0, 0, 1);
    l2->fixed_state = 0;
    bond(p, l2, KLN_COINCIDENT);
    EXPECT_EQ(p->sole_unplaced_line(ref), nullptr);
    KLN2_d_node* link = nullptr;
    EXPECT_TRUE(KLN2_g_node::pair_link(&link, p, p));
    EXPECT_EQ(link, nullptr);
    EXPECT_TRUE(KLN2_g_node::pair_link(&link, p, l));
    EXPECT_NE(link, nullptr);
}

// --- Connected searches ------------------------------------------------------------------------

TEST_F(NodeTest, AChainLongerThanTheBudgetIsSearchedIteratively) {
    std::vector<KLN2_g_node*> chain;
    for (int i = 0; i < 60; ++i) {
        chain.push_back(point(i, 0));
        if (i > 0)
            bond(chain[static_cast<std::size_t>(i - 1)], chain.back(), KLN_DISTANCE);
    }
    // Room for twenty depth-first steps.
    system->recursion_budget = 20 * KLN2_depth_first_recursive_search::step_charge;
    system->budget_exhausted = false;
    KLN2_all_connected_data data(&mg->flag_pool());
    KLN2_g_node_stack out;
    chain.front()->search_all_connected(&data, &out, true, true);
    EXPECT_EQ(out.size(), 60);
    EXPECT_TRUE(system->budget_exhausted);
    EXPECT_EQ(system->recursion_budget, 20 * KLN2_depth_first_recursive_search::step_charge);
    for (KLN2_g_node* n : chain)
        EXPECT_EQ(n->marks, 0u);
    EXPECT_EQ(mg->flag_pool().word(), 0u);
}

TEST_F(NodeTest, DirectionSources) {
    KLN2_g_node* fixed = line(0, 0, 1, 0);
    fixed->fixed_state = 0;
    KLN2_g_node* perpendicular = line(0, 0, 0, 1);
    bond(perpendicular, fixed, KLN_PERPENDICULAR);
    QTW_vec2 d(0, 0);
    double tol = 0.0;
    EXPECT_EQ(perpendicular->find_direction_source(&d, &tol), 1);
    EXPECT_NEAR(d.x, 0.0, 1e-15);
    EXPECT_NEAR(d.y, -1.0, 1e-15);
    EXPECT_DOUBLE_EQ(tol, mg->res_angular);
    KLN2_g_node* angled = line(0, 0, 1, 1);
    bond(angled, fixed, KLN_ANGLE);
    EXPECT_EQ(angled->find_direction_source(&d, &tol), 2);
    // An angle carrying the pattern-value flag is no source.
    KLN2_g_node* patterned = line(0, 0, 1, 1);
    bond(patterned, fixed, KLN_ANGLE, KLN2_d_node::PATTERN_VALUE);
    EXPECT_EQ(patterned->find_direction_source(&d, &tol), 0);
}

TEST_F(NodeTest, ALineThroughTwoFixedPointsHasTheirDirection) {
    KLN2_g_node* l = line(0, 0, 1, 1);
    KLN2_g_node* p1 = point(0, 0);
    KLN2_g_node* p2 = point(10, 0);
    p1->fixed_state = 0;
    p2->fixed_state = 0;
    bond(l, p1, KLN_COINCIDENT);
    bond(l, p2, KLN_COINCIDENT);
    QTW_vec2 d(0, 0);
    double tol = 0.0;
    ASSERT_TRUE(l->direction_from_fixed_points(&d, &tol));
    EXPECT_NEAR(std::fabs(d.x), 1.0, 1e-15);
    EXPECT_NEAR(tol, 1e-9, 1e-24);
    EXPECT_EQ(l->find_direction_source(&d, &tol), 1);
}

TEST_F(NodeTest, DependenceCycles) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    bond(a, b, KLN_DEPENDENCE);
    bond(b, c, KLN_DEPENDENCE);
    EXPECT_FALSE(a->has_dependence_cycle());
    bond(c, a, KLN_DEPENDENCE);
    EXPECT_TRUE(a->has_dependence_cycle());
    EXPECT_EQ(a->marks | b->marks | c->marks, 0u);
}

TEST_F(NodeTest, FixedThroughConcentricPaths) {
    KLN2_g_node* start = circle(0, 0, 1);
    KLN2_g_node* middle = circle(0, 0, 2);
    KLN2_g_node* fixed = point(0, 0);
    fixed->fixed_state = 0;
    KLN2_d_node* sm = bond(start, middle, KLN_CONCENTRIC);
    KLN2_d_node* mf = bond(middle, fixed, KLN_CONCENTRIC);
    KLN2_g_node_stack nodes;
    KLN2_d_node_stack d_nodes;
    EXPECT_TRUE(start->find_fixed_through_concentric(nullptr, &nodes, &d_nodes));
    EXPECT_EQ(NodeTest::nodes_of(nodes), (std::vector<KLN2_g_node*>{middle, fixed, start}));
    ASSERT_EQ(d_nodes.size(), 2);
    EXPECT_EQ(d_nodes[1], sm);
    EXPECT_EQ(d_nodes[0], mf);
    EXPECT_TRUE(start->find_fixed_through_concentric(middle, nullptr, nullptr));
    EXPECT_FALSE(start->find_fixed_through_concentric(point(5, 5), nullptr, nullptr));
    // From a fixed node: an empty path.
    KLN2_g_node_stack only;
    EXPECT_TRUE(fixed->find_fixed_through_concentric(nullptr, &only, nullptr));
    EXPECT_FALSE(fixed->find_fixed_through_concentric(fixed, nullptr, nullptr));
    EXPECT_EQ(NodeTest::nodes_of(only), std::vector<KLN2_g_node*>{fixed});
}

TEST_F(NodeTest, ConcentricGroupAndKindReach) {
    KLN2_g_node* a = circle(0, 0, 1);
    KLN2_g_node* b = circle(0, 0, 2);
    KLN2_g_node* c = point(0, 0);
    bond(a, b, KLN_CONCENTRIC);
    KLN2_d_node* bc = bond(b, c, KLN_CONCENTRIC);
    KLN2_g_node_stack group;
    a->collect_related_nodes(false, &group);
    EXPECT_EQ(sorted(NodeTest::nodes_of(group)), sorted({a, b, c}));
    EXPECT_EQ(a->marks | b->marks | c->marks, 0u);
    EXPECT_TRUE(a->reaches_through_kind(c, 4, nullptr));
    EXPECT_FALSE(a->reaches_through_kind(c, 4, bc));
    EXPECT_FALSE(a->reaches_through_kind(c, 1, nullptr));
}

TEST_F(NodeTest, AnchorOutsideASetAndConflictingPaths) {
    KLN2_set_g_node* inner = set(9);
    KLN2_g_node* m = point(0, 0);
    join(m, inner);
    EXPECT_EQ(m->find_anchor_outside_set(inner, nullptr), nullptr);
    inner->fixed_state = 0;
    EXPECT_EQ(m->find_anchor_outside_set(inner, nullptr), inner);
    KLN2_set_g_node* other = set(9);
    EXPECT_EQ(m->find_anchor_outside_set(other, nullptr), m);

    // Two fixed nodes at different places tied through set memberships.
    KLN2_g_node* start = point(0, 0);
    KLN2_g_node* middle = point(0, 0);
    KLN2_g_node* end = point(5, 0);
    start->fixed_state = 0;
    end->fixed_state = 0;
    KLN2_d_node* sm = bond(start, middle, KLN_COINCIDENT, KLN2_d_node::SET_MEMBERSHIP);
    KLN2_d_node* me = bond(middle, end, KLN_COINCIDENT, KLN2_d_node::SET_MEMBERSHIP);
    KLN2_auto_reset_flag flag(start);
    EXPECT_TRUE(start->mark_conflicting_set_paths(start, &flag));
    EXPECT_EQ(middle->status, KLN2_s_node::NOT_RESOLVABLE);
    EXPECT_EQ(me->status, KLN2_s_node::NOT_RESOLVABLE);
    EXPECT_EQ(start->status, KLN2_s_node::NOT_RESOLVABLE);
    EXPECT_EQ(sm->status, KLN2_s_node::NOT_RESOLVABLE);
}

} // namespace
