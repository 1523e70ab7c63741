#include "kln3/nodes/symmetry_d_node.h"

#include "kln3/place/bond_data.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Two geometries and a plane, with a symmetric dimension.
struct mirrored_pair {
    rel::graph g;
    rel::node* e1;
    rel::node* e2;
    rel::node* plane;
    KLN3_symmetric_d_node* d;

    explicit mirrored_pair(KLN3_geometry_type t, KLN3_vec_3d d1 = KLN3_vec_3d(0, 0, 1),
                           KLN3_vec_3d d2 = KLN3_vec_3d(0, 0, 1))
    {
        e1 = g.add(t, KLN3_vec_3d(-1, 0, 0), d1);
        e2 = g.add(t, KLN3_vec_3d(1, 0, 0), d2);
        plane = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        d = new KLN3_symmetric_d_node(g.g(), nullptr, e1, e2, plane, &g.d_list, nullptr);
    }
    ~mirrored_pair()
    {
        if (KLN3_symmetry_star* s = d ? d->symmetry_star() : nullptr)
            drop(s);
        if (d)
            d->erase();
    }
    static void drop(KLN3_symmetry_star* s)
    {
        // Erasing the star erases its three bonds with it.
        s->erase();
    }
};

TEST(Symmetry, InitialiseMakesARigidStarAndPrunesTheDimension)
{
    mirrored_pair t(KLN3_GT_POINT);
    // The star takes its graph number only in an evaluation that keeps them.
    t.g.state(0x2);
    t.e1->set_graph_num(5);
    EXPECT_EQ(t.d->type(), 50);
    EXPECT_EQ(t.d->symmetry_axis(), t.plane);
    EXPECT_EQ(t.d->n_stars(), 0);
    t.d->initialise();
    KLN3_symmetry_star* s = t.d->symmetry_star();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(t.d->n_stars(), 1);
    EXPECT_EQ(t.d->star(0), s);
    EXPECT_EQ(t.d->star(1), nullptr);
    EXPECT_EQ(t.d->star_node(), s);
    EXPECT_EQ(s->originating_bond(), t.d);
    EXPECT_EQ(s->graph_num(), 5);
    EXPECT_NE(s->rigid_star_node(), nullptr);
    // Two points share their position: the pair set is the centre, its
    // code 0x4.
    EXPECT_EQ(s->g_comp(), 32);
    EXPECT_EQ(s->components_code(), 0x4);
    const struct {
        KLN3_d_node* bond;
        int type;
        KLN3_g_node* end;
        bool ladder;
    } rows[] = {{s->first_bond(), 103, t.e1, true}, {s->second_bond(), 103, t.e2, true},
                {s->third_bond(), 104, t.plane, false}};
    for (const auto& r : rows) {
        ASSERT_NE(r.bond, nullptr);
        EXPECT_EQ(r.bond->type(), r.type);
        EXPECT_EQ(r.bond->active()->geometry_node(), r.end);
        EXPECT_EQ(static_cast<KLN3_symmetry_d_node*>(r.bond)->ladder_bond(), r.ladder);
        EXPECT_EQ(static_cast<KLN3_symmetry_d_node*>(r.bond)->symmetry_star(), s);
    }
    EXPECT_TRUE(t.d->pruned());
    EXPECT_EQ(t.d->status(), 16);
    t.d->initialise();
    EXPECT_EQ(t.d->symmetry_star(), s);
    EXPECT_EQ(t.d->n_stars(), 1);
}

TEST(Symmetry, ErasingEitherSideBreaksTheLink)
{
    {
        mirrored_pair t(KLN3_GT_POINT);
        t.d->initialise();
        KLN3_symmetry_star* s = t.d->symmetry_star();
        ASSERT_NE(s, nullptr);
        mirrored_pair::drop(s);
        EXPECT_EQ(t.d->symmetry_star(), nullptr);
        EXPECT_EQ(t.d->star_node(), nullptr);
    }
    {
        mirrored_pair t(KLN3_GT_POINT);
        t.d->initialise();
        KLN3_symmetry_star* s = t.d->symmetry_star();
        ASSERT_NE(s, nullptr);
        t.d->erase();
        t.d = nullptr;
        EXPECT_EQ(s->originating_bond(), nullptr);
        EXPECT_EQ(s->alignment_sign(), 0);
        mirrored_pair::drop(s);
    }
}

TEST(Symmetry, DirectionsMirroredInThePlane)
{
    const double h = 1.0 / std::sqrt(2.0);
    const struct {
        KLN3_vec_3d d1, d2;
        bool holds;
    } rows[] = {
        {KLN3_vec_3d(h, h, 0), KLN3_vec_3d(-h, h, 0), true},
        {KLN3_vec_3d(h, h, 0), KLN3_vec_3d(h, -h, 0), true},  // either sense while the sense is free
        {KLN3_vec_3d(h, h, 0), KLN3_vec_3d(h, h, 0), false},
        {KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(0, 0, 1), true},
        {KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 0), false},
    };
    for (const auto& r : rows) {
        mirrored_pair t(KLN3_GT_LINE, r.d1, r.d2);
        EXPECT_TRUE(t.d->alignable());
        EXPECT_EQ(t.d->alignment(), 0);
        t.d->initialise();
        KLN3_symmetry_star* s = t.d->symmetry_star();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->satisfied(1), r.holds);
        EXPECT_EQ(static_cast<KLN3_symmetry_d_node*>(s->first_bond())->alignable(), true);
    }
    // The measured alignment is the dot product with the mirrored first
    // direction.
    mirrored_pair t(KLN3_GT_LINE, KLN3_vec_3d(h, h, 0), KLN3_vec_3d(h, -h, 0));
    EXPECT_NEAR(t.d->measured_alignment(), -1.0, 1e-15);
}

TEST(Symmetry, HostDimensionsCheckNothingAndStarsWithoutComponentsHold)
{
    mirrored_pair t(KLN3_GT_POINT);
    EXPECT_EQ(t.d->component(), 0);
    EXPECT_EQ(t.d->check_computation(nullptr, nullptr, 0, 0), 0);
    EXPECT_FALSE(t.d->alignable());
    EXPECT_EQ(t.d->alignment(), 0);
    auto* s = new KLN3_symmetry_star(t.g.g(), nullptr, &t.g.g_list);
    EXPECT_EQ(s->g_comp(), 0);
    EXPECT_TRUE(s->satisfied(0));
    s->erase();
}

TEST(Symmetry, BetweenFixedAndInsideASet)
{
    mirrored_pair t(KLN3_GT_POINT);
    const struct {
        int f1, f2, fp;
        bool between;
    } rows[] = {{7, 7, 7, true}, {6, 6, 7, true}, {7, 7, 2, false}, {0, 7, 7, false}};
    for (const auto& r : rows) {
        t.e1->fixed = r.f1;
        t.e2->fixed = r.f2;
        t.plane->fixed = r.fp;
        EXPECT_EQ(t.d->between_fixed(), r.between);
        EXPECT_EQ(t.d->was_between_fixed(), r.between);
    }
    EXPECT_EQ(t.d->inside_set(false), nullptr);
    rel::set_node* s = t.g.rigid_set({t.e1, t.e2, t.plane});
    EXPECT_EQ(t.d->inside_set(false), s);
    // The second end reports another set.
    t.e2->in_set = t.g.rigid_set({});
    EXPECT_EQ(t.d->inside_set(false), nullptr);
}

} // namespace

namespace {

TEST(Symmetry, TheActBondCarriesTheDimensionsStatusAndTheDimensionLeavesTheGraph)
{
    mirrored_pair t(KLN3_GT_POINT);
    t.d->initialise();
    KLN3_symmetry_star* s = t.d->symmetry_star();
    ASSERT_NE(s, nullptr);
    const auto& implied = s->act_bond()->statuses_implied();
    EXPECT_NE(std::find(implied.begin(), implied.end(), t.d), implied.end());
    // Pruned: both half-bonds of the dimension are out of the graph.
    EXPECT_EQ(t.d->active()->status(), 3);
    EXPECT_EQ(t.d->active()->other()->status(), 3);
    // The star answers for its dimension, also through the non-const form.
    KLN3_star_node* base = s;
    EXPECT_EQ(base->originating_bond(), t.d);
    s->set_status(2);
    s->set_worse_output_status(KLN3_G_OVER_DEFINED);
    EXPECT_EQ(t.d->current_output_status(), KLN3_D_OVER_DEFINED);
    KLN3_int_vector m = base->effective_multiplier();
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], 1);
    EXPECT_EQ(base->effective_third_nodes(t.e1), std::vector<KLN3_g_node*>{t.plane});
}

// A circle whose radius is its size.
struct sized_circle : rel::geometry {
    using rel::geometry::geometry;
    double circle_radius() override { return size; }
};

rel::node* circle_of_radius(rel::graph& g, KLN3_vec_3d at, double r)
{
    g.geometries.push_back(std::make_unique<sized_circle>(g.g(), KLN3_GT_CIRCLE, at, KLN3_vec_3d(0, 0, 1), r));
    auto* n = new rel::node(g.g(), &g.g_list, KLN3_GT_CIRCLE, g.geometries.back().get());
    n->move_to_tail();
    g.geometries.back()->set_my_gnode(n);
    g.gnodes.push_back(n);
    return n;
}

TEST(Symmetry, CirclesOfDifferentFixedRadiiCannotBeMirrorImages)
{
    for (double r2 : {1.0, 2.0}) {
        SCOPED_TRACE(r2);
        rel::graph g;
        rel::node* e1 = circle_of_radius(g, KLN3_vec_3d(-1, 0, 0), 1.0);
        rel::node* e2 = circle_of_radius(g, KLN3_vec_3d(1, 0, 0), r2);
        rel::node* plane = g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        // Each circle in a rigid set of its own: its radius is fixed there.
        g.rigid_set({e1});
        g.rigid_set({e2});
        ASSERT_EQ(e1->internal_dof(), 0);
        ASSERT_EQ(e2->internal_dof(), 0);
        auto* d = new KLN3_symmetric_d_node(g.g(), nullptr, e1, e2, plane, &g.d_list, nullptr);
        d->initialise();
        const bool differ = r2 != 1.0;
        for (rel::node* n : {e1, e2, plane})
            EXPECT_EQ(n->status() == 3, differ);
        // The star is made either way.
        ASSERT_NE(d->symmetry_star(), nullptr);
        d->symmetry_star()->erase();
        d->erase();
    }
}

TEST(Symmetry, TheStarResolvesByPassifyingItsBonds)
{
    mirrored_pair t(KLN3_GT_POINT);
    t.d->initialise();
    KLN3_symmetry_star* s = t.d->symmetry_star();
    ASSERT_NE(s, nullptr);
    KLN3_g_node_list resolved(t.g.g(), t.g.partition, "resolved");
    EXPECT_TRUE(s->resolve(nullptr, &resolved, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(s->status(), 16);
    EXPECT_EQ(s->owner(), &resolved);
    for (KLN3_d_node* b : {static_cast<KLN3_d_node*>(s->act_bond()), static_cast<KLN3_d_node*>(s->oth_bond()),
                           static_cast<KLN3_d_node*>(s->third_bond())}) {
        EXPECT_EQ(b->status(), 16);
        EXPECT_TRUE(b->active()->other()->passive());
        EXPECT_EQ(b->active()->status(), 0);
    }
    // Nothing at it is active any more: it is resolvable.
    EXPECT_TRUE(s->resolvable(false));
    s->move_to_list(&t.g.g_list, nullptr);
}

} // namespace

namespace {

TEST(Symmetry, ABondLoadsTheRelationForTheNodeBeingPlaced)
{
    mirrored_pair t(KLN3_GT_POINT);
    t.d->initialise();
    KLN3_symmetry_star* s = t.d->symmetry_star();
    ASSERT_NE(s, nullptr);
    const int e = t.e1->g_comp_what_alias(s->g_comp()) == 3 ? 4 : t.e1->g_comp_what_alias(s->g_comp());
    const struct {
        KLN3_g_node* placed;
        KLN3_g_node* reference;
        KLN3_g_node* third;
        int to;
    } rows[] = {
        {t.e2, t.e1, t.plane, e},
        {t.e1, t.e2, t.plane, e},
        {t.plane, t.e1, t.e2, 4},
    };
    for (const auto& r : rows) {
        KLN3_bond_data data;
        static_cast<KLN3_symmetry_d_node*>(s->act_bond())->load_into_bond(&data, r.placed, false);
        EXPECT_EQ(static_cast<int>(data.dtype()), 103);
        EXPECT_EQ(static_cast<int>(data.original_dtype()), 103);
        EXPECT_EQ(data.n_constraints(), 3);
        EXPECT_EQ(static_cast<int>(data.to()), r.to);
        EXPECT_EQ(static_cast<int>(data.to_f()), e);
        EXPECT_EQ(data.third(), r.third->geometry());
        EXPECT_EQ(data.components_code(), 0x4);
        // Points keep their (absent) sense: the value is +1.
        EXPECT_EQ(data.value(), 1.0);
    }
    // A node that is none of the star's leaves the data alone.
    KLN3_bond_data untouched;
    rel::node* other = t.g.point();
    s->third_bond()->load_into_bond(&untouched, other, false);
    EXPECT_EQ(untouched.third(), nullptr);
    EXPECT_EQ(untouched.n_constraints(), KLN3_bond_data().n_constraints());
}

} // namespace

namespace {

TEST(Symmetry, TheDimensionCountsTheFreedomsOfItsFirstEnd)
{
    for (KLN3_geometry_type t : {KLN3_GT_POINT, KLN3_GT_LINE, KLN3_GT_CIRCLE}) {
        mirrored_pair p(t);
        EXPECT_GT(p.e1->total_dof(), 0);
        EXPECT_EQ(p.d->n_constraints(), p.e1->total_dof()) << t;
    }
}

} // namespace
