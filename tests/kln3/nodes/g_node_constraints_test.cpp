#include "kln3/nodes/g_node.h"

#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using rel::graph;

// Keeps a dimension the solver made, with its half-bonds, for the graph to
// free.
KLN3_d_node* keep(graph& g, KLN3_d_node* d)
{
    if (d) {
        g.dnodes.push_back(d);
        g.small.push_back(d->active()->other());
        g.small.push_back(d->active());
    }
    return d;
}

int count(KLN3_node_list* list)
{
    int n = 0;
    for (KLN3_node_iter it(list); it.cur(); it.next())
        ++n;
    return n;
}

TEST(ConstraintMakers, EndAliases)
{
    graph g;
    rel::node* p = g.point();
    rel::node* l = g.line();
    rel::node* c = g.circle();
    const struct {
        int type, asked;
        KLN3_g_node* node;
        int alias;
    } rows[] = {{1, 4, l, 0}, {4, 2, l, 0}, {5, 1, l, 0}, {2, 4, l, 1}, {2, 2, p, 1},
                {6, 4, p, 1}, {6, 4, l, 1}, {6, 4, c, 4}, {6, 2, l, 2}, {0, 3, p, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(KLN3_constraint_end_alias(r.type, r.asked, r.node), r.alias) << r.type << " " << r.asked;
}

TEST(ConstraintMakers, AConstraintIsASystemDimensionBetweenTheTwoNodes)
{
    graph g;
    rel::node* a = g.circle();
    rel::node* b = g.circle(KLN3_vec_3d(1, 0, 0));
    KLN3_d_node* plain = keep(g, a->add_constraint(b, 6, &g.d_list, false, 0, 4, 4));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->type(), 6);
    EXPECT_EQ(plain->gact(), a);
    EXPECT_EQ(plain->goth(), b);
    EXPECT_EQ(plain->owner(), &g.d_list);
    EXPECT_TRUE(plain->system());
    EXPECT_EQ(plain->to_alias_type(a), 4);
    EXPECT_EQ(plain->to_alias_type(b), 4);
    EXPECT_EQ(plain->alignment(), 0);
    // The end aliases and the alignment are carried.
    KLN3_d_node* aliased = keep(g, a->add_constraint(b, 6, &g.d_list, false, 2, 1, 2));
    EXPECT_EQ(aliased->to_alias_type(a), 1);
    EXPECT_EQ(aliased->to_alias_type(b), 2);
    // The alignment is the internal dimension's; the node answers it only
    // where it is alignable (a centre on a plane implies no parallelism).
    EXPECT_EQ(aliased->internal_dimension()->alignment(), 2);
    EXPECT_FALSE(aliased->alignable());
    EXPECT_EQ(aliased->alignment(), 0);
    KLN3_d_node* parallel = keep(g, a->add_constraint(b, 4, &g.d_list, false, 1, 4, 4));
    EXPECT_EQ(parallel->alignment(), 1);
    // An angular type acts on directions: no component bits, read as the
    // centre.
    EXPECT_EQ(parallel->to_alias_type(a), 1);
    EXPECT_EQ(parallel->attributes() & 0x770000u, 0u);
    // Without a second node nothing is made.
    EXPECT_EQ(a->add_constraint(nullptr, 6, &g.d_list, false, 0, 4, 4), nullptr);
}

TEST(ConstraintMakers, DimensionsCarryTheirValueAndRigidity)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(1, 0, 0));
    KLN3_d_node* angle = keep(g, a->add_rigid_angle(b, 0.5, &g.d_list));
    ASSERT_NE(angle->internal_dimension(), nullptr);
    EXPECT_EQ(angle->type(), 1);
    EXPECT_DOUBLE_EQ(angle->internal_dimension()->value(), 0.5);
    EXPECT_EQ(angle->internal_dimension()->dimension_rigid(), KLN3_DIMENSION_RIGID);
    KLN3_d_node* distance = keep(g, a->add_dimension(b, 0, 2.5, &g.d_list, KLN3_DIMENSION_NON_RIGID));
    EXPECT_DOUBLE_EQ(distance->internal_dimension()->value(), 2.5);
    EXPECT_EQ(distance->internal_dimension()->dimension_rigid(), KLN3_DIMENSION_NON_RIGID);
    // An angle with a half space is a plain angle; a distance keeps both.
    KLN3_d_node* plain = keep(g, a->add_dimension(b, 1, 0.25, &g.d_list, 1, KLN3_IHS_FIRST_POSITIVE));
    EXPECT_EQ(plain->internal_dimension()->half_space(), KLN3_IHS_NONE);
    KLN3_d_node* sided = keep(g, a->add_dimension(b, 0, 3.0, &g.d_list, 1, KLN3_IHS_FIRST_POSITIVE));
    EXPECT_EQ(sided->internal_dimension()->half_space(), KLN3_IHS_FIRST_POSITIVE);
    EXPECT_EQ(sided->internal_dimension()->alignment(), 1);
    // A distance between lines implies no parallelism: not alignable.
    EXPECT_FALSE(sided->alignable());
    EXPECT_EQ(sided->alignment(), 0);
    KLN3_d_node* aliased = keep(g, a->add_dimension(b, 0, 1.0, &g.d_list, 1, 2));
    EXPECT_EQ(aliased->to_alias_type(a), 1);
    EXPECT_EQ(aliased->to_alias_type(b), 2);
}

TEST(ConstraintMakers, ConstraintsOnHelpPoints)
{
    graph g;
    rel::node* a = g.circle();
    rel::node* b = g.circle(KLN3_vec_3d(3, 0, 0));
    // Without a linked dimension the help points are the given ones; the
    // aliases are taken as given.
    KLN3_d_node* linked = keep(g, a->add_constraint(b, 7, &g.d_list, false, 2, 3, nullptr, nullptr, false, false,
                                                    nullptr));
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->type(), 7);
    EXPECT_EQ(linked->to_alias_type(a), 2);
    EXPECT_EQ(linked->to_alias_type(b), 3);
    KLN3_d_node* plain = keep(g, a->add_constraint(b, 6, &g.d_list, false, static_cast<KLN3_help_point*>(nullptr),
                                                   static_cast<KLN3_help_point*>(nullptr)));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->internal_dimension()->tvhp());
}

TEST(ConstraintMakers, MeasuredAndKnownAlignment)
{
    graph g;
    rel::node* up = g.line();
    rel::node* also_up = g.line(KLN3_vec_3d(1, 0, 0));
    rel::node* down = g.line(KLN3_vec_3d(2, 0, 0), KLN3_vec_3d(0, 0, -1));
    EXPECT_EQ(up->measured_alignment(also_up), 1);
    EXPECT_EQ(up->measured_alignment(down), 2);
    EXPECT_EQ(up->measured_alignment(g.point()), 0);
    EXPECT_EQ(up->get_alignment(down, 4), 2);
    EXPECT_EQ(g.point()->get_alignment(up, 4), 0);
    // The parallel made by apply_parallel takes the measured alignment and
    // makes no progress.
    KLN3_d_node* d = keep(g, up->apply_parallel(down, &g.d_list, false));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), 4);
    EXPECT_EQ(d->alignment(), 2);
    EXPECT_TRUE(d->no_progress_bond());
}

TEST(ConstraintMakers, GraphNumbersAreJoinedOnlyWhileKept)
{
    const struct {
        int mine, theirs, mine_after, theirs_after;
    } rows[] = {{3, 0, 3, 3}, {3, -1, 3, 3}, {0, 5, 5, 5}, {-2, 0, -2, -2}, {-2, 4, 4, 4}, {2, 2, 2, 2}};
    for (const auto& r : rows) {
        graph g;
        rel::node* a = g.point();
        rel::node* b = g.point();
        a->number = r.mine;
        b->number = r.theirs;
        a->join_graph_numbers(b);
        // The partition does not keep graph numbers yet.
        EXPECT_EQ(a->graph_num(), r.mine == 0 ? a->KLN3_g_node::graph_num() : r.mine);
        g.state(0x2);
        a->join_graph_numbers(b);
        EXPECT_EQ(a->number == 0 ? 0 : a->graph_num(), r.mine_after) << r.mine << " " << r.theirs;
        EXPECT_EQ(b->number == 0 ? 0 : b->graph_num(), r.theirs_after) << r.mine << " " << r.theirs;
    }
}

TEST(ConstraintMakers, EquivalenceOutsideClassMergingSplitsTheComponents)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(1, 0, 0));
    KLN3_d_node_stack made;
    a->add_equivalence(b, 65, 1, &made, false);
    ASSERT_EQ(made.size(), 2);
    // Both stand in the partition's dimension list, which frees them.
    KLN3_d_node* first = made.bottom();
    KLN3_d_node* second = made.top();
    EXPECT_EQ(first->owner(), g.partition->dimension_list());
    EXPECT_EQ(first->type(), 4);
    // The concentricity made between two lines is their coincidence, and
    // still counts as a concentricity.
    EXPECT_EQ(second->internal_dimension()->type(), 2);
    EXPECT_EQ(second->type(), 6);
    EXPECT_TRUE(second->concentric());
    EXPECT_EQ(first->gact(), a);
    EXPECT_EQ(second->goth(), b);
}

TEST(ConstraintMakers, TangencyOnlyBetweenSurfacesOfTheListedPairs)
{
    graph g;
    rel::node* a = g.line();
    rel::node* b = g.plane();
    EXPECT_FALSE(a->impose_tangent(b, &g.d_list, false));
    EXPECT_FALSE(b->impose_tangent(g.plane(), &g.d_list, false));
    EXPECT_FALSE(b->impose_tangent(nullptr, &g.d_list, false));
    EXPECT_EQ(g.d_list.head(), nullptr);
}

TEST(ConstraintMakers, IncidencesThatTheGeometryShows)
{
    graph g;
    // Two coincident planes: one coincidence of the whole geometries.
    rel::node* p1 = g.plane();
    rel::node* p2 = g.plane();
    EXPECT_TRUE(p1->impose_incidence(p2, &g.d_list, false, false));
    KLN3_d_node* d = keep(g, static_cast<KLN3_d_node*>(g.d_list.head()));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(count(&g.d_list), 1);
    EXPECT_EQ(d->type(), 6);
    // Asked as the whole geometries: a plane's whole component is its
    // centre one.
    EXPECT_EQ(d->to_alias_type(p1), KLN3_constraint_end_alias(6, 4, p1));
    EXPECT_EQ(d->to_alias_type(p2), KLN3_constraint_end_alias(6, 4, p2));
    EXPECT_EQ(d->alignment(), 1);
    EXPECT_TRUE(d->no_progress_bond());
    // An ellipse and a sphere about one centre: a concentricity only.
    KLN3_node_list list2;
    rel::node* e = g.add(KLN3_GT_ELLIPSE, KLN3_vec_3d(1, 1, 1));
    rel::node* s = g.add(KLN3_GT_SPHERE, KLN3_vec_3d(1, 1, 1));
    EXPECT_TRUE(e->impose_incidence(s, &list2, false, false));
    KLN3_d_node* c = keep(g, static_cast<KLN3_d_node*>(list2.head()));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(count(&list2), 1);
    // A concentricity is made; with the ellipse's axis through the sphere's
    // centre it stands as a coincidence that also counts as concentric.
    EXPECT_EQ(c->internal_dimension()->type(), 2);
    EXPECT_EQ(c->type(), 6);
    EXPECT_TRUE(c->concentric());
    c->KLN3_node::move_to_list(&g.d_list, nullptr);
    // Points apart: nothing holds, nothing is made.
    KLN3_node_list list3;
    EXPECT_FALSE(g.point()->impose_incidence(g.point(KLN3_vec_3d(0, 1, 0)), &list3, false, false));
    EXPECT_EQ(list3.head(), nullptr);
    EXPECT_FALSE(p1->impose_incidence(nullptr, &list3, false, false));
}

// The freedom types of the equal-radius dimensions in a list, in order.
std::vector<std::pair<int, int>> radius_pairs(KLN3_node_list* list)
{
    std::vector<std::pair<int, int>> out;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* d = static_cast<KLN3_d_node*>(it.cur());
        out.emplace_back(d->radius_type(true), d->radius_type(false));
    }
    return out;
}

TEST(ConstraintMakers, EqualSizeFreedoms)
{
    using pairs = std::vector<std::pair<int, int>>;
    {
        graph g;
        rel::node* t1 = g.add(KLN3_GT_TORUS);
        rel::node* t2 = g.add(KLN3_GT_TORUS, KLN3_vec_3d(3, 0, 0));
        KLN3_d_node* minor = t1->apply_equal_internal_freedom(t2, true, 1, false);
        ASSERT_NE(minor, nullptr);
        EXPECT_EQ(minor->type(), 12);
        EXPECT_EQ(radius_pairs(g.partition->dimension_list()), (pairs{{11, 11}}));
    }
    {
        graph g;
        rel::node* t1 = g.add(KLN3_GT_TORUS);
        rel::node* t2 = g.add(KLN3_GT_TORUS, KLN3_vec_3d(3, 0, 0));
        KLN3_d_node* first = t1->apply_equal_internal_freedom(199, t2, 199, true);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->radius_type(true), 10);
        EXPECT_EQ(radius_pairs(g.partition->dimension_list()), (pairs{{10, 10}, {11, 11}}));
    }
    {
        graph g;
        rel::node* a = g.add(KLN3_GT_LINEAR_PATTERN);
        rel::node* b = g.add(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(3, 0, 0));
        EXPECT_NE(a->apply_equal_internal_freedom(16, b, 16, true), nullptr);
        EXPECT_EQ(radius_pairs(g.partition->dimension_list()), (pairs{{63, 63}}));
        // A component without a size freedom makes nothing.
        EXPECT_EQ(a->apply_equal_internal_freedom(32, b, 32, true), nullptr);
        EXPECT_EQ(radius_pairs(g.partition->dimension_list()).size(), 1u);
    }
    {
        graph g;
        rel::node* c1 = g.circle();
        rel::node* c2 = g.circle(KLN3_vec_3d(4, 0, 0));
        const struct {
            int type, t1, t2;
            bool made;
            int e1, e2;
        } rows[] = {{12, 3, 10, true, 3, 10}, {56, 3, 3, true, 51, 51}, {126, 3, 3, true, 63, 63},
                    {0, 3, 3, false, 0, 0}, {3, 3, 3, false, 0, 0}};
        for (const auto& r : rows) {
            KLN3_d_node* d = c1->add_equal_internal_freedom_constraint(c2, r.type, &g.d_list, r.t1, r.t2);
            ASSERT_EQ(d != nullptr, r.made) << r.type;
            if (!d)
                continue;
            keep(g, d);
            EXPECT_EQ(d->type(), r.type);
            EXPECT_EQ(d->radius_type(true), r.e1);
            EXPECT_EQ(d->radius_type(false), r.e2);
        }
    }
}

TEST(ConstraintMakers, EquivalenceOfRadiusAndDirection)
{
    graph g;
    rel::node* a = g.circle();
    rel::node* b = g.circle(KLN3_vec_3d(4, 0, 0));
    KLN3_d_node_stack made;
    a->add_equivalence(b, 3, 0, &made, false);
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made.bottom()->type(), 12);
    EXPECT_EQ(made.top()->type(), 4);
}

} // namespace
