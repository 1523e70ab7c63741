#include <gtest/gtest.h>

#include "kln3/api/graph_d_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include "kln3/base/system_fixture.h"

namespace {

struct GraphView : ::testing::Test {
    test_system sys;
    KLN3_node_list geometries, dimensions, half_bonds;
    KLN3_g_node* g1 = new KLN3_g_node(sys.globals, &geometries, KLN3_GT_POINT, 0x1, nullptr);
    KLN3_g_node* g2 = new KLN3_g_node(sys.globals, &geometries, KLN3_GT_LINE, 0x2, nullptr);
    KLN3_g_node* g3 = new KLN3_g_node(sys.globals, &geometries, KLN3_GT_PLANE, 0x8, nullptr);
    KLN3_graph_d_node_list edges;

    ~GraphView() override
    {
        edges.erase_list_members();
        half_bonds.erase_list_members();
        dimensions.erase_list_members();
        geometries.erase_list_members();
    }

    KLN3_d_node* dimension(KLN3_g_node* a, KLN3_g_node* b)
    {
        auto* d = new KLN3_d_node(sys.globals, &dimensions, 0);
        auto* ha = new KLN3_h_node(sys.globals, &half_bonds, d, a);
        auto* hb = new KLN3_h_node(sys.globals, &half_bonds, d, b);
        ha->set_other(hb);
        hb->set_other(ha);
        d->set_active(ha);
        return d;
    }

    static int ends_at(KLN3_g_node* g) { return g->graph_h_list() ? g->graph_h_list()->count() : 0; }
};

TEST_F(GraphView, AnEdgeHasOnePartneredEndAtEachGeometry)
{
    KLN3_d_node* d12 = dimension(g1, g2);
    KLN3_d_node* d23 = dimension(g2, g3);
    auto* e12 = new KLN3_graph_d_node(sys.globals, d12, &edges);
    EXPECT_EQ(ends_at(g1), 1);
    EXPECT_EQ(ends_at(g2), 1);
    EXPECT_EQ(ends_at(g3), 0);
    auto* e23 = new KLN3_graph_d_node(sys.globals, d23, &edges);
    EXPECT_EQ(ends_at(g2), 2);
    EXPECT_EQ(ends_at(g3), 1);

    KLN3_graph_h_node* first = e12->first();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->h_node(), d12->active());
    EXPECT_EQ(first->partner()->h_node(), d12->active()->other());
    EXPECT_EQ(first->partner()->partner(), first);
    EXPECT_EQ(first->owner_node(), e12);
    EXPECT_EQ(first->owner()->head(), first);
    EXPECT_EQ(static_cast<KLN3_graph_h_node_list*>(first->owner())->owner_node(), g1);
    EXPECT_EQ(d12->graph_d_node(), e12);
    EXPECT_EQ(e12->ladder_graph_d_node(), nullptr);
    EXPECT_EQ(first->ladder_graph_h_node(), nullptr);
    EXPECT_EQ(first->creation_number(), 0);
    EXPECT_EQ(g2->graph_h_list()->n_ap_active(), 2);

    e12->erase();
    EXPECT_EQ(ends_at(g1), 0);
    EXPECT_EQ(ends_at(g2), 1);
    EXPECT_EQ(g2->graph_h_list()->n_ap_active(), 1);
    EXPECT_EQ(d12->graph_d_node(), nullptr);
    EXPECT_EQ(d23->graph_d_node(), e23);
    EXPECT_EQ(edges.count(), 1);
}

} // namespace
