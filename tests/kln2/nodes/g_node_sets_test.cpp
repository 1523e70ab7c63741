// Owners, the fix and freeze switches with their reports to the host, the
// transform bias, and the fixed-state questions.

#include "node_fixture.h"

#include "kln2/nodes/r_node.h"

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, FixingAndFreeingTellsTheHost) {
    KLN2_g_node* p = host_point(1, 2);
    auto& g = kln2_test::test_host::geometry(p->application_pointer());
    p->status = 12;  // under defined: code 11
    p->fix_flags = -1;
    p->toggle_fixed();
    EXPECT_EQ(p->fixed_state, 0);
    EXPECT_EQ(p->status, 12);  // the status does not change
    EXPECT_EQ(p->fixing_code, 1);
    EXPECT_EQ(p->checkpoint_fixing_code, 1);
    EXPECT_EQ(p->fix_flags, 0);
    EXPECT_EQ(g.status, G_FIXED);
    // Fixing again frees it: status UNKNOWN gives G_UNKNOWN.
    p->toggle_fixed();
    EXPECT_EQ(p->fixed_state, 2);
    EXPECT_EQ(p->status, 15);
    EXPECT_EQ(p->fixing_code, 0);
    EXPECT_EQ(g.status, G_UNKNOWN);
}

TEST_F(NodeTest, FreezingTogglesBetweenFrozenAndFree) {
    KLN2_g_node* p = host_point(0, 0);
    auto& g = kln2_test::test_host::geometry(p->application_pointer());
    p->toggle_fixed();
    p->toggle_frozen();
    EXPECT_EQ(p->fixed_state, 1);
    EXPECT_EQ(g.status, G_FROZEN);
    p->toggle_frozen();
    EXPECT_EQ(p->fixed_state, 2);
    EXPECT_EQ(p->status, 15);
    EXPECT_EQ(g.status, G_UNKNOWN);
}

TEST_F(NodeTest, ASwitchUnderAnActiveReferenceTellsNobody) {
    KLN2_g_node* c = host_circle(0, 0, 1);
    auto* r = new KLN2_r_node(c, system->r_node_list, 3);
    r->active = true;
    c->toggle_fixed();
    EXPECT_EQ(c->fixed_state, 0);
    EXPECT_EQ(kln2_test::test_host::geometry(c->application_pointer()).status, -1);
    // A fixed node with an active reference reports its status-based code.
    c->status = 11;
    EXPECT_EQ(c->compute_fixing_code(), 10);
    EXPECT_TRUE(c->has_active_reference(false));
}

TEST_F(NodeTest, OwnersAndEffectiveFixedStates) {
    KLN2_set_g_node* rigid = set(9);
    KLN2_set_g_node* scalable = set(7);
    KLN2_g_node* in_rigid = point(0, 0);
    KLN2_g_node* in_scalable = point(1, 0);
    join(in_rigid, rigid);
    join(in_scalable, scalable);
    KLN2_g_node* alone = point(2, 0);

    EXPECT_EQ(in_rigid->my_set(true), rigid);
    EXPECT_EQ(in_scalable->my_set(true), nullptr);
    EXPECT_EQ(in_scalable->my_set(false), scalable);
    EXPECT_TRUE(in_rigid->in_rigid_set());
    EXPECT_FALSE(in_rigid->in_non_rigid_owner());
    EXPECT_TRUE(in_scalable->in_non_rigid_owner());
    EXPECT_EQ(alone->my_set(false), nullptr);
    EXPECT_EQ(in_rigid->effective_node(), rigid);
    EXPECT_EQ(alone->effective_node(), alone);
    EXPECT_EQ(in_rigid->system(), system);

    // Frozen member: free set gives 2, fixed set 1.
    in_rigid->fixed_state = 1;
    EXPECT_EQ(in_rigid->effective_fixed_state(), 2);
    rigid->fixed_state = 0;
    EXPECT_EQ(in_rigid->effective_fixed_state(), 1);
    in_rigid->fixed_state = 2;
    EXPECT_EQ(in_rigid->effective_fixed_state(), 0);
    in_rigid->fixed_state = 0;
    EXPECT_EQ(in_rigid->effective_fixed_state(), 0);
    alone->fixed_state = 1;
    EXPECT_EQ(alone->effective_fixed_state(), 1);

    // Held: a member of a set that is not free, a node outside sets that is
    // not free.
    in_scalable->fixed_state = 2;
    EXPECT_FALSE(in_scalable->is_held());
    scalable->fixed_state = 1;
    EXPECT_TRUE(in_scalable->is_held());
    EXPECT_TRUE(alone->is_held());
    alone->fixed_state = 2;
    EXPECT_FALSE(alone->is_held());
}

TEST_F(NodeTest, ActiveReferencesClimbThroughOwningSets) {
    KLN2_set_g_node* outer = set(9);
    KLN2_set_g_node* inner = set(9, outer->member_list());
    new KLN2_d_node(nullptr, inner, outer, system->d_node_list, kln2_node_test::membership_type,
                    KLN2_d_node::SET_MEMBERSHIP);
    KLN2_g_node* m = point(0, 0);
    join(m, inner);
    auto* r = new KLN2_r_node(outer, system->r_node_list, 3);
    EXPECT_FALSE(m->has_active_reference(true));
    r->active = true;
    EXPECT_TRUE(m->has_active_reference(true));
    EXPECT_FALSE(m->has_active_reference(false));
    EXPECT_EQ(m->system(), system);
    // A fixed member of a referenced set reports its status-based code.
    m->fixed_state = 0;
    m->status = 12;
    EXPECT_EQ(m->compute_fixing_code(), 11);
}

TEST_F(NodeTest, TransformBiasOfFixedNodesRecordsAndTheHost) {
    KLN2_g_node* p = point(0, 0);
    double weight = 5.0;
    EXPECT_EQ(p->transform_bias(&weight), 1);
    EXPECT_EQ(weight, 0.0);
    p->set_fix_value(2, 0.75);
    EXPECT_EQ(p->transform_bias(&weight), 2);
    EXPECT_EQ(weight, 0.75);
    p->fixed_state = 0;
    EXPECT_EQ(p->transform_bias(&weight), 1);
    EXPECT_EQ(weight, 0.0);
}

TEST_F(NodeTest, TransformBiasSpreadsOverTheRigidGroup) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    join(a, s);
    join(b, s);
    join(c, s);
    b->set_fix_value(0, 3.0);  // its own bias stays
    a->set_fix_value(2, 1.5);
    a->spread_transform_bias();
    ASSERT_NE(s->fix_value, nullptr);
    EXPECT_EQ(s->fix_value->state, 2);
    EXPECT_EQ(s->fix_value->value, 1.5);
    EXPECT_EQ(c->fix_value->state, 2);
    EXPECT_EQ(b->fix_value->state, 0);
    EXPECT_EQ(b->fix_value->value, 3.0);
}

TEST_F(NodeTest, FreeFreedomsAndMarkingChanges) {
    KLN2_g_node* c = circle(0, 0, 1);
    int out = -1;
    EXPECT_EQ(c->free_freedoms(&out, false), 0);
    EXPECT_EQ(out, 3);
    c->fixed_state = 0;
    EXPECT_EQ(c->free_freedoms(&out, false), 2);
    EXPECT_EQ(out, 0);
    auto* r = new KLN2_r_node(c, system->r_node_list, 3);
    r->active = true;
    EXPECT_EQ(c->free_freedoms(&out, false), 0);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(c->free_freedoms(&out, true), 2);
    EXPECT_EQ(c->kind_group(), 2);

    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* curve = of_type(4);
    p->mark_changed();
    EXPECT_NE(p->flags & 1u, 0u);
    EXPECT_EQ(c->flags & 1u, 0u);
    curve->mark_changed();
    EXPECT_NE(c->flags & 1u, 0u);
}

TEST_F(NodeTest, FixedOutputValue) {
    KLN2_g_node* p = point(0, 0);
    p->fixed_state = 1;
    p->set_fixed_output(5);
    EXPECT_EQ(p->mode_value_extra, 5);
    EXPECT_EQ(p->fixing_code, 2);
    EXPECT_EQ(p->pre_eval_fixing_code, 2);
    EXPECT_EQ(p->checkpoint_fixing_code, 2);
    p->reset_fixed_output_value(true);
    EXPECT_EQ(p->mode_value_extra, 5);
    p->reset_fixed_output_value(false);
    EXPECT_EQ(p->mode_value_extra, 2);
    p->clear_fixing_code();
    EXPECT_EQ(p->fixing_code, 0);
}

} // namespace
