#include "kln3/nodes/surface_normal_d_node.h"

#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace walk_test;

using node_t = KLN3_surface_normal_d_node;

struct normal_graph : graph {
    // A surface normal between a surface of the type and a line.
    node_t* make(int surface_type, int alignment)
    {
        node* s = geometry_node("surface", static_cast<KLN3_geometry_type>(surface_type));
        node* l = geometry_node("line", KLN3_GT_LINE);
        auto* d = new node_t(g(), &dimensions, alignment);
        d->move_to_tail();
        KLN3_h_node* h1 = half_bond(s, d);
        KLN3_h_node* h2 = half_bond(l, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        return d;
    }
};

TEST(SurfaceNormalDNode, InitialAlignment)
{
    const KLN3_vec_3d n(0, 0, 1);
    struct row {
        int alignment;
        KLN3_vec_3d d;
        int expected;
    };
    const row rows[] = {
        {node_t::alignment_not_specified, KLN3_vec_3d(0, 0, -1), -1},  // exactly opposite
        {node_t::alignment_not_specified, KLN3_vec_3d(1, 0, 0), -1},   // d . n not positive
        {node_t::alignment_not_specified, KLN3_vec_3d(1, 0, 0.1), 1},
        {node_t::alignment_align, KLN3_vec_3d(0, 0, -1), 1},
        {node_t::alignment_anti_align, KLN3_vec_3d(0, 0, 1), -1},
    };
    for (const row& r : rows)
        EXPECT_EQ(node_t::initial_alignment(r.alignment, r.d, n), r.expected) << r.alignment;

    normal_graph t;
    node_t* d = t.make(14, node_t::alignment_not_specified);
    EXPECT_EQ(d->normal_alignment(), 0);
    EXPECT_EQ(d->dimension_type(), 61);
    // Without a normal the z direction stands in.
    d->initialise_alignment(KLN3_vec_3d(0, 0.2, 1), nullptr);
    EXPECT_TRUE(d->aligned());
    d->update_alignment_from_directions(-1, 1);
    EXPECT_EQ(d->normal_alignment(), -1);
    EXPECT_FALSE(d->aligned());
}

TEST(SurfaceNormalDNode, ConstraintCountBySurfaceKind)
{
    struct row {
        int type;
        int n;
        bool intersect;
    };
    // Sweep, spin, parametric, spline, sweep spline.
    for (const row& r : {row{12, 1, false}, row{13, 1, true}, row{14, 2, false}, row{15, 2, false},
                         row{16, 2, false}}) {
        normal_graph t;
        node_t* d = t.make(r.type, 0);
        d->set_n_constraints();
        EXPECT_EQ(d->n_constraints(), r.n) << r.type;
        EXPECT_EQ(d->implied_intersect(), r.intersect) << r.type;
    }
}

TEST(SurfaceNormalDNode, Accuracy)
{
    normal_graph t;
    node_t* unspecified = t.make(14, node_t::alignment_not_specified);
    node_t* align = t.make(14, node_t::alignment_align);
    node_t* anti = t.make(14, node_t::alignment_anti_align);
    const KLN3_vec_3d n(0, 0, 1);
    const KLN3_vec_3d up(0, 0, 1), down(0, 0, -1);
    const double a = t.g().resnor();
    const KLN3_vec_3d tilted_little(std::sin(a / 10.0), 0, std::cos(a / 10.0));
    const KLN3_vec_3d tilted_much(std::sin(a * 10.0), 0, std::cos(a * 10.0));
    struct row {
        node_t* d;
        KLN3_vec_3d dir;
        double distance;
        int expected;
    };
    const row rows[] = {
        {unspecified, down, 0.0, 0},  // either sense
        {unspecified, up, 0.0, 0},
        {align, up, 0.0, 0},
        {align, down, 0.0, 2},
        {anti, up, 0.0, 2},  // anti-aligned asked, along the normal given
        {anti, down, 0.0, 0},
        {align, tilted_little, 0.0, 1},
        {align, tilted_much, 0.0, 2},
        {align, up, t.g().resabs() * 10.0, 2},  // the line misses the point
    };
    for (const row& r : rows)
        EXPECT_EQ(r.d->accuracy(r.dir, n, r.distance), r.expected) << r.d->alignment() << " " << r.dir.x();
}

}  // namespace
