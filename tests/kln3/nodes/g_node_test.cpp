#include "kln3/nodes/g_node.h"

#include "kln3/base/system_fixture.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/p_node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GNodeIter, WalksTheGeometryNodesOfAListOnce)
{
    test_system sys;
    KLN3_node_list list;
    auto* a = new KLN3_g_node(sys.globals, &list, KLN3_GT_POINT, 0x1, nullptr);
    new KLN3_p_node(sys.globals, &list, a, nullptr);  // not a geometry node
    auto* b = new KLN3_g_node(sys.globals, &list, KLN3_GT_LINE, 0x2, nullptr);  // the list: b, p, a
    std::vector<KLN3_g_node*> seen;
    for (KLN3_g_node_iter it(&list); it.cur(); ++it)
        seen.push_back(it);
    EXPECT_EQ(seen, (std::vector<KLN3_g_node*>{b, a}));
    KLN3_node_list empty;
    EXPECT_EQ(KLN3_g_node_iter(&empty).cur(), nullptr);
    while (list.head())
        list.head()->erase();
}

TEST(GraphViews, NodesKeepTheirVertexAndEdge)
{
    test_system sys;
    KLN3_node_list list;
    KLN3_g_node g(sys.globals, &list, KLN3_GT_POINT, 0x1, nullptr);
    KLN3_d_node d(sys.globals, &list, 0);
    EXPECT_EQ(static_cast<KLN3_i_vertex*>(g), nullptr);
    EXPECT_EQ(static_cast<KLN3_i_edge*>(d), nullptr);
    auto* vertex = reinterpret_cast<KLN3_i_vertex*>(&list);
    auto* edge = reinterpret_cast<KLN3_i_edge*>(&sys);
    g.set_vertex(vertex);
    d.set_edge(edge);
    EXPECT_EQ(g.vertex(), vertex);
    EXPECT_EQ(static_cast<KLN3_i_vertex*>(g), vertex);
    EXPECT_EQ(d.edge(), edge);
    EXPECT_EQ(static_cast<KLN3_i_edge*>(d), edge);
    d.remove_node();
    g.remove_node();
}

} // namespace
