#include "split_fixture.h"

#include "kln3/analysis/directions_table.h"
#include "kln3/analysis/identities_table.h"
#include "kln3/analysis/same_centres_table.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct SplittingEquivalence : split_fixture, ::testing::Test {
    split_dimension* link(KLN3_g_node* a, KLN3_g_node* b)
    {
        split_dimension* d = bond(a, b, 2);
        d->centre_link = true;
        return d;
    }
    std::set<KLN3_g_node*> equivalents(KLN3_g_node* n)
    {
        KLN3_g_node::g_node_stack s;
        n->get_splitting_equivalent(&s);
        return std::set<KLN3_g_node*>(s.begin(), s.end());
    }
};

TEST_F(SplittingEquivalence, GroupsFollowSameCentreLinks)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    split_node* c = point(2.0);
    split_node* d = point(3.0);
    link(a, b);
    link(b, c);
    bond(c, d);  // a plain dimension joins no group
    EXPECT_EQ(equivalents(a), (std::set<KLN3_g_node*>{a, b, c}));
    EXPECT_EQ(equivalents(d), std::set<KLN3_g_node*>{d});
    // No mark is left behind.
    KLN3_auto_flag probe(globals());
    for (KLN3_g_node* n : {a, b, c, d})
        EXPECT_FALSE(n->flag(probe));
}

TEST_F(SplittingEquivalence, CircleLikeNodesAreEquivalentOnlyToThemselves)
{
    split_node* circle = node(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0));
    split_node* other = node(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0));
    EXPECT_TRUE(circle->splitting_equivalent(circle));
    EXPECT_FALSE(circle->splitting_equivalent(other));
    // A link to a circle is no splitting equivalence.
    split_node* pt = point(0.0);
    EXPECT_FALSE(link(circle, pt)->splitting_equivalence());
}

TEST_F(SplittingEquivalence, LoneNodeGetsNoParallels)
{
    split_node* line = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0));
    KLN3_g_node::d_node_stack out;
    EXPECT_EQ(line->add_parallels_between_equivalents(p()->dimension_list(), &out), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(SplittingEquivalence, ThreeDirectedEquivalentsGetTwoParallels)
{
    split_node* a = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0));
    split_node* b = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 1));
    split_node* c = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2));
    link(a, b);
    link(b, c);
    KLN3_g_node::d_node_stack out;
    EXPECT_EQ(a->add_parallels_between_equivalents(p()->dimension_list(), &out), 2);
    ASSERT_EQ(out.size(), 2);
    // From the second to the first and from the third to the second, in
    // top-of-stack order (c, b, a).
    KLN3_d_node* first = out[1];
    KLN3_d_node* second = out[0];
    EXPECT_EQ(first->type(), 4);
    EXPECT_EQ(first->active()->gnode(), b);
    EXPECT_EQ(first->active()->other()->gnode(), c);
    EXPECT_EQ(second->active()->gnode(), a);
    EXPECT_EQ(second->active()->other()->gnode(), b);
    EXPECT_TRUE(first->no_progress_bond());
    // Once joined, no more are needed.
    EXPECT_EQ(a->add_parallels_between_equivalents(p()->dimension_list(), &out), 0);
}

TEST_F(SplittingEquivalence, CollectingWithoutStackClearsWhatWasMarked)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    split_node* c = point(2.0);
    link(a, b);
    link(b, c);
    KLN3_auto_flag mark(globals());
    KLN3_g_node::g_node_stack collected;
    a->collect_splitting_equivalent(mark, 0, &collected);
    EXPECT_EQ(collected.size(), 3);
    for (KLN3_g_node* n : {a, b, c})
        EXPECT_TRUE(n->flag(mark));
    a->collect_splitting_equivalent(mark, 0, nullptr);
    for (KLN3_g_node* n : {a, b, c})
        EXPECT_FALSE(n->flag(mark));
}

TEST_F(SplittingEquivalence, ParentClassesAreNeverReplaced)
{
    split_node* n = point(0.0);
    KLN3_g_node* c = n->make_split_child(p()->radius_list(), p()->unresolved_list(), false);
    KLN3_same_centres_table* table = p()->same_centres_table();
    auto* low = new KLN3_same_centre_class(globals(), table);
    auto* high = new KLN3_same_centre_class(globals(), table);
    auto* earlier = new KLN3_same_centre_class(globals(), table);
    new KLN3_same_centre_node(high, n);
    new KLN3_same_centre_node(low, c);
    n->check_split_equivalents(false, nullptr, nullptr);
    EXPECT_EQ(high->parent(), low);
    // A class that already has a parent keeps it.
    high->set_parent(earlier, nullptr);
    n->check_split_equivalents(false, nullptr, nullptr);
    EXPECT_EQ(high->parent(), earlier);
}

TEST_F(SplittingEquivalence, ParallelClassIsNotSoughtBehindPassiveBond)
{
    split_node* a = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0));
    split_node* b = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 1));
    split_node* c = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2));
    KLN3_directions_table* table = p()->directions_table();
    KLN3_parallel_class* pc = table->create_parallel_class(globals(), nullptr);
    new KLN3_parallel_node(pc, c);
    // a's list: the active bond to b (outside the class), then the passive
    // one to c (passive ends stand at the tail).
    split_dimension* to_b = bond(a, b, 4);
    split_dimension* to_c = bond(a, c, 4);
    to_c->active()->set_state(2);
    ASSERT_TRUE(to_c->active()->passive());
    ASSERT_EQ(a->h_list()->head(), to_b->active());
    {
        KLN3_flagged<KLN3_g_node*> visited(globals());
        EXPECT_EQ(a->parallel_class_reached(&visited, nullptr), nullptr);
    }
    to_c->active()->set_state(0);
    {
        KLN3_flagged<KLN3_g_node*> visited(globals());
        EXPECT_EQ(a->parallel_class_reached(&visited, nullptr), pc);
    }
    (void)to_b;
}

TEST_F(SplittingEquivalence, ParallelClassAfterSplitJoinsParallelNeighbours)
{
    split_node* a = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0));
    split_node* b = node(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 1));
    bond(a, b, 4);
    KLN3_g_node* child = a->make_split_child(p()->radius_list(), p()->unresolved_list(), false);
    a->assign_parallel_class_after_split();
    ASSERT_NE(a->parallel_class(), nullptr);
    EXPECT_EQ(a->parallel_class(), b->parallel_class());
    EXPECT_NE(child->parallel_class(), nullptr);
}

} // namespace
