#include "kln3/nodes/midpoint_d_node.h"

#include "kln3/geometry/internal_dimension.h"
#include "kln3/nodes/node_status.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>


namespace {

// Two points and a third between them, with a midpoint dimension.
struct three_points {
    rel::graph g;
    rel::node* a;
    rel::node* o;
    rel::node* m;
    KLN3_midpoint_d_node* d;

    explicit three_points(KLN3_vec_3d mid = KLN3_vec_3d(1, 0, 0), KLN3_geometry_type a_type = KLN3_GT_POINT)
    {
        a = g.add(a_type, KLN3_vec_3d(0, 0, 0));
        o = g.point(KLN3_vec_3d(2, 0, 0));
        m = g.point(mid);
        d = new KLN3_midpoint_d_node(g.g(), nullptr, a, o, m, &g.d_list, nullptr);
    }
    ~three_points()
    {
        if (KLN3_midpt_star* s = d ? d->mid_star() : nullptr)
            drop(s);
        if (d)
            d->erase();
    }
    static void drop(KLN3_midpt_star* s)
    {
        // Erasing the star erases its three bonds with it.
        s->erase();
    }
};

TEST(Midpoint, InitialiseHandsTheRelationToAStar)
{
    three_points t;
    // The star takes its graph number only in an evaluation that keeps them.
    t.g.state(0x2);
    t.a->set_graph_num(2);
    EXPECT_EQ(t.d->type(), 14);
    EXPECT_EQ(t.d->third_node(), t.m);
    EXPECT_EQ(t.d->star_node(), nullptr);
    t.d->initialise();
    KLN3_midpt_star* s = t.d->mid_star();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(t.d->star_node(), s);
    EXPECT_EQ(s->midpoint_d_node(), t.d);
    EXPECT_EQ(s->originating_bond(), t.d);
    EXPECT_TRUE(s->mid_point());
    EXPECT_EQ(s->graph_num(), 2);
    EXPECT_EQ(s->common_line(), nullptr);
    const struct {
        KLN3_d_node* bond;
        int type;
        KLN3_g_node* end;
    } rows[] = {{s->first_bond(), 113, t.a}, {s->second_bond(), 113, t.o}, {s->third_bond(), 114, t.m}};
    for (const auto& r : rows) {
        ASSERT_NE(r.bond, nullptr);
        EXPECT_EQ(r.bond->type(), r.type);
        EXPECT_EQ(r.bond->active()->geometry_node(), r.end);
        EXPECT_EQ(r.bond->star_node(), s);
        EXPECT_EQ(r.bond->active_applies_to(), 32);
    }
    EXPECT_EQ(s->gact_node(), t.a);
    EXPECT_EQ(s->goth_node(), t.o);
    EXPECT_EQ(s->third_node(), t.m);
    // The dimension is pruned as solved; a second initialise makes nothing.
    EXPECT_TRUE(t.d->pruned());
    EXPECT_EQ(t.d->status(), 16);
    t.d->initialise();
    EXPECT_EQ(t.d->mid_star(), s);
}

TEST(Midpoint, ChecksGoThroughTheStarWhileThereIsOne)
{
    const struct {
        KLN3_vec_3d mid;
        bool holds;
    } rows[] = {{KLN3_vec_3d(1, 0, 0), true}, {KLN3_vec_3d(1.5, 0, 0), false}, {KLN3_vec_3d(0.2, 0, 0), false}};
    for (const auto& r : rows) {
        three_points t(r.mid);
        EXPECT_EQ(t.d->satisfied(false), r.holds);
        // Without a star the computation check has nothing to measure.
        EXPECT_EQ(t.d->check_computation(nullptr, nullptr, 0, 0), 0);
        t.d->initialise();
        KLN3_midpt_star* s = t.d->mid_star();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(t.d->satisfied(false), r.holds);
        EXPECT_EQ(s->satisfied(), r.holds);
        EXPECT_EQ(t.d->check_computation(nullptr, nullptr, 0, 0), r.holds ? 0 : 2);
        for (KLN3_d_node* b : {s->first_bond(), s->second_bond(), s->third_bond()}) {
            EXPECT_EQ(b->satisfied(false), r.holds);
            EXPECT_EQ(b->check_computation(nullptr, nullptr, 0, 0), r.holds ? 0 : 2);
        }
    }
}

TEST(Midpoint, EndANeitherPointNorSphereFailsTheTest)
{
    three_points t(KLN3_vec_3d(1, 0, 0), KLN3_GT_PLANE);
    EXPECT_FALSE(t.d->satisfied(false));
}

TEST(Midpoint, ErasingEitherSideBreaksTheLink)
{
    {
        three_points t(KLN3_vec_3d(1.5, 0, 0));
        t.d->initialise();
        KLN3_midpt_star* s = t.d->mid_star();
        ASSERT_NE(s, nullptr);
        three_points::drop(s);
        EXPECT_EQ(t.d->mid_star(), nullptr);
        // Back to the direct test, and an accurate answer from the check.
        EXPECT_FALSE(t.d->satisfied(false));
        EXPECT_EQ(t.d->check_computation(nullptr, nullptr, 0, 0), 0);
    }
    {
        three_points t;
        t.d->initialise();
        KLN3_midpt_star* s = t.d->mid_star();
        ASSERT_NE(s, nullptr);
        t.d->erase();
        t.d = nullptr;
        EXPECT_EQ(s->midpoint_d_node(), nullptr);
        EXPECT_EQ(s->originating_bond(), nullptr);
        three_points::drop(s);
    }
}

TEST(Midpoint, BetweenFixedAndInsideASet)
{
    three_points t;
    const struct {
        int fa, fo, fm;
        bool between;
    } rows[] = {{7, 7, 7, true}, {6, 7, 6, true}, {7, 7, 0, false}, {0, 7, 7, false}, {3, 7, 7, false}};
    for (const auto& r : rows) {
        t.a->fixed = r.fa;
        t.o->fixed = r.fo;
        t.m->fixed = r.fm;
        EXPECT_EQ(t.d->between_fixed(), r.between) << r.fa << r.fo << r.fm;
        EXPECT_EQ(t.d->was_between_fixed(), r.between);
    }
    EXPECT_EQ(t.d->inside_set(false), nullptr);
    rel::set_node* s = t.g.rigid_set({t.a, t.o, t.m});
    EXPECT_EQ(t.d->inside_set(false), s);
    // The midpoint reports another set.
    t.m->in_set = t.g.rigid_set({});
    EXPECT_EQ(t.d->inside_set(false), nullptr);
}

} // namespace

namespace {

TEST(MidpointStar, CommonLineThroughAllThreePoints)
{
    const struct {
        bool a_on, o_on, m_on, other_line_through_o;
        bool found;
    } rows[] = {{true, true, true, false, true},
                {true, true, false, false, false},
                {false, true, true, false, false},
                {true, false, true, true, false}};
    for (const auto& r : rows) {
        tc_graph g;
        g.pre_processing(true);
        tc_g_node* a = g.point(KLN3_vec_3d(0, 0, 0));
        tc_g_node* o = g.point(KLN3_vec_3d(2, 0, 0));
        tc_g_node* m = g.point(KLN3_vec_3d(1, 0, 0));
        tc_g_node* line = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        tc_g_node* other = g.line(KLN3_vec_3d(2, 0, 0), KLN3_vec_3d(0, 1, 0));
        for (tc_g_node* n : {a, o, m, line, other})
            g.classes(n);
        if (r.a_on)
            g.dim(6, a, 32, line, 65);
        if (r.o_on)
            g.dim(6, o, 32, line, 65);
        if (r.m_on)
            g.dim(6, m, 32, line, 65);
        if (r.other_line_through_o)
            g.dim(6, o, 32, other, 65);
        auto* d = new KLN3_midpoint_d_node(g.g(), nullptr, a, o, m, &g.d_list, nullptr);
        d->initialise();
        KLN3_midpt_star* s = d->mid_star();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->find_common_line(), r.found);
        EXPECT_EQ(s->common_line(), r.found ? line : nullptr);
        // Making the star again forgets the line.
        s->set_star(s->first_bond(), s->second_bond(), s->third_bond());
        EXPECT_EQ(s->common_line(), nullptr);
        three_points::drop(s);
        d->erase();
    }
}

TEST(Midpoint, StatusFollowsTheFirstStarBond)
{
    three_points t;
    t.d->initialise();
    KLN3_midpt_star* s = t.d->mid_star();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(t.d->pruned());
    EXPECT_EQ(t.d->status(), KLN3_NS_SOLVED);
    const auto& implied = s->first_bond()->statuses_implied();
    ASSERT_EQ(implied.size(), 1u);
    EXPECT_EQ(implied[0], t.d);
}

TEST(MinimumDimension, AMinimumDistanceBetweenTwoNodes)
{
    rel::graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(3, 0, 0));
    KLN3_int_dim_tvr dim(g.g(), static_cast<dimension_type>(0), 2.5, static_cast<KLN3_d_rigidity>(1));
    auto* d = new KLN3_minimum_d_node(g.g(), &dim, a, b, &g.d_list);
    EXPECT_TRUE(d->minimum());
    EXPECT_TRUE(d->system());
    EXPECT_EQ(d->type(), 0);
    EXPECT_EQ(d->held_by_subdiagram, 0);
    EXPECT_EQ(d->made_by_drag, 0);
    EXPECT_EQ(d->active()->geometry_node(), a);
    EXPECT_EQ(d->active()->other()->geometry_node(), b);
    double v = 0.0;
    EXPECT_TRUE(d->value(&v));
    EXPECT_EQ(v, 2.5);
    d->erase();
}

} // namespace

namespace {

TEST(MidpointStar, ABondRebuildsItsRelationBetweenOtherGeometries)
{
    three_points t;
    t.d->initialise();
    KLN3_midpt_star* s = t.d->mid_star();
    ASSERT_NE(s, nullptr);
    rel::node* a = t.g.point(KLN3_vec_3d(0, 4, 0));
    rel::node* o = t.g.point(KLN3_vec_3d(0, 8, 0));
    rel::node* m = t.g.point(KLN3_vec_3d(0, 6, 0));
    KLN3_int_dim_tvr dim(t.g.g(), static_cast<dimension_type>(14), 0.0, static_cast<KLN3_d_rigidity>(1));
    auto* bond = static_cast<KLN3_midstar_d_node*>(s->second_bond());
    KLN3_midpoint_d_node* made = bond->make_three_ended_node(a, o, m, &dim);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), 14);
    EXPECT_EQ(made->third_node(), m);
    EXPECT_EQ(made->mid_star(), nullptr);
    EXPECT_EQ(made->owner(), bond->owner());
    ASSERT_EQ(made->statuses_implied().size(), 1u);
    EXPECT_EQ(made->statuses_implied()[0], t.d);
    EXPECT_TRUE(made->satisfied(false));
    made->erase();
}

} // namespace

#include "kln3/place/bond_data.h"

namespace {

TEST(MidpointStar, BondsLoadWhatPlacesTheirGeometry)
{
    three_points t(KLN3_vec_3d(1, 0.5, 0));
    t.d->initialise();
    KLN3_midpt_star* s = t.d->mid_star();
    ASSERT_NE(s, nullptr);
    // Without a common line an end is placed at its current distance from
    // the midpoint: A is placed from the midpoint at the distance O has.
    auto* end = static_cast<KLN3_midstar_d_node*>(s->first_bond());
    KLN3_bond_data bond;
    ASSERT_TRUE(end->load_into_bond(&bond, t.a, false));
    EXPECT_EQ(static_cast<int>(bond.dtype()), 0);
    EXPECT_EQ(static_cast<int>(bond.original_dtype()), 0);
    EXPECT_NEAR(bond.value(), std::sqrt(1.25), 1e-12);
    EXPECT_EQ(bond.application_value(), bond.value());
    EXPECT_EQ(bond.effective_value(), bond.value());
    EXPECT_EQ(bond.geom(), t.a->geometry());
    EXPECT_EQ(bond.geom_f(), t.m->geometry());
    EXPECT_EQ(bond.to(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(bond.to_f(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(bond.applies_to(), KLN3_GT_POINT);
    EXPECT_EQ(bond.applies_to_f(), KLN3_GT_POINT);
    EXPECT_EQ(bond.n_constraints(), end->n_constraints());
    // A bond loads only for its own geometry.
    KLN3_bond_data other;
    EXPECT_FALSE(end->load_into_bond(&other, t.o, false));
    // The midpoint is placed on the plane bisecting the two ends.
    auto* mid = static_cast<KLN3_midstar_d_node*>(s->third_bond());
    KLN3_bond_data centre;
    ASSERT_TRUE(mid->load_into_bond(&centre, t.m, false));
    EXPECT_EQ(static_cast<int>(centre.dtype()), 6);
    EXPECT_EQ(centre.to(), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(centre.to_f(), KLN3_ALIAS_PLANE);
    EXPECT_EQ(centre.applies_to_f(), KLN3_GT_PLANE);
    const KLN3_geo_3d* plane = centre.pgeo_f();
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(plane->vec(), nullptr);
    ASSERT_NE(plane->dir(), nullptr);
    EXPECT_NEAR((*plane->vec() - KLN3_vec_3d(1, 0, 0)).length(), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(plane->dir()->x()), 1.0, 1e-12);
    // Without a common line the normal carries no classes.
    EXPECT_FALSE(plane->dir()->defined());
}

} // namespace
