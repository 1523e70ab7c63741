#include "kln3/nodes/g_node.h"

#include "kln3/analysis/same_centres_table.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using rel::graph;

std::vector<KLN3_d_node*> in_order(const KLN3_d_node_ptr_stack& s)
{
    std::vector<KLN3_d_node*> out;
    for (int i = s.size() - 1; i >= 0; --i)
        out.push_back(s[static_cast<std::uint64_t>(i)]);
    return out;
}

// Points that share one centre class, so that the searches may start.
std::vector<rel::node*> same_centre_points(graph& g, int n)
{
    std::vector<rel::node*> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(g.point());
        out.back()->set_centre_class_number(1);
    }
    return out;
}

TEST(EquivalencePaths, TheStartIsTheTarget)
{
    graph g;
    rel::node* p = g.point();
    KLN3_d_node_ptr_stack path;
    EXPECT_TRUE(p->find_path_of_equivalence_bonds(p, &path));
    EXPECT_TRUE(p->find_path_of_equivalence_bonds(p, 32, &path));
    EXPECT_TRUE(path.empty());
    // A target that does not share the component is never searched for.
    EXPECT_FALSE(p->find_path_of_equivalence_bonds(g.point(), &path));
}

TEST(EquivalencePaths, FollowsTheListOrderAndBacktracks)
{
    graph g;
    auto n = same_centre_points(g, 5);  // a, b, c, dead, t
    rel::node *a = n[0], *b = n[1], *c = n[2], *dead = n[3], *t = n[4];
    rel::dimension* a_dead = g.dim(6, a, dead, graph::same_centre);
    rel::dimension* ab = g.dim(6, a, b, graph::same_centre);
    rel::dimension* ac = g.dim(6, a, c, graph::same_centre);
    rel::dimension* bt = g.dim(6, b, t, graph::same_centre);
    g.dim(6, c, t, graph::same_centre);
    g.dim(0, a, t);  // not an equivalence
    KLN3_d_node_ptr_stack path;
    path.push(nullptr);  // what the caller held stays below
    ASSERT_TRUE(a->find_path_of_equivalence_bonds(t, &path));
    EXPECT_EQ(in_order(path), (std::vector<KLN3_d_node*>{nullptr, ab, bt}));
    (void)a_dead, (void)ac;
    // No path: the stack is as given.
    rel::node* lone = g.point();
    lone->set_centre_class_number(1);
    KLN3_d_node_ptr_stack none;
    none.push(nullptr);
    EXPECT_FALSE(a->find_path_of_equivalence_bonds(lone, &none));
    EXPECT_EQ(none.size(), 1);
    // By component, old-style and strict.
    for (rel::node* x : n)
        x->create_new_type_classes();
    a->merge_type_classes(32, t);
    KLN3_d_node_ptr_stack p2, p3;
    EXPECT_TRUE(a->find_path_of_equivalence_bonds(t, 32, &p2));
    EXPECT_EQ(in_order(p2), (std::vector<KLN3_d_node*>{ab, bt}));
    EXPECT_TRUE(a->correct_find_path_of_equivalence_bonds(t, 32, &p3));
    EXPECT_EQ(p3.size(), 2);
}

TEST(EquivalencePaths, LocalSameCentreClassesAreFreeSteps)
{
    graph g;
    auto n = same_centre_points(g, 3);
    rel::node *a = n[0], *b = n[1], *t = n[2];
    rel::dimension* bt = g.dim(6, b, t, graph::same_centre);
    auto* set = g.rigid_set({});
    KLN3_same_centres_table local(set);
    auto* c = new KLN3_same_centre_class(g.g(), &local);
    new KLN3_same_centre_node(c, a);
    new KLN3_same_centre_node(c, b);
    KLN3_d_node_ptr_stack path;
    ASSERT_TRUE(a->find_path_of_equivalence_bonds(t, &path));
    EXPECT_EQ(in_order(path), (std::vector<KLN3_d_node*>{bt}));
    // The other searches know no such steps.
    KLN3_d_node_ptr_stack rnv;
    EXPECT_FALSE(a->find_rnv_path_of_equivalence_bonds(t, &rnv));
    local.clean_up();
}

TEST(EquivalencePaths, AssemblyMotionPathKeepsFailedNodesMarked)
{
    struct rnv_dimension : rel::dimension {
        using rel::dimension::dimension;
        RNV_d_node* rnv_d_node() override { return reinterpret_cast<RNV_d_node*>(this); }
    };
    graph g;
    auto n = same_centre_points(g, 4);  // a, b, c, t: a-b, a-c, b-c, c-t
    rel::node *a = n[0], *b = n[1], *c = n[2], *t = n[3];
    auto dim = [&](rel::node* x, rel::node* y) {
        auto* d = new rnv_dimension(g.g(), &g.d_list, 6);
        d->set_attributes(graph::same_centre);
        g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(g.g(), x->h_list(), d, x);
        auto* h2 = new KLN3_h_node(g.g(), y->h_list(), d, y);
        graph::after_active(h1);
        graph::after_active(h2);
        h1->set_gnode(x), h2->set_gnode(y);
        h1->set_other(h2), h2->set_other(h1);
        d->set_active(h1);
        g.small.push_back(h1), g.small.push_back(h2);
        return d;
    };
    KLN3_d_node* ab = dim(a, b);
    KLN3_d_node* ac = dim(a, c);
    KLN3_d_node* bc = dim(b, c);
    KLN3_d_node* ct = dim(c, t);
    // Plain dimensions are not considered at all.
    g.dim(6, a, t, graph::same_centre);
    KLN3_d_node_ptr_stack path;
    ASSERT_TRUE(a->find_rnv_path_of_equivalence_bonds(t, &path));
    EXPECT_EQ(in_order(path), (std::vector<KLN3_d_node*>{ab, bc, ct}));
    (void)ac;
}

TEST(ParallelPaths, RigidBodyParallelsAreCrossedButNotListed)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line();
    rel::node* c = g.line();
    for (rel::node* x : {a, b, c})
        x->set_parallel_class_number(3);
    rel::dimension* ab = g.dim(4, a, b);
    rel::dimension* bc = g.dim(4, b, c);
    bc->rigid_body = true;
    KLN3_d_node_ptr_stack path;
    ASSERT_TRUE(a->find_path_of_parallel_bonds(c, &path));
    EXPECT_EQ(in_order(path), (std::vector<KLN3_d_node*>{ab}));
    KLN3_d_node_ptr_stack self;
    EXPECT_TRUE(a->find_path_of_parallel_bonds(a, &self));
    EXPECT_TRUE(self.empty());
    EXPECT_FALSE(a->find_path_of_parallel_bonds(g.line(), &self));
}

TEST(EquivalencePaths, LongChainOnASmallStack)
{
    graph g;
    auto n = same_centre_points(g, 20000);
    for (std::size_t i = 1; i < n.size(); ++i)
        g.dim(6, n[i - 1], n[i], graph::same_centre);
    bool found = false;
    int size = 0;
    rel::on_small_stack([&] {
        KLN3_d_node_ptr_stack path;
        found = n.front()->find_path_of_equivalence_bonds(n.back(), &path);
        size = path.size();
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(size, 19999);
}

} // namespace
