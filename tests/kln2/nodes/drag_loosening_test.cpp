// Loosening a drag's support one tie at a time.

#include "node_fixture.h"

#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class LooseningTest : public NodeTest {
protected:
    static int bonds_of_type(KLN2_g_node* n, int type) {
        int count = 0;
        if (n->bonds != nullptr)
            n->bonds->for_each([&](KLN2_node* e) {
                auto* h = static_cast<KLN2_h_node*>(e);
                if (h->is_active() && h->d_node()->type == type)
                    ++count;
                return 0;
            });
        return count;
    }
    // The nodes to solve again go back to the system, which deletes them.
    ~LooseningTest() override { again.move_all_to(system->unknown_list); }
    KLN2_g_node_list again;
};

TEST_F(LooseningTest, FixedNodeStepFreesAResolvedNodeAndStops) {
    KLN2_g_node* l = line(0, 0, 1, 0);
    l->set_fix_record_kind(9);
    l->fixed_state = 0;
    l->status = KLN2_s_node::RESOLVED;
    EXPECT_EQ(l->relax_line_drag(false, &again), 0);
    EXPECT_EQ(l->fixed_state, 2);
    EXPECT_TRUE(again.empty());
    // A spline step never frees the node.
    KLN2_g_node* s = line(0, 1, 1, 0);
    s->fixed_state = 0;
    EXPECT_EQ(s->relax_spline_drag(false, &again), 0);
    EXPECT_EQ(s->fixed_state, 0);
}

TEST_F(LooseningTest, LineDragGivesUpItsTiesInOrder) {
    KLN2_set_g_node* set_node = set(9);
    KLN2_g_node* l = line(0, 0, 1, 0);
    join(l, set_node);
    l->set_fix_record_kind(9);
    l->fixed_state = 0;  // made fixed by its support, not yet resolved
    EXPECT_EQ(l->relax_line_drag(false, &again), 1);
    EXPECT_EQ(l->fixed_state, 2);
    EXPECT_EQ(set_node->list(), &again);  // the effective node goes to the list
    KLN2_g_node* handle = l->fixed_to();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->geometry_type(), 1);
    EXPECT_EQ(bonds_of_type(handle, KLN_COINCIDENT), 1);
    // A parallel tie of the line handle goes next: the handle turns into a
    // point and keeps its coincident tie.
    bond(l, handle, KLN_PARALLEL);
    EXPECT_EQ(l->relax_line_drag(false, &again), 1);
    EXPECT_EQ(handle->geometry_type(), 0);
    EXPECT_EQ(handle->fix_record_data(), 1);
    EXPECT_EQ(bonds_of_type(handle, KLN_PARALLEL), 0);
    // Then the point handle's coincident tie, and the handle is given up.
    EXPECT_EQ(l->relax_line_drag(false, &again), 2);
    EXPECT_EQ(l->fixed_to(), nullptr);
    EXPECT_EQ(handle->list(), &again);
    EXPECT_EQ(bonds_of_type(handle, KLN_COINCIDENT), 0);
    EXPECT_EQ(l->relax_line_drag(false, &again), 0);
}

TEST_F(LooseningTest, CircleDragLosesTheConcentricTieFirst) {
    KLN2_g_node* c = circle(1, 1, 2);
    c->set_fix_record_kind(0);
    KLN2_g_node* handle = c->create_drag_handle(0, true);
    ASSERT_EQ(bonds_of_type(c, KLN_CONCENTRIC), 1);
    // With the first-node flag the handle stays and a centre point is made.
    EXPECT_EQ(c->relax_circle_drag(true, &again), 1);
    EXPECT_EQ(c->fixed_to(), handle);
    EXPECT_EQ(bonds_of_type(c, KLN_CONCENTRIC), 1);  // to the new centre point
    EXPECT_EQ(bonds_of_type(handle, KLN_CONCENTRIC), 0);
    // Without it the next tie (a distance to the handle) goes with the handle.
    bond(c, handle, KLN_DISTANCE);
    EXPECT_EQ(c->relax_circle_drag(false, &again), 2);
    EXPECT_EQ(c->fixed_to(), nullptr);
    EXPECT_EQ(handle->list(), &again);
    EXPECT_EQ(c->relax_circle_drag(false, &again), 0);
}

TEST_F(LooseningTest, CurveWithoutHandleTiesLosesTheDirectionParallel) {
    KLN2_g_node* l = line(0, 0, 0, 1);
    l->set_fix_record_kind(9);
    l->create_direction_handle(true);
    KLN2_g_node* dir = l->direction_handle();
    ASSERT_NE(dir, nullptr);
    ASSERT_NE(l->direction_handle_parallel(), nullptr);
    EXPECT_EQ(l->relax_spline_drag(false, &again), 2);
    EXPECT_EQ(l->direction_handle_parallel(), nullptr);
    EXPECT_EQ(dir->list(), &again);
    EXPECT_EQ(l->relax_spline_drag(false, &again), 0);
}

TEST_F(LooseningTest, SizeAndOffsetRelations) {
    KLN2_g_node* c = circle(0, 0, 3);
    auto* r = new KLN2_r_node(c, system->r_node_list, 3);
    r->status = KLN2_s_node::RESOLVED;
    EXPECT_EQ(c->relax_size_drag(2, false, &again), 0);
    r->status = KLN2_s_node::UNRESOLVED;
    EXPECT_EQ(c->relax_size_drag(2, false, &again), 2);
    EXPECT_FALSE(r->entry->is_active());
    EXPECT_EQ(r->status, KLN2_s_node::UNKNOWN);
    EXPECT_EQ(c->list(), &again);
    // The scale drag of a set parks the head of its references the same way,
    // once.
    KLN2_set_g_node* s = set(9);
    auto* scale = new KLN2_r_node(s, system->r_node_list, 58);
    scale->status = KLN2_s_node::UNRESOLVED;
    EXPECT_EQ(s->relax_set_scale_drag(false, &again), 2);
    EXPECT_EQ(s->relax_set_scale_drag(false, &again), 0);
    // An offset curve without an offset distance d_node: nothing.
    EXPECT_EQ(c->relax_offset_drag(false, &again), 0);
}

} // namespace
