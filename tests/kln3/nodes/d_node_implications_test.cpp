// Implied relations of dimension nodes and the computation checks that
// test them.

#include "d_node_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr unsigned implies_parallel = 0x4u, implies_perpendicular = 0x8u, implied_concentric = 0x10u;

// The existing parallel or perpendicular between the same two nodes is
// found among the first end's active bonds; a passive one only when all
// bonds are walked.
TEST(DimensionImplications, ExistingRelationsBetweenTheEnds)
{
    dnt::graph g;
    rel::node* a = g.line();
    rel::node* b = g.line(KLN3_vec_3d(0, 3, 0));
    rel::node* c = g.line(KLN3_vec_3d(0, 6, 0));
    KLN3_d_node* d = g.dimension(0, a, b, 3.0);
    EXPECT_EQ(d->parallel_as_well(false), nullptr);
    KLN3_d_node* par = g.dimension(4, a, b);
    KLN3_d_node* other = g.dimension(5, a, c);
    EXPECT_EQ(d->parallel_as_well(false), par);
    EXPECT_EQ(d->perpendicular_as_well(false), nullptr);
    KLN3_d_node* found = nullptr;
    EXPECT_TRUE(d->constrained_in_parallel(4, &found));
    EXPECT_EQ(found, par);
    EXPECT_FALSE(d->constrained_in_parallel(5, nullptr));
    (void)other;
    rel::graph::passify(par);
    EXPECT_EQ(d->parallel_as_well(false), nullptr);
    EXPECT_EQ(d->parallel_as_well(true), par);
}

// The implies-parallel bit makes a dimension alignable and implied
// parallel; an implied perpendicular is checked against the measured
// angle.
TEST(DimensionImplications, ImpliedAnglesAreChecked)
{
    dnt::graph g;
    rel::node* x = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* y = g.line(KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(0, 1, 0));
    rel::node* sixty = g.line(KLN3_vec_3d(0, 0, 2), KLN3_vec_3d(0.5, std::sqrt(3.0) / 2.0, 0));
    KLN3_d_node* d = g.dimension(0, x, y, 1.0);
    EXPECT_EQ(d->check_implicit_constraint(), KLN3_ACCURACY_ACCURATE);  // nothing implied
    d->set_attributes(d->attributes() | implies_perpendicular);
    EXPECT_EQ(d->check_implicit_constraint(), KLN3_ACCURACY_ACCURATE);
    KLN3_d_node* e = g.dimension(0, x, sixty, 1.0);
    e->set_attributes(e->attributes() | implies_perpendicular);
    EXPECT_EQ(e->check_implicit_constraint(), KLN3_ACCURACY_NOT_MET);
    e->set_attributes((e->attributes() & ~implies_perpendicular) | implies_parallel);
    EXPECT_TRUE(e->implied_parallel());
    EXPECT_TRUE(e->alignable());
    EXPECT_EQ(e->check_implicit_constraint(), KLN3_ACCURACY_NOT_MET);
    // A point and a line never imply a parallel.
    EXPECT_FALSE(g.dimension(0, g.point(), x, 1.0)->implied_parallel());
}

// The extra checks of an implied concentricity between a circle and its
// partner, hand computed: a circle of radius 3 on a sphere of radius 5
// whose centre is 4 away on the axis; equal radii with a cylinder.
TEST(DimensionImplications, ExtraChecksOfAnImpliedConcentricity)
{
    struct row {
        KLN3_geometry_type kind;
        KLN3_vec_3d at;
        double size;
        bool ok;
    };
    const row rows[] = {
        {KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 4), 5.0, true},
        {KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 4), 6.0, false},
        {KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 7), 3.0, true},
        {KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 7), 3.5, false},
    };
    for (const row& r : rows) {
        dnt::graph g;
        rel::node* circle = g.add_round(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 3.0);
        rel::node* other = g.add_round(r.kind, r.at, KLN3_vec_3d(0, 0, 1), r.size);
        KLN3_d_node* d = g.dimension(6, circle, other);
        d->set_attributes(d->attributes() & ~implied_concentric);
        EXPECT_TRUE(d->extra_imp_con_checks(circle, other));  // nothing implied
        d->set_attributes(d->attributes() | implied_concentric);
        EXPECT_EQ(d->extra_imp_con_checks(circle, other), r.ok) << r.kind << " " << r.size;
        EXPECT_EQ(d->extra_imp_con_checks(other, circle), r.ok) << r.kind << " " << r.size;
    }
}

// A coincidence of a circle with a sphere is one of the special ones:
// satisfied and checked through its error measure.
TEST(DimensionImplications, SpecialCoincidenceOfACircleAndASphere)
{
    for (double radius : {5.0, 6.0}) {
        dnt::graph g;
        rel::node* circle = g.add_round(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 3.0);
        rel::node* sphere = g.add_round(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 4), KLN3_vec_3d(0, 0, 1), radius);
        KLN3_d_node* d = g.dimension(6, circle, sphere);
        d->set_attributes(d->attributes() | implied_concentric);
        const bool on = radius == 5.0;
        EXPECT_TRUE(d->special_constraint(circle, sphere));
        EXPECT_EQ(d->measure_special_constraint(circle, sphere), on ? 0.0 : 3.0 * g.sys.L());
        EXPECT_EQ(d->satisfied(false), on) << radius;
    }
    // A circle and an ellipse are not special.
    dnt::graph g;
    KLN3_d_node* e = g.dimension(6, g.circle(), g.add(KLN3_GT_ELLIPSE));
    EXPECT_FALSE(e->special_constraint(e->gact(), e->goth()));
}

// Intersecting lines: the meeting points coincide for lines that meet
// and lie apart for skew ones.
TEST(DimensionImplications, IntersectionCheckedAtTheMeetingPoints)
{
    dnt::graph g;
    rel::node* x = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* y = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0));
    rel::node* skew = g.line(KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(0, 1, 0));
    EXPECT_EQ(g.dimension(100, x, y)->check_circle_case(), KLN3_ACCURACY_ACCURATE);
    EXPECT_EQ(g.dimension(100, x, skew)->check_circle_case(), KLN3_ACCURACY_NOT_MET);
    // Not a distance: not tested.
    EXPECT_EQ(g.dimension(1, x, y, 1.0)->check_circle_case(), KLN3_ACCURACY_NOT_TESTED);
}

// The tests that never measure: dependence and suppressed checking are not
// tested, a resolving dependence is always accurate.
TEST(DimensionImplications, ChecksThatDoNotMeasure)
{
    dnt::graph g;
    rel::node* p = g.point();
    rel::node* q = g.point(KLN3_vec_3d(0, 0, 9));
    EXPECT_EQ(g.dimension(15, p, q)->check_computation(nullptr, nullptr, 1, 0), KLN3_ACCURACY_NOT_TESTED);
    EXPECT_EQ(g.dimension(124, p, q)->check_computation(nullptr, nullptr, 1, 0), KLN3_ACCURACY_ACCURATE);
    KLN3_d_node* quiet = g.dimension(0, p, q, 1.0);
    EXPECT_EQ(quiet->check_computation(nullptr, nullptr, 1, 0), KLN3_ACCURACY_NOT_MET);
    quiet->set_suppress_checking();
    EXPECT_EQ(quiet->check_computation(nullptr, nullptr, 1, 0), KLN3_ACCURACY_NOT_TESTED);
    EXPECT_TRUE(quiet->check_satisfied(1));
    // Without both help points the tangent directions are not tested.
    EXPECT_EQ(quiet->tangent_directions_satisfied(p->geometry(), q->geometry(), nullptr, nullptr),
              KLN3_ACCURACY_ACCURATE);
}

// A multiplier scales the measured distance before it is compared.
TEST(DimensionImplications, MultiplierScalesTheMeasure)
{
    dnt::graph g;
    KLN3_d_node* d = g.dimension(0, g.point(), g.point(KLN3_vec_3d(0, 0, 2)), 6.0);
    EXPECT_EQ(d->check_computation(nullptr, nullptr, 1, 0), KLN3_ACCURACY_NOT_MET);
    EXPECT_EQ(d->check_computation(nullptr, nullptr, 1, 3), KLN3_ACCURACY_ACCURATE);
}

} // namespace

namespace {

// A bond with a plane end constrains the plane's direction class; an angle
// constrains none that this reports.
TEST(DimensionImplications, BondDirections)
{
    dnt::graph g;
    rel::node* floor = g.plane();
    rel::node* p = g.point(KLN3_vec_3d(0, 0, 1));
    floor->initialise_classes();
    p->initialise_classes();
    KLN3_d_node* d = g.dimension(0, p, floor, 1.0);
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_parallel_class*, 128> out;
    ASSERT_NE(floor->parallel_class(), nullptr);
    EXPECT_TRUE(d->bond_directions(&out));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0], floor->parallel_class());
    rel::node* l = g.line();
    l->initialise_classes();
    KLN3_d_node* angle = g.dimension(1, l, g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0)), 1.0);
    EXPECT_FALSE(angle->bond_directions(&out));
    EXPECT_EQ(out.size(), 1);
    for (rel::node* n : {floor, p, l})
        n->erase_classes();
}

// Two points each on a plane, the planes joined by a same-centre bond:
// the first point's plane is the common planar subspace.
TEST(DimensionImplications, PlanarSubspaceOverSameCentrePlanes)
{
    dnt::graph g;
    rel::node* p = g.point();
    rel::node* q = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* pp = g.plane();
    rel::node* qp = g.plane(KLN3_vec_3d(5, 0, 0));
    g.dimension(2, p, pp);
    g.dimension(2, q, qp);
    KLN3_d_node* d = g.dimension(0, p, q, 1.0);
    EXPECT_EQ(d->planar_subspace(), nullptr);
    rel::dimension* link = g.dim(6, pp, qp, rel::graph::same_centre);
    EXPECT_EQ(d->planar_subspace(), pp);
    // A passive far end stops the hunt.
    rel::graph::passify(link);
    EXPECT_EQ(d->planar_subspace(), nullptr);
    // Without a concentric plane at an end there is none.
    EXPECT_EQ(g.dimension(0, p, g.point(), 1.0)->planar_subspace(), nullptr);
}

} // namespace

namespace {

// Singular configurations: a perpendicular between parallel lines for the
// freedom analysis; ends that meet for jiggling, unless the type never
// needs it.
TEST(DimensionImplications, SingularConfigurations)
{
    dnt::graph g;
    rel::node* x = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* x2 = g.line(KLN3_vec_3d(0, 3, 0), KLN3_vec_3d(-1, 0, 0));
    rel::node* y = g.line(KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(0, 1, 0));
    EXPECT_TRUE(g.dimension(5, x, x2)->singular_for_foa());
    EXPECT_FALSE(g.dimension(5, x, y)->singular_for_foa());
    EXPECT_FALSE(g.dimension(15, x, y)->singular_for_foa());  // no such test for a dependence

    rel::node* p = g.point(KLN3_vec_3d(1, 1, 1));
    rel::node* same = g.point(KLN3_vec_3d(1, 1, 1));
    rel::node* far = g.point(KLN3_vec_3d(1, 1, 6));
    EXPECT_TRUE(g.dimension(0, p, same, 2.0)->singular_for_jiggle());
    EXPECT_FALSE(g.dimension(0, p, far, 5.0)->singular_for_jiggle());
    EXPECT_FALSE(g.dimension(7, p, same)->singular_for_jiggle());
}

} // namespace

namespace {

// An implied perpendicularity needs the ends perpendicular by their
// constraints now; it is forced elsewhere when a family of either end
// holds a fixed node, or a perpendicular joins the two families.
TEST(DimensionImplications, ImpliedPerpendicularForcedElsewhere)
{
    struct row {
        bool fixed_end;
        bool perpendicular_bond;
        bool forced;
    };
    for (const row r : {row{false, false, false}, row{true, false, false}, row{false, true, true},
                        row{true, true, true}}) {
        dnt::graph g;
        rel::node* x = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        rel::node* y = g.line(KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(0, 1, 0));
        KLN3_d_node* d = g.dimension(0, x, y, 1.0);
        EXPECT_TRUE(d->check_implied_perp());  // nothing implied
        d->set_attributes(d->attributes() | implies_perpendicular);
        if (r.fixed_end)
            x->fixed = 7;
        if (r.perpendicular_bond)
            g.dimension(5, x, y);
        EXPECT_EQ(d->check_implied_perp(), r.forced) << r.fixed_end << r.perpendicular_bond;
    }
    // Ends that are not perpendicular now: not forced.
    dnt::graph g;
    KLN3_d_node* d = g.dimension(0, g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0)),
                                 g.line(KLN3_vec_3d(0, 0, 1), KLN3_vec_3d(1, 1, 0)), 1.0);
    d->set_attributes(d->attributes() | implies_perpendicular);
    EXPECT_FALSE(d->check_implied_perp());
}

} // namespace

namespace {

// The announced consequences are added once: a missing concentric is made
// (and implies this node's status), an existing parallel is reused.
TEST(DimensionImplications, AddImplies)
{
    dnt::graph g;
    dnt::maker_node* a = g.add_maker(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
    dnt::maker_node* b = g.add_maker(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
    KLN3_d_node* coi = g.dimension(6, a, b);
    coi->set_attributes(implied_concentric);
    EXPECT_TRUE(coi->add_implies(true));
    ASSERT_FALSE(a->made.empty());
    KLN3_d_node* made = a->made.front();
    EXPECT_EQ(made->type(), 2);
    const auto& implied = made->statuses_implied();
    EXPECT_NE(std::find(implied.begin(), implied.end(), coi), implied.end());
    const std::size_t count = a->made.size();
    // Done once: nothing more is added.
    EXPECT_FALSE(coi->add_implies(true));
    EXPECT_EQ(a->made.size(), count);

    // A coincidence of two lines that already have a parallel adds none.
    dnt::maker_node* l = g.add_maker(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 0.0);
    dnt::maker_node* m = g.add_maker(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 0.0);
    g.dimension(4, l, m);
    KLN3_d_node* lines = g.dimension(6, l, m);
    lines->set_attributes(implies_parallel);
    EXPECT_FALSE(lines->add_implies(true));
    EXPECT_TRUE(l->made.empty());
    // Without one, the parallel is imposed.
    dnt::maker_node* n = g.add_maker(KLN3_GT_LINE, KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(1, 0, 0), 0.0);
    KLN3_d_node* apart = g.dimension(0, l, n, 1.0);
    apart->set_attributes(implies_parallel);
    EXPECT_TRUE(apart->add_implies(true));
    ASSERT_EQ(l->made.size(), 1u);
    EXPECT_EQ(l->made.front()->type(), 4);
}

} // namespace

namespace {

// A concentric circle and line: the circle stands for its axis while its
// set holds only members shaped about that axis or bonds inside the set.
TEST(DimensionImplications, CircleIsEffectiveLine)
{
    dnt::graph g;
    rel::node* c = g.circle();
    rel::node* l = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* p = g.point(KLN3_vec_3d(5, 0, 0));
    rel::node* q = g.point(KLN3_vec_3d(9, 0, 0));
    KLN3_d_node* d = g.dimension(2, c, l);
    d->set_attributes(0u);  // both ends at their centres
    EXPECT_FALSE(d->circle_is_effective_line());  // the circle is in no set
    g.rigid_set({c, l, p});
    EXPECT_TRUE(d->circle_is_effective_line());
    // A bond leaving the set from a member that is not shaped about the
    // axis.
    KLN3_d_node* out = g.dimension(0, p, q, 4.0);
    EXPECT_FALSE(d->circle_is_effective_line());
    (void)out;
    // Not a concentricity: never.
    EXPECT_FALSE(g.dimension(0, c, l, 1.0)->circle_is_effective_line());
}

} // namespace

namespace {

// A circle coincident with a sphere whose centre lies in the circle's
// plane has the sphere's radius: both ends get a radius freedom and the
// coincidence becomes redundant. Off the plane nothing is implied.
TEST(DimensionImplications, EqualRadiusOfACircleOnASphere)
{
    for (double z : {0.0, 1.0}) {
        dnt::graph g;
        rel::node* circle = g.add_round(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 2.0);
        rel::node* sphere = g.add_round(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, z), KLN3_vec_3d(0, 0, 1), 2.0);
        // The coplanar classes say where the sphere's centre lies.
        circle->geometry()->set_coplanar_class_number(KLN3_ALIAS_PLANE, 5);
        sphere->geometry()->set_coplanar_class_number(KLN3_ALIAS_CENTRE, z == 0.0 ? 5 : 6);
        KLN3_d_node* d = g.dimension(6, circle, sphere);
        ASSERT_EQ(d->active()->applies_to(), 195);
        ASSERT_EQ(d->active()->other()->applies_to(), 34);
        int t1 = -1, t2 = -1;
        const bool on_plane = z == 0.0;
        EXPECT_EQ(d->implied_equal_internal_freedom(&t1, &t2), on_plane) << z;
        if (on_plane) {
            EXPECT_EQ(t1, 3);
            EXPECT_EQ(t2, 3);
            EXPECT_EQ(d->active()->status(), 1);  // redundant
        } else {
            EXPECT_EQ(d->active()->status(), 0);
        }
    }
}

} // namespace

namespace {

// The reported status of a dimension must agree with its ends' statuses.
TEST(DimensionImplications, StatusConsistency)
{
    struct row {
        KLN3_d_node_status d;
        KLN3_g_node_status s1, s2;
        bool passive;
        bool ok;
    };
    const row rows[] = {
        {KLN3_D_OVER_DEFINED, KLN3_G_FIXED, KLN3_G_OVER_DEFINED, false, true},
        {KLN3_D_OVER_DEFINED, KLN3_G_FIXED, KLN3_G_WELL_DEFINED, false, false},
        {KLN3_D_NOT_CONSISTENT, KLN3_G_WELL_DEFINED, KLN3_G_NOT_CONSISTENT, false, true},
        {KLN3_D_NOT_CONSISTENT_OTHER, KLN3_G_WELL_DEFINED, KLN3_G_NOT_CONSISTENT, false, false},
        {KLN3_D_NOT_CONSISTENT_OTHER, KLN3_G_NOT_CONSISTENT_OTHER, KLN3_G_FIXED, false, true},
        {KLN3_D_SOLVED, KLN3_G_FIXED, KLN3_G_FIXED, false, false},
        {KLN3_D_SOLVED, KLN3_G_FIXED, KLN3_G_FIXED, true, true},
        {KLN3_D_SOLVED, KLN3_G_WELL_DEFINED, KLN3_G_FIXED, false, true},
    };
    for (const row& r : rows) {
        dnt::graph g;
        rel::node* a = g.point();
        rel::node* b = g.point(KLN3_vec_3d(0, 0, 2));
        KLN3_d_node* d = g.dimension(0, a, b, 2.0);
        d->set_output_status(r.d);
        a->set_output_status(r.s1);
        b->set_output_status(r.s2);
        if (r.passive)
            rel::graph::passify(d);
        EXPECT_EQ(d->check_status(), r.ok) << r.d << " " << r.s1 << " " << r.s2;
    }
}

} // namespace
