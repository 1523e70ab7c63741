#include "kln3/nodes/chirality_detector.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

// A cylinder of radius 2 or a torus of radii 3 and 1.
class round : public rel::geometry {
public:
    round(KLN3_g3_globals& g, KLN3_geometry_type t, const KLN3_vec_3d& p)
        : rel::geometry(g, t, p, KLN3_vec_3d(0, 0, 1), 0.0)
    {
    }
    double cylinder_radius() override { return 2.0; }
    double torus_major_radius() override { return 3.0; }
    double torus_minor_radius() override { return 1.0; }
};

rel::node* round_node(graph& g, KLN3_geometry_type t, const KLN3_vec_3d& p)
{
    g.geometries.push_back(std::make_unique<round>(g.g(), t, p));
    auto* n = new rel::node(g.g(), &g.g_list, t, g.geometries.back().get());
    g.geometries.back()->set_my_gnode(n);
    g.gnodes.push_back(n);
    return n;
}

KLN3_transform_3d shift(double x, double y, double z)
{
    KLN3_transform_3d t;
    t.set_translation(KLN3_vec_3d(x, y, z));
    return t;
}

TEST(ChiralityChange, FarEnoughIsATenthOfTheSmallestRadius)
{
    graph g;
    rel::node* cyl = round_node(g, KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 0));
    rel::node* tor = round_node(g, KLN3_GT_TORUS, KLN3_vec_3d(5, 0, 0));
    rel::node* pt = g.point();
    KLN3_detect_potential_chirality_change d(g.g());
    const struct {
        KLN3_g_node* jiggled;
        KLN3_g_node* other;
        double move;
        bool far;
    } rows[] = {
        // Cylinder alone: radius 2, so 0.2 is enough.
        {cyl, pt, 0.19, false},
        {cyl, pt, 0.2, true},
        // With the torus: its minor radius 1 decides.
        {cyl, tor, 0.09, false},
        {cyl, tor, 0.1, true},
        {tor, cyl, 0.1, true},
        {tor, pt, 0.099, false},
        // Neither a cylinder nor a torus.
        {pt, pt, 5.0, false},
    };
    for (const auto& r : rows) {
        const KLN3_transform_3d t = shift(0.0, r.move, 0.0);
        d.node = r.jiggled;
        d.proposed = &t;
        EXPECT_EQ(d.far_enough(r.other), r.far) << r.move;
    }
}

TEST(ChiralityChange, TransformToUse)
{
    graph g;
    KLN3_detect_potential_chirality_change d(g.g());
    const KLN3_transform_3d t = shift(1.0, 2.0, 3.0);
    rel::node* p = g.point();
    // Nothing around the point: the proposed transform stands.
    EXPECT_FALSE(avoid_chirality_changes(&d, p, &t));
    EXPECT_EQ(d.node, p);
    KLN3_transform_3d out;
    d.transform(&out);
    KLN3_vec_3d v(0, 0, 0);
    out.apply(&v);
    EXPECT_EQ(v.x(), 1.0);
    EXPECT_EQ(v.z(), 3.0);
    d.result = true;
    d.transform(&out);
    v = KLN3_vec_3d(0, 0, 0);
    out.apply(&v);
    EXPECT_EQ(v.x(), -1.0);
    EXPECT_EQ(v.y(), -2.0);
}

TEST(ChiralityChange, SideTests)
{
    graph g;
    KLN3_detect_potential_chirality_change d(g.g());
    const KLN3_vec_3d centre(0, 0, 0);
    const KLN3_vec_3d outer(4, 0, 0);   // on the outer equator of radii 3 and 1
    const KLN3_vec_3d inner(2, 0, 0);   // on the inner equator
    const KLN3_vec_3d normal(1, 0, 0);
    const struct {
        double dx;
        bool torus_contact_outer;
        bool flips;
    } rows[] = {
        {-0.5, true, true},
        {0.5, true, false},
        {0.0, true, false},
        {-0.5, false, false},
    };
    for (const auto& r : rows) {
        const KLN3_transform_3d t = shift(r.dx, 0.3, 0.0);
        d.proposed = &t;
        const KLN3_vec_3d contact = r.torus_contact_outer ? outer : inner;
        EXPECT_EQ(d.torus_flips(centre, 1.0, 3.0, contact, normal), r.flips) << r.dx;
        EXPECT_EQ(d.cylinder_flips(KLN3_vec_3d(7, 0, 0), centre, 1.0, 3.0, contact, normal), r.flips) << r.dx;
    }
}

} // namespace
