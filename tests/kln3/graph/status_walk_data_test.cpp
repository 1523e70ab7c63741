#include "kln3/graph/status_walk_data.h"

#include "kln3/graph/partition.h"
#include "kln3/solve/preproc.h"
#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace walk_test;

// A rotation about z by the angle, with a translation.
KLN3_transform_3d turn(graph& gr, double angle, KLN3_vec_3d shift = KLN3_vec_3d(0, 0, 0))
{
    KLN3_transform_3d t;
    KLN3_rotation_3d r;
    KLN3_dir_3d z;
    normal(KLN3_vec_3d(0, 0, 1), &z);
    r.set_rotation(gr.g().resolutions(), z, std::sin(angle), std::cos(angle));
    double m[4][4];
    t.get_transform(m);
    double rm[4][4];
    r.get_rotation(rm);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            m[i][j] = rm[i][j];
    }
    m[0][3] = shift.x();
    m[1][3] = shift.y();
    m[2][3] = shift.z();
    t.set_transform(m);
    return t;
}

void move(node* n, const KLN3_transform_3d& t)
{
    n->geometry()->set_transform(&t);
}

TEST(AccuracyWalk, MarksWhatWasResolvedAfterTheFailedGeometry)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* early = gr.point("early");
    node* full = gr.point("full");
    node* beyond = gr.point("beyond");
    node* fixed = gr.point("fixed");
    a->set_resolve_number(5);
    b->set_resolve_number(6);
    early->set_resolve_number(3);
    full->set_resolve_number(7);
    // Already marked at the lowest accuracy: the walk stops there.
    full->set_compute_accuracy(KLN3_COMPUTE_ACCURACY_LOWEST);
    beyond->set_resolve_number(8);
    fixed->set_resolve_number(9);
    fixed->fixed = 7;
    gr.dim("ab", a, b);
    gr.dim("b-early", b, early);
    gr.dim("b-full", b, full);
    gr.dim("full-beyond", full, beyond);
    gr.dim("b-fixed", b, fixed);
    a->set_failed_ancestor(1);
    // A failed-ancestor computation status is recorded as the lowest
    // accuracy; nodes the walk does not mark keep the accuracy of a node
    // not computed in this evaluation.
    EXPECT_EQ(a->compute_accuracy(), KLN3_COMPUTE_ACCURACY_LOWEST);
    EXPECT_EQ(b->compute_accuracy(), KLN3_COMPUTE_ACCURACY_LOWEST);
    EXPECT_EQ(early->compute_accuracy(), KLN3_COMPUTE_ACCURACY_NOT_COMPUTED);
    EXPECT_EQ(full->compute_accuracy(), KLN3_COMPUTE_ACCURACY_LOWEST);
    EXPECT_EQ(beyond->compute_accuracy(), KLN3_COMPUTE_ACCURACY_NOT_COMPUTED);
    EXPECT_EQ(fixed->compute_accuracy(), KLN3_COMPUTE_ACCURACY_NOT_COMPUTED);
}

TEST(AccuracyWalk, CrossesToPassiveEndsOnlyWhenTheFarGeometryMoved)
{
    graph gr;
    node* a = gr.point("a");
    node* moved = gr.point("moved");
    node* still = gr.point("still");
    node* turned = gr.point("turned");
    node* shifted = gr.point("shifted");
    gr.dim("a-moved", a, moved)->active()->other()->passify();
    gr.dim("a-still", a, still)->active()->other()->passify();
    dimension* angle_turned = gr.dim("a-turned", a, turned, 1);
    angle_turned->active()->other()->passify();
    dimension* angle_shifted = gr.dim("a-shifted", a, shifted, 1);
    angle_shifted->active()->other()->passify();
    move(moved, turn(gr, 0.0, KLN3_vec_3d(1, 0, 0)));
    move(turned, turn(gr, 0.3));
    move(shifted, turn(gr, 0.0, KLN3_vec_3d(0, 2, 0)));
    for (node* n : {a, moved, still, turned, shifted})
        n->set_resolve_number(1);
    KLN3_accuracy_data data(gr.g(), 1, 1);
    a->all_connected(&data, nullptr, false);
    EXPECT_TRUE(data.marked(moved));
    EXPECT_FALSE(data.marked(still));
    EXPECT_TRUE(data.marked(turned));
    EXPECT_FALSE(data.marked(shifted));  // an angle only sees the rotation
}

TEST(ResolutionWalk, SpreadsOverActiveBondsAndMarksSetsWithoutEnteringThem)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* redundant_end = gr.point("redundant");
    node* passive_far = gr.point("passive far");
    node* passive_here = gr.point("passive here");
    node* member = gr.point("member");
    node* other_member = gr.point("other member");
    set_node* s = gr.rigid_set("S", {member, other_member});
    gr.dim("ab", a, b);
    gr.dim("a-red", a, redundant_end)->active()->make_redundant();
    gr.dim("a-pfar", a, passive_far)->active()->other()->passify();
    gr.dim("a-phere", a, passive_here)->active()->passify();
    gr.dim("b-member", b, member);
    a->propagate_resolutions(0);
    for (node* n : {a, b, passive_here, member})
        EXPECT_EQ(n->compute_accuracy(), 2) << n->name;
    for (node* n : {redundant_end, passive_far, other_member})
        EXPECT_EQ(n->compute_accuracy(), KLN3_COMPUTE_ACCURACY_NOT_COMPUTED) << n->name;
    EXPECT_EQ(s->compute_accuracy(), 2);
    // Already asked for: the walk does not start again.
    KLN3_flag_controller* pool = gr.sys.unshared.flag_controller();
    node* late = gr.point("late");
    gr.dim("a-late", a, late);
    a->propagate_resolutions(0);
    EXPECT_EQ(late->compute_accuracy(), KLN3_COMPUTE_ACCURACY_NOT_COMPUTED);
    EXPECT_EQ(pool->allocated_bits(), 0u);
}

TEST(NotChangedWalk, MarkOnlyMarksTheDimensionsAroundTheStart)
{
    for (int mark_only : {0, 1}) {
        graph gr;
        node* a = gr.point("a");
        node* b = gr.point("b");
        node* c = gr.point("c");
        node* settled = gr.point("settled");
        settled->set_status(16);
        a->is_resolved = true;
        dimension* ab = gr.dim("ab", a, b);
        dimension* bc = gr.dim("bc", b, c);
        dimension* to_settled = gr.dim("a-settled", a, settled);
        a->not_changed(mark_only);
        // The start turns under-defined and the walk then marks it not
        // changed (12 is the worse of the two); a not-changed computation
        // status records no accuracy.
        EXPECT_EQ(a->status(), 12);
        EXPECT_EQ(a->compute_accuracy(), KLN3_COMPUTE_ACCURACY_NONE);
        EXPECT_TRUE(ab->marked_not_changed());
        EXPECT_FALSE(to_settled->marked_not_changed());
        EXPECT_EQ((b->status() == 12), !mark_only);
        EXPECT_EQ(bc->marked_not_changed(), !mark_only);
        EXPECT_EQ((c->status() == 12), !mark_only);
        EXPECT_FALSE((settled->status() == 12));
    }
}

TEST(NotChangedWalk, EquationsAndEqualSizeClassesAreWorsenedToNotChanged)
{
    graph gr;
    variable* x = gr.var("x");
    variable* y = gr.var("y");
    x->is_resolved = true;
    KLN3_e_node* e = gr.equation("e");
    gr.term(x, e);
    gr.term(y, e);
    x->not_changed(0);
    EXPECT_EQ(x->status(), 12);
    EXPECT_TRUE((y->status() == 12));
    EXPECT_EQ(e->status(), 12);
}

TEST(NotConsistentWalk, SpreadsOverPassiveEndsAndPrimaryRenormalisedBonds)
{
    graph gr;
    node* a = gr.geometry_node("a", KLN3_GT_CIRCLE);
    node* b = gr.point("b");
    node* c = gr.point("c");
    node* beyond = gr.point("beyond");
    dimension* to_passive = gr.dim("a-b", a, b);
    to_passive->active()->other()->passify();
    to_passive->circumference = a;
    dimension* active_both = gr.dim("a-c", a, c);
    gr.dim("b-beyond", b, beyond);
    a->not_consistent_between(nullptr);
    EXPECT_EQ(a->status(), 9);
    EXPECT_TRUE(a->status_not_consistent());
    EXPECT_EQ(to_passive->status(), 9);
    EXPECT_EQ(active_both->status(), KLN3_NS_UNKNOWN);  // untouched since construction
    // b was crossed to; from b the active bond to beyond is not crossed.
    EXPECT_FALSE(c->status_not_consistent());
    EXPECT_FALSE(beyond->status_not_consistent());

    dimension* primary = gr.dim("primary", c, beyond);
    primary->set_renormalise_partner(primary, true);
    variable* x = gr.var("x");
    KLN3_not_consistent_data data(gr.g(), 12);
    c->all_connected(&data, nullptr, false);
    EXPECT_TRUE(data.marked(beyond));
    // A passive term leads to its variable, and the variable takes the
    // status.
    gr.term(x, active_both)->set_state(2);
    KLN3_not_consistent_data from_a(gr.g(), 12);
    a->all_connected(&from_a, nullptr, false);
    EXPECT_EQ(x->status(), 12);
}

TEST(SoftReferenceWalk, GroupsFreeGeometryUpToFixedGeometry)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* f1 = gr.point("f1");
    node* f2 = gr.point("f2");
    node* behind = gr.point("behind");
    node* angled = gr.point("angled");
    f1->fixed = f2->fixed = 7;
    gr.dim("ab", a, b);
    gr.dim("a-f1", a, f1);
    gr.dim("b-f2", b, f2);
    gr.dim("f1-behind", f1, behind);
    gr.dim("a-angled", a, angled, 1)->set_purely_angular(true);
    gr.dim("b-eqr", b, gr.point("equal radius"), KLN3_equal_radius_dimension_type);
    KLN3_soft_reference_data data(gr.g(), false, 1);
    a->all_connected(&data, nullptr, true);
    EXPECT_EQ(a->int_value(), 1);
    EXPECT_EQ(b->int_value(), 1);
    EXPECT_EQ(behind->int_value(), 0);
    EXPECT_EQ(angled->int_value(), 0);  // angles skipped without include_angles
    EXPECT_EQ(data.reached_fixed().size(), 2);
    data.restart(2);
    EXPECT_EQ(data.group(), 2);
    EXPECT_TRUE(data.reached_fixed().empty());
    KLN3_reset_int_data reset(gr.g());
    a->all_connected(&reset, nullptr, true);
    EXPECT_EQ(a->int_value(), 0);
    EXPECT_EQ(b->int_value(), 0);
}

TEST(SeekFixedWalk, OnlyAFixedSetTiedToOutsideFixedGeometryConflicts)
{
    graph gr;
    node* m1 = gr.point("m1");
    node* m2 = gr.point("m2");
    set_node* s = gr.rigid_set("S", {m1, m2});
    node* outside = gr.point("outside");
    node* anchor = gr.point("anchor");
    anchor->fixed = 7;
    gr.dim("m1-outside", m1, outside);
    gr.dim("outside-anchor", outside, anchor);
    EXPECT_FALSE(s->fixed_conflict(false, nullptr));  // the set is not fixed
    s->fixed = 7;
    EXPECT_TRUE(s->fixed_conflict(false, nullptr));
    // A member of the set itself is no conflict.
    anchor->fixed = 0;
    m2->fixed = 7;
    gr.dim("outside-m2", outside, m2);
    EXPECT_FALSE(s->fixed_conflict(false, nullptr));
}

TEST(SeekFixedWalk, AngularBondsAreSkippedWhenAsked)
{
    graph gr;
    node* m = gr.geometry_node("m", KLN3_GT_LINE);
    set_node* s = gr.rigid_set("S", {m});
    s->fixed = 7;
    node* anchor = gr.geometry_node("anchor", KLN3_GT_LINE);
    anchor->fixed = 7;
    gr.dim("angle", m, anchor, 1);
    EXPECT_TRUE(s->fixed_conflict(false, nullptr));
    EXPECT_FALSE(s->fixed_conflict(true, nullptr));
}

TEST(ConstraintsToFixedWalk, CollectsFixedFreeAndEachConstraintOnce)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    node* fixed = gr.point("fixed");
    fixed->fixed = 7;
    dimension* ab = gr.dim("ab", a, b);
    dimension* bc = gr.dim("bc", b, c);
    dimension* ca = gr.dim("ca", c, a);
    dimension* c_fixed = gr.dim("c-fixed", c, fixed);
    dimension* valued = gr.dim("valued", a, fixed);
    for (dimension* d : {ab, bc, ca, c_fixed})
        d->set_constraint(true);
    KLN3_g_node_stack fixed_nodes, free_nodes;
    KLN3_d_node_stack constraints;
    KLN3_constraints_to_fixed_data data(gr.g(), &fixed_nodes, &free_nodes, &constraints, nullptr);
    a->breadth_first(&data);
    EXPECT_EQ(free_nodes.size(), 3);
    EXPECT_EQ(fixed_nodes.size(), 1);
    std::vector<KLN3_d_node*> seen(constraints.rbegin(), constraints.rend());
    for (dimension* d : {ab, bc, ca, c_fixed})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), d), 1) << d->name;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), valued), 0);
}

TEST(ConstraintsToFixedWalk, AvoidsTheGeometryThatSharesTheCentre)
{
    graph gr;
    node* centre = gr.point("centre");
    node* a = gr.point("a");
    node* concentric = gr.point("concentric");
    node* beyond = gr.point("beyond");
    centre->centre = concentric->centre = 4;
    gr.dim("a-concentric", a, concentric);
    gr.dim("concentric-beyond", concentric, beyond);
    KLN3_g_node_stack fixed_nodes, free_nodes;
    KLN3_constraints_to_fixed_data data(gr.g(), &fixed_nodes, &free_nodes, nullptr, centre);
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(free_nodes.size(), 1);
    EXPECT_FALSE(data.marked(beyond));
}

// Graph numbers are kept only by nodes of a partition that keeps them (as
// it does while it evaluates): the graph's nodes stand in one such
// partition while they are numbered, and go back afterwards.
struct numbering_partition {
    explicit numbering_partition(graph& owner) : gr(owner), partition(owner.g())
    {
        partition.set_evaluate_state(0x2);
        while (KLN3_node* n = gr.nodes.head())
            n->move_to_list(partition.unknown_list(), nullptr);
    }
    ~numbering_partition()
    {
        while (KLN3_node* n = partition.unknown_list()->head())
            n->move_to_list(&gr.nodes, nullptr);
    }
    KLN3_node_list* nodes() { return partition.unknown_list(); }
    graph& gr;
    KLN3_partition partition;
};

TEST(GraphNumbers, ConnectedPartsShareANumberAndDisconnectedOnesDiffer)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* t = gr.geometry_node("t", KLN3_GT_PLANE);
    node* lone = gr.point("lone");
    node* c = gr.point("c");
    node* e = gr.point("e");
    node* pruned_third = gr.geometry_node("pruned third", KLN3_GT_PLANE);
    variable* x = gr.var("x");
    dimension* sym = gr.dim("sym", a, b, 103);
    sym->set_third_bgnode(t);
    gr.small_nodes.push_back(new KLN3_hx_node(gr.g(), t->verify_h3_list(), sym));
    dimension* ce = gr.dim("ce", c, e, 103);
    ce->set_third_bgnode(pruned_third);
    ce->set_pruned(true);
    gr.small_nodes.push_back(new KLN3_hx_node(gr.g(), pruned_third->verify_h3_list(), ce));
    gr.term(x, gr.dim("valued", b, gr.point("d")));
    node* passive_member = gr.point("passive member");
    set_node* s = gr.rigid_set("S", {passive_member});
    passive_member->passive_member = true;
    passive_member->still = false;
    numbering_partition numbering(gr);
    KLN3_preproc pre(gr.g());
    const int n = pre.number_graph_partitions(numbering.nodes());
    EXPECT_EQ(pre.n_graph_partitions(), n);
    EXPECT_EQ(a->graph_num(), b->graph_num());
    EXPECT_EQ(t->graph_num(), a->graph_num());
    EXPECT_EQ(x->graph_num(), a->graph_num());
    EXPECT_NE(lone->graph_num(), a->graph_num());
    EXPECT_EQ(c->graph_num(), e->graph_num());
    EXPECT_NE(pruned_third->graph_num(), c->graph_num());
    EXPECT_EQ(passive_member->graph_num(), s->graph_num());
    std::vector<int> numbers;
    for (KLN3_node_iter it(numbering.nodes()); it.cur(); it.next())
        numbers.push_back(static_cast<KLN3_basic_g_node*>(it.cur())->graph_num());
    EXPECT_EQ(*std::min_element(numbers.begin(), numbers.end()), 1);
    EXPECT_EQ(*std::max_element(numbers.begin(), numbers.end()), n);
}

TEST(GraphNumbers, NewDimensionsJoinTheirEndsUnderTheFirstEndsNumber)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    node* d = gr.point("d");
    // Dimensions that were there before (initialised) and a new one.
    gr.dim("ab", a, b)->set_status(KLN3_NS_OVER_DEFINED_UNSOLVED);
    gr.dim("cd", c, d)->set_status(KLN3_NS_OVER_DEFINED_UNSOLVED);
    numbering_partition numbering(gr);
    KLN3_preproc(gr.g()).number_graph_partitions(numbering.nodes());
    const int first = a->graph_num();
    dimension* joined = gr.dim("joined", c, a);
    joined->set_status(KLN3_NS_OVER_DEFINED_UNSOLVED);
    dimension* agreeing = gr.dim("agreeing", a, b);
    agreeing->set_status(21);
    EXPECT_EQ(KLN3_renumber_graph_partitions(gr.g(), &gr.dimensions), first);
    EXPECT_NE(c->graph_num(), first);  // joined has not got status 21 yet
    joined->set_status(21);
    const int second = c->graph_num();
    EXPECT_EQ(KLN3_renumber_graph_partitions(gr.g(), &gr.dimensions), 2);
    for (node* n : {a, b, c, d})
        EXPECT_EQ(n->graph_num(), second) << n->name;
}

TEST(TransformAllWalk, MovesFreeGeometryHangingOnTheReference)
{
    graph gr;
    node* ref = gr.point("ref");
    node* hanging = gr.point("hanging");
    node* fixed = gr.point("fixed");
    node* behind_fixed = gr.point("behind fixed");
    node* equal_radius = gr.point("equal radius");
    node* angled = gr.point("angled");
    fixed->fixed = 7;
    gr.dim("ref-hanging", ref, hanging);
    gr.dim("ref-fixed", ref, fixed);
    gr.dim("fixed-behind", fixed, behind_fixed);
    gr.dim("ref-eqr", ref, equal_radius, KLN3_equal_radius_dimension_type);
    gr.dim("ref-angled", ref, angled, 1);
    const KLN3_transform_3d shift = turn(gr, 0.0, KLN3_vec_3d(0, 0, 5));
    KLN3_transform_all_data data(gr.g(), &shift, true);
    ref->all_connected(&data, nullptr, true);
    auto moved = [&](node* n) { return !n->geometry()->transform()->am_i_identity(gr.g(), true, KLN3_current_accuracy()); };
    EXPECT_TRUE(moved(ref));
    EXPECT_TRUE(moved(hanging));
    EXPECT_TRUE(moved(angled));
    EXPECT_FALSE(moved(fixed));
    EXPECT_FALSE(moved(behind_fixed));
    EXPECT_FALSE(moved(equal_radius));
    EXPECT_DOUBLE_EQ(hanging->geometry()->transform()->translation().z(), 5.0);
    // Without angles, an angle bond is not crossed.
    node* a = gr.point("a");
    node* b = gr.point("b");
    gr.dim("ab", a, b, 1);
    KLN3_transform_all_data no_angles(gr.g(), &shift, false);
    a->all_connected(&no_angles, nullptr, true);
    EXPECT_FALSE(moved(b));
}

} // namespace
