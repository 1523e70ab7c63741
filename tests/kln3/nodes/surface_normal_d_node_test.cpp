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

#include "kln3/analysis/alignment_node.h"
#include "kln3/nodes/p_node.h"
#include "kln3/nodes/relation_fixture.h"
#include "kln3/solve/preproc.h"

namespace {

// A sweep surface: the profile runs along x from the origin, swept along
// z; at parameter t the point is (t, 0, 0) with tangent x.
class sweep_geometry : public rel::geometry {
public:
    using rel::geometry::geometry;
    void sweep_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_discontinuity_side,
                         bool) override
    {
        if (p)
            *p = KLN3_vec_3d(t, 0, 0);
        if (d1)
            *d1 = KLN3_vec_3d(1, 0, 0);
        if (d2)
            *d2 = KLN3_vec_3d(0, 0, 0);
    }
    KLN3_dir_3d sweep_direction() override
    {
        KLN3_dir_3d z;
        normal(KLN3_vec_3d(0, 0, 1), &z);
        return z;
    }
};

struct surface_graph {
    rel::graph g;
    rel::node* surface;
    rel::node* line;
    node_t* d;

    explicit surface_graph(KLN3_geometry_type kind)
    {
        g.geometries.push_back(
            std::make_unique<sweep_geometry>(g.g(), kind, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 0.0));
        surface = new rel::node(g.g(), &g.g_list, kind, g.geometries.back().get());
        surface->move_to_tail();
        g.geometries.back()->set_my_gnode(surface);
        g.gnodes.push_back(surface);
        line = g.line(KLN3_vec_3d(2, 0, 0), KLN3_vec_3d(0, 1, 0));
        d = new node_t(g.g(), &g.d_list, node_t::alignment_not_specified);
        g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(g.g(), surface->h_list(), d, surface);
        auto* h2 = new KLN3_h_node(g.g(), line->h_list(), d, line);
        rel::graph::after_active(h1);
        rel::graph::after_active(h2);
        h1->set_gnode(surface);
        h2->set_gnode(line);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        g.small.push_back(h1);
        g.small.push_back(h2);
    }
    ~surface_graph() { d->delete_hal_node(nullptr); }
    // Runs the pre-processing pass with the dimension in the partition's
    // list.
    int run_pass()
    {
        KLN3_preproc pre(g.g());
        pre.set_partition(g.partition);
        d->move_to_list(g.partition->dimension_list(), nullptr);
        const int n = pre.allocate_alignment_nodes_for_surface_normal_constraints();
        d->move_to_list(&g.d_list, nullptr);
        return n;
    }
};

TEST(SurfaceNormalAlignment, ASweepGetsALineAlongItsNormal)
{
    surface_graph t(KLN3_GT_SWEEP_SURFACE);
    EXPECT_EQ(t.d->hal_node(), nullptr);
    EXPECT_EQ(t.d->alignment_end(t.surface), t.surface);
    EXPECT_EQ(t.d->parameter_node_of(t.surface), nullptr);
    EXPECT_EQ(t.run_pass(), 1);
    KLN3_hal_node* hal = t.d->hal_node();
    ASSERT_NE(hal, nullptr);
    EXPECT_EQ(hal->d_node(), t.d);
    KLN3_alignment_node* a = hal->alignment_node();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->hal_list()->head(), hal);
    // The parameter node was made for the surface end, and the alignment
    // node holds it.
    KLN3_p_node* p = t.d->parameter_node_of(t.surface);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->h_node(), t.d->active());
    EXPECT_TRUE(a->holds_parameter_node(p));
    EXPECT_FALSE(a->has_values());
    // A line through the profile point at t = 0, along tangent x sweep.
    EXPECT_EQ(a->type(), KLN3_GT_LINE);
    ASSERT_NE(a->geometry(), nullptr);
    const KLN3_vec_3d at = a->geometry()->value();
    const KLN3_dir_3d along = a->geometry()->direction();
    EXPECT_NEAR(at.length(), 0.0, 1e-12);
    EXPECT_NEAR(std::fabs(along.y()), 1.0, 1e-12);
    EXPECT_EQ(t.surface->alignment_list()->head(), a);
    // The surface end is now represented by its alignment node.
    EXPECT_EQ(t.d->alignment_end(t.surface), a);
    EXPECT_EQ(t.d->alignment_end(t.line), t.line);
    t.d->delete_hal_node(nullptr);
    EXPECT_EQ(t.d->hal_node(), nullptr);
    EXPECT_TRUE(a->hal_list()->empty());
}

TEST(SurfaceNormalAlignment, TheLinkGoesWithTheAlignmentNode)
{
    surface_graph t(KLN3_GT_SWEEP_SURFACE);
    ASSERT_TRUE(t.d->allocate_alignment_node());
    ASSERT_NE(t.d->hal_node(), nullptr);
    // The surface drops its alignment nodes first: the dimension keeps no
    // link to a node that has gone.
    t.surface->delete_alignment_nodes();
    EXPECT_EQ(t.d->hal_node(), nullptr);
    EXPECT_EQ(t.d->alignment_end(t.surface), t.surface);
    // A second allocation replaces the link it had: the first alignment
    // node keeps no link.
    ASSERT_TRUE(t.d->allocate_alignment_node());
    KLN3_alignment_node* first = t.d->hal_node()->alignment_node();
    ASSERT_TRUE(t.d->allocate_alignment_node());
    EXPECT_NE(t.d->hal_node()->alignment_node(), first);
    EXPECT_TRUE(first->hal_list()->empty());
    EXPECT_EQ(t.d->hal_node()->d_node(), t.d);
}

TEST(SurfaceNormalAlignment, AFixedParameterFixesTheAlignmentNode)
{
    surface_graph t(KLN3_GT_SWEEP_SURFACE);
    auto* p = new KLN3_p_node(t.g.g(), t.g.partition->unknown_list(), t.surface, t.d->active());
    p->set_value(0, 1.5);
    p->toggle_fix();
    ASSERT_TRUE(t.d->allocate_alignment_node());
    KLN3_alignment_node* a = t.d->hal_node()->alignment_node();
    EXPECT_TRUE(a->holds_parameter_node(p));
    EXPECT_TRUE(a->has_values());
    EXPECT_EQ(a->first_value(), 1.5);
    EXPECT_NEAR(a->geometry()->value().x(), 1.5, 1e-12);
}

TEST(SurfaceNormalAlignment, PassiveAndUnevaluableSurfacesGetNone)
{
    {
        surface_graph t(KLN3_GT_SWEEP_SURFACE);
        t.d->active()->passify();
        EXPECT_EQ(t.run_pass(), 0);
        EXPECT_EQ(t.d->hal_node(), nullptr);
    }
    {
        // No normal at the surface point of a plain parametric surface here.
        surface_graph t(KLN3_GT_PARAMETRIC_SURFACE);
        EXPECT_FALSE(t.d->allocate_alignment_node());
        EXPECT_EQ(t.d->hal_node(), nullptr);
        EXPECT_EQ(t.surface->alignment_list(), nullptr);
    }
}

} // namespace
