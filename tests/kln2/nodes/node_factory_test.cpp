// Geometry nodes made through the public interface live through the
// system's operations: evaluation requests, resets and the system's end.

#include "node_fixture.h"

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, PublicOperationsRunOnASystemThatHoldsNodes) {
    g_node* p = KLN_add_g(handle, host.add_point(0.0, 0.0));
    g_node* c = KLN_add_g(handle, host.add_circle(1.0, 1.0, 2.0));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(c, nullptr);
    KLN_evaluate(handle);
    KLN_reset(handle, 1);
    KLN_reset(handle, 0);
    EXPECT_EQ(p->list(), system->unknown_list);
    EXPECT_EQ(c->list(), system->unknown_list);
    g_node* listed[4] = {};
    KLN_list_g_nodes(4, handle, listed, nullptr);
    KLN_fix(handle, p);
    KLN_freeze(handle, c);
    // The nodes end with the system without reports of erasure.
    KLN_delete_dimension_system(handle);
    handle = KLN_dimension_system3(1e-8, 1000.0, host.application());
    EXPECT_TRUE(host.erased.empty());
}

TEST_F(NodeTest, FixAndFreezeToggleTheFixedStateOfGeometries) {
    g_node* p = KLN_add_g(handle, host.add_point(0.0, 0.0));
    g_node* c = KLN_add_g(handle, host.add_circle(1.0, 1.0, 2.0));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(p->fixed_state, 2);
    KLN_fix(handle, p);
    EXPECT_EQ(p->fixed_state, 0);
    EXPECT_EQ(p->fixing_code, 1);
    KLN_fix(handle, p);
    EXPECT_EQ(p->fixed_state, 2);
    KLN_freeze(handle, c);
    EXPECT_EQ(c->fixed_state, 1);
    KLN_freeze(handle, c);
    EXPECT_EQ(c->fixed_state, 2);
    // Patterns keep their state.
    KLN2_g_node* pattern = of_type(14);
    KLN_fix(handle, pattern);
    EXPECT_EQ(pattern->fixed_state, 2);
}

TEST_F(NodeTest, ErasingAGeometryTellsTheHostAndTakesItsBonds) {
    void* app = host.add_point(0.0, 0.0);
    g_node* p = KLN_add_g(handle, app);
    g_node* q = KLN_add_g(handle, host.add_point(1.0, 0.0));
    ASSERT_NE(p, nullptr);
    KLN2_d_node* d = bond(p, q, KLN_DISTANCE);
    ASSERT_EQ(q->bonds->total_count, 1);
    (void)d;
    KLN_erase_g(handle, p);
    EXPECT_EQ(q->bonds->total_count, 0);
    ASSERT_EQ(host.erased.size(), 1u);
    EXPECT_EQ(host.erased[0].second, app);
    EXPECT_EQ(system->unknown_list->head(), q);
    EXPECT_EQ(q->next(), q);
    EXPECT_EQ(core->work_stack().count(), 0);
}

} // namespace
