#include "kln3/nodes/pattern_node_data.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ints = KLN3_pattern_node_data::int_multipliers;

ints multipliers(std::initializer_list<int> v)
{
    ints m(static_cast<int>(v.size()));
    int i = 0;
    for (int x : v)
        m[i++] = x;
    return m;
}

// A pattern geometry whose period the test sets.
class pattern_geometry : public rel::geometry {
public:
    using rel::geometry::geometry;
    bool pattern_periodic() override { return period > 0; }
    int pattern_period() const override { return period; }
    // The value is the offset from a start value of 0.
    void set_intf_offset(double x, int i) override
    {
        if (i == 0)
            offset = x;
    }
    double pattern_value() override { return offset; }
    int period = -1;
    double offset = 0.0;
};

struct pattern_graph {
    rel::graph g;

    rel::node* pattern(KLN3_geometry_type type, KLN3_vec_3d p, KLN3_vec_3d d, double value, int period = -1)
    {
        auto geo = std::make_unique<pattern_geometry>(g.g(), type, p, d, 0.0);
        geo->period = period;
        g.geometries.push_back(std::move(geo));
        auto* n = new rel::node(g.g(), &g.g_list, type, g.geometries.back().get());
        n->move_to_tail();
        g.geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(type));
        g.gnodes.push_back(n);
        n->set_g_node_data(new KLN3_pattern_node_data(n));
        n->geometry()->set_pattern_value(value);
        return n;
    }
    static KLN3_pattern_node_data* data(rel::node* n) { return n->g_node_data()->pattern_node_data(); }
};

KLN3_vec_3d moved(const KLN3_transform_3d& t, KLN3_vec_3d p)
{
    t.apply(&p);
    return p;
}

void expect_near(const KLN3_vec_3d& a, const KLN3_vec_3d& b)
{
    EXPECT_NEAR(a.x(), b.x(), 1e-12);
    EXPECT_NEAR(a.y(), b.y(), 1e-12);
    EXPECT_NEAR(a.z(), b.z(), 1e-12);
}

TEST(PatternNodeData, PositioningTransformUsesTheFirstMultiplier)
{
    pattern_graph t;
    rel::node* lin = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 2.5);
    rel::node* cir = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 0, 1), M_PI / 2);
    ASSERT_NE(t.data(lin), nullptr);
    EXPECT_DOUBLE_EQ(lin->geometry()->pattern_value(), 2.5);

    // Linear: a shift of multiplier x value along the direction, whatever
    // the later multipliers say.
    const KLN3_transform_3d tl = t.data(lin)->pattern_positioning_transform(multipliers({3, 7}));
    expect_near(moved(tl, KLN3_vec_3d(1, 2, 3)), KLN3_vec_3d(8.5, 2, 3));
    expect_near(moved(t.data(lin)->pattern_positioning_transform(multipliers({-2})), KLN3_vec_3d(0, 0, 0)),
                KLN3_vec_3d(-5, 0, 0));

    // Circular: a right-handed turn by multiplier x value about the axis
    // line, which stays where it is.
    const KLN3_transform_3d tc = t.data(cir)->pattern_positioning_transform(multipliers({1}));
    expect_near(moved(tc, KLN3_vec_3d(2, 0, 0)), KLN3_vec_3d(1, 1, 0));
    expect_near(moved(tc, KLN3_vec_3d(1, 0, 5)), KLN3_vec_3d(1, 0, 5));
    const KLN3_transform_3d tc2 = t.data(cir)->pattern_positioning_transform(multipliers({2}));
    expect_near(moved(tc2, KLN3_vec_3d(2, 0, 0)), KLN3_vec_3d(0, 0, 0));

    // Anything else, or no multiplier, is the identity.
    expect_near(moved(t.data(lin)->pattern_positioning_transform(ints()), KLN3_vec_3d(1, 2, 3)), KLN3_vec_3d(1, 2, 3));
}

TEST(PatternNodeData, SettingFromAnObservedTransform)
{
    pattern_graph t;
    rel::node* lin = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0), 1.0);
    rel::node* cir = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0);
    KLN3_transform_3d shift;
    shift.set_translation(KLN3_vec_3d(0, 6, 0));
    KLN3_transform_3d turn;
    turn.set_rotation(t.g.g().resolutions(), KLN3_vec_3d(0, 0, 0), t.g.line()->geometry()->direction(),
                      std::sin(0.3), std::cos(0.3));
    KLN3_transform_3d screw = turn;
    screw.then_translate(KLN3_vec_3d(0, 0, 1));

    // What each kind cannot express changes nothing.
    EXPECT_FALSE(t.data(lin)->set_positioning_transform(multipliers({1}), turn));
    EXPECT_FALSE(t.data(cir)->set_positioning_transform(multipliers({1}), shift));
    EXPECT_FALSE(t.data(cir)->set_positioning_transform(multipliers({1}), screw));
    EXPECT_DOUBLE_EQ(lin->geometry()->pattern_value(), 1.0);
    EXPECT_DOUBLE_EQ(cir->geometry()->pattern_value(), 1.0);

    // A shift by 6 over two steps is a spacing of 3.
    EXPECT_TRUE(t.data(lin)->set_positioning_transform(multipliers({2}), shift));
    EXPECT_DOUBLE_EQ(lin->geometry()->pattern_value(), 3.0);
    // A turn of 0.3 is the value whose transform turns by 0.3.
    EXPECT_TRUE(t.data(cir)->set_positioning_transform(multipliers({1}), turn));
    EXPECT_NEAR(std::fabs(cir->geometry()->pattern_value()), 0.3, 1e-12);
    // The axis stayed on z here, so the pattern now reproduces the turn.
    expect_near(moved(t.data(cir)->pattern_positioning_transform(multipliers({1})), KLN3_vec_3d(1, 0, 0)),
                moved(turn, KLN3_vec_3d(1, 0, 0)));

    // The identity sets exactly 0 for both kinds.
    for (rel::node* n : {lin, cir}) {
        EXPECT_TRUE(t.data(n)->set_positioning_transform(multipliers({5}), KLN3_transform_3d()));
        EXPECT_EQ(n->geometry()->pattern_value(), 0.0);
    }
}

TEST(PatternNodeData, MultipliersMatchModuloThePeriod)
{
    pattern_graph t;
    rel::node* periodic = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 0.5, 4);
    rel::node* plain = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 0.5);
    const struct {
        int a, b;
        bool periodic, plain;
    } rows[] = {{3, -1, true, false}, {3, 1, false, false}, {2, 2, true, true}, {-5, 3, true, false}, {0, 4, true, false}};
    for (const auto& r : rows) {
        EXPECT_EQ(t.data(periodic)->multipliers_match(r.a, r.b), r.periodic) << r.a << " " << r.b;
        EXPECT_EQ(t.data(plain)->multipliers_match(r.a, r.b), r.plain) << r.a << " " << r.b;
    }
}

TEST(PatternNodeData, KindsAndComponentCodes)
{
    pattern_graph t;
    rel::node* lin = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 1.0);
    rel::node* cir = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 1.0);
    rel::node* line = t.g.line();
    KLN3_pattern_node_data other(line);
    EXPECT_TRUE(t.data(lin)->matches_type());
    EXPECT_TRUE(t.data(cir)->matches_type());
    EXPECT_FALSE(other.matches_type());
    EXPECT_EQ(t.data(lin)->complete_resolve_components(), 17);
    EXPECT_EQ(t.data(cir)->complete_resolve_components(), 19);
    EXPECT_EQ(t.data(lin)->exterior_components(), 16);
    EXPECT_EQ(t.data(cir)->exterior_components(), 16);
    EXPECT_FALSE(t.data(lin)->unresolved_array_pattern());

    // The reference node passes on to the data of a copy.
    t.data(lin)->set_pattern_ref_node(line);
    EXPECT_EQ(t.data(lin)->pattern_ref_node(), line);
    rel::node* copy = t.g.add(KLN3_GT_LINEAR_PATTERN);
    t.data(lin)->initialise_data(copy);
    ASSERT_NE(copy->g_node_data()->pattern_node_data(), nullptr);
    EXPECT_EQ(copy->g_node_data()->pattern_node_data()->pattern_ref_node(), line);
    EXPECT_EQ(copy->g_node_data()->pattern_node_data()->gnode(), copy);
}

TEST(PatternNodeData, LinearPatternMovesPointsButNotDirections)
{
    pattern_graph t;
    rel::node* lin = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 1.0);
    rel::node* p = t.g.point(KLN3_vec_3d(1, 1, 1));
    rel::node* l = t.g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0));
    EXPECT_TRUE(t.data(lin)->affected_by_pattern(p, KLN3_GC_POINT));
    EXPECT_FALSE(t.data(lin)->affected_by_pattern(l, KLN3_GC_DIRECTION));
    EXPECT_FALSE(t.data(lin)->unaffected_by_pattern(p, KLN3_GC_POINT, false));
    EXPECT_TRUE(t.data(lin)->unaffected_by_pattern(l, KLN3_GC_DIRECTION, false));
    int out = 0;
    EXPECT_FALSE(t.data(lin)->self_laddering(p, KLN3_GC_POINT, &out, false));
    EXPECT_EQ(out, 1);
}

} // namespace
