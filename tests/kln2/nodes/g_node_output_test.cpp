// The output status of a geometry node: merging codes by rank, the three
// banks around an evaluation and the reports of changes.

#include "node_fixture.h"

#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/p_node.h"
#include "kln2/nodes/r_node.h"

namespace {

using kln2_node_test::NodeTest;

TEST(OutputCodeRank, Table) {
    const int expected[13] = {7, 0, 1, 2, 3, 4, 4, 4, 4, 5, 6, 6, 0};
    for (int code = 0; code < 13; ++code)
        EXPECT_EQ(KLN2_output_code_rank(code), expected[code]) << "code " << code;
    EXPECT_EQ(KLN2_output_code_rank(-1), 0);
}

TEST_F(NodeTest, MergingKeepsTheStrongerStatement) {
    KLN2_g_node* p = point(0, 0);
    struct merge_case {
        int stored;
        int merged;
        int result;
    };
    const merge_case cases[] = {
        {8, 6, 6},    // both not consistent: the later wins
        {3, 10, 3},   // well defined does not replace over defined
        {10, 3, 3},   // over defined replaces well defined
        {1, 3, 1},    // nothing replaces fixed
        {1, 0, 1},    //
        {9, 1, 1},    // fixed replaces anything
        {0, 11, 11},  // anything replaces unknown
        {11, 10, 11}, // equal ranks other than 4 keep the stored code
    };
    for (const merge_case& c : cases) {
        p->fixing_code = c.stored;
        p->merge_output_status(c.merged);
        EXPECT_EQ(p->fixing_code, c.result) << c.stored << " <- " << c.merged;
    }
    EXPECT_EQ(p->merge_output_status(5), 4);
}

TEST_F(NodeTest, MergingTheFixingOutputFollowsTheFixedState) {
    KLN2_g_node* p = point(0, 0);
    p->fixed_state = 1;
    p->fixing_code = 0;
    p->merge_fixing_output(10);
    EXPECT_EQ(p->fixing_code, 2);
    p->fixed_state = 0;
    p->fixing_code = 3;
    p->merge_fixing_output(10);
    EXPECT_EQ(p->fixing_code, 1);
    p->fixed_state = 2;
    p->fixing_code = 0;
    p->merge_fixing_output(10);
    EXPECT_EQ(p->fixing_code, 10);
}

TEST_F(NodeTest, ReleasingPreparesTheBanksForAnEvaluation) {
    KLN2_g_node* fixed = point(0, 0);
    KLN2_g_node* free_node = point(1, 0);
    fixed->fixed_state = 0;
    for (KLN2_g_node* n : {fixed, free_node}) {
        n->status = 11;
        n->fixing_code = 10;
        n->fix_flags = 7;
        n->drag_level = 3;
        n->number = 4;
        n->weight = 2.5;
        n->flags = 0xFFFFFFFFu;
        n->mode_values[1] = 9;
    }
    counts->reset();
    fixed->release_geometry();
    free_node->release_geometry();
    EXPECT_EQ(fixed->status, 1);
    EXPECT_EQ(fixed->fixing_code, 1);
    EXPECT_EQ(fixed->fix_flags, 0);
    EXPECT_EQ(free_node->fixing_code, 0);
    EXPECT_EQ(free_node->fix_flags, -1);
    for (KLN2_g_node* n : {fixed, free_node}) {
        EXPECT_EQ(n->pre_eval_status, 11);
        EXPECT_EQ(n->checkpoint_status, 11);
        EXPECT_EQ(n->pre_eval_fixing_code, 10);
        EXPECT_EQ(n->checkpoint_fixing_code, 10);
        EXPECT_EQ(n->pre_eval_fix_flags, 7);
        EXPECT_EQ(n->checkpoint_fix_flags, 7);
        EXPECT_EQ(n->drag_level, -1);
        EXPECT_EQ(n->fix_mode, -1);
        EXPECT_EQ(n->number, 0);
        EXPECT_EQ(n->resolve_number, -1);
        EXPECT_EQ(n->weight, 0.0);
        EXPECT_EQ(n->flags, KLN2_g_node::KEPT_ON_RELEASE);
        EXPECT_EQ(n->mode_values[1], 2);
        EXPECT_EQ(n->mode_value_extra, 2);
    }
    EXPECT_EQ(counts->fixed_nodes, 1);
    EXPECT_EQ(counts->frozen_nodes, 0);
}

TEST_F(NodeTest, RestoringExchangesTheBanksSoThatASecondCallUndoesIt) {
    KLN2_g_node* p = point(0, 0);
    auto* param = new KLN2_p_node(p, nullptr);
    p->status = 10;
    p->fixing_code = 10;
    p->fix_flags = 0;
    param->status = 10;
    p->save_state();
    EXPECT_EQ(param->pre_eval_status, 10);
    p->status = 3;
    p->fixing_code = 3;
    p->fix_flags = 5;
    param->status = 2;
    p->restore_previous_status();
    EXPECT_EQ(p->status, 10);
    EXPECT_EQ(p->pre_eval_status, 3);
    EXPECT_EQ(p->fixing_code, 10);
    EXPECT_EQ(p->pre_eval_fixing_code, 3);
    EXPECT_EQ(p->fix_flags, 0);
    EXPECT_EQ(param->status, 10);
    p->restore_previous_status();
    EXPECT_EQ(p->status, 3);
    EXPECT_EQ(p->fixing_code, 3);
    EXPECT_EQ(p->fix_flags, 5);
    EXPECT_EQ(param->status, 2);

    p->commit_state();
    p->status = 12;
    p->fixing_code = 11;
    p->restore_saved_status();
    EXPECT_EQ(p->status, 3);
    EXPECT_EQ(p->fixing_code, 3);
    EXPECT_EQ(p->checkpoint_status, 12);
    EXPECT_EQ(p->checkpoint_fixing_code, 11);
    EXPECT_FALSE(p->has_no_fixing_codes());
}

TEST_F(NodeTest, PreparingTheOutputSettlesWhatFixingDecides) {
    KLN2_g_node* p = point(0, 0);
    p->flags = 0x4u | 0x1000u | 0x100000u | 0x8u;
    p->fixing_code = 7;
    p->prepare_output(false);
    EXPECT_EQ(p->fixing_code, 0);
    EXPECT_EQ(p->fix_flags, -1);
    EXPECT_EQ(p->flags, 0x8u);
    p->fixed_state = 1;
    p->prepare_output(false);
    EXPECT_EQ(p->fixing_code, 2);
    EXPECT_EQ(p->fix_flags, 0);
    p->fixed_state = 0;
    p->prepare_output(true);
    EXPECT_EQ(p->fixing_code, 1);
}

TEST_F(NodeTest, ReportingTellsTheHostWhatDiffersFromTheBankGiven) {
    KLN2_g_node* p = host_point(0, 0);
    auto& g = kln2_test::test_host::geometry(p->application_pointer());
    p->pre_eval_fixing_code = 0;
    p->checkpoint_fixing_code = 10;
    p->fixing_code = 10;
    p->report_status_changes(false);
    EXPECT_EQ(g.status, -1);  // unchanged against the checkpoint
    p->report_status_changes(true);
    EXPECT_EQ(g.status, G_WELL_DEFINED);
    // Under the status behaviour of version 400 the not-consistent codes are
    // reported as G_NOT_CONSISTENT.
    KLN_set_option(handle, KLN_OP_STATUS_400);
    p->fixing_code = 7;
    p->report_status_changes(true);
    EXPECT_EQ(g.status, G_NOT_CONSISTENT);
    // A solver geometry tells nobody.
    KLN2_g_node* internal = point(1, 1);
    internal->fixing_code = 10;
    internal->report_status_changes(true);
}

TEST_F(NodeTest, SolvedChangesGoToTheHost) {
    KLN2_g_node* p = host_point(1, 2);
    KLN2_g_node* c = host_circle(0, 0, 1);
    KLN2_g_node* internal = point(5, 5);
    KLN2_transform_2d shift;
    shift.set_translation(QTW_vec2(3.0, 0.0));
    // The zero distance that an evaluation sets from the model's extent.
    g2->size_tolerance = 1e-12;
    g2->set_transform_status(1);
    p->compose_geometry_transform(shift, false);
    internal->compose_geometry_transform(shift, false);
    KLN2_transform_2d grow;
    grow.set_identity();
    grow.offset_1 = 0.5;
    c->compose_geometry_transform(grow, false);
    p->output_solution();
    c->output_solution();
    internal->output_solution();
    g2->set_transform_status(0);
    auto& hp = kln2_test::test_host::geometry(p->application_pointer());
    auto& hc = kln2_test::test_host::geometry(c->application_pointer());
    ASSERT_EQ(hp.transforms.size(), 1u);
    EXPECT_DOUBLE_EQ(hp.x, 4.0);
    EXPECT_DOUBLE_EQ(hp.y, 2.0);
    EXPECT_TRUE(hc.transforms.empty());
    EXPECT_DOUBLE_EQ(hc.r1, 1.5);
    // An unmoved node tells the host nothing.
    KLN2_g_node* still = host_point(7, 7);
    g2->set_transform_status(1);
    still->output_solution();
    g2->set_transform_status(0);
    EXPECT_TRUE(kln2_test::test_host::geometry(still->application_pointer()).transforms.empty());
}

TEST_F(NodeTest, StatusOperations) {
    KLN2_g_node* p = point(0, 0);
    p->status = 10;
    EXPECT_TRUE(p->lower_status(3));
    EXPECT_EQ(p->status, 3);
    EXPECT_FALSE(p->lower_status(3));
    EXPECT_FALSE(p->lower_status(8));
    p->number = 0;
    p->flip_number();
    EXPECT_EQ(p->number, -1);
    p->number = 1;
    p->flip_number();
    EXPECT_EQ(p->number, 2);
    p->flip_number();
    EXPECT_EQ(p->number, 1);

    auto* r = new KLN2_r_node(p, system->r_node_list, 3);
    p->status = 11;
    p->mark_not_changed(false);
    EXPECT_EQ(p->status, 9);
    EXPECT_EQ(r->status, 9);
    p->status = 2;
    p->mark_not_changed(false);
    EXPECT_EQ(p->status, 2);

    p->enter_resolved_state();
    EXPECT_EQ(p->status, 10);
    EXPECT_EQ(p->number, -1);
    r->status = 1;
    p->resolve_first_reference();
    EXPECT_EQ(r->status, 10);
    EXPECT_TRUE(p->set_geometry_number(77));
    EXPECT_EQ(p->priority(), 77);
}

TEST_F(NodeTest, ModeValuesFollowTheTransformStatus) {
    KLN2_g_node* p = point(0, 0);
    const int groups[10] = {0, 0, 2, 1, 0, 2, 2, 3, 3, 3};
    for (int s = 0; s < 10; ++s) {
        g2->set_transform_status(s);
        EXPECT_EQ(p->mode_group(), groups[s]) << "status " << s;
        p->set_mode_value(s + 20);
        EXPECT_EQ(p->mode_values[groups[s]], s + 20);
        EXPECT_EQ(p->mode_value(), s + 20);
    }
    g2->set_transform_status(3);
    p->set_mode_value(5);
    p->reduce_mode_value(7);
    EXPECT_EQ(p->mode_value(), 5);
    p->reduce_mode_value(1);
    EXPECT_EQ(p->mode_value(), 1);
    p->reset_mode_value();
    EXPECT_EQ(p->mode_value(), 2);
    g2->set_transform_status(0);
}

} // namespace
