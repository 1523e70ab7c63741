#include "kln3/nodes/d_node_replicate.h"

#include "kln3/base/cir_3d.h"
#include "kln3/geometry/help_point.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using rel::graph;
constexpr double pi = std::numbers::pi;

// A quarter turn about z through the origin, then a shift along x.
class quarter_turn : public KLN3_d_node_replicate {
public:
    using KLN3_d_node_replicate::KLN3_d_node_replicate;
    KLN3_g3_globals& g3() { return kln3_globals(); }
    void replicated_vector(KLN3_vec_3d* out, const KLN3_vec_3d& p) override
    {
        *out = KLN3_vec_3d(-p.y() + 10.0, p.x(), p.z());
    }
    void replicated_direction(KLN3_dir_3d* out, const KLN3_dir_3d& d) override
    {
        *out = normal(g3(), KLN3_vec_3d(-d.y(), d.x(), d.z()));
    }
};

TEST(DimensionReplication, HalfSpacesFollowTheSigns)
{
    const struct {
        int source, s1, s2, expected;
    } rows[] = {
        {1, 1, 1, 1},   {2, 1, 1, 2},   {3, 1, 1, 3},  {4, 1, 1, 4},  {1, -1, 1, 2}, {2, -1, 1, 1},
        {3, -1, 1, 3},  {4, -1, 1, 4},  {1, 1, -1, 1}, {3, 1, -1, 4}, {4, 1, -1, 3}, {4, -1, -1, 3},
        {2, -1, -1, 1}, {2, 0, 0, 0},   {3, 0, 1, 3},  {0, -1, -1, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(KLN3_d_node_replicate::replicated_half_space(r.source, r.s1, r.s2), r.expected)
            << r.source << " " << r.s1 << " " << r.s2;
}

TEST(DimensionReplication, AlignmentAndSurfaceOrientation)
{
    const struct {
        int source, s1, s2;
        bool keeps;
        int expected;
    } alignments[] = {
        {1, 1, 1, true, 1},  {1, 1, -1, true, 2}, {2, -1, 1, true, 1}, {1, -1, -1, true, 1},
        {1, 1, -1, false, 0}, {1, 0, 1, true, 0}, {0, 1, -1, true, 0},
    };
    for (const auto& r : alignments)
        EXPECT_EQ(KLN3_d_node_replicate::replicated_alignment(r.source, r.s1, r.s2, r.keeps), r.expected)
            << r.source << " " << r.s1 << " " << r.s2 << " " << r.keeps;
    const struct {
        int source, s1, s2;
        bool plane1, plane2, keeps;
        int expected;
    } orientations[] = {
        // Plane to cylinder: only the plane's sign counts.
        {1, -1, 1, true, false, true, 2},
        {1, 1, -1, true, false, true, 1},
        {2, 1, -1, false, true, true, 1},
        {2, -1, 1, false, true, true, 2},
        // Two planes: the product.
        {1, -1, -1, true, true, true, 1},
        {1, -1, 1, true, true, true, 2},
        // No plane: kept.
        {2, -1, 1, false, false, true, 2},
        // One sign is enough to carry it; none, or senses not kept, drop it.
        {1, 0, -1, false, true, true, 2},
        {1, 0, 0, true, true, true, 0},
        {1, 1, 1, true, true, false, 0},
    };
    for (const auto& r : orientations)
        EXPECT_EQ(KLN3_d_node_replicate::replicated_surface_orientation(r.source, r.s1, r.s2, r.plane1, r.plane2,
                                                                        r.keeps),
                  r.expected)
            << r.source << " " << r.s1 << " " << r.s2 << " " << r.plane1 << r.plane2 << r.keeps;
}

// A help point holding two angles without a position.
class angle_help : public KLN3_help_point {
public:
    angle_help(KLN3_g3_globals& g, double u, double v) : KLN3_help_point(g), u(u), v(v) {}
    bool has_uv_parameters() const override { return false; }
    bool has_vector() const override { return false; }
    void uv_parameters(double* a, double* b) const override { *a = u, *b = v; }
    double u, v;
};

// A help point that takes (u, v) parameters.
class uv_target : public KLN3_help_point {
public:
    explicit uv_target(KLN3_g3_globals& g) : KLN3_help_point(g) {}
    void set_uv_values(double a, double b) override { u = a, v = b, set = true; }
    void set_value(const KLN3_vec_3d& p) override { at = p, set = true; }
    double u = 0.0, v = 0.0;
    KLN3_vec_3d at;
    bool set = false;
};

TEST(DimensionReplication, HelpPointsCarriedAcross)
{
    graph g;
    quarter_turn map(g.g(), g.partition);
    rel::node* p = g.point(KLN3_vec_3d(1, 2, 3));
    rel::node* q = g.point(KLN3_vec_3d(8, 1, 3));
    // A position is mapped.
    KLN3_help_vector hv(g.g(), KLN3_vec_3d(1, 2, 3));
    uv_target to_point(g.g());
    ASSERT_TRUE(map.replicate_help_point(p, &hv, q, &to_point));
    EXPECT_EQ(to_point.at.x(), 8.0);
    EXPECT_EQ(to_point.at.y(), 1.0);
    EXPECT_EQ(to_point.at.z(), 3.0);
    // (u, v) parameters are copied.
    rel::node* s = g.add(KLN3_GT_SPHERE);
    KLN3_uv_help uv(g.g(), s->geometry(), 0.25, 1.5);
    uv_target to_uv(g.g());
    ASSERT_TRUE(map.replicate_help_point(s, &uv, s, &to_uv));
    EXPECT_EQ(to_uv.u, 0.25);
    EXPECT_EQ(to_uv.v, 1.5);
    // Without a position, only a cone or torus carries its angle.
    angle_help bare(g.g(), 0.3, 2.0);
    uv_target none(g.g());
    EXPECT_FALSE(map.replicate_help_point(s, &bare, s, &none));
    EXPECT_FALSE(none.set);
}

// A cone or torus of radius 2.
class round : public rel::geometry {
public:
    round(KLN3_g3_globals& g, KLN3_geometry_type t, const KLN3_vec_3d& p)
        : rel::geometry(g, t, p, KLN3_vec_3d(0, 0, 1), 2.0)
    {
    }
    double cone_radius() override { return 2.0; }
    double torus_major_radius() override { return 2.0; }
    double torus_minor_radius() override { return 0.5; }
};

rel::node* round_node(graph& g, KLN3_geometry_type t, const KLN3_vec_3d& p)
{
    g.geometries.push_back(std::make_unique<round>(g.g(), t, p));
    auto* n = new rel::node(g.g(), &g.g_list, t, g.geometries.back().get());
    g.geometries.back()->set_my_gnode(n);
    g.gnodes.push_back(n);
    return n;
}

TEST(DimensionReplication, ConeAngleKeepsItsPlaceInTheMappedFrame)
{
    graph g;
    quarter_turn map(g.g(), g.partition);
    for (KLN3_geometry_type t : {KLN3_GT_CONE, KLN3_GT_TORUS}) {
        rel::node* source = round_node(g, t, KLN3_vec_3d(0, 0, 0));
        rel::node* copy = round_node(g, t, KLN3_vec_3d(10, 0, 0));
        ASSERT_EQ(KLN3_cir_3d(source->geometry()).radius(), 2.0);
        const KLN3_cir_3d a(source->geometry());
        const KLN3_cir_3d b(copy->geometry());
        // The copy's own frame is the source's: the quarter turn moves the
        // angle on by pi / 2.
        ASSERT_NEAR(a.x_axis().x(), b.x_axis().x(), 1e-15);
        ASSERT_NEAR(a.x_axis().y(), b.x_axis().y(), 1e-15);
        angle_help hp(g.g(), 0.3, 0.7);
        uv_target out(g.g());
        ASSERT_TRUE(map.replicate_help_point(source, &hp, copy, &out)) << t;
        EXPECT_NEAR(out.u, 0.3 + pi / 2, 1e-12) << t;
        EXPECT_EQ(out.v, 0.7) << t;
    }
}

} // namespace

#include "kln3/analysis/tree_path.h"
#include "kln3/nodes/pattern_node_data.h"

namespace {

// A pattern geometry whose value the test sets.
class valued_pattern : public rel::geometry {
public:
    using rel::geometry::geometry;
    void set_intf_offset(double x, int i) override
    {
        if (i == 0)
            value = x;
    }
    double pattern_value() override { return value; }
    double value = 0.0;
};

rel::node* pattern(graph& g, KLN3_geometry_type kind, KLN3_vec_3d p, KLN3_vec_3d d, double value)
{
    g.geometries.push_back(std::make_unique<valued_pattern>(g.g(), kind, p, d, 0.0));
    auto* n = new rel::node(g.g(), &g.g_list, kind, g.geometries.back().get());
    n->move_to_tail();
    g.geometries.back()->set_my_gnode(n);
    g.gnodes.push_back(n);
    n->set_g_node_data(new KLN3_pattern_node_data(n));
    n->geometry()->set_pattern_value(value);
    return n;
}

TEST(LadderReplication, PositionsAndDirectionsFollowTheTreePath)
{
    graph g;
    // Two steps of 2 along x, then a quarter turn about z through (1, 1).
    rel::node* linear = pattern(g, KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* circular = pattern(g, KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(1, 1, 0), KLN3_vec_3d(0, 0, 1), pi / 2);
    KLN3_tree_path path;
    path.add(linear, 2, false);
    path.add(circular, 1, false);
    EXPECT_EQ(path.n_steps(), 2);
    // (0, 0, 3) goes to (4, 0, 3), then a quarter turn about (1, 1) one way
    // or the other: (2, 4, 3) or (0, -2, 3).
    const KLN3_vec_3d p(0, 0, 3);
    KLN3_dir_3d x;
    normal(KLN3_vec_3d(1, 0, 0), &x);
    KLN3_d_node_ladder_replicate whole(g.g(), g.partition, nullptr, &path);
    KLN3_d_node_ladder_replicate steps(g.g(), g.partition, &path, nullptr);
    KLN3_vec_3d a, b;
    whole.replicated_vector(&a, p);
    steps.replicated_vector(&b, p);
    EXPECT_NEAR((a - b).length(), 0.0, 1e-12);
    EXPECT_NEAR(a.z(), 3.0, 1e-12);
    EXPECT_NEAR((a - KLN3_vec_3d(1, 1, 3)).length(), std::sqrt(10.0), 1e-12);
    const bool one_way = (a - KLN3_vec_3d(2, 4, 3)).length() < 1e-9;
    const bool other_way = (a - KLN3_vec_3d(0, -2, 3)).length() < 1e-9;
    EXPECT_TRUE(one_way || other_way);
    KLN3_dir_3d da, db;
    whole.replicated_direction(&da, x);
    steps.replicated_direction(&db, x);
    EXPECT_NEAR(std::fabs(da.y()), 1.0, 1e-12);
    EXPECT_NEAR(da.y(), db.y(), 1e-12);
    // The turn carries x to +y exactly when it carries (4, 0) to (2, 4).
    EXPECT_EQ(da.y() > 0.0, one_way);
    // Without a path nothing moves.
    KLN3_d_node_ladder_replicate none(g.g(), g.partition, nullptr, nullptr);
    KLN3_vec_3d c;
    none.replicated_vector(&c, p);
    EXPECT_EQ((c - p).length(), 0.0);
}

TEST(LadderReplication, HelpPointsTravelAlongThePath)
{
    graph g;
    rel::node* linear = pattern(g, KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0), 1.5);
    KLN3_tree_path path;
    path.add(linear, -2, false);
    KLN3_d_node_ladder_replicate mapper(g.g(), g.partition, &path, nullptr);
    rel::node* source = g.point(KLN3_vec_3d(1, 1, 1));
    rel::node* copy = g.point(KLN3_vec_3d(1, -2, 1));
    KLN3_help_vector from(g.g(), KLN3_vec_3d(1, 1, 1));
    uv_target to(g.g());
    ASSERT_TRUE(mapper.replicate_help_point(source, &from, copy, &to));
    EXPECT_NEAR((to.at - KLN3_vec_3d(1, -2, 1)).length(), 0.0, 1e-12);
}

} // namespace
