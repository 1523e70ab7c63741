// Value nodes: the working status in its three copies, the reported status
// with its precedence, undo copies and propagation along status-dependent
// bonds, and the mirrored relation lists.

#include "kln3/analysis/undoable_transform.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/nodes/v_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/nodes/variable_g_node.h"

#include <gtest/gtest.h>

namespace {

struct values : rel::graph {
    KLN3_node_list v_list;
    ~values()
    {
        while (KLN3_node* n = v_list.head())
            n->erase();
    }
    KLN3_v_node* node() { return new KLN3_v_node(g(), &v_list); }
    rel::dimension* d(int type)
    {
        auto* n = new rel::dimension(g(), &v_list, type);
        return n;
    }
};

TEST(ValueNode, NewNodeIsUnknownAndInitialiseMakesItUnresolved)
{
    values s;
    KLN3_v_node* v = s.node();
    EXPECT_EQ(v->status(), KLN3_NS_UNKNOWN);
    EXPECT_EQ(v->output_status(), KLN3_D_UNKNOWN);
    EXPECT_FALSE(v->resolved());
    v->initialise();
    EXPECT_EQ(v->status(), KLN3_NS_OVER_DEFINED_UNSOLVED);
    EXPECT_EQ(v->kln_status(), KLN3_D_OVER_DEFINED);
    v->set_status(KLN3_NS_NOT_SOLVED);
    EXPECT_TRUE(v->resolved());
    v->reset_status();
    EXPECT_TRUE(v->computed());
}

TEST(ValueNode, TransformSwitchPicksTheStatusCopy)
{
    values s;
    KLN3_v_node* v = s.node();
    v->initialise();
    v->set_status(KLN3_NS_SOLVED);
    KLN3_set_transform_switch(s.g(), KLN3_AT_JIGGLED);
    v->set_status(KLN3_NS_NOT_SOLVED);
    EXPECT_EQ(v->status(), KLN3_NS_NOT_SOLVED);
    KLN3_set_transform_switch(s.g(), KLN3_AT_JIGGLED_DIMENSIONS);
    EXPECT_EQ(v->status(), KLN3_NS_OVER_DEFINED_UNSOLVED);
    KLN3_set_transform_switch(s.g(), KLN3_AT_NORMAL);
    EXPECT_EQ(v->status(), KLN3_NS_SOLVED);
    // The jiggled copy is lower: the normal copy takes it.
    v->use_this_status(KLN3_AT_JIGGLED);
    EXPECT_EQ(v->status(), KLN3_NS_NOT_SOLVED);
    v->set_status(KLN3_NS_RIGID);
    v->copy_normal_status_to_jiggled();
    KLN3_set_transform_switch(s.g(), KLN3_AT_JIGGLED_DIMENSIONS);
    EXPECT_EQ(v->status(), KLN3_NS_RIGID);
    KLN3_set_transform_switch(s.g(), KLN3_AT_NONE);
}

TEST(ValueNode, WorseStatusOnlyLowers)
{
    values s;
    KLN3_v_node* v = s.node();
    v->set_status(KLN3_NS_SOLVED);
    v->set_worse_status(KLN3_NS_RIGID);
    EXPECT_EQ(v->status(), KLN3_NS_SOLVED);
    v->set_worse_status(KLN3_NS_NOT_SOLVED);
    EXPECT_EQ(v->status(), KLN3_NS_NOT_SOLVED);
}

TEST(ValueNode, ReportedStatusFollowsTheDetailLevel)
{
    struct row {
        KLN3_node_status s;
        KLN3_d_node_status level0, level1, level2;
    };
    const row rows[] = {
        {0, KLN3_D_NOT_CHANGED, KLN3_D_NOT_CHANGED, KLN3_D_BETWEEN_FIXED},
        {1, KLN3_D_NOT_CHANGED, KLN3_D_NOT_CHANGED, KLN3_D_BETWEEN_SET_MEMBERS},
        {2, KLN3_D_OVER_DEFINED, KLN3_D_OVER_DEFINED, KLN3_D_OVER_DEFINED},
        {14, KLN3_D_OVER_DEFINED, KLN3_D_OVER_DEFINED, KLN3_D_OVER_DEFINED},
        {7, KLN3_D_NOT_CONSISTENT, KLN3_D_NOT_CONSISTENT_OTHER, KLN3_D_NOT_CONSISTENT_OTHER},
        {8, KLN3_D_NOT_CONSISTENT, KLN3_D_NOT_CONSISTENT_DIMENSIONS, KLN3_D_NOT_CONSISTENT_DIMENSIONS},
        {9, KLN3_D_NOT_CONSISTENT, KLN3_D_NOT_CONSISTENT_UNKNOWN, KLN3_D_NOT_CONSISTENT_UNKNOWN},
        {13, KLN3_D_NOT_CHANGED, KLN3_D_NOT_CHANGED, KLN3_D_NOT_SOLVED},
        {17, KLN3_D_SOLVED, KLN3_D_SOLVED, KLN3_D_SOLVED},
        {20, KLN3_D_SOLVED, KLN3_D_SOLVED, KLN3_D_SOLVED},
        {10, KLN3_D_UNKNOWN, KLN3_D_UNKNOWN, KLN3_D_UNKNOWN},
        {18, KLN3_D_UNKNOWN, KLN3_D_UNKNOWN, KLN3_D_UNKNOWN},
    };
    values s;
    KLN3_v_node* v = s.node();
    const KLN3_option levels[] = {KLN3_OP_STATUS_240, KLN3_OP_STATUS_250, KLN3_OP_STATUS_CURRENT};
    for (const row& r : rows) {
        const KLN3_d_node_status want[] = {r.level0, r.level1, r.level2};
        for (int level = 0; level < 3; ++level) {
            s.g().set_option(levels[level]);
            EXPECT_EQ(v->node_to_d_node_status(r.s), want[level]) << "status " << r.s << " level " << level;
        }
    }
    s.g().set_option(KLN3_OP_STATUS_CURRENT);
    // The node's own public status is the detailed one at any level.
    v->set_status(KLN3_NS_NOT_CONSISTENT);
    EXPECT_EQ(v->kln_status(), KLN3_D_NOT_CONSISTENT_UNKNOWN);
    v->set_status(KLN3_NS_WITHIN_BOUNDS);
    EXPECT_EQ(v->kln_status(), KLN3_D_UNKNOWN);
}

TEST(ValueNode, PrecedenceOfReportedStatuses)
{
    // From the best ranked (wins) to the worst ranked.
    const KLN3_d_node_status order[] = {KLN3_D_BETWEEN_SET_MEMBERS, KLN3_D_BETWEEN_FIXED, KLN3_D_OVER_DEFINED,
                                        KLN3_D_NOT_CONSISTENT_DIMENSIONS, KLN3_D_NOT_CONSISTENT_OTHER,
                                        KLN3_D_NOT_CONSISTENT_UNKNOWN, KLN3_D_NOT_CONSISTENT, KLN3_D_NOT_SOLVED,
                                        KLN3_D_NOT_CHANGED, KLN3_D_SOLVED, KLN3_D_UNKNOWN};
    values s;
    for (std::size_t i = 0; i < std::size(order); ++i)
        for (std::size_t j = 0; j < std::size(order); ++j) {
            KLN3_v_node* v = s.node();
            v->set_output_status(order[j]);
            v->set_worse_output_status(order[i]);
            EXPECT_EQ(v->output_status(), order[std::min(i, j)]) << i << " over " << j;
            v->erase();
        }
    // A tie keeps the status already stored.
    KLN3_v_node* v = s.node();
    v->set_output_status(static_cast<KLN3_d_node_status>(42));
    v->set_worse_output_status(KLN3_D_UNKNOWN);
    EXPECT_EQ(v->output_status(), static_cast<KLN3_d_node_status>(42));
}

TEST(ValueNode, WorseStatusSpreadsAlongStatusDependentBondsOnce)
{
    values s;
    KLN3_v_node* a = s.node();
    KLN3_v_node* b = s.node();
    KLN3_v_node* c = s.node();
    a->will_imply_status_of(b, false);
    b->will_imply_status_of(c, false);
    c->will_imply_status_of(a, false); // a ring: each node is reached once
    for (KLN3_v_node* v : {a, b, c})
        v->set_output_status(KLN3_D_SOLVED);

    // Between-fixed changes the node only.
    a->set_worse_output_status(KLN3_D_BETWEEN_FIXED);
    EXPECT_EQ(a->output_status(), KLN3_D_BETWEEN_FIXED);
    EXPECT_EQ(b->output_status(), KLN3_D_SOLVED);

    a->set_worse_output_status(KLN3_D_OVER_DEFINED);
    EXPECT_EQ(b->output_status(), KLN3_D_OVER_DEFINED);
    EXPECT_EQ(c->output_status(), KLN3_D_OVER_DEFINED);
    EXPECT_EQ(a->propagated_output_status(), KLN3_D_OVER_DEFINED);

    // Passed on already: a second call reaches nobody.
    b->set_output_status(KLN3_D_SOLVED);
    a->set_worse_output_status(KLN3_D_OVER_DEFINED);
    EXPECT_EQ(b->output_status(), KLN3_D_SOLVED);
}

TEST(ValueNode, OneBondPerNodeWithItsMirrors)
{
    values s;
    KLN3_v_node* a = s.node();
    KLN3_v_node* b = s.node();
    a->will_imply_status_of(b, true);
    a->will_imply_status_of(b, false);
    ASSERT_NE(a->status_dependent_bond_list(), nullptr);
    EXPECT_EQ(a->status_dependent_bond_list()->count(), 1);
    KLN3_status_dependent_bond* bond = a->status_dependent_bond_list()->head();
    EXPECT_EQ(bond->node(), b);
    EXPECT_TRUE(bond->flag());
    ASSERT_NE(b->dependee_list(), nullptr);
    EXPECT_EQ(b->dependee_list()->count(), 1);
    EXPECT_EQ(b->dependee_list()->head()->bond(), bond);
    EXPECT_EQ(bond->dependee(), b->dependee_list()->head());
    // The implication mirrors: b lists a as implied, a lists b as implying.
    ASSERT_NE(b->existing_implies_list(), nullptr);
    EXPECT_NE(b->existing_implies_list()->find(a), nullptr);
    ASSERT_NE(a->existing_implied_by_list(), nullptr);
    EXPECT_NE(a->existing_implied_by_list()->find(b), nullptr);
    EXPECT_EQ(a->existing_implied_by_list()->find(b)->partner(), b->existing_implies_list()->find(a));

    // Erasing b takes the bond and the implication entries with it.
    b->erase();
    EXPECT_EQ(a->status_dependent_bond_list()->count(), 0);
    EXPECT_EQ(a->existing_implied_by_list()->count(), 0);
}

TEST(ValueNode, TakingOverABondListDropsDuplicates)
{
    values s;
    KLN3_v_node* a = s.node();
    KLN3_v_node* b = s.node();
    KLN3_v_node* c = s.node();
    KLN3_v_node* x = s.node();
    a->will_imply_status_of(b, false);
    x->will_imply_status_of(b, false);
    x->will_imply_status_of(c, false);
    a->will_imply_status_of(x->status_dependent_bond_list());
    EXPECT_EQ(x->status_dependent_bond_list()->count(), 0);
    ASSERT_EQ(a->status_dependent_bond_list()->count(), 2);
    EXPECT_EQ(a->status_dependent_bond_list()->head()->node(), b);
    EXPECT_EQ(static_cast<KLN3_status_dependent_bond*>(a->status_dependent_bond_list()->head()->next())->node(), c);
    // The duplicate bond went with its dependee.
    EXPECT_EQ(b->dependee_list()->count(), 1);
    EXPECT_EQ(c->dependee_list()->count(), 1);
}

TEST(ValueNode, UndoCopiesOfTheReportedStatus)
{
    values s;
    KLN3_v_node* v = s.node();
    v->set_output_status(KLN3_D_SOLVED);
    v->record_previous_output_status();
    v->set_output_status(KLN3_D_OVER_DEFINED);
    v->toggle_status(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_EQ(v->output_status(), KLN3_D_SOLVED);
    EXPECT_EQ(v->inter_output_status(), KLN3_D_OVER_DEFINED);
    v->toggle_status(KLN3_UNDO_TO_PREVIOUS);
    EXPECT_EQ(v->output_status(), KLN3_D_OVER_DEFINED);
    EXPECT_EQ(v->inter_output_status(), KLN3_D_SOLVED);
    // Without a system that keeps previous statuses, undo to the start sets
    // the start copy.
    v->toggle_status(KLN3_UNDO_TO_INITIAL);
    EXPECT_EQ(v->output_status(), KLN3_D_SOLVED);
    v->set_output_status(KLN3_D_NOT_CHANGED);
    v->restore_previous_output_status();
    EXPECT_EQ(v->output_status(), KLN3_D_SOLVED);
    EXPECT_TRUE(v->ylt_resolved());
}

TEST(ValueNode, WorstAbortedStatus)
{
    const KLN3_backdoor_node_aborted_status order[] = {KLN3_NODE_ABORTED_RESOLVING, KLN3_NODE_ABORTED_COMPUTE,
                                                       KLN3_NODE_ABORTED_STATUS_COMPUTE, KLN3_NODE_NOT_ABORTED};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_EQ(KLN3_worst_aborted_status(order[i], order[j]), order[std::min(i, j)]);
    values s;
    KLN3_v_node* v = s.node();
    v->set_worst_aborted_status(KLN3_NODE_ABORTED_STATUS_COMPUTE);
    v->set_worst_aborted_status(KLN3_NODE_NOT_ABORTED);
    EXPECT_EQ(v->aborted_status(), KLN3_NODE_ABORTED_STATUS_COMPUTE);
    v->toggle_with_start();
    EXPECT_EQ(v->aborted_status(), KLN3_NODE_NOT_ABORTED);
}

TEST(ValueNode, ReplacementsAreGatheredDepthFirstOnce)
{
    values s;
    rel::node* p = s.point();
    rel::node* q = s.point(KLN3_vec_3d(1, 0, 0));
    rel::dimension* a = s.d(0);
    rel::dimension* b = s.d(KLN3_dimension_types::coincident); // coincident: the walk goes on
    rel::dimension* c = s.d(0);                                  // a distance: the walk stops here
    rel::dimension* e = s.d(0);
    (void)p, (void)q;
    a->contact_replaced_by(b);
    a->contact_replaced_by(c);
    b->contact_replaced_by(c);
    c->contact_replaced_by(e);
    EXPECT_TRUE(b->rnv_contact());
    EXPECT_NE(b->rnv_replaces_list()->find(a), nullptr);

    KLN3_v_node::v_node_stack all;
    a->gather_replacement_bonds(all, false);
    ASSERT_EQ(all.size(), 3);
    KLN3_v_node::v_node_stack coincident;
    a->gather_replacement_bonds(coincident, true);
    EXPECT_EQ(coincident.size(), 2); // b, c; e lies behind the distance c
    KLN3_v_node::v_node_stack back;
    e->gather_replaces_bonds(back, false);
    EXPECT_EQ(back.size(), 3); // c, a, b
}

TEST(ValueNode, StatusForAssemblyMotionReachesEachNodeOnce)
{
    values s;
    KLN3_v_node* a = s.node();
    KLN3_v_node* b = s.node();
    a->will_imply_status_of(b, false);
    b->will_imply_status_of(a, false);
    a->set_status(KLN3_NS_SOLVED);
    b->set_status(KLN3_NS_NOT_SOLVED);
    KLN3_flagged<KLN3_v_node*> seen(s.g());
    a->set_status_for_rnv(KLN3_NS_NOT_CONSISTENT, seen);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(a->status(), KLN3_NS_NOT_CONSISTENT);
    EXPECT_EQ(b->status(), KLN3_NS_NOT_CONSISTENT);
    KLN3_flagged<KLN3_v_node*> again(s.g());
    a->set_status_for_rnv(KLN3_NS_SOLVED, again);
    EXPECT_EQ(a->status(), KLN3_NS_NOT_CONSISTENT);
}

TEST(ValueNode, PartialOverDefinition)
{
    values s;
    rel::dimension* par = s.d(4);
    rel::dimension* perp = s.d(5);
    KLN3_v_node* v = s.node();
    par->will_imply_status_of(v, true);
    perp->will_imply_status_of(v, false); // an unflagged bond does not count
    v->set_output_status(KLN3_D_OVER_DEFINED);
    v->set_status(KLN3_NS_SOLVED);
    par->set_status(KLN3_NS_OVER_DEFINED);
    perp->set_status(KLN3_NS_OVER_DEFINED);
    EXPECT_EQ(v->partial_overdefined_status(), 2);
    v->set_status(KLN3_NS_NOT_RESOLVABLE);
    EXPECT_EQ(v->partial_overdefined_status(), 3);
    v->set_output_status(KLN3_D_SOLVED);
    EXPECT_EQ(v->partial_overdefined_status(), 0);
}

TEST(ValueNode, ImpliedByAnEquationAndAVariable)
{
    values s;
    KLN3_v_node* v = s.node();
    KLN3_v_node* w = s.node();
    EXPECT_FALSE(v->implied_by_equation());
    v->implied_by_list(KLN3_IMPLICATION_LIST)->add(w);
    EXPECT_EQ(w->existing_implies_list()->find(v)->partner(), v->existing_implied_by_list()->find(w));
    EXPECT_FALSE(v->implied_by_equation());
}

} // namespace

namespace {

TEST(ValueNode, DataForwardsAndNeutralAnswers)
{
    values s;
    rel::node* a = s.point();
    rel::node* b = s.point(KLN3_vec_3d(1, 0, 0));
    auto* d = new KLN3_d_node(s.g(), new KLN3_int_dim_tv(s.g(), static_cast<dimension_type>(0), 4.0), a, b,
                              &s.v_list);
    EXPECT_EQ(d->desired_value(), 4.0);
    // A distance that measures has its measurement as its required value;
    // an angle always has one.
    double out = -1.0;
    EXPECT_TRUE(d->required_value(nullptr, &out));
    rel::dimension* angle = s.d(1);
    EXPECT_TRUE(angle->required_value(nullptr, &out));

    // A term that is not the node's own is not removed.
    KLN3_v_node* v = s.node();
    EXPECT_FALSE(v->remove_reference(nullptr));
    EXPECT_TRUE(v->exciting());
    v->set_ignore(true);
    EXPECT_FALSE(v->exciting());
    EXPECT_FALSE(v->update_cache(false, false));
    EXPECT_EQ(v->desired_value(), 0.0);
}

} // namespace

namespace {

TEST(ValueNode, SatisfiedAtTheCallersResolutions)
{
    // Records what the test saw: the resolutions and the transform switch.
    struct probe : KLN3_v_node {
        using KLN3_v_node::KLN3_v_node;
        bool satisfied(bool) override
        {
            seen_linear = globals().resabs();
            seen_angular = globals().resnor();
            seen_switch = KLN3_transform_switch(static_cast<KLN3_g3_globals&>(globals()));
            return holds;
        }
        bool holds = true;
        double seen_linear = 0.0, seen_angular = 0.0;
        int seen_switch = -1;
    };
    values s;
    auto* v = new probe(s.g(), &s.v_list);
    const double linear = s.g().resabs();
    EXPECT_EQ(v->external_satisfied(-1.0, 10.0), KLN3_SS_INVALID_RESOLUTION);
    EXPECT_EQ(v->seen_switch, -1); // not tested at all
    EXPECT_EQ(v->external_satisfied(1e-6, 100.0), KLN3_SS_SATISFIED);
    EXPECT_EQ(v->seen_linear, 1e-6);
    EXPECT_EQ(v->seen_angular, 1e-6 / 100.0);
    EXPECT_EQ(v->seen_switch, KLN3_AT_ENQUIRY);
    // The resolutions and the switch are back.
    EXPECT_EQ(s.g().resabs(), linear);
    EXPECT_EQ(KLN3_transform_switch(s.g()), KLN3_AT_NONE);
    v->holds = false;
    EXPECT_EQ(v->external_satisfied(1e-6, 100.0), KLN3_SS_NOT_SATISFIED);
}

} // namespace

namespace {

TEST(ValueNode, NumericalResolveLetsGoOfAVariableWithManyFreedoms)
{
    struct variable : KLN3_variable_g_node {
        using KLN3_variable_g_node::KLN3_variable_g_node;
        int degrees_of_freedom() override { return dof; }
        int dof = 0;
    };
    values s;
    for (int dof : {2, 3}) {
        auto* v = new variable(s.g(), &s.v_list, 0);
        v->dof = dof;
        KLN3_v_node* n = s.node();
        auto* cf = new KLN3_cf_node(s.g(), v->cf_list(), v);
        n->set_cf_of_variable_g(cf);
        n->numerical_resolve();
        EXPECT_EQ(n->status(), KLN3_NS_SOLVED);
        EXPECT_EQ(cf->passive(), dof > 2) << dof;
        n->set_cf_of_variable_g(nullptr);
        cf->erase();
    }
}

} // namespace

namespace {

TEST(ValueNode, SolvedWhilePreprocessingPassifiesTheReference)
{
    values s;
    KLN3_d_node_list list(s.g(), s.partition, "dimensions");
    auto* d = new rel::dimension(s.g(), &list, 0);
    d->KLN3_v_node::make_non_dormant();
    ASSERT_NE(d->ref_node(), nullptr);
    KLN3_set_transform_switch(s.g(), KLN3_AT_NORMAL);
    d->set_status(KLN3_NS_SOLVED);
    EXPECT_FALSE(d->ref_node()->passive());
    s.state(0x1000);
    KLN3_set_transform_switch(s.g(), KLN3_AT_JIGGLED);
    d->set_status(KLN3_NS_SOLVED);
    EXPECT_FALSE(d->ref_node()->passive());
    KLN3_set_transform_switch(s.g(), KLN3_AT_NORMAL);
    d->set_status(KLN3_NS_SOLVED);
    EXPECT_TRUE(d->ref_node()->passive());
    KLN3_set_transform_switch(s.g(), KLN3_AT_NONE);
    s.state(0);
    d->erase();
}

} // namespace
