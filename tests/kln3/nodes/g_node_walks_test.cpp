#include "kln3/nodes/g_node.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rel::graph;

std::vector<KLN3_h_node*> from_top(const KLN3_h_node_stack& s)
{
    std::vector<KLN3_h_node*> out;
    for (int i = 0; i < s.size(); ++i)
        out.push_back(s[static_cast<std::uint64_t>(i)]);
    return out;
}

TEST(RelationWalks, IdentityGroupRepresentative)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::node* c = g.point();
    g.dim(0, a, b, graph::identity);
    g.dim(0, b, c, graph::identity);
    for (rel::node* n : {a, b, c})
        n->geom()->set_identity_class(1);
    // Neither anchored nor fixed: every member answers itself.
    EXPECT_EQ(a->identical_with_bonds(), a);
    EXPECT_EQ(c->identical_with_bonds(), c);
    // One member that does not move answers for the whole group.
    c->fixed = 7;
    EXPECT_EQ(a->identical_with_bonds(), c);
    EXPECT_EQ(b->identical_with_bonds(), c);
    EXPECT_EQ(c->identical_with_bonds(), c);
    c->fixed = 0;
    // An anchored start that can move gives way to an anchored member that
    // can move too.
    g.dim(0, a, g.point());
    g.dim(0, c, g.point());
    EXPECT_EQ(a->identical_with_bonds(), c);
    // An anchor over an equal-relative-transform dimension does not count.
    rel::node* d = g.point();
    d->geom()->set_identity_class(1);
    g.dim(0, d, a, graph::identity);
    g.dim(0, d, g.point())->ert = true;
    EXPECT_EQ(d->identical_with_bonds(), c);
}

TEST(RelationWalks, SameCentreAndParallelRepresentatives)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    g.dim(6, a, b, graph::same_centre);
    b->fixed = 6;
    EXPECT_EQ(a->same_centre_with_bonds(), b);
    rel::node* l1 = g.line();
    rel::node* l2 = g.line();
    rel::node* l3 = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    g.dim(4, l1, l2);
    // Without an angle to a non-parallel geometry, the fixed parallel of the
    // same graph, else the node itself.
    EXPECT_EQ(l1->parallel_with_bonds(), l1);
    l2->fixed = 7;
    EXPECT_EQ(l1->parallel_with_bonds(), l2);
    l2->set_graph_num(3);
    EXPECT_EQ(l1->parallel_with_bonds(), l1);
    // A member with an angle to a geometry that is not parallel to it.
    g.dim(1, l2, l3);
    EXPECT_EQ(l1->parallel_with_bonds(), l2);
}

TEST(RelationWalks, WithBondsFollowsThePartitionState)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    g.dim(6, a, b, graph::same_centre | graph::identity);
    b->fixed = 7;
    rel::node* l1 = g.line();
    rel::node* l2 = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::dimension* angle = g.dim(1, l1, l2);
    rel::dimension* distance = g.dim(0, a, g.point());
    EXPECT_EQ(l1->with_bonds(angle->active()), l1);
    EXPECT_EQ(a->with_bonds(distance->active()), a);
    g.state(0x20);  // same-centre reassignment
    EXPECT_EQ(a->with_bonds(distance->active()), b);
    g.state(0x80);  // identity reassignment
    EXPECT_EQ(a->with_bonds(distance->active()), b);
}

TEST(RelationWalks, FixedMembers)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::node* c = g.point();
    g.dim(0, a, b, graph::identity | graph::same_centre);
    g.dim(0, b, c, graph::identity | graph::same_centre);
    EXPECT_EQ(a->fixed_identical(false), nullptr);
    c->fixed = 4;  // fixed for a drag: fixed, but moving
    EXPECT_EQ(a->fixed_identical(false), c);
    EXPECT_EQ(a->fixed_identical(true), nullptr);
    EXPECT_EQ(a->fixed_same_centre(false), c);
    c->fixed = 7;
    EXPECT_EQ(a->fixed_same_centre(true), c);
    // Parallel groups: only directed kinds; graphs are told apart on demand.
    EXPECT_EQ(a->fixed_parallel(false, false), nullptr);
    rel::node* l1 = g.line();
    rel::node* l2 = g.line();
    rel::node* l3 = g.line();
    g.dim(4, l1, l2);
    g.dim(4, l2, l3);
    l2->fixed = 7;
    l2->set_graph_num(2);
    l3->fixed = 7;
    EXPECT_EQ(l1->fixed_parallel(true, false), l2);
    EXPECT_EQ(l1->fixed_parallel(true, true), l3);
    // Within a rigid set, members with parallel geometries count.
    rel::node* m1 = g.line(KLN3_vec_3d(5, 0, 0));
    rel::node* m2 = g.line(KLN3_vec_3d(7, 0, 0));
    rel::node* m3 = g.line(KLN3_vec_3d(9, 0, 0), KLN3_vec_3d(1, 0, 0));
    g.rigid_set({m1, m3, m2});
    m3->fixed = 7;
    EXPECT_EQ(m1->fixed_parallel(false, false), nullptr);
    m2->fixed = 7;
    EXPECT_EQ(m1->fixed_parallel(false, false), m2);
}

TEST(RelationWalks, ChainsOfParallelsBetweenTwoNodes)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line();
    rel::node* c = g.line();
    rel::node* lone = g.line();
    rel::dimension* ab = g.dim(4, a, b);
    rel::dimension* bc = g.dim(4, b, c);
    g.dim(1, a, c);  // an angle is no part of a chain
    KLN3_d_node_ptr_stack out;
    ASSERT_TRUE(a->stack_parallels_between(c, &out));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0], ab);  // the dimension at the start on top
    EXPECT_EQ(out[1], bc);
    KLN3_d_node_ptr_stack none;
    EXPECT_FALSE(a->stack_parallels_between(lone, &none));
    EXPECT_TRUE(none.empty());
    // Redundant parallels are crossed only out of fixed nodes.
    graph::make_redundant(bc);
    KLN3_d_node_ptr_stack again;
    EXPECT_FALSE(a->stack_parallels_between(c, &again));
    EXPECT_TRUE(again.empty());
    b->fixed = 7;
    EXPECT_TRUE(a->stack_parallels_between(c, &again));
    EXPECT_EQ(again.size(), 2);
    // Same centres.
    rel::node* p = g.point();
    rel::node* q = g.point();
    rel::dimension* pq = g.dim(6, p, q, graph::same_centre);
    KLN3_d_node_ptr_stack sc;
    EXPECT_TRUE(q->stack_same_centres_between(p, &sc));
    EXPECT_EQ(sc.size(), 1);
    EXPECT_EQ(sc[0], pq);
}

TEST(RelationWalks, HalfBondsLeavingAGroup)
{
    graph g;
    rel::node* a = g.point();
    rel::node* b = g.point();
    rel::dimension* d1 = g.dim(0, a, g.point());
    rel::dimension* d2 = g.dim(7, a, g.plane());
    // Without same-centre dimensions: the active half-bonds, last on top.
    KLN3_h_node_stack out;
    a->store_all_active(&out);
    EXPECT_EQ(from_top(out), (std::vector<KLN3_h_node*>{d2->active(), d1->active()}));
    // Over a same-centre dimension, the far node's half-bonds as well, at
    // the place of that dimension; never the same-centre half-bonds.
    rel::dimension* sc = g.dim(6, a, b, graph::same_centre);
    rel::dimension* d3 = g.dim(1, b, g.line());
    rel::dimension* d4 = g.dim(0, a, g.point());
    KLN3_h_node_stack all;
    a->store_all_active(&all);
    EXPECT_EQ(from_top(all), (std::vector<KLN3_h_node*>{d4->active(), d3->active(), d2->active(), d1->active()}));
    (void)sc;
    // By type: distances; tangencies (7) only strictly.
    KLN3_h_node_stack by_type;
    a->store_all_active(0, 7, &by_type);
    EXPECT_EQ(by_type.size(), 3);
    KLN3_h_node_stack strictly;
    a->store_all_active(0, &strictly, false);
    EXPECT_EQ(from_top(strictly), (std::vector<KLN3_h_node*>{d4->active(), d1->active()}));
    // Passive half-bonds are never taken; redundant ones on demand.
    graph::make_redundant(d4);
    KLN3_h_node_stack without_redundant;
    a->store_all_active(0, &without_redundant, false);
    EXPECT_EQ(from_top(without_redundant), (std::vector<KLN3_h_node*>{d1->active()}));
    KLN3_h_node_stack with_redundant;
    a->store_all_active(0, &with_redundant, true);
    EXPECT_EQ(from_top(with_redundant), (std::vector<KLN3_h_node*>{d4->active(), d1->active()}));
}

TEST(RelationWalks, HalfBondsLeavingIdentityParallelAndDistancedGroups)
{
    graph g;
    rel::node* a = g.plane();
    rel::node* b = g.plane(KLN3_vec_3d(0, 0, 3));
    rel::node* c = g.plane(KLN3_vec_3d(0, 0, 6));
    rel::dimension* id = g.dim(6, a, b, graph::identity);
    a->geom()->set_identity_class(1);
    b->geom()->set_identity_class(1);
    rel::dimension* on_b = g.dim(0, b, g.point());
    rel::dimension* red = g.dim(0, a, g.point());
    graph::make_redundant(red);
    KLN3_h_node_stack out;
    a->store_all_active_identical(&out, nullptr);
    EXPECT_EQ(from_top(out), (std::vector<KLN3_h_node*>{on_b->active()}));
    KLN3_h_node_stack out2, redundant;
    a->store_all_active_identical(&out2, &redundant);
    EXPECT_EQ(out2.size(), 1);
    EXPECT_EQ(from_top(redundant), (std::vector<KLN3_h_node*>{red->active()}));
    (void)id;
    // Distances to planes lead on; the distances themselves are not taken.
    rel::node* d = g.plane(KLN3_vec_3d(0, 0, 9));
    rel::dimension* ad = g.dim(0, a, d);
    rel::dimension* on_d = g.dim(5, d, g.line());
    rel::dimension* dc = g.dim(0, d, c);
    rel::dimension* on_c = g.dim(7, c, g.point());
    KLN3_h_node_stack dist;
    a->store_active_onto_distanced_tree(&dist, nullptr, nullptr);
    // The identity, then at d its perpendicular, then at c its tangency;
    // the redundant half-bond of a ends the walk of a.
    EXPECT_EQ(from_top(dist), (std::vector<KLN3_h_node*>{graph::end_at(on_c, c), graph::end_at(on_d, d),
                                                         graph::end_at(id, a)}));
    (void)ad, (void)dc;
    const int perpendicular = 5;
    KLN3_h_node_stack typed, typed_redundant;
    a->store_active_onto_distanced_tree(&typed, &typed_redundant, &perpendicular);
    EXPECT_EQ(from_top(typed), (std::vector<KLN3_h_node*>{graph::end_at(on_d, d)}));
    EXPECT_TRUE(typed_redundant.empty());
    // Parallel groups: parallels lead on, geometry parallel to the group is
    // left out.
    rel::node* l1 = g.line();
    rel::node* l2 = g.line();
    rel::node* other = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    g.dim(4, l1, l2);
    rel::dimension* ang = g.dim(1, l2, other);
    KLN3_h_node_stack par;
    l1->store_active_onto_parallel_tree(&par, nullptr, nullptr);
    EXPECT_EQ(from_top(par), (std::vector<KLN3_h_node*>{ang->active()}));
}

TEST(RelationWalks, LongChainsOnASmallStack)
{
    graph g;
    std::vector<rel::node*> chain;
    const int length = 20000;
    for (int i = 0; i < length; ++i) {
        chain.push_back(g.line());
        if (i > 0)
            g.dim(4, chain[static_cast<std::size_t>(i - 1)], chain.back(), graph::identity);
    }
    chain.back()->fixed = 7;
    KLN3_g_node* representative = nullptr;
    KLN3_g_node* fixed = nullptr;
    bool found = false;
    int size = 0;
    rel::on_small_stack([&] {
        representative = chain.front()->identical_with_bonds();
        fixed = chain.front()->fixed_parallel(true, false);
        KLN3_d_node_ptr_stack out;
        found = chain.front()->stack_parallels_between(chain.back(), &out);
        size = out.size();
    });
    EXPECT_EQ(representative, chain.back());
    EXPECT_EQ(fixed, chain.back());
    EXPECT_TRUE(found);
    EXPECT_EQ(size, length - 1);
}

} // namespace
