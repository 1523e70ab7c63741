#include "split_fixture.h"

#include "kln3/geometry/internal_dimension.h"
#include "kln3/graph/split_g_node.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

namespace {

struct SplitNode : split_fixture, ::testing::Test {
    KLN3_g_node* child_of(KLN3_g_node* parent, bool position_only = false)
    {
        return parent->make_split_child(p()->radius_list(), p()->unresolved_list(), position_only);
    }
};

TEST_F(SplitNode, ChildrenArrayNewestFirst)
{
    split_node* n = point(0.0);
    split_node* a = point(1.0);
    split_node* b = point(2.0);
    n->add_child(a);
    n->add_child(b);
    EXPECT_EQ(n->child(0), b);
    EXPECT_EQ(n->child(1), a);
    EXPECT_EQ(n->child(2), nullptr);
    n->remove_child(b);
    EXPECT_EQ(n->child(0), a);
    EXPECT_EQ(n->child(1), nullptr);
    n->remove_child(point(3.0));  // not a child: nothing changes
    EXPECT_EQ(n->child(0), a);
    n->remove_child(a);
    EXPECT_EQ(n->child(0), nullptr);
}

TEST_F(SplitNode, ChildStandsForItsParent)
{
    split_node* parent = point(4.0, 1.0);
    parent->set_graph_num(7);
    KLN3_g_node* c = child_of(parent);
    EXPECT_EQ(parent->child(0), c);
    EXPECT_EQ(c->parent(), parent);
    EXPECT_TRUE(c->system());
    EXPECT_EQ(c->original_g(), parent);
    EXPECT_EQ(c->graph_num(), 7);
    EXPECT_EQ(c->degrees_of_freedom(), parent->degrees_of_freedom());
    EXPECT_FALSE(c->positioned());
    c->set_positioned();
    EXPECT_TRUE(c->positioned());
    c->reset_positioned();
    EXPECT_FALSE(c->positioned());
    // A geometry of its own, where the parent's stands.
    ASSERT_NE(c->geometry(), nullptr);
    EXPECT_NE(c->geometry(), parent->geometry());
    EXPECT_TRUE(c->geometry()->coincident(KLN3_ALIAS_CENTRE, parent->geometry(), KLN3_ALIAS_CENTRE));
    // The child of a child still stands for the first parent.
    KLN3_g_node* grandchild = child_of(c);
    EXPECT_EQ(grandchild->original_g(), parent);
}

TEST_F(SplitNode, PositionOnlyChildren)
{
    split_node* plane = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0));
    KLN3_g_node* c = child_of(plane, true);
    EXPECT_EQ(c->position_only_partner(), plane);
    // A child of a position-only node keeps the same partner.
    KLN3_g_node* cc = child_of(c, false);
    EXPECT_EQ(cc->position_only_partner(), plane);
    EXPECT_EQ(c->canonical_alias_type(), 0);
    EXPECT_EQ(c->exterior_components(), 0);
    EXPECT_EQ(c->complete_resolve_components(), 1);
    // A plain child answers as its parent does.
    KLN3_g_node* plain = child_of(plane, false);
    EXPECT_EQ(plain->position_only_partner(), nullptr);
    EXPECT_EQ(plain->canonical_alias_type(), 2);
    EXPECT_EQ(plain->exterior_components(), 64);
}

TEST_F(SplitNode, UnsplitHandsChildrenAndBondsToTheTarget)
{
    split_node* into = point(0.0);
    split_node* other = point(5.0);
    split_node* earlier = point(9.0);
    into->add_child(earlier);
    KLN3_g_node* c = child_of(point(1.0));
    KLN3_g_node* c1 = child_of(c);
    KLN3_g_node* c2 = child_of(c);  // c's children: c2, c1
    split_dimension* d = bond(c, other);
    ASSERT_EQ(d->active()->gnode(), c);
    c->simple_unsplit(into);
    // into: c's children reversed (c1, c2), then its own.
    EXPECT_EQ(into->child(0), c1);
    EXPECT_EQ(into->child(1), c2);
    EXPECT_EQ(into->child(2), earlier);
    EXPECT_EQ(c1->parent(), into);
    EXPECT_EQ(c2->parent(), into);
    EXPECT_EQ(d->active()->gnode(), into);
}

TEST_F(SplitNode, RenormalisedDistanceBetweenPlanesOfOneSet)
{
    KLN3_set_g_node set(globals(), p()->unknown_list(), KLN3_geometry_type_bit(KLN3_GT_SET), nullptr);
    split_node* floor = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    split_node* ceiling = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), KLN3_dir_3d::z_dir());
    split_node* under = node(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), -KLN3_dir_3d::z_dir());
    for (split_node* n : {floor, ceiling, under})
        n->in_set = &set;
    KLN3_d_node* same = floor->add_renormalised_bond(ceiling, p()->dimension_list(), 0);
    auto* r = same->renormalise_d_node();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->system());
    EXPECT_EQ(r->internal_dimension()->alignment(), KLN3_ALIGNMENT_ALIGN);
    EXPECT_EQ(r->internal_dimension()->half_space(), KLN3_IHS_FIRST_POSITIVE);
    KLN3_d_node* opposed = floor->add_renormalised_bond(under, p()->dimension_list(), 0);
    EXPECT_EQ(opposed->renormalise_d_node()->internal_dimension()->alignment(), KLN3_ALIGNMENT_ANTI_ALIGN);
    // The bond joins the two nodes.
    EXPECT_EQ(same->active()->gnode(), floor);
    EXPECT_EQ(same->active()->other()->gnode(), ceiling);
    same->erase();
    opposed->erase();
    for (split_node* n : {floor, ceiling, under})
        n->in_set = nullptr;
    set.remove_node();
}

TEST_F(SplitNode, ParallelRenormalisedBondBetweenCurvesHasNoHelpPoints)
{
    split_node* c1 = node(KLN3_GT_PARAMETRIC_CURVE, KLN3_vec_3d(0, 0, 0));
    split_node* c2 = node(KLN3_GT_PARAMETRIC_CURVE, KLN3_vec_3d(1, 0, 0));
    KLN3_d_node* d = c1->add_renormalised_bond(c2, p()->dimension_list(), 4, 4, 4);
    auto* r = d->renormalise_d_node();
    EXPECT_FALSE(r->internal_dimension()->tvhp());
    EXPECT_EQ(r->parametric_side(), nullptr);
    // A positional bond on the parametric curves gets help points and asks
    // for a parameter node.
    KLN3_d_node* positional = c1->add_renormalised_bond(c2, p()->dimension_list(), 0, 4, 4);
    EXPECT_TRUE(positional->renormalise_d_node()->internal_dimension()->tvhp());
    EXPECT_EQ(positional->renormalise_d_node()->parametric_side(), c1);
}

TEST_F(SplitNode, AngularEntries)
{
    split_node* n = point(0.0);
    split_node* angular = point(1.0);
    EXPECT_EQ(n->current_angular(), nullptr);
    n->add_angular(angular);
    EXPECT_EQ(n->current_angular(), angular);
    n->add_angular(angular);  // already an entry of this list
    EXPECT_EQ(n->ag_list()->count(), 1);
    n->remove_angular(angular);
    EXPECT_EQ(n->current_angular(), nullptr);
    EXPECT_EQ(angular->angular_entry(), nullptr);
    n->add_angular(angular);
    n->remove_all_angular();
    EXPECT_EQ(n->ag_list(), nullptr);
}

} // namespace
