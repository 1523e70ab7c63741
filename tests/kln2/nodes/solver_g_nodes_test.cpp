// The node kinds that the solver makes (split, fix, scalable, affine,
// numerical and sub-part kinds), snapshots of node state and instance
// markers.

#include "node_fixture.h"

#include "kln2/evaluate/foa_data.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/instance_marker.h"
#include "kln2/nodes/p_node.h"
#include "kln2/nodes/snapshot.h"
#include "kln2/nodes/solver_g_nodes.h"
#include "kln2/numeric/subdiagram.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

QTW_vec2 where(const KLN2_g_node* n) { return n->full_geometry()->position(); }

TEST_F(NodeTest, SplitKindsTakeTheirClassNumbers) {
    KLN2_g_node* c = circle(1, 2, 3);
    c->coincidence_class = 4;
    c->direction_class = 5;
    c->concentric_class = 6;
    c->equal_radius_class = 7;
    c->drag_level = 2;
    auto* position = new KLN2_position_g_node(c, system->unknown_list);
    EXPECT_EQ(position->equal_radius_class, 7);
    EXPECT_NE(position->coincidence_class, 4);
    EXPECT_NE(position->concentric_class, 6);
    EXPECT_GT(position->coincidence_class, 0);
    EXPECT_NE(position->coincidence_class, position->concentric_class);
    EXPECT_EQ(position->drag_level, 2);
    EXPECT_EQ(position->split_source(), c);
    EXPECT_TRUE(position->is_position_node());
    EXPECT_TRUE(position->is_internal_node());
    EXPECT_NEAR(where(position).x, 1.0, 1e-15);
    auto* radius = new KLN2_radius_g_node(c, system->unknown_list);
    EXPECT_EQ(radius->concentric_class, 6);
    EXPECT_NE(radius->equal_radius_class, 7);
    EXPECT_EQ(radius->split_source(), nullptr);
    EXPECT_EQ(radius->source_node(), c);
    KLN2_g_node* l = line(0, 0, 1, 0);
    l->direction_class = 9;
    auto* angular = new KLN2_angular_g_node(l, system->unknown_list);
    EXPECT_EQ(angular->direction_class, 9);
    EXPECT_TRUE(angular->is_angular_node());
}

TEST_F(NodeTest, AFixNodeReplacesItsMemberInTheSet) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = point(1, 1);
    join(m, s);
    m->coincidence_class = 3;
    KLN2_d_node_list holding;
    KLN2_g_node_list aside;
    auto* fix = new KLN2_fix_g_node(m, &aside);
    EXPECT_EQ(m->list(), &aside);
    EXPECT_EQ(fix->list(), s->member_list());
    EXPECT_EQ(fix->clone_target(), m);
    EXPECT_EQ(fix->coincidence_class, 3);
    EXPECT_EQ(fix->my_set(false), s);
    // Back where it came from before the test ends.
    fix->remove_and_delete();
    m->move_to_list(s->member_list(), nullptr);
}

TEST_F(NodeTest, ADimensionScalableNodeScalesItsGroup) {
    g2->transform_status = 1;
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(2, 0);
    KLN2_d_node* scaling = new KLN2_d_node(new KLN2_dimension(KLN_DISTANCE, 4.0), a, b, system->d_node_list,
                                           KLN_DISTANCE);
    auto* node = new KLN2_d_scalable_g_node(system->unknown_list, scaling, a, nullptr);
    EXPECT_EQ(node->status, KLN2_s_node::RESOLVED);
    EXPECT_EQ(node->computed_set_kind(), 1);
    ASSERT_NE(node->foa_data(), nullptr);
    EXPECT_EQ(node->foa_data()->kind, 1);
    KLN2_scale_data record;
    ASSERT_TRUE(node->scale_factor(&record, false));
    EXPECT_DOUBLE_EQ(record.factor, 2.0);
    EXPECT_NEAR(record.centre.x, 1.0, 1e-15);
    a->status = KLN2_s_node::WELL_DEF;
    b->status = KLN2_s_node::WELL_DEF;
    KLN2_compute_options options;
    options.bytes[2] = 1;
    EXPECT_TRUE(node->compute(options));
    // a is scaled about the midpoint: 1 + 2 (0 - 1) = -1.
    EXPECT_NEAR(where(a).x, -1.0, 1e-12);
    EXPECT_NE(node->flags & KLN2_g_node::MARKED_WITH_MEMBERS, 0u);
    EXPECT_EQ(node->status, KLN2_s_node::UNDER_DEF);
    g2->transform_status = 0;
}

TEST_F(NodeTest, ScalingNodesThatCannotOrNeedNotScale) {
    g2->transform_status = 1;
    // A dimension that measures 0 gives no scale.
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(0, 0);
    KLN2_d_node* zero = new KLN2_d_node(new KLN2_dimension(KLN_DISTANCE, 4.0), a, b, system->d_node_list,
                                        KLN_DISTANCE);
    auto* node = new KLN2_d_scalable_g_node(system->unknown_list, zero, a, nullptr);
    a->status = KLN2_s_node::WELL_DEF;
    b->status = KLN2_s_node::WELL_DEF;
    KLN2_compute_options options;
    EXPECT_FALSE(node->compute(options));
    // A factor of 1 moves nothing and marks nothing.
    KLN2_g_node* c = point(0, 0);
    KLN2_g_node* d = point(4, 0);
    KLN2_d_node* same = new KLN2_d_node(new KLN2_dimension(KLN_DISTANCE, 4.0), c, d, system->d_node_list,
                                        KLN_DISTANCE);
    auto* unit = new KLN2_d_scalable_g_node(system->unknown_list, same, c, nullptr);
    c->status = KLN2_s_node::WELL_DEF;
    d->status = KLN2_s_node::WELL_DEF;
    options.bytes[2] = 1;
    EXPECT_TRUE(unit->compute(options));
    EXPECT_EQ(unit->flags & KLN2_g_node::MARKED_WITH_MEMBERS, 0u);
    EXPECT_NEAR(where(c).x, 0.0, 1e-15);
    g2->transform_status = 0;
}

TEST_F(NodeTest, AnAffineNodeInMode64KeepsItsFirstSlotEmpty) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(2, 0);
    KLN2_d_node* d1 = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* d2 = bond(b, c, KLN_DISTANCE);
    KLN2_d_node* d3 = bond(a, c, KLN_DISTANCE);
    auto* node = new KLN2_affine_g_node(system->unknown_list, d1, d2, d3, nullptr, 64, 0, 0, counts, mg);
    EXPECT_EQ(node->slots[0], nullptr);
    EXPECT_EQ(node->first_d, d3);
    EXPECT_EQ(node->slots[1], d1);
    EXPECT_EQ(node->slots[2], d2);
    EXPECT_EQ(node->computed_set_kind(), 2);
    for (KLN2_g_node* n : {a, b, c})
        n->status = KLN2_s_node::WELL_DEF;
    KLN2_compute_options options;
    // No affine solver: the computation fails, the first slot stays empty.
    EXPECT_FALSE(node->compute(options));
    EXPECT_EQ(node->slots[0], nullptr);
    // Ends that kept their place: the dimensions become not changed.
    a->status = KLN2_s_node::NOT_CHANGED;
    node->set_status(KLN2_s_node::RESOLVED, 0);
    EXPECT_TRUE(node->compute(options));
    EXPECT_EQ(d1->status, KLN2_s_node::NOT_CHANGED);
}

TEST_F(NodeTest, NumericalNodesTakeTheirEntriesAndFailWithoutASolver) {
    auto* sub = new KLN2_subdiagram;
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    sub->entry_nodes.push(a);
    sub->entry_nodes.push(b);
    auto* node = new KLN2_numerical_g_node(sub, system->unknown_list, counts, mg);
    EXPECT_EQ(a->chain_node, node);
    EXPECT_EQ(node->status, KLN2_s_node::RESOLVED);
    EXPECT_EQ(node->subdiagram(), sub);
    KLN2_compute_options options;
    EXPECT_FALSE(node->compute(options));
    EXPECT_EQ(node->status, KLN2_s_node::UNDER_DEF);
    EXPECT_EQ(sub->status, KLN2_s_node::UNDER_DEF);
    node->remove_and_delete();
    EXPECT_EQ(a->chain_node, nullptr);
}

// --- Snapshots ------------------------------------------------------------------------------------

TEST_F(NodeTest, SnapshotsRestoreAndReapplyNodeState) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    a->fixing_code = 10;
    a->fix_flags = 3;
    a->status = KLN2_s_node::WELL_DEF;
    KLN2_snapshot snapshot(false);
    EXPECT_TRUE(snapshot.add_node(a, nullptr));
    EXPECT_FALSE(snapshot.add_node(a, nullptr));
    EXPECT_EQ(snapshot.count(), 1);
    EXPECT_TRUE(snapshot.add_node(b, nullptr));
    KLN2_d_node* d = bond(a, b, KLN_DISTANCE);
    d->value_state = 7;
    EXPECT_TRUE(snapshot.add_node(d, nullptr));
    // A snapshot of the other mode holds the node as well.
    KLN2_snapshot other(true);
    EXPECT_TRUE(other.add_node(a, nullptr));
    // A trial changes the state; restore puts it back as the saved state,
    // reapply as the current state.
    a->fixing_code = 11;
    a->status = KLN2_s_node::UNDER_DEF;
    d->value_state = 1;
    EXPECT_TRUE(snapshot.restore_all());
    EXPECT_EQ(a->pre_eval_fixing_code, 10);
    EXPECT_EQ(a->pre_eval_status, KLN2_s_node::WELL_DEF);
    EXPECT_EQ(d->value_state, 7);
    EXPECT_TRUE(snapshot.reapply_all());
    EXPECT_EQ(a->fixing_code, 10);
    EXPECT_EQ(a->status, KLN2_s_node::WELL_DEF);
    // A node deleted while the snapshot holds it is skipped.
    b->remove_and_delete();
    EXPECT_TRUE(snapshot.restore_all());
    EXPECT_TRUE(snapshot.refresh_all());
    // Deleting the items first clears the node's link.
    snapshot.delete_items();
    ASSERT_NE(a->info_cache_links, nullptr);
    EXPECT_EQ(a->info_cache_links->caches[0], nullptr);
    EXPECT_NE(a->info_cache_links->caches[1], nullptr);
}

TEST_F(NodeTest, NodesMadeWhileASnapshotIsActiveJoinIt) {
    KLN2_snapshot snapshot(false);
    system->active_snapshot = &snapshot;
    KLN2_g_node* made = point(0, 0);
    system->active_snapshot = nullptr;
    EXPECT_EQ(snapshot.count(), 1);
    ASSERT_NE(made->info_cache_links, nullptr);
    EXPECT_NE(made->info_cache_links->caches[0], nullptr);
}

// --- Instance markers ------------------------------------------------------------------------------

TEST_F(NodeTest, AOnePointMarkerFindsTheInstanceTransform) {
    g2->transform_status = 1;
    KLN2_g_node* source = point(0, 0);
    KLN2_g_node* solved = point(0, 0);
    KLN2_g_node* instance = point(3, 4);
    KLN2_d_node* d = bond(solved, instance, KLN_COINCIDENT);
    KLN2_one_point_instance_marker marker(source, d->first_h, nullptr);
    KLN2_transform_2d t;
    ASSERT_TRUE(marker.instance_transform(t));
    QTW_vec2 p(0, 0);
    t.transform_point(p);
    EXPECT_NEAR(p.x, 3.0, 1e-12);
    EXPECT_NEAR(p.y, 4.0, 1e-12);
    KLN2_compute_options options;
    EXPECT_TRUE(marker.compute(options));
    EXPECT_NEAR(where(source).x, 3.0, 1e-12);
    // Ends that already coincide give the identity.
    KLN2_g_node* here = point(1, 1);
    KLN2_d_node* same = bond(here, point(1, 1), KLN_COINCIDENT);
    KLN2_one_point_instance_marker still(point(0, 0), same->first_h, nullptr);
    KLN2_transform_2d identity;
    ASSERT_TRUE(still.instance_transform(identity));
    EXPECT_TRUE(identity.is_identity(1e-12, 1e-12));
    KLN2_g_node* first = nullptr;
    KLN2_g_node* second = nullptr;
    bool flag = true;
    still.bond_ends(0, &first, &second, &flag);
    EXPECT_EQ(first, here);
    EXPECT_FALSE(flag);
    g2->transform_status = 0;
}

TEST_F(NodeTest, ATwoPointMarkerMatchesBothPairs) {
    g2->transform_status = 1;
    KLN2_g_node* source = line(0, 0, 1, 0);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    // The instance: turned by a right angle and moved by (5, 0).
    KLN2_g_node* a2 = point(5, 0);
    KLN2_g_node* b2 = point(5, 1);
    KLN2_d_node* d1 = bond(a, a2, KLN_COINCIDENT);
    KLN2_d_node* d2 = bond(b, b2, KLN_COINCIDENT);
    KLN2_two_point_instance_marker marker(source, d1->first_h, d2->first_h, nullptr);
    KLN2_transform_2d t;
    ASSERT_TRUE(marker.instance_transform(t));
    QTW_vec2 p(1, 0);
    t.transform_point(p);
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    KLN2_g_node* out = nullptr;
    EXPECT_TRUE(marker.check_ends(0, 0, &out));
    EXPECT_EQ(out, a2);
    g2->transform_status = 0;
}

} // namespace
