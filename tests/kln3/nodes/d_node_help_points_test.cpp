// The dimension data a node makes, the aliases of its ends, its help
// points and its roots.

#include "d_node_fixture.h"

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/renormalise_d_node.h"
#include "kln3/solve/set_g_node.h"

#include <gtest/gtest.h>

namespace {

void expect_vec(const KLN3_vec_3d& a, const KLN3_vec_3d& b, const char* what)
{
    EXPECT_NEAR((a - b).length(), 0.0, 1e-12) << what << ": " << a.x() << " " << a.y() << " " << a.z();
}

// The alias of each end is decoded from the attribute word; a node that is
// neither end gets the whole geometry.
TEST(DimensionHelpPoints, AliasesFromTheAttributeWord)
{
    dnt::graph g;
    rel::node* c = g.circle();
    rel::node* p = g.plane(KLN3_vec_3d(0, 0, 1));
    KLN3_d_node* d = g.dimension(0, c, p, 1.0);
    struct row {
        unsigned bits;
        int first;
        int second;
    };
    const row rows[] = {{0x0u, 1, 1},          {0x10000u, 2, 1},     {0x40000u, 3, 1},
                        {0x20000u, 4, 1},      {0x30000u, 4, 1},     {0x100000u, 1, 2},
                        {0x400000u, 1, 3},     {0x200000u, 1, 4},    {0x70000u | 0x700000u, 4, 4}};
    for (const row& r : rows) {
        d->set_attributes(r.bits);
        EXPECT_EQ(d->to_alias_type(c), r.first) << std::hex << r.bits;
        EXPECT_EQ(d->to_alias_type(p), r.second) << std::hex << r.bits;
        EXPECT_EQ(d->to_alias_type(g.point()), 4) << std::hex << r.bits;
    }
    // A circle acts as its centre (its axis line) or as itself; a plane
    // moves as its centre, a circle by its alias.
    d->set_attributes(0x0u);
    EXPECT_EQ(d->dimensioned_to(true), KLN3_GT_LINE);
    EXPECT_EQ(d->to_moved_alias_type(p), KLN3_ALIAS_CENTRE);
    d->set_attributes(0x20000u);
    EXPECT_EQ(d->dimensioned_to(true), KLN3_GT_CIRCLE);
    EXPECT_EQ(d->to_moved_alias_type(c), KLN3_ALIAS_NONE);
}

// Without a help point record the points are the nearest points of the
// two geometries: the point itself and its foot on the plane.
TEST(DimensionHelpPoints, VirtualAndInternalHelpPoints)
{
    dnt::graph g;
    rel::node* p = g.point(KLN3_vec_3d(1, 2, 3));
    rel::node* floor = g.plane();
    KLN3_d_node* d = g.dimension(0, p, floor, 3.0);
    KLN3_vec_3d v(9, 9, 9);
    d->virtual_help_point(p, &v);
    expect_vec(v, KLN3_vec_3d(1, 2, 3), "point end");
    d->virtual_help_point(floor, &v);
    expect_vec(v, KLN3_vec_3d(1, 2, 0), "plane end");
    d->virtual_help_point(g.point(), &v);
    expect_vec(v, KLN3_vec_3d(0, 0, 0), "not an end");

    // Wanted at both ends: the nearest points between the geometries.
    KLN3_vec_3d a(7, 7, 7), b(7, 7, 7);
    EXPECT_TRUE(d->find_internal_help_point_vecs(true, true, a, b, nullptr, nullptr));
    expect_vec(a, KLN3_vec_3d(1, 2, 3), "first");
    expect_vec(b, KLN3_vec_3d(1, 2, 0), "second");
    // Wanted nowhere: nothing is written.
    KLN3_vec_3d c(7, 7, 7), e(7, 7, 7);
    EXPECT_TRUE(d->find_internal_help_point_vecs(false, false, c, e, nullptr, nullptr));
    expect_vec(c, KLN3_vec_3d(7, 7, 7), "untouched");

    double t = 5.0, u = 5.0;
    EXPECT_FALSE(d->get_help_parameter(&t));
    EXPECT_FALSE(d->get_help_parameters(&t, &u));
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(u, 0.0);
}

// The side of the other end's help point relative to a surface end.
TEST(DimensionHelpPoints, HalfSpaceOfTheOtherHelpPoint)
{
    dnt::graph g;
    rel::node* floor = g.plane();
    rel::node* above = g.point(KLN3_vec_3d(1, 1, 3));
    rel::node* below = g.point(KLN3_vec_3d(1, 1, -3));
    rel::node* on = g.point(KLN3_vec_3d(1, 1, 0));
    KLN3_d_node* up = g.dimension(0, floor, above, 3.0);
    KLN3_d_node* down = g.dimension(0, floor, below, 3.0);
    KLN3_d_node* level = g.dimension(0, floor, on, 0.0);
    EXPECT_EQ(up->help_point_half_space(floor, false, 0.0), 1);
    EXPECT_EQ(down->help_point_half_space(floor, false, 0.0), 2);
    EXPECT_EQ(level->help_point_half_space(floor, false, 0.0), 0);
    // A point end is no surface; a node that is no end has no side.
    EXPECT_EQ(up->help_point_half_space(above, false, 0.0), 0);
    EXPECT_EQ(up->help_point_half_space(below, false, 0.0), 0);
}

// Two contacts from one point act at the same point; from two points they
// do not.
TEST(DimensionHelpPoints, ActsAtSamePoint)
{
    dnt::graph g;
    rel::node* p = g.point(KLN3_vec_3d(0, 0, 2));
    rel::node* q = g.point(KLN3_vec_3d(1, 0, 2));
    KLN3_d_node* a = g.dimension(0, p, g.plane(), 2.0);
    KLN3_d_node* b = g.dimension(0, p, g.plane(KLN3_vec_3d(0, 0, 5)), 3.0);
    KLN3_d_node* c = g.dimension(0, q, g.plane(), 2.0);
    EXPECT_TRUE(a->acts_at_same_point(b));
    EXPECT_FALSE(a->acts_at_same_point(c));
}

// A point on a spline within the resolution of the line moves the line's
// help point onto it; any other pair of kinds is left alone.
TEST(DimensionHelpPoints, SnapLineHelpPointOntoASpline)
{
    dnt::graph g;
    KLN3_g3_globals& G = g.sys.globals;
    rel::node* line = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    rel::node* spline = g.add(KLN3_GT_SPLINE_CURVE, KLN3_vec_3d(4, 0, 0));
    KLN3_d_node* d = g.dimension(7, line, spline);
    // Plain point help points carry the positions.
    rel::node* holder = g.point();
    KLN3_help_point h1(G, holder->geometry(), KLN3_ALIAS_NONE), h2(G, holder->geometry(), KLN3_ALIAS_NONE);
    h1.set_value(KLN3_vec_3d(0, 0, 0));
    h2.set_value(KLN3_vec_3d(4, 0.5 * g.sys.L(), 0));
    EXPECT_TRUE(d->snap_line_help_point(&h1, &h2));
    expect_vec(h1.vector(), h2.vector(), "snapped");
    h2.set_value(KLN3_vec_3d(4, 2.0 * g.sys.L(), 0));
    h1.set_value(KLN3_vec_3d(0, 0, 0));
    EXPECT_FALSE(d->snap_line_help_point(&h1, &h2));
    expect_vec(h1.vector(), KLN3_vec_3d(0, 0, 0), "kept");

    KLN3_d_node* e = g.dimension(7, line, g.point(KLN3_vec_3d(4, 0, 0)));
    h2.set_value(KLN3_vec_3d(4, 0, 0));
    EXPECT_FALSE(e->snap_line_help_point(&h1, &h2));
}

// The distance root asked for the first end is the partner of the one
// asked for the second; the plane root likewise.
TEST(DimensionHelpPoints, RootsOfTheTwoEndsArePartners)
{
    dnt::graph g;
    rel::node* floor = g.plane();
    rel::node* p = g.point(KLN3_vec_3d(0, 0, 2));
    KLN3_d_node* d = g.dimension(0, floor, p, 2.0);
    d->set_roots();
    const KLN3_droot first = d->dimension_root(floor);
    const KLN3_droot second = d->dimension_root(p);
    EXPECT_EQ(first.partner(), second);
    EXPECT_EQ(d->dimension_plane_root(floor).partner(), d->dimension_plane_root(p));
    // The circle root of a node without round ends stays unset.
    EXPECT_EQ(d->circle_root().croot(), 0);
    // A distance has no angle axis and no relative transform.
    EXPECT_EQ(d->angle_axis(), nullptr);
    EXPECT_FALSE(d->defines_relative_transform());
    EXPECT_EQ(d->effective_type(), 0);
}

// Two dimensions are identical only between the same two original nodes.
TEST(DimensionHelpPoints, IdenticalDimensionNeedsTheSameEnds)
{
    dnt::graph g;
    rel::node* a = g.point();
    rel::node* b = g.point(KLN3_vec_3d(0, 0, 4));
    KLN3_d_node* d = g.dimension(0, a, b, 4.0);
    KLN3_d_node* e = g.dimension(0, b, a, 4.0);
    EXPECT_FALSE(d->identical_dimension(e->dimension_data(), a, g.point(), nullptr));
    EXPECT_EQ(d->identical_dimension(e->dimension_data(), b, a, nullptr),
              d->dimension_data()->identical_data(e->dimension_data(), b->geometry(), a->geometry()));
}

} // namespace

namespace {

// Inside one host rigid set an ignorable dimension carries its help
// points with the set instead of recomputing them: a sphere end's point
// moves by the set's transform, a circle end's stays as it is.
TEST(DimensionHelpPoints, HelpPointsMoveWithTheirRigidSet)
{
    for (KLN3_geometry_type kind : {KLN3_GT_SPHERE, KLN3_GT_CIRCLE}) {
        dnt::graph g;
        KLN3_g3_globals& G = g.sys.globals;
        rel::node* p = g.point(KLN3_vec_3d(1, 2, 0));
        rel::node* round = g.add_round(kind, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0);
        KLN3_set_g_node* set = g.rigid_set({p, round});
        // The normal solving copy of the transforms.
        KLN3_temp_apply_transforms normal(G, KLN3_AT_NORMAL);
        KLN3_transform_3d shift;
        shift.set_translation(KLN3_vec_3d(0, 0, 7));
        set->geometry()->concatenate_transform(&shift, KLN3_TRANSFORM_REASON_NONE);
        KLN3_help_point host(G, round->geometry(), KLN3_ALIAS_NONE);
        host.set_value(KLN3_vec_3d(1, 0, 0));
        KLN3_d_node* d = g.dimension(0, p, round,
                                     new KLN3_int_dim_tvhp(G, static_cast<dimension_type>(0), 2.0, p->geometry(),
                                                           round->geometry(), nullptr, &host));
        ASSERT_TRUE(d->ignorable(false));
        ASSERT_TRUE(d->dimension_data()->help_point_available(false));
        d->update_help_points();
        KLN3_help_point now(G, round->geometry(), KLN3_ALIAS_NONE);
        ASSERT_TRUE(d->dimension_data()->enquire_help_point(false, &now));
        expect_vec(now.vector(), kind == KLN3_GT_SPHERE ? KLN3_vec_3d(1, 0, 7) : KLN3_vec_3d(1, 0, 0), "help point");
    }
}

} // namespace

namespace {

// A copy between two other nodes reads its original's data: the same
// circle root, effective type and count.
TEST(DimensionHelpPoints, CopyReadsItsOriginalsData)
{
    dnt::graph g;
    KLN3_d_node* d = g.dimension(0, g.point(), g.point(KLN3_vec_3d(0, 0, 2)), 2.0);
    KLN3_d_node_list list(g.sys.globals, g.partition, "copies");
    auto* copy = new KLN3_copy_d_node(g.sys.globals, d, g.point(KLN3_vec_3d(1, 0, 0)),
                                      g.point(KLN3_vec_3d(1, 0, 2)), &list);
    EXPECT_EQ(copy->dimension_data(), d->dimension_data());
    EXPECT_EQ(copy->circle_root().croot(), d->circle_root().croot());
    EXPECT_EQ(copy->effective_type(), 0);
    copy->set_n_constraints();
    EXPECT_EQ(copy->n_constraints(), d->n_constraints());
    double v = 0.0;
    EXPECT_TRUE(copy->value(&v));
    EXPECT_EQ(v, 2.0);
    // The effective distance is taken between the copy's own ends.
    double e = -1.0;
    EXPECT_TRUE(copy->effective_value(&e, false));
    double o = -1.0;
    EXPECT_TRUE(d->effective_value(&o, false));
    EXPECT_EQ(e, o);
    delete copy;
}

} // namespace
