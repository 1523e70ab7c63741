#include "kln3/nodes/g_node.h"

#include "kln3/graph/i_partition.h"
#include "kln3/nodes/hx_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rel::graph;

// Host dimensions standing in the partition's dimension list while the
// test runs; they go back to the fixture's list at the end.
struct in_partition {
    graph& g;
    std::vector<KLN3_d_node*> moved;
    explicit in_partition(graph& graph) : g(graph) {}
    ~in_partition()
    {
        for (KLN3_d_node* d : moved)
            d->KLN3_node::move_to_list(&g.d_list, nullptr);
    }
    KLN3_d_node* dim(int type, KLN3_g_node* a, KLN3_g_node* b, void* host)
    {
        KLN3_d_node* d = g.dim(type, a, b);
        d->set_application_pointer(host);
        d->KLN3_node::move_to_list(g.partition->dimension_list(), nullptr);
        d->move_to_tail();
        moved.push_back(d);
        return d;
    }
};

TEST(AssociatedNodes, DimensionsAndPartnersWithTheFullCount)
{
    graph g;
    in_partition dims(g);
    rel::node* p = g.point();
    rel::node* a = g.line();
    rel::node* b = g.plane();
    rel::node* far = g.point(KLN3_vec_3d(5, 0, 0));
    int host[3];
    KLN3_d_node* d1 = dims.dim(0, p, a, &host[0]);
    KLN3_d_node* d2 = dims.dim(6, b, p, &host[1]);
    dims.dim(0, a, far, &host[2]);
    // A second dimension to the same partner does not repeat it.
    dims.dim(0, p, a, &host[2]);

    EXPECT_EQ(p->get_assoc_d_nodes(0, nullptr, nullptr), 3);
    KLN3_d_node* found[1] = {nullptr};
    void* pointers[1] = {nullptr};
    EXPECT_EQ(p->get_assoc_d_nodes(1, found, pointers), 3);
    EXPECT_EQ(found[0], d1);
    EXPECT_EQ(pointers[0], &host[0]);

    KLN3_g_node* partners[4] = {};
    void* partner_pointers[4] = {};
    EXPECT_EQ(p->get_assoc_g_nodes(0, nullptr, nullptr, false), 2);
    ASSERT_EQ(p->get_assoc_g_nodes(4, partners, partner_pointers, false), 2);
    EXPECT_EQ(partners[0], a);
    EXPECT_EQ(partners[1], b);
    EXPECT_EQ(partners[2], nullptr);
    EXPECT_EQ(far->get_assoc_d_nodes(0, nullptr, nullptr), 1);
    (void)d2;
}

TEST(AssociatedNodes, SetsAnswerNoDimensionsAndNodesOutsideSetsNoSet)
{
    graph g;
    in_partition dims(g);
    rel::node* p = g.point();
    rel::node* q = g.point(KLN3_vec_3d(1, 0, 0));
    KLN3_set_g_node* s = g.rigid_set({p});
    int host = 0;
    dims.dim(0, s, q, &host);
    EXPECT_EQ(s->get_assoc_d_nodes(4, nullptr, nullptr), 0);
    KLN3_set_g_node* out = nullptr;
    void* pointer = &host;
    EXPECT_EQ(q->get_assoc_set(&out, &pointer), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(pointer, &host);
    // A set the host did not make is not reported either.
    EXPECT_EQ(p->get_assoc_set(&out, &pointer), 0);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(p->get_assoc_p_nodes(0, nullptr, nullptr), 0);
}

TEST(AssociatedNodes, LadderThirdEnds)
{
    graph g;
    rel::node* p = g.point();
    const struct {
        int type;
        bool third;
    } rows[] = {{104, true}, {121, true}, {123, true}, {131, true}, {103, false}, {0, false}};
    for (const auto& r : rows) {
        rel::node* n = g.line();
        g.dim(r.type, n, p);
        EXPECT_EQ(n->a_ladder_third_end(), r.third) << r.type;
    }
    EXPECT_TRUE(p->a_ladder_third_end());
    EXPECT_FALSE(g.plane()->a_ladder_third_end());
}

TEST(AssociatedNodes, ExtraEndLinksMoveOntoOriginalNodes)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* third = g.plane();
    rel::node* original = g.plane(KLN3_vec_3d(0, 0, 1));
    rel::node* copy = g.plane(KLN3_vec_3d(0, 0, 2));
    copy->set_original(original);
    KLN3_d_node* d = g.dim(0, a, b);
    auto* h3 = new KLN3_hx_node(d, third);
    auto* h4 = new KLN3_hx_node(d, third->verify_h4_list());
    g.small.push_back(h3);
    g.small.push_back(h4);
    d->set_third_bgnode(third);
    // A third-end link follows to the original's third-end list and the
    // dimension takes the original as its third end.
    h3->original_bond_end_relocator()->relocate(copy);
    EXPECT_EQ(h3->owner(), original->h3_list());
    EXPECT_EQ(h3->basic_gnode(), original);
    EXPECT_EQ(d->third_bgnode(), original);
    // A fourth-end link goes to the fourth-end list; the third end stays.
    h4->move_to_original_g_node(b);
    EXPECT_EQ(h4->owner(), b->h4_list());
    EXPECT_EQ(d->third_bgnode(), original);
    h4->move_to_original_g_node(nullptr);
    EXPECT_EQ(h4->owner(), b->h4_list());
}

} // namespace
