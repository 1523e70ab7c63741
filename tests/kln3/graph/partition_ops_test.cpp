#include "split_fixture.h"

#include "kln3/analysis/drag_data.h"
#include "kln3/graph/g_node_vertex.h"
#include "kln3/nodes/fixed_partitioned_copy_g_node.h"
#include "kln3/solve/fixed_master_set_g_node.h"
#include "kln3/spline/spline_work_data.h"

#include <gtest/gtest.h>

namespace {

struct counted_drag_data : KLN3_drag_data {
    explicit counted_drag_data(int* released) : released_(released) {}
    void release() override
    {
        ++*released_;
        delete this;
    }
    int* released_;
};

struct PartitionOps : split_fixture, ::testing::Test {};

TEST_F(PartitionOps, FreshPartition)
{
    KLN3_i_partition* part = p();
    EXPECT_TRUE(part->initialised());
    EXPECT_FALSE(part->raw());
    EXPECT_EQ(part->creation_watermark(), -1);
    EXPECT_EQ(part->constraint_balance_record()->balance_case, -999);
    EXPECT_EQ(part->current_types_tables(), part->types_tables(static_cast<KLN3_tt_type>(0)));
    EXPECT_EQ(part->perpendicular_table(), nullptr);
    EXPECT_EQ(part->fixed_master_set(), nullptr);
    EXPECT_EQ(part->types_table(328), nullptr);
    EXPECT_EQ(part->types_table(0), nullptr);
    EXPECT_NE(part->od_region_list(), nullptr);
    EXPECT_EQ(part->n_overdefined_regions(), 0);
}

TEST_F(PartitionOps, DragDataIsReleasedWhenReplacedOrInitialised)
{
    KLN3_i_partition* part = p();
    int released = 0;
    auto* first = new counted_drag_data(&released);
    part->set_drag_data(first);
    part->set_drag_data(first);
    EXPECT_EQ(released, 0);
    first->set_current_drag(first);
    // A forced initialisation keeps the data but forgets the drag.
    part->initialise(true);
    EXPECT_EQ(part->drag_data(), first);
    EXPECT_EQ(first->current_drag(), nullptr);
    part->set_drag_data(new counted_drag_data(&released));
    EXPECT_EQ(released, 1);
    part->set_raw();
    part->initialise(false);
    EXPECT_EQ(part->drag_data(), nullptr);
    EXPECT_EQ(released, 2);
}

TEST_F(PartitionOps, InitialiseErasesWhatTheSolverMade)
{
    KLN3_i_partition* part = p();
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    split_dimension* host = bond(a, b);
    host->host = host;
    a->add_renormalised_bond(b, part->dimension_list(), 0);
    ASSERT_EQ(part->dimension_list()->count(), 2);
    part->renew_spline_work_data();
    ASSERT_NE(part->spline_work_data(), nullptr);
    part->set_resolved();
    part->initialise(false);
    EXPECT_EQ(part->dimension_list()->count(), 1);
    EXPECT_EQ(static_cast<KLN3_d_node*>(part->dimension_list()->head()), host);
    EXPECT_EQ(part->spline_work_data(), nullptr);
    EXPECT_EQ(part->unknown_list()->count(), 2);
    EXPECT_EQ(part->unresolved_list()->count(), 0);
}

TEST_F(PartitionOps, TransformSubstitutes)
{
    KLN3_i_partition* part = p();
    split_node* a = point(0.0);
    EXPECT_EQ(part->find_transform_substitute(a), a);
    KLN3_g_node* older = a->make_split_child(part->radius_list(), part->unresolved_list(), false);
    KLN3_g_node* newer = a->make_split_child(part->radius_list(), part->unresolved_list(), false);
    part->add_transform_substitute(older);
    part->add_transform_substitute(newer);
    EXPECT_EQ(part->find_transform_substitute(a), newer);
    part->clear_transform_substitutes();
    EXPECT_EQ(part->find_transform_substitute(a), a);
}

TEST_F(PartitionOps, FixedMasterSetIsMadeOnce)
{
    KLN3_i_partition* part = p();
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    EXPECT_TRUE(part->add_to_fixed_master_set(a));
    KLN3_fixed_master_set_g_node* set = part->fixed_master_set();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(part->add_to_fixed_master_set(b));
    EXPECT_EQ(part->fixed_master_set(), set);
    EXPECT_EQ(set->sinodes()->count(), 2);
    EXPECT_EQ(set->owner(), part->unknown_list());
}

TEST_F(PartitionOps, ArrayIndices)
{
    KLN3_i_partition* part = p();
    split_node* a = node(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    a->move_to_list(part->unknown_list(), nullptr);
    KLN3_g_node* nodes[1] = {a};
    a->set_array_index(0);
    EXPECT_TRUE(part->array_indices_consistent(1, nodes));
    a->set_array_index(1);
    EXPECT_FALSE(part->array_indices_consistent(1, nodes));
    part->clear_array_indices();
    EXPECT_EQ(a->array_index(), -1);
}

TEST_F(PartitionOps, GeometryVertices)
{
    split_node* free_point = point(0.0);
    split_node* fixed_point = point(1.0);
    fixed_point->fixed = true;
    split_node* spline = node(KLN3_GT_SPLINE_CURVE, KLN3_vec_3d(0, 0, 0));
    spline->fixed = true;
    split_node* number = node(static_cast<KLN3_geometry_type>(22), KLN3_vec_3d(0, 0, 0));
    KLN3_g_node_vertex v_free(free_point), v_fixed(fixed_point), v_spline(spline), v_number(number);
    EXPECT_TRUE(v_free.may_partition());
    EXPECT_FALSE(v_number.may_partition());
    EXPECT_FALSE(v_free.fixed_for_partitioning());
    EXPECT_TRUE(v_fixed.fixed_for_partitioning());
    // A spline is never simple, so never copied as fixed.
    EXPECT_FALSE(v_spline.fixed_for_partitioning());
    KLN3_unfixed_basic_g_node_vertex unfixed(fixed_point);
    EXPECT_TRUE(unfixed.may_partition());
    EXPECT_FALSE(unfixed.fixed_for_partitioning());

    // A fixed set with a half-bond of its own never counts as fixed.
    struct fixed_set : KLN3_set_g_node {
        using KLN3_set_g_node::KLN3_set_g_node;
        int fixed_type(bool) override { return 7; }
    };
    fixed_set set(globals(), p()->unknown_list(), KLN3_geometry_type_bit(KLN3_GT_SET), nullptr);
    KLN3_set_g_node_vertex v_set(&set);
    EXPECT_TRUE(v_set.fixed_for_partitioning());
    split_dimension* on_set = bond(&set, free_point);
    EXPECT_FALSE(v_set.fixed_for_partitioning());
    on_set->erase();
    set.remove_node();
}

TEST_F(PartitionOps, FixedVertexCopiesOncePerMap)
{
    KLN3_i_partition* source = p();
    KLN3_partition target(globals(), nullptr);
    split_node* fixed_point = point(1.0);
    fixed_point->fixed = true;
    fixed_point->host = fixed_point;
    KLN3_g_node_vertex v(fixed_point);
    fixed_point->set_vertex(&v);
    KLN3_vertex_map_ptr map(new KLN3_vertex_to_vertex_map);
    KLN3_i_vertex* copy_vertex = v.copy_to_partition(&target, map);
    ASSERT_NE(copy_vertex, nullptr);
    EXPECT_EQ(target.unknown_list()->count(), 1);
    auto* copy = static_cast<KLN3_fixed_partitioned_copy_g_node*>(target.unknown_list()->head());
    EXPECT_EQ(copy->my_original_g_node(), fixed_point);
    EXPECT_TRUE(copy->created_in_partitioning());
    EXPECT_TRUE(copy->fixed());
    EXPECT_EQ(copy->application_pointer(), fixed_point);
    EXPECT_EQ(copy->vertex(), copy_vertex);
    // The same map gives the same copy.
    EXPECT_EQ(v.copy_to_partition(&target, map), copy_vertex);
    EXPECT_EQ(target.unknown_list()->count(), 1);
    // A copy is neither copied again nor moved.
    EXPECT_EQ(copy_vertex->copy_to_partition(source, KLN3_vertex_map_ptr(new KLN3_vertex_to_vertex_map)), nullptr);
    copy_vertex->move_to_partition(source);
    EXPECT_EQ(copy->owner(), target.unknown_list());
    // A plain vertex moves its node.
    v.move_to_partition(&target);
    EXPECT_EQ(fixed_point->owner(), target.unknown_list());
    fixed_point->set_vertex(nullptr);
}

TEST_F(PartitionOps, ProtoGraphFaceYieldsVerticesAndEdges)
{
    KLN3_i_partition* part = p();
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    a->move_to_list(part->unknown_list(), nullptr);
    b->move_to_list(part->unknown_list(), nullptr);
    KLN3_g_node_vertex va(a), vb(b);
    a->set_vertex(&va);
    b->set_vertex(&vb);
    int n = 0;
    KLN3_vertex_iterator_ptr vertices = part->vertices();
    for (vertices->first(); !vertices->done(); vertices->next())
        ++n;
    EXPECT_EQ(n, 2);
    // Value nodes without edges yield nothing.
    bond(a, b);
    KLN3_edge_iterator_ptr edges = part->edges();
    edges->first();
    EXPECT_TRUE(edges->done());
    a->set_vertex(nullptr);
    b->set_vertex(nullptr);
}

} // namespace
