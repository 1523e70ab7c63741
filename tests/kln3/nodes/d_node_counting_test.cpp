// The freedoms a dimension removes, split into angular and positional
// ones, and the relations of its ends to fixed geometry and rigid sets.

#include "d_node_fixture.h"

#include <gtest/gtest.h>

namespace {

// Counts by type between small geometries: a distance of two points takes
// one position, a parallel of two lines two directions, a perpendicular
// or an angle one direction, a dependence one of each kind.
TEST(DimensionCounting, AngularAndPositionalParts)
{
    struct row {
        const char* what;
        int type;
        KLN3_geometry_type a, b;
        int n, angular, positional;
        bool purely_angular, purely_positional;
    };
    const row rows[] = {
        {"point distance", 0, KLN3_GT_POINT, KLN3_GT_POINT, 1, 0, 1, false, true},
        {"line parallel", 4, KLN3_GT_LINE, KLN3_GT_LINE, 2, 2, 0, true, false},
        {"line perpendicular", 5, KLN3_GT_LINE, KLN3_GT_LINE, 1, 1, 0, true, false},
        {"line angle", 1, KLN3_GT_LINE, KLN3_GT_LINE, 1, 1, 0, true, false},
        {"point on plane", 6, KLN3_GT_POINT, KLN3_GT_PLANE, 1, 0, 1, false, true},
    };
    for (const row& r : rows) {
        dnt::graph g;
        KLN3_d_node* d = g.dimension(r.type, g.add(r.a, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0)),
                                     g.add(r.b, KLN3_vec_3d(0, 0, 3), KLN3_vec_3d(0, 1, 0)), 3.0);
        EXPECT_EQ(d->n_constraints(), r.n) << r.what;
        EXPECT_EQ(d->n_angular_constraints(), r.angular) << r.what;
        EXPECT_EQ(d->n_positional_constraints(), r.positional) << r.what;
        EXPECT_EQ(d->purely_angular(), r.purely_angular) << r.what;
        EXPECT_EQ(d->purely_positional(), r.purely_positional) << r.what;
        EXPECT_EQ(d->includes_angular(), r.angular > 0) << r.what;
        EXPECT_EQ(d->includes_positional(), r.positional > 0) << r.what;
    }
}

// A dependence is neither purely angular nor purely positional, and
// includes both kinds.
TEST(DimensionCounting, DependenceIncludesBothKinds)
{
    dnt::graph g;
    KLN3_d_node* d = g.dimension(15, g.point(), g.line());
    EXPECT_FALSE(d->purely_angular());
    EXPECT_FALSE(d->purely_positional());
    EXPECT_TRUE(d->includes_angular());
    EXPECT_TRUE(d->includes_positional());
    EXPECT_EQ(d->n_angular_constraints(), 1);  // the second end is directed
    EXPECT_EQ(d->n_positional_constraints(), 1);
}

// Planar and centre constraints of a distance from a point to a plane.
TEST(DimensionCounting, PlanarAndCentreConstraints)
{
    dnt::graph g;
    rel::node* p = g.point(KLN3_vec_3d(0, 0, 2));
    rel::node* floor = g.plane();
    KLN3_d_node* d = g.dimension(0, p, floor, 2.0);
    EXPECT_EQ(d->n_planar_constraints(floor), 1);
    EXPECT_EQ(d->n_planar_constraints(p), 0);
    EXPECT_EQ(d->n_centre_constraints(p), 1);
}

// A distance to a plane is unchanged by moves along the plane and changed
// by moves across it; an angle by no translation.
TEST(DimensionCounting, TranslationInvariance)
{
    dnt::graph g;
    KLN3_d_node* d = g.dimension(0, g.plane(), g.point(KLN3_vec_3d(0, 0, 2)), 2.0);
    EXPECT_TRUE(d->translation_invariant(KLN3_vec_3d(3, -1, 0)));
    EXPECT_FALSE(d->translation_invariant(KLN3_vec_3d(0, 0, 1)));
    KLN3_d_node* a = g.dimension(1, g.line(), g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0)), 1.0);
    EXPECT_TRUE(a->translation_invariant(KLN3_vec_3d(0, 0, 1)));
    // Two points have no direction.
    KLN3_d_node* q = g.dimension(0, g.point(), g.point(KLN3_vec_3d(1, 0, 0)), 1.0);
    EXPECT_FALSE(q->translation_invariant(KLN3_vec_3d(0, 0, 0)));
}

// Between fixed geometry: by the fixed types of the ends.
TEST(DimensionCounting, BetweenFixed)
{
    struct row {
        int f1, f2;
        bool between, strict, loose, eff;
    };
    const row rows[] = {
        {7, 7, true, true, true, false},  {7, 0, false, false, false, false}, {6, 7, true, true, true, true},
        {3, 7, false, false, true, false}, {8, 7, false, false, false, false},
    };
    for (const row& r : rows) {
        dnt::graph g;
        rel::node* a = g.point();
        rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
        a->fixed = r.f1;
        b->fixed = r.f2;
        KLN3_d_node* d = g.dimension(0, a, b, 1.0);
        if (r.f1 != 8) {
            EXPECT_EQ(d->between_fixed(), r.between) << r.f1 << " " << r.f2;
        }
        EXPECT_EQ(d->between_fixed(true), r.strict) << r.f1 << " " << r.f2;
        EXPECT_EQ(d->between_fixed(false), r.loose) << r.f1 << " " << r.f2;
        EXPECT_EQ(d->between_eff_fixed(), r.eff) << r.f1 << " " << r.f2;
        EXPECT_EQ(d->other_ends_fixed(1), r.f2 == 6 || r.f2 == 7) << r.f1 << " " << r.f2;
        EXPECT_EQ(d->other_ends_fixed(2), r.f1 == 6 || r.f1 == 7) << r.f1 << " " << r.f2;
    }
}

// Inside one rigid set: both ends in the set; a dimension leaving the set
// is not inside it, and is split when the set is.
TEST(DimensionCounting, InsideASetAndIgnorable)
{
    dnt::graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
    rel::node* c = g.point(KLN3_vec_3d(0, 1, 0));
    KLN3_set_g_node* s = g.rigid_set({a, b});
    KLN3_d_node* in = g.dimension(0, a, b, 1.0);
    KLN3_d_node* out = g.dimension(0, a, c, 1.0);
    EXPECT_EQ(in->inside_set(false), s);
    EXPECT_EQ(in->still_inside_set(), s);
    EXPECT_EQ(in->was_inside_set(), s);
    EXPECT_TRUE(in->between_rigid());
    EXPECT_TRUE(in->ignorable(false));
    EXPECT_FALSE(in->should_be_split());
    EXPECT_EQ(out->inside_set(false), nullptr);
    EXPECT_FALSE(out->between_rigid());
    EXPECT_FALSE(out->ignorable(false));
    EXPECT_TRUE(out->should_be_split());
    // A set no longer holding its member: not still inside.
    a->still = false;
    EXPECT_EQ(in->still_inside_set(), nullptr);
    EXPECT_TRUE(in->should_be_split());
}

// Two host-fixed ends without a preference make a dimension ignorable.
TEST(DimensionCounting, IgnorableBetweenHostFixedEnds)
{
    dnt::graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(1, 0, 0));
    KLN3_d_node* d = g.dimension(0, a, b, 1.0);
    EXPECT_FALSE(d->ignorable(false));
    a->fixed = 7;
    EXPECT_FALSE(d->ignorable(false));
    b->fixed = 7;
    EXPECT_TRUE(d->ignorable(false));
    b->fixed = 6;  // effectively fixed only
    EXPECT_FALSE(d->ignorable(false));
}

// Constraints are rigid; a dimension by its data unless it stores its
// own answer.
TEST(DimensionCounting, Rigid)
{
    dnt::graph g;
    KLN3_d_node* d = g.dimension(0, g.point(), g.point(KLN3_vec_3d(1, 0, 0)), 1.0);
    EXPECT_EQ(d->rigid(), d->dimension_data()->dimension_rigid() == KLN3_DIMENSION_RIGID);
    d->set_constraint(true);
    EXPECT_TRUE(d->rigid());
    d->set_constraint(false);
    d->set_rigid(false);
    EXPECT_FALSE(d->rigid());
    KLN3_d_node* dep = g.dimension(15, g.point(), g.line());
    EXPECT_FALSE(dep->rigid());
}

} // namespace

namespace {

// A distance between two host-fixed points is settled by trying the
// points where they are: satisfied it becomes redundant between fixed
// geometry, contradicted it is over-defined (except in the mode that never
// says so, and the test mode changes nothing when satisfied).
TEST(DimensionCounting, SackBetweenFixedPoints)
{
    struct row {
        KLN3_between_fixed_mode mode;
        double value;
        int status;
        int half_bond_state;
        bool ends_not_resolvable;
    };
    const row rows[] = {
        {KLN3_BETWEEN_FIXED_SETTLE, 5.0, 0, 1, false},
        {KLN3_BETWEEN_FIXED_FROM_CLASSES, 5.0, 0, 1, false},
        {KLN3_BETWEEN_FIXED_TEST, 5.0, 6, 0, false},
        {KLN3_BETWEEN_FIXED_SETTLE, 6.0, 3, 0, true},
        {KLN3_BETWEEN_FIXED_NO_OVER_DEFINED, 6.0, 6, 0, false},
    };
    for (const row& r : rows) {
        dnt::graph g;
        rel::node* a = g.point();
        rel::node* b = g.point(KLN3_vec_3d(3, 4, 0));
        a->fixed = b->fixed = 7;
        a->initialise_classes();
        b->initialise_classes();
        KLN3_d_node* d = g.dimension(0, a, b, r.value);
        d->set_rigid(true);
        d->set_status(6);
        a->set_status(6);
        b->set_status(6);
        d->sack_between_rigid(r.mode);
        EXPECT_EQ(d->status(), r.status) << r.mode << " " << r.value;
        EXPECT_EQ(d->active()->status(), r.half_bond_state) << r.mode << " " << r.value;
        EXPECT_EQ(a->status() == 3, r.ends_not_resolvable) << r.mode << " " << r.value;
        // The trial leaves the geometry where it was.
        EXPECT_NEAR((b->geometry()->point_value() - KLN3_vec_3d(3, 4, 0)).length(), 0.0, 1e-15);
        a->erase_classes();
        b->erase_classes();
    }
}

} // namespace
