// Kind tests of geometry nodes, forwarding of transform work to their
// geometry, and the lists the node keeps.

#include "node_fixture.h"

#include "kln2/geometry/cycle_counter.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/r_node.h"

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, KindTestsByGeometryType) {
    struct row {
        int type;
        bool centred, curve, simple, plc, basic;
        int scalars, directions;
    };
    const row rows[] = {
        {0, true, false, true, true, true, 0, 0},     {1, false, true, true, true, true, 0, 1},
        {2, true, true, true, true, true, 1, 0},      {3, true, true, false, false, true, 2, 1},
        {4, false, true, false, false, false, 0, 1},  {7, false, false, false, false, false, 1, 1},
        {9, false, false, false, false, false, 0, 1}, {10, true, true, true, true, true, 0, 0},
        {11, false, false, true, false, false, 0, 0}, {14, false, false, false, false, false, 1, 1},
        {15, true, false, false, false, false, 1, 0}, {16, false, true, false, false, false, 0, 0},
        {21, false, false, false, false, false, 2, 2}, {22, false, false, false, false, false, 0, 1},
    };
    for (const row& r : rows) {
        KLN2_g_node* n = of_type(r.type);
        EXPECT_EQ(n->is_centred_type(), r.centred) << r.type;
        EXPECT_EQ(n->is_curve_type(), r.curve) << r.type;
        EXPECT_EQ(n->is_simple_kind(), r.simple) << r.type;
        EXPECT_EQ(n->is_point_line_circle(), r.plc) << r.type;
        EXPECT_EQ(n->is_basic_kind(), r.basic) << r.type;
        EXPECT_EQ(n->n_scalar_freedoms(), r.scalars) << r.type;
        EXPECT_EQ(n->n_directions(), r.directions) << r.type;
        EXPECT_EQ(n->is_circle_type(), r.type == 2) << r.type;
    }
}

TEST_F(NodeTest, DirectedTypesAndOffsetNodes) {
    struct offset_node : KLN2_g_node {
        using KLN2_g_node::KLN2_g_node;
        bool is_offset_node() const override { return true; }
    };
    auto* offset = new offset_node(new KLN2_geometry(16, g2, mg), system->unknown_list, 16, counts, mg, true);
    EXPECT_FALSE(offset->is_directed_type(true));
    EXPECT_TRUE(offset->is_directed_type(false));
    EXPECT_TRUE(of_type(17)->is_directed_type(true));
    EXPECT_FALSE(of_type(2)->is_directed_type(false));
    // A parametric curve driven by a dependence is not directed when checked.
    KLN2_g_node* curve = of_type(4);
    EXPECT_TRUE(curve->is_directed_type(true));
    KLN2_d_node* dep = bond(point(0, 0), curve, KLN_DEPENDENCE);
    EXPECT_TRUE(curve->is_dependent_parametric());
    EXPECT_FALSE(curve->is_directed_type(true));
    dep->status = KLN2_s_node::PRUNED;
    EXPECT_FALSE(curve->is_dependent_parametric());
}

TEST_F(NodeTest, FixingAndStatusTests) {
    KLN2_g_node* c = circle(0, 0, 1);
    c->status = 15;
    EXPECT_TRUE(c->is_free_simple_kind());
    EXPECT_TRUE(c->is_free_simple_kind_2());
    EXPECT_FALSE(c->is_free_point_or_line_kind());
    EXPECT_TRUE(point(0, 0)->is_free_point_or_line_kind());
    c->status = 2;
    EXPECT_FALSE(c->is_free_simple_kind());
    c->status = 15;
    KLN2_set_g_node* s = set(9);
    join(c, s);
    EXPECT_FALSE(c->is_free_simple_kind());

    KLN2_g_node* p = point(0, 0);
    struct status_row {
        int status;
        bool final_status, regular, placed, resolved;
    };
    const status_row rows[] = {
        {1, false, true, false, false},  {6, true, false, false, false}, {9, true, false, true, false},
        {10, false, true, false, true}, {11, true, true, true, true},    {12, true, true, true, true},
        {15, false, false, false, false},
    };
    for (const status_row& r : rows) {
        p->status = r.status;
        EXPECT_EQ(p->has_final_status(), r.final_status) << r.status;
        EXPECT_EQ(p->is_fixed_or_regular(), r.regular) << r.status;
        EXPECT_EQ(p->is_fixed_or_placed(), r.placed) << r.status;
        EXPECT_EQ(p->is_resolved_status(), r.resolved) << r.status;
    }
    p->fixed_state = 0;
    EXPECT_TRUE(p->is_fixed_or_regular());
    EXPECT_TRUE(p->is_fixed_or_placed());
    p->fixing_code = 11;
    EXPECT_TRUE(p->output_defined());
    p->fixing_code = 9;
    EXPECT_FALSE(p->output_defined());
}

TEST_F(NodeTest, PlainFixedLinesAndIsolatedNodes) {
    KLN2_g_node* l = line(0, 0, 1, 0);
    EXPECT_FALSE(l->is_plain_fixed_line());
    l->fixed_state = 0;
    EXPECT_TRUE(l->is_plain_fixed_line());
    EXPECT_TRUE(l->is_isolated());
    KLN2_d_node* d = bond(l, point(1, 1), KLN_SIMPLE_DEPENDENCE);
    EXPECT_FALSE(l->is_plain_fixed_line());
    EXPECT_FALSE(l->is_isolated());
    d->detach_h_nodes();
    EXPECT_TRUE(l->is_plain_fixed_line());
    KLN2_g_node* c = circle(0, 0, 1);
    EXPECT_FALSE(c->has_curve_length_bond());
    bond(c, l, KLN_CURVE_LENGTH);
    EXPECT_TRUE(c->has_curve_length_bond());
    EXPECT_FALSE(host_point(0, 0)->is_profile_only());
}

TEST_F(NodeTest, GeometryOrderPutsInternalKindsFirst) {
    KLN2_g_node* v1 = of_type(11);
    KLN2_g_node* v2 = of_type(11);
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(1, 0);
    EXPECT_EQ(v1->compare_geometry_order(v2), 0);
    EXPECT_EQ(v1->compare_geometry_order(p), -1);
    EXPECT_EQ(p->compare_geometry_order(v1), 1);
    const int pq = p->compare_geometry_order(q);
    EXPECT_NE(pq, 0);
    EXPECT_EQ(q->compare_geometry_order(p), -pq);
}

TEST_F(NodeTest, CommittingATransformedDefinition) {
    KLN2_g_node* p = host_point(1, 0);
    KLN2_geometry* g = p->full_geometry();
    KLN2_transform_2d shift;
    shift.set_translation(QTW_vec2(2.0, 0.0));
    g2->set_transform_status(1);
    p->compose_geometry_transform(shift, false);
    EXPECT_EQ(g->position().x, 3.0);
    // A host point keeps its held definition.
    p->commit_transformed_definition();
    EXPECT_EQ(g->position_at(false).x, 1.0);
    // A solver point stores what the transform made of it.
    KLN2_g_node* q = point(1, 0);
    q->compose_geometry_transform(shift, false);
    q->commit_transformed_definition();
    EXPECT_EQ(q->full_geometry()->position_at(false).x, 3.0);
    g2->set_transform_status(0);
}

TEST_F(NodeTest, ForwardingSkipsInternalKindsAndJigglesOnlyFreeNodes) {
    KLN2_cycle_counter counter(10);
    const double start = counter.fraction();
    KLN2_g_node* variable = of_type(11);
    EXPECT_FALSE(variable->set_jiggle_transform(counter, 1.0, 0));
    KLN2_g_node* p = point(0, 0);
    p->fixed_state = 1;
    EXPECT_FALSE(p->set_jiggle_transform(counter, 1.0, 0));
    EXPECT_EQ(counter.fraction(), start);
    p->fixed_state = 2;
    EXPECT_TRUE(p->set_jiggle_transform(counter, 1.0, 0));
    EXPECT_NE(counter.fraction(), start);

    KLN2_transform_2d t;
    t.set_translation(QTW_vec2(1.0, 1.0));
    g2->set_transform_status(1);
    variable->apply_transform(t, false);  // nothing to transform
    p->apply_transform(t, false);
    EXPECT_FALSE(p->geometry_unmoved());
    p->refresh_transform_copies();
    EXPECT_TRUE(p->geometry_unmoved());
    EXPECT_FALSE(variable->geometry_unmoved());
    g2->set_transform_status(0);
}

TEST_F(NodeTest, ComputedFromEntriesOnePerFreedom) {
    KLN2_g_node* c = circle(0, 0, 1);
    ASSERT_EQ(c->freedom_count, 3);
    auto* value = new KLN2_r_node(point(5, 5), system->r_node_list, 0);
    EXPECT_TRUE(c->add_computed_from_nodes(value, system->r_node_list));
    ASSERT_NE(c->cf_nodes, nullptr);
    EXPECT_EQ(c->cf_node_count(), 3);
    // Made with indices 2, 1, 0 in that order: the last made at the head.
    std::vector<int> indices;
    c->cf_nodes->for_each([&indices](KLN2_node* e) {
        indices.push_back(static_cast<KLN2_gcf_node*>(e)->freedom_index);
        return 0;
    });
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(value->cf_entries.size(), 3);
    // Kinds above 6 take none.
    EXPECT_FALSE(of_type(9)->add_computed_from_nodes(value, system->r_node_list));
    c->remove_and_delete();
    EXPECT_EQ(value->cf_entries.size(), 0);
}

TEST_F(NodeTest, TransformBiasRecordFromTheHost) {
    KLN2_g_node* p = host_point(0, 0);
    // The test host registers no bias callback: the default answers none.
    p->refresh_transform_bias_record();
    EXPECT_EQ(p->fix_value, nullptr);
    KLN2_g_node* internal = point(0, 0);
    internal->set_fix_value(2, 1.0);
    internal->refresh_transform_bias_record();
    EXPECT_NE(internal->fix_value, nullptr);
}

TEST_F(NodeTest, ReferenceWithAValueIndex) {
    KLN2_g_node* c = circle(0, 0, 1);
    auto* r1 = new KLN2_r_node(c, system->r_node_list, 3);
    auto* r2 = new KLN2_r_node(c, system->r_node_list, 3);
    r1->value_index = 1;
    r2->value_index = 2;
    EXPECT_EQ(c->reference_with_value(1), r1);
    EXPECT_EQ(c->reference_with_value(2), r2);
    EXPECT_EQ(c->reference_with_value(3), nullptr);
    r2->entry->set_passive();
    EXPECT_EQ(c->reference_with_value(2), nullptr);
}

} // namespace
