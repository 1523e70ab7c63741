#include "split_fixture.h"

#include "kln3/graph/search_tree.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

namespace {

struct SearchTrees : split_fixture, ::testing::Test {
    split_node* line(double z) { return node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, z)); }
    bool run(KLN3_g_node* start, KLN3_search_data* data)
    {
        KLN3_search search(globals(), nullptr);
        return search.search(start, data);
    }
};

TEST_F(SearchTrees, ParallelTreeStopsAtTheFirstFixedNode)
{
    split_node* a = line(0);
    split_node* b = line(1);
    split_node* c = line(2);
    b->fixed = true;
    bond(a, b, 4);
    bond(b, c, 4);
    KLN3_tree::g_stack visited;
    KLN3_parallel_tree tree(a, &visited, nullptr, nullptr, false, true, false, nullptr);
    run(a, &tree);
    EXPECT_EQ(tree.found_node(), b);
    EXPECT_EQ(visited.size(), 2);
    EXPECT_TRUE(tree.finished());
}

TEST_F(SearchTrees, ParallelTreeNeverEntersResolvedNodes)
{
    split_node* a = line(0);
    split_node* b = line(1);
    b->is_resolved = true;
    bond(a, b, 4);
    KLN3_tree::g_stack visited;
    KLN3_parallel_tree tree(a, &visited, nullptr, nullptr, false, false, false, nullptr);
    run(a, &tree);
    ASSERT_EQ(visited.size(), 1);
    EXPECT_EQ(visited[0], a);
}

TEST_F(SearchTrees, AngularParallelGoesOnlyToTheLinks)
{
    split_node* a = line(0);
    split_node* b = line(1);
    split_node* c = line(2);
    split_dimension* parallel = bond(a, b, 4);
    parallel->carries_angles = true;
    split_dimension* angle = bond(a, c, 1);
    angle->angular = true;
    angle->set_n_constraints(0);
    KLN3_tree::h_stack collected, links;
    KLN3_parallel_tree tree(a, nullptr, &collected, nullptr, false, false, false, &links);
    run(a, &tree);
    // The parallel goes on the links; the angle is collected. Neither adds
    // constraints here (the test dimensions count no angular constraints).
    EXPECT_EQ(tree.angular_total(), 0);
    bool parallel_linked = false;
    for (KLN3_h_node* h : links)
        parallel_linked = parallel_linked || h->d_node() == parallel;
    EXPECT_TRUE(parallel_linked);
    ASSERT_EQ(collected.size(), 1);
    EXPECT_EQ(collected[0]->d_node(), angle);
    // Clearing keeps the links.
    const int n_links = links.size();
    tree.clear_results();
    EXPECT_EQ(collected.size(), 0);
    EXPECT_EQ(links.size(), n_links);
    EXPECT_EQ(tree.found_node(), nullptr);
}

TEST_F(SearchTrees, SameCentreTreeRecordsTheLastOffsetCrossed)
{
    split_node* a = point(0);
    split_node* b = point(1);
    split_node* c = point(2);
    split_dimension* first = bond(a, b, 0);
    first->offset = true;
    split_dimension* second = bond(b, c, 0);
    second->offset = true;
    KLN3_d_node* offset = nullptr;
    KLN3_tree::g_stack visited;
    KLN3_tree::h_stack collected;
    KLN3_same_centre_tree tree(a, &visited, &collected, nullptr, &offset, false, nullptr);
    run(a, &tree);
    EXPECT_EQ(visited.size(), 3);
    EXPECT_EQ(offset, second);
    // Without an offset output nothing is crossed.
    KLN3_tree::g_stack alone;
    KLN3_same_centre_tree plain(a, &alone, &collected, nullptr, nullptr, false, nullptr);
    run(a, &plain);
    EXPECT_EQ(alone.size(), 1);
}

TEST_F(SearchTrees, SymmetryTreeLeavesItsStartOut)
{
    split_node* a = point(0);
    split_node* b = point(1);
    split_node* plane = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0));
    bond(a, b, 103);
    split_dimension* other = bond(a, plane, 0);
    KLN3_tree::g_stack others;
    KLN3_tree::h_stack collected;
    KLN3_symmetry_tree tree(a, &others, &collected, nullptr, nullptr, false);
    run(a, &tree);
    ASSERT_EQ(others.size(), 1);
    EXPECT_EQ(others[0], b);
    ASSERT_EQ(collected.size(), 1);
    EXPECT_EQ(collected[0]->d_node(), other);
    // The symmetry tree enters resolved nodes too.
    b->is_resolved = true;
    tree.clear_results();
    others.clear();
    run(a, &tree);
    EXPECT_EQ(others.size(), 1);
}

TEST_F(SearchTrees, NotMovingPicksFixedNotDraggedNodes)
{
    split_node* a = line(0);
    a->fixed = true;
    KLN3_parallel_tree tree(a, nullptr, nullptr, nullptr, false, false, true, nullptr);
    run(a, &tree);
    EXPECT_EQ(tree.found_node(), a);
    split_node* in_set = line(1);
    KLN3_set_g_node set(globals(), p()->unknown_list(), KLN3_geometry_type_bit(KLN3_GT_SET), nullptr);
    in_set->in_set = &set;
    KLN3_parallel_tree member(in_set, nullptr, nullptr, nullptr, false, false, false, nullptr);
    run(in_set, &member);
    EXPECT_TRUE(member.set_member_reached());
    in_set->in_set = nullptr;
    set.remove_node();
}

} // namespace
