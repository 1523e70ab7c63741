#include "kln3/nodes/pattern_d_node.h"

#include "kln3/nodes/pattern_node_data.h"
#include "kln3/base/flag.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

KLN3_pattern_multipliers multipliers(std::initializer_list<int> v)
{
    KLN3_pattern_multipliers m(static_cast<int>(v.size()));
    int i = 0;
    for (int x : v)
        m[i++] = x;
    return m;
}

// A linear pattern whose value the test sets.
class pattern_geometry : public rel::geometry {
public:
    using rel::geometry::geometry;
    void set_intf_offset(double x, int i) override
    {
        if (i == 0)
            offset = x;
    }
    double pattern_value() override { return offset; }
    void initialise_pattern_value(double x) override { initial = x; }
    double initial_pattern_value() override { return initial; }
    bool initial_frustum_value() override { return host_start; }
    void set_initial_value_invalid() override { invalid = true; }
    double offset = 0.0;
    double initial = 0.0;
    bool host_start = false;
    bool invalid = false;
};

// Two instances a and b of a geometry kind, a linear pattern along x with
// spacing 2, and a patterned dimension between them.
struct patterned {
    rel::graph g;
    rel::node* a;
    rel::node* b;
    rel::node* p;
    KLN3_patterned_d_node* d;

    explicit patterned(KLN3_geometry_type kind = KLN3_GT_POINT, KLN3_pattern_multipliers m = multipliers({1}))
    {
        a = g.add(kind, KLN3_vec_3d(0, 0, 0));
        b = g.add(kind, KLN3_vec_3d(2, 0, 0));
        g.geometries.push_back(std::make_unique<pattern_geometry>(g.g(), KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0),
                                                                  KLN3_vec_3d(1, 0, 0), 0.0));
        p = new rel::node(g.g(), &g.g_list, KLN3_GT_LINEAR_PATTERN, g.geometries.back().get());
        p->move_to_tail();
        g.geometries.back()->set_my_gnode(p);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            p->set_type_nodes(f, KLN3_new_type_nodes(KLN3_GT_LINEAR_PATTERN));
        g.gnodes.push_back(p);
        p->set_g_node_data(new KLN3_pattern_node_data(p));
        p->geometry()->set_pattern_value(2.0);
        d = new KLN3_patterned_d_node(g.g(), nullptr, a, b, p, &g.d_list, nullptr, m);
    }
    ~patterned()
    {
        if (KLN3_pattern_star* s = d ? d->pattern_star() : nullptr)
            drop(s);
        if (d)
            d->erase();
    }
    static void drop(KLN3_pattern_star* s)
    {
        // Erasing the star erases its three bonds with it.
        s->erase();
    }
};

TEST(PatternedDimension, ConstraintCountsFollowTheFirstEnd)
{
    const struct {
        KLN3_geometry_type kind;
        int total, angular, radial, positional;
    } rows[] = {{KLN3_GT_POINT, 3, 0, 0, 3}, {KLN3_GT_LINE, 4, 2, 0, 2}, {KLN3_GT_PLANE, 3, 2, 0, 1}};
    for (const auto& r : rows) {
        patterned t(r.kind);
        EXPECT_EQ(t.d->type(), 16);
        EXPECT_EQ(t.d->n_constraints(), r.total) << r.kind;
        EXPECT_EQ(t.d->n_angular_constraints(), r.angular) << r.kind;
        EXPECT_EQ(t.d->n_radial_constraints(), r.radial) << r.kind;
        EXPECT_EQ(t.d->n_positional_constraints(), r.positional) << r.kind;
    }
}

TEST(PatternedDimension, InitialiseHandsTheRelationToAPatternStar)
{
    patterned t(KLN3_GT_POINT, multipliers({2, -1, 3}));
    // The star takes its graph number only in an evaluation that keeps them.
    t.g.state(0x2);
    t.a->set_graph_num(4);
    EXPECT_EQ(t.d->pattern_node(), t.p);
    EXPECT_EQ(t.d->star_node(), nullptr);
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(t.d->star_node(), s);
    EXPECT_EQ(s->originating_bond(), t.d);
    EXPECT_EQ(s->graph_num(), 4);
    EXPECT_EQ(s->type(), static_cast<KLN3_geometry_type>(27));
    const struct {
        KLN3_d_node* bond;
        int type;
        KLN3_g_node* end;
        bool ladder;
    } rows[] = {{s->first_bond(), 122, t.a, true}, {s->second_bond(), 122, t.b, true}, {s->third_bond(), 123, t.p, false}};
    for (const auto& r : rows) {
        ASSERT_NE(r.bond, nullptr);
        EXPECT_EQ(r.bond->type(), r.type);
        EXPECT_EQ(r.bond->active()->geometry_node(), r.end);
        EXPECT_EQ(r.bond->star_node(), s);
        EXPECT_TRUE(r.bond->a_pattern_d_node());
        auto* pd = static_cast<KLN3_pattern_d_node*>(r.bond);
        EXPECT_EQ(pd->ladder_bond(), r.ladder);
        double v = 1.0;
        EXPECT_TRUE(pd->fixed_value(&v));
        EXPECT_EQ(v, 0.0);
    }
    EXPECT_FALSE(s->third_bond()->purely_angular());
    EXPECT_EQ(s->gact_node(), t.a);
    EXPECT_EQ(s->goth_node(), t.b);
    EXPECT_EQ(s->third_node(), t.p);
    EXPECT_TRUE(t.d->pruned());
    EXPECT_EQ(t.d->status(), 16);
    t.d->initialise();
    EXPECT_EQ(t.d->pattern_star(), s);
}

TEST(PatternedDimension, EffectiveMultipliersSeenFromEachEnd)
{
    patterned t(KLN3_GT_POINT, multipliers({2, -1, 3}));
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    const struct {
        KLN3_g_node* from;
        std::vector<int> expected;
    } rows[] = {{nullptr, {2, -1, 3}}, {t.a, {2, -1, 3}}, {t.p, {2, -1, 3}}, {t.b, {-3, 1, -2}}};
    for (const auto& r : rows) {
        const KLN3_pattern_multipliers m = s->effective_multiplier(r.from);
        ASSERT_EQ(m.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m[i], r.expected[static_cast<std::size_t>(i)]) << i;
    }
    // A plain pattern is the only third node.
    const auto thirds = s->effective_third_nodes(t.b);
    ASSERT_EQ(thirds.size(), 1);
    EXPECT_EQ(thirds[0], t.p);
}

TEST(PatternedDimension, BondsApplyTheStarTransformBothWays)
{
    patterned t(KLN3_GT_POINT, multipliers({3}));
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    // Three steps of spacing 2 along x.
    KLN3_vec_3d o(0, 0, 0);
    s->positioning_transform().apply(&o);
    EXPECT_DOUBLE_EQ(o.x(), 6.0);
    auto* first = static_cast<KLN3_pattern_d_node*>(s->first_bond());
    auto* second = static_cast<KLN3_pattern_d_node*>(s->second_bond());
    KLN3_transform_3d from_a;
    from_a.set_translation(KLN3_vec_3d(0, 1, 0));
    first->apply_positioning_transform(first->active(), &from_a);
    KLN3_transform_3d from_b;
    second->apply_positioning_transform(second->active(), &from_b);
    EXPECT_DOUBLE_EQ(from_a.translation().x(), 6.0);
    EXPECT_DOUBLE_EQ(from_a.translation().y(), 1.0);
    EXPECT_DOUBLE_EQ(from_b.translation().x(), -6.0);
}

TEST(PatternedDimension, ErasingEitherSideBreaksTheLink)
{
    {
        patterned t;
        t.d->initialise();
        KLN3_pattern_star* s = t.d->pattern_star();
        ASSERT_NE(s, nullptr);
        patterned::drop(s);
        EXPECT_EQ(t.d->pattern_star(), nullptr);
    }
    {
        patterned t;
        t.d->initialise();
        KLN3_pattern_star* s = t.d->pattern_star();
        ASSERT_NE(s, nullptr);
        t.d->erase();
        t.d = nullptr;
        EXPECT_EQ(s->originating_bond(), nullptr);
        patterned::drop(s);
    }
}

TEST(PatternedDimension, BetweenFixedNeedsAllThree)
{
    const struct {
        int fa, fb, fp;
        bool between;
    } rows[] = {{7, 7, 7, true}, {7, 7, 0, false}, {0, 7, 7, false}, {7, 0, 7, false}};
    for (const auto& r : rows) {
        patterned t;
        t.a->fixed = r.fa, t.b->fixed = r.fb, t.p->fixed = r.fp;
        EXPECT_EQ(t.d->between_fixed(), r.between);
    }
}

} // namespace

namespace {

// A pattern of the given kind with a patterned dimension from a point at
// from to a point at to, its star built.
struct measured {
    rel::graph g;
    rel::node* p;
    KLN3_patterned_d_node* d;

    measured(KLN3_geometry_type kind, KLN3_vec_3d from, KLN3_vec_3d to)
    {
        rel::node* a = g.point(from);
        rel::node* b = g.point(to);
        g.geometries.push_back(
            std::make_unique<pattern_geometry>(g.g(), kind, KLN3_vec_3d(1, 1, 0), KLN3_vec_3d(0, 0, 1), 0.0));
        p = new rel::node(g.g(), &g.g_list, kind, g.geometries.back().get());
        p->move_to_tail();
        g.geometries.back()->set_my_gnode(p);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            p->set_type_nodes(f, KLN3_new_type_nodes(kind));
        g.gnodes.push_back(p);
        p->set_g_node_data(new KLN3_pattern_node_data(p));
        d = new KLN3_patterned_d_node(g.g(), nullptr, a, b, p, &g.d_list, nullptr, multipliers({1}));
    }
    ~measured()
    {
        if (KLN3_pattern_star* s = d->pattern_star())
            patterned::drop(s);
        d->erase();
    }
    KLN3_pattern_node_data* data() { return p->g_node_data()->pattern_node_data(); }
};

TEST(PatternValueGuess, MeasuredBetweenTheInstancesOfTheStars)
{
    const struct {
        KLN3_geometry_type kind;
        KLN3_vec_3d from, to;
        double expected;
    } rows[] = {
        {KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 5, 3), 3.0},
        {KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 2), KLN3_vec_3d(0, 0, -1.5), -3.5},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(2, 1, 0), KLN3_vec_3d(1, 2, 4), M_PI / 2},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(2, 1, 0), KLN3_vec_3d(1, 0, 0), -M_PI / 2},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(2, 1, 0), KLN3_vec_3d(1 + std::cos(0.4), 1 + std::sin(0.4), 0), 0.4},
    };
    for (const auto& r : rows) {
        measured t(r.kind, r.from, r.to);
        double v = 99.0;
        // No star yet: nothing to measure.
        EXPECT_FALSE(t.data()->guess_measured_pattern_value(&v));
        EXPECT_EQ(v, 0.0);
        t.d->initialise();
        ASSERT_TRUE(t.data()->guess_measured_pattern_value(&v));
        if (r.kind == KLN3_GT_LINEAR_PATTERN)
            EXPECT_NEAR(v, r.expected, 1e-12);
        else
            EXPECT_NEAR(std::fabs(v), std::fabs(r.expected), 1e-9);
        // Whatever the sign convention, the guessed value carries the first
        // instance onto the second (up to the axial shift).
        t.p->geometry()->set_pattern_value(v);
        KLN3_vec_3d q = r.from;
        t.data()->pattern_positioning_transform(multipliers({1})).apply(&q);
        const double axial = r.kind == KLN3_GT_CIRCULAR_PATTERN ? r.to.z() - r.from.z() : 0.0;
        if (r.kind == KLN3_GT_CIRCULAR_PATTERN) {
            EXPECT_NEAR(q.x(), r.to.x(), 1e-9);
            EXPECT_NEAR(q.y(), r.to.y(), 1e-9);
            EXPECT_NEAR(q.z() + axial, r.to.z(), 1e-9);
        }
    }
}

TEST(PatternValueGuess, StartValueFromTheGuessUnlessTheHostGaveOne)
{
    const struct {
        bool host_start, with_star;
        double start, expected;
        bool invalid;
    } rows[] = {{false, true, 7.0, 2.0, false}, {true, true, 7.0, 7.0, false}, {false, false, 7.0, 0.0, true}};
    for (const auto& r : rows) {
        measured t(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 2));
        auto* geo = static_cast<pattern_geometry*>(t.p->geometry());
        geo->host_start = r.host_start;
        geo->initial = r.start;
        if (r.with_star)
            t.d->initialise();
        t.data()->set_starting_pattern_value();
        EXPECT_DOUBLE_EQ(geo->initial, r.expected);
        EXPECT_EQ(geo->invalid, r.invalid);
    }
}

} // namespace

namespace {

TEST(PatternedDimension, SatisfiedUnderThePatternTransform)
{
    // Spacing 2 along x: B must stand multiplier x 2 along x from A.
    const struct {
        int multiplier;
        KLN3_vec_3d b;
        bool holds;
    } rows[] = {{1, KLN3_vec_3d(2, 0, 0), true},  {1, KLN3_vec_3d(3, 0, 0), false},
                {2, KLN3_vec_3d(4, 0, 0), true},  {-1, KLN3_vec_3d(-2, 0, 0), true},
                {-1, KLN3_vec_3d(2, 0, 0), false}, {1, KLN3_vec_3d(2, 1e-3, 0), false}};
    for (const auto& r : rows) {
        patterned t(KLN3_GT_POINT, multipliers({r.multiplier}));
        t.b->geom()->position = r.b;
        EXPECT_EQ(t.d->satisfied(false), r.holds) << r.multiplier << " " << r.b.x();
        EXPECT_EQ(t.d->check_satisfied(true), r.holds);
        EXPECT_EQ(t.d->check_computation(nullptr, nullptr, 0, 0), r.holds ? 0 : 2);
        // The star and its bonds test the same ladder once it stands.
        t.d->initialise();
        KLN3_pattern_star* s = t.d->pattern_star();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->satisfied(32), r.holds);
        for (KLN3_d_node* bond : {s->first_bond(), s->second_bond(), s->third_bond()}) {
            auto* pd = static_cast<KLN3_pattern_d_node*>(bond);
            EXPECT_EQ(pd->satisfied(false), r.holds);
            EXPECT_EQ(pd->check_satisfied(false), r.holds);
            EXPECT_EQ(pd->check_computation(nullptr, nullptr, 0, 0), r.holds ? 0 : 2);
        }
    }
}

TEST(PatternedDimension, CheckComputationTakesTheGivenNodes)
{
    patterned t(KLN3_GT_POINT, multipliers({1}));
    rel::node* far = t.g.point(KLN3_vec_3d(5, 0, 0));
    rel::node* near = t.g.point(KLN3_vec_3d(7, 0, 0));
    EXPECT_EQ(t.d->check_computation(far, near, 0, 0), 0);
    EXPECT_EQ(t.d->check_computation(near, far, 0, 0), 2);
    t.d->initialise();
    auto* bond = static_cast<KLN3_pattern_d_node*>(t.d->pattern_star()->first_bond());
    EXPECT_EQ(bond->check_computation(far, near, 0, 0), 0);
    EXPECT_EQ(bond->check_computation(near, far, 0, 0), 2);
}

TEST(PatternedDimension, LinesKeepTheirSenseAlongTheLadder)
{
    patterned t(KLN3_GT_LINE, multipliers({1}));
    EXPECT_TRUE(t.d->satisfied(false));
    // Reversing B alone breaks the ladder of directions.
    t.b->geom()->dir = -t.b->geom()->dir;
    EXPECT_FALSE(t.d->satisfied(false));
}

TEST(PatternedDimension, CircularPatternTurnsAboutItsAxis)
{
    measured t(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(2, 1, 0), KLN3_vec_3d(1, 2, 0));
    // A quarter turn about the axis through (1, 1) along z, one way holds.
    t.p->geometry()->set_pattern_value(M_PI / 2);
    const bool forward = t.d->satisfied(false);
    t.p->geometry()->set_pattern_value(-M_PI / 2);
    const bool backward = t.d->satisfied(false);
    EXPECT_NE(forward, backward);
    t.p->geometry()->set_pattern_value(0.3);
    EXPECT_FALSE(t.d->satisfied(false));
}

TEST(PatternStar, CountsOfAPatternValueOnlyStar)
{
    const struct {
        KLN3_geometry_type kind;
        int angular, positional;
    } rows[] = {{KLN3_GT_LINEAR_PATTERN, 0, 1}, {KLN3_GT_CIRCULAR_PATTERN, 1, 0}};
    for (const auto& r : rows) {
        measured t(r.kind, KLN3_vec_3d(2, 1, 0), KLN3_vec_3d(1, 2, 0));
        t.d->initialise();
        KLN3_pattern_star* s = t.d->pattern_star();
        ASSERT_NE(s, nullptr);
        // Two points tie their centres; the pattern ties itself whole.
        EXPECT_EQ(s->g_comp(), 32);
        EXPECT_FALSE(s->pattern_value_only());
        EXPECT_EQ(s->n_angular_constraints(), 0);
        EXPECT_EQ(s->n_positional_constraints(), 3);
        EXPECT_EQ(s->n_third_intf_constraints(), 1);
        // The first bond's applies-to cache is forgotten.
        (void)s->first_bond()->active()->applies_to();
        s->set_pattern_value_only();
        EXPECT_FALSE(s->first_bond()->active()->applies_to_cached());
        EXPECT_TRUE(s->pattern_value_only());
        EXPECT_EQ(s->n_angular_constraints(), r.angular);
        EXPECT_EQ(s->n_positional_constraints(), r.positional);
        EXPECT_EQ(s->n_third_angular_constraints(), 0);
        EXPECT_EQ(s->n_third_positional_constraints(), 1);
        EXPECT_EQ(s->n_third_intf_constraints(), 1);
    }
}

TEST(PatternStar, ThirdCountsOfALinearPatternFollowThePair)
{
    // A linear pattern between two points: three positional equations, of
    // which two turn the pattern and one sets its value.
    measured t(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 2));
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    const struct {
        int pair;
        int angular, positional;
    } rows[] = {{32, 2, 0}, {64, 1, 0}, {128, 0, 0}, {160, 2, 1}};
    for (const auto& r : rows) {
        s->set_components(r.pair, 17);
        EXPECT_EQ(s->n_third_angular_constraints(), r.angular) << r.pair;
        EXPECT_EQ(s->n_third_positional_constraints(), r.positional) << r.pair;
    }
}

TEST(PatternStar, ABondWithoutComponentsChecksNothing)
{
    patterned t(KLN3_GT_POINT, multipliers({1}));
    t.b->geom()->position = KLN3_vec_3d(9, 9, 9);
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    auto* bond = static_cast<KLN3_pattern_d_node*>(s->first_bond());
    EXPECT_EQ(bond->check_computation(nullptr, nullptr, 0, 0), 2);
    s->set_components(0, 17);
    EXPECT_EQ(bond->check_computation(nullptr, nullptr, 0, 0), 0);
    EXPECT_TRUE(bond->satisfied(false));
    EXPECT_TRUE(bond->check_satisfied(false));
}

// A circle that records the size ties made on it.
class sized_node : public rel::node {
public:
    using rel::node::node;
    KLN3_d_node* apply_equal_internal_freedom(KLN3_g_node* other, bool, int index, bool) override
    {
        tied_to = other;
        tie_index = index;
        return nullptr;
    }
    KLN3_v_node* find_equal_radius(int type, bool) override
    {
        asked.push_back(type);
        return equal;
    }
    KLN3_g_node* tied_to = nullptr;
    int tie_index = 0;
    std::vector<int> asked;
    KLN3_v_node* equal = nullptr;
};

// A geometry whose radius is its size.
class sized_geometry : public rel::geometry {
public:
    using rel::geometry::geometry;
    double circle_radius() override { return size; }
};

sized_node* add_sized(rel::graph& g, KLN3_geometry_type type, KLN3_vec_3d p, double size)
{
    g.geometries.push_back(std::make_unique<sized_geometry>(g.g(), type, p, KLN3_vec_3d(0, 0, 1), size));
    auto* n = new sized_node(g.g(), &g.g_list, type, g.geometries.back().get());
    n->move_to_tail();
    g.geometries.back()->set_my_gnode(n);
    for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
        n->set_type_nodes(f, KLN3_new_type_nodes(type));
    g.gnodes.push_back(n);
    return n;
}

TEST(PatternedDimension, InstancesShareTheirSizes)
{
    const struct {
        KLN3_geometry_type kind;
        double size_b;
        bool in_set;
        bool tied, not_resolvable;
    } rows[] = {
        {KLN3_GT_CIRCLE, 1.0, false, true, false},   // free sizes are tied
        {KLN3_GT_CIRCLE, 3.0, false, true, false},   // whatever they measure
        {KLN3_GT_CIRCLE, 1.0, true, true, false},    // fixed in a set, but equal
        {KLN3_GT_CIRCLE, 3.0, true, false, true},    // fixed in a set and unequal
        {KLN3_GT_POINT, 1.0, false, false, false},   // no sizes at all
    };
    for (const auto& r : rows) {
        rel::graph g;
        sized_node* a = add_sized(g, r.kind, KLN3_vec_3d(0, 0, 0), 1.0);
        sized_node* b = add_sized(g, r.kind, KLN3_vec_3d(2, 0, 0), r.size_b);
        g.geometries.push_back(std::make_unique<pattern_geometry>(g.g(), KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0),
                                                                  KLN3_vec_3d(1, 0, 0), 0.0));
        rel::node* p = new rel::node(g.g(), &g.g_list, KLN3_GT_LINEAR_PATTERN, g.geometries.back().get());
        p->move_to_tail();
        g.geometries.back()->set_my_gnode(p);
        g.gnodes.push_back(p);
        p->set_g_node_data(new KLN3_pattern_node_data(p));
        if (r.in_set)
            g.rigid_set({a, b});
        auto* equal = g.dim(12, a, b);
        a->equal = equal;
        auto* d = new KLN3_patterned_d_node(g.g(), nullptr, a, b, p, &g.d_list, nullptr, multipliers({1}));
        d->initialise_equal_internal_freedom();
        EXPECT_EQ(a->tied_to == b, r.tied) << r.kind << " " << r.size_b << " " << r.in_set;
        if (r.tied) {
            EXPECT_EQ(a->tie_index, -1);
            // The size ties of both instances report through the pattern.
            EXPECT_EQ(a->asked, std::vector<int>{3});
            EXPECT_EQ(b->asked, std::vector<int>{3});
            EXPECT_EQ(d->statuses_implied().size(), 1u);
        }
        for (KLN3_g_node* n : {static_cast<KLN3_g_node*>(a), static_cast<KLN3_g_node*>(b),
                               static_cast<KLN3_g_node*>(p)})
            EXPECT_EQ(n->status() == KLN3_NS_NOT_RESOLVABLE, r.not_resolvable);
        d->erase();
    }
}

} // namespace

namespace {

// A node whose constraints become dimensions of the test graph, remembering
// the aliases asked for.
class constraining_node : public rel::node {
public:
    using rel::node::node;
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list*, bool flag, int, int alias,
                                int other_alias) override
    {
        rel::dimension* d = graph->dim(type, this, other);
        made.push_back({d, type, alias, other_alias, flag});
        return d;
    }
    struct record {
        KLN3_d_node* d;
        int type, alias, other_alias;
        bool flag;
    };
    rel::graph* graph = nullptr;
    std::vector<record> made;
};

constraining_node* add_constraining(rel::graph& g, KLN3_geometry_type type, KLN3_vec_3d p, KLN3_vec_3d d)
{
    g.geometries.push_back(std::make_unique<rel::geometry>(g.g(), type, p, d, 1.0));
    auto* n = new constraining_node(g.g(), &g.g_list, type, g.geometries.back().get());
    n->move_to_tail();
    n->graph = &g;
    g.geometries.back()->set_my_gnode(n);
    for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
        n->set_type_nodes(f, KLN3_new_type_nodes(type));
    g.gnodes.push_back(n);
    return n;
}

rel::node* add_pattern(rel::graph& g, KLN3_geometry_type kind, KLN3_vec_3d p, KLN3_vec_3d d, double value)
{
    g.geometries.push_back(std::make_unique<pattern_geometry>(g.g(), kind, p, d, 0.0));
    auto* n = new rel::node(g.g(), &g.g_list, kind, g.geometries.back().get());
    n->move_to_tail();
    g.geometries.back()->set_my_gnode(n);
    for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
        n->set_type_nodes(f, KLN3_new_type_nodes(kind));
    g.gnodes.push_back(n);
    n->set_g_node_data(new KLN3_pattern_node_data(n));
    n->geometry()->set_pattern_value(value);
    return n;
}

TEST(PatternIncidence, EndAMeetsTheAxis)
{
    const struct {
        KLN3_geometry_type kind;
        std::vector<int> types;  // the constraints made, in order
    } rows[] = {{KLN3_GT_CIRCLE, {100, 6}}, {KLN3_GT_LINE, {100}}, {KLN3_GT_PLANE, {6}}, {KLN3_GT_POINT, {}}};
    for (const auto& r : rows) {
        rel::graph g;
        rel::node* p = add_pattern(g, KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1), 0.0);
        constraining_node* a = add_constraining(g, r.kind, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
        constraining_node* b = add_constraining(g, r.kind, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
        auto* d = new KLN3_patterned_d_node(g.g(), nullptr, a, b, p, &g.d_list, nullptr, multipliers({1}));
        d->initialise();
        KLN3_pattern_star* s = d->pattern_star();
        ASSERT_NE(s, nullptr);
        p->g_node_data()->pattern_node_data()->impose_incidence_with_axis(s, KLN3_GC_POINT);
        ASSERT_EQ(a->made.size(), r.types.size()) << r.kind;
        for (std::size_t i = 0; i < r.types.size(); ++i) {
            const auto& m = a->made[i];
            EXPECT_EQ(m.type, r.types[i]);
            EXPECT_EQ(m.alias, m.type == 100 ? 1 : 2);
            EXPECT_EQ(m.other_alias, 1);
            EXPECT_TRUE(m.flag);
            EXPECT_EQ(m.d->active()->other()->geometry_node(), p);
            // The star's first arm reports through the new constraint.
            ASSERT_EQ(m.d->statuses_implied().size(), 1u);
            EXPECT_EQ(m.d->statuses_implied()[0], s->first_bond());
        }
        EXPECT_TRUE(b->made.empty());
        for (KLN3_d_node* bond : {s->first_bond(), s->second_bond(), s->third_bond()})
            EXPECT_TRUE(bond->active_redundant());
        patterned::drop(s);
        d->erase();
    }
}

TEST(PatternPerpendiculars, RepeatedAlongTheInstances)
{
    // A linear pattern along x over three lines along y, each perpendicular
    // to the pattern itself (the pattern is parallel to itself) and to a
    // line along x that nothing makes parallel to the pattern.
    rel::graph g;
    rel::node* p = add_pattern(g, KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 2.0);
    std::vector<rel::node*> inst, rails;
    std::vector<KLN3_d_node*> perps;
    for (int i = 0; i < 3; ++i) {
        inst.push_back(g.line(KLN3_vec_3d(2.0 * i, 0, 0), KLN3_vec_3d(0, 1, 0)));
        rails.push_back(g.line(KLN3_vec_3d(0, 5.0 + i, 0), KLN3_vec_3d(1, 0, 0)));
        perps.push_back(g.dim(5, p, inst.back()));
        g.dim(5, inst.back(), rails.back());
    }
    // A perpendicular to a geometry that is not parallel to the pattern is
    // no repeat.
    rel::node* skew = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    g.dim(5, inst[1], skew);
    std::vector<KLN3_patterned_d_node*> ladders;
    for (int i = 0; i < 2; ++i) {
        ladders.push_back(new KLN3_patterned_d_node(g.g(), nullptr, inst[static_cast<std::size_t>(i)],
                                                    inst[static_cast<std::size_t>(i + 1)], p, &g.d_list, nullptr,
                                                    multipliers({1})));
        ladders.back()->initialise();
    }
    KLN3_g_node_stack visited;
    KLN3_d_node_stack duplicates;
    KLN3_flagged<KLN3_g_node*> flag(g.g());
    KLN3_d_node* first = nullptr;
    p->g_node_data()->pattern_node_data()->remove_occ_perps(inst[0], &visited, &flag, &duplicates, &first);
    EXPECT_EQ(first, perps[0]);
    ASSERT_EQ(visited.size(), 3);
    // Stacks count from their most recent element.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(visited[2 - i], inst[static_cast<std::size_t>(i)]);
    ASSERT_EQ(duplicates.size(), 2);
    for (int i = 1; i < 3; ++i) {
        KLN3_d_node* d = perps[static_cast<std::size_t>(i)];
        EXPECT_EQ(duplicates[2 - i], d) << i;
        ASSERT_EQ(d->statuses_implied().size(), 1u);
        EXPECT_EQ(d->statuses_implied()[0], perps[0]);
    }
    // A second walk from a marked instance does nothing.
    p->g_node_data()->pattern_node_data()->remove_occ_perps(inst[1], &visited, &flag, &duplicates, &first);
    EXPECT_EQ(duplicates.size(), 2);
    for (KLN3_patterned_d_node* d : ladders) {
        patterned::drop(d->pattern_star());
        d->erase();
    }
}

} // namespace

namespace {

// A pattern node that records the equivalences and constraints it adds.
class recording_pattern : public constraining_node {
public:
    using constraining_node::constraining_node;
    KLN3_d_node* add_equivalence(KLN3_g_node* other, int code, int alignment) override
    {
        rel::dimension* d = graph->dim(6, this, other);
        equivalences.push_back({code, alignment});
        return d;
    }
    // The parallel alignment the classes report, when the test sets one.
    int parallel_aligned(KLN3_g_node* other) override
    {
        return known_alignment != 0 ? known_alignment : constraining_node::parallel_aligned(other);
    }
    std::vector<std::pair<int, int>> equivalences;
    int known_alignment = 0;
};

recording_pattern* add_recording_pattern(rel::graph& g, KLN3_geometry_type kind)
{
    g.geometries.push_back(
        std::make_unique<pattern_geometry>(g.g(), kind, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 0.0));
    auto* n = new recording_pattern(g.g(), &g.g_list, kind, g.geometries.back().get());
    n->move_to_tail();
    n->graph = &g;
    g.geometries.back()->set_my_gnode(n);
    for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
        n->set_type_nodes(f, KLN3_new_type_nodes(kind));
    g.gnodes.push_back(n);
    n->set_g_node_data(new KLN3_pattern_node_data(n));
    return n;
}

TEST(PatternSelfLadder, ImposingThatThePatternLeavesAGeometryAlone)
{
    constexpr int none = -1;
    const struct {
        KLN3_geometry_type pattern, kind;
        int component;
        unsigned state;
        bool result;
        int equivalence;  // the component of the equivalence made, or none
        int equivalence_alignment;
        int constraint;   // the type of the constraint made, or none
        int known_alignment = 0;
    } rows[] = {
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_LINE, 1, 0, true, none, 0, none},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 1, 0, true, 1, 0, none},
        // Once alignments are set, aligned with the pattern or not.
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 1, 0x400, true, 1, 1, none, 2},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 1, 0x400, true, 1, 2, none, 3},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 1, 0x400, true, 1, 2, none},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 1, 0x8, true, none, 0, none},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_POINT, 32, 0, true, none, 0, 6},
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_POINT, 32, 0, false, none, 0, none},
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_LINE, 65, 0, true, 1, 0, none},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 65, 0, true, 65, 0, none},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 65, 0x20, true, none, 0, none},
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_PLANE, 129, 0, true, none, 0, 5},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_PLANE, 129, 0, true, 1, 0, none},
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_CIRCLE, 195, 0, true, 65, 0, none},
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCLE, 195, 0, false, none, 0, none},
    };
    for (const auto& r : rows) {
        rel::graph g;
        recording_pattern* p = add_recording_pattern(g, r.pattern);
        rel::node* n = g.add(r.kind, KLN3_vec_3d(0, 3, 0), KLN3_vec_3d(0, 0, 1));
        p->known_alignment = r.known_alignment;
        p->create_new_type_classes();
        n->create_new_type_classes();
        g.state(r.state);
        KLN3_d_node_stack made;
        const KLN3_g_component c(r.component);
        EXPECT_EQ(p->g_node_data()->imply_self_ladder(n, c, &made), r.result)
            << r.pattern << " " << r.kind << " " << r.component << " " << r.state;
        const bool equivalence = r.equivalence != none;
        ASSERT_EQ(p->equivalences.size(), equivalence ? 1u : 0u) << r.kind << " " << r.component;
        if (equivalence) {
            EXPECT_EQ(p->equivalences[0].first, r.equivalence);
            EXPECT_EQ(p->equivalences[0].second, r.equivalence_alignment);
        }
        ASSERT_EQ(p->made.size(), r.constraint != none ? 1u : 0u) << r.kind << " " << r.component;
        if (r.constraint != none) {
            EXPECT_EQ(p->made[0].type, r.constraint);
        }
        EXPECT_EQ(made.size(), (equivalence ? 1 : 0) + (r.constraint != none ? 1 : 0));
    }
}

} // namespace

namespace {

recording_pattern* add_recording(rel::graph& g, KLN3_geometry_type kind, KLN3_vec_3d p)
{
    g.geometries.push_back(std::make_unique<rel::geometry>(g.g(), kind, p, KLN3_vec_3d(0, 0, 1), 1.0));
    auto* n = new recording_pattern(g.g(), &g.g_list, kind, g.geometries.back().get());
    n->move_to_tail();
    n->graph = &g;
    g.geometries.back()->set_my_gnode(n);
    for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
        n->set_type_nodes(f, KLN3_new_type_nodes(kind));
    g.gnodes.push_back(n);
    return n;
}

TEST(PatternStar, ImpliedDirectionEquivalenceOfALinearPattern)
{
    const struct {
        KLN3_geometry_type pattern, kind;
        int known_alignment;
        bool made, pruned;
    } rows[] = {
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_LINE, 0, true, true},
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_LINE, 3, false, true},   // anti-aligned: nothing added
        {KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_LINE, 0, false, false}, // a turn changes directions
        {KLN3_GT_LINEAR_PATTERN, KLN3_GT_POINT, 0, false, false},  // no direction to tie
    };
    for (const auto& r : rows) {
        rel::graph g;
        rel::node* p = add_pattern(g, r.pattern, KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0), 2.0);
        recording_pattern* a = add_recording(g, r.kind, KLN3_vec_3d(0, 0, 0));
        recording_pattern* b = add_recording(g, r.kind, KLN3_vec_3d(2, 0, 0));
        a->known_alignment = r.known_alignment;
        auto* d = new KLN3_patterned_d_node(g.g(), nullptr, a, b, p, &g.d_list, nullptr, multipliers({1}));
        d->initialise();
        KLN3_pattern_star* s = d->pattern_star();
        ASSERT_NE(s, nullptr);
        // Lines tie their directions through the star; points have none.
        const int before = s->g_comp();
        EXPECT_EQ((before & KLN3_GC_DIRECTION) != 0, r.kind == KLN3_GT_LINE);
        EXPECT_EQ(s->incremental_impose_implied_equivalences(), r.made) << r.pattern << " " << r.kind;
        ASSERT_EQ(a->equivalences.size(), r.made ? 1u : 0u);
        if (r.made) {
            EXPECT_EQ(a->equivalences[0], std::make_pair(1, 1));
            KLN3_d_node* e = a->graph->dnodes.back();
            ASSERT_EQ(e->statuses_implied().size(), 1u);
            EXPECT_EQ(e->statuses_implied()[0], s->first_bond());
        }
        // Pruning takes the direction out of the star's components and
        // nothing else; otherwise the components stay as they were.
        EXPECT_EQ(s->g_comp(), r.pruned ? (before & ~KLN3_GC_DIRECTION) : before) << r.pattern << " " << r.kind;
        EXPECT_EQ(s->active_angle(), (before & KLN3_GC_DIRECTION) != 0 && !r.pruned);
        // The bond of a linear pattern merges the direction classes of its
        // ends, when they have a direction.
        auto* bond = static_cast<KLN3_pattern_d_node*>(s->first_bond());
        const bool merges = r.pattern == KLN3_GT_LINEAR_PATTERN && r.kind == KLN3_GT_LINE;
        if (merges) {
            a->create_new_type_classes();
            b->create_new_type_classes();
        }
        EXPECT_EQ(bond->update_type_classes_of_pre_resolved(), merges);
        if (merges) {
            EXPECT_TRUE(a->same_direction_class(b));
        }
        patterned::drop(s);
        d->erase();
    }
}

} // namespace

#include "kln3/analysis/tree_path.h"
#include "kln3/geometry/internal_dimension.h"

namespace {

TEST(PatternStar, TreePathOfAPlainPattern)
{
    patterned t(KLN3_GT_POINT, multipliers({3}));
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    const struct {
        KLN3_g_node* from;
        int multiplier;
    } rows[] = {{nullptr, 3}, {t.a, 3}, {t.b, -3}};
    for (const auto& r : rows) {
        KLN3_tree_path path;
        s->tree_path(r.from, &path);
        ASSERT_EQ(path.n_steps(), 1);
        EXPECT_EQ(path.steps()[0].node, t.p);
        EXPECT_EQ(path.steps()[0].multiplier, r.multiplier);
    }
    // Along the path from A lies B.
    KLN3_tree_path path;
    s->tree_path(t.a, &path);
    const KLN3_vec_3d at = path.transformed_vector(t.g.g(), KLN3_vec_3d(0, 0, 0));
    EXPECT_NEAR(at.x(), 6.0, 1e-12);
}

TEST(PatternStar, ABondRebuildsItsRelationBetweenOtherGeometries)
{
    patterned t(KLN3_GT_POINT, multipliers({1}));
    t.d->initialise();
    KLN3_pattern_star* s = t.d->pattern_star();
    ASSERT_NE(s, nullptr);
    rel::node* c = t.g.point(KLN3_vec_3d(4, 0, 0));
    rel::node* e = t.g.point(KLN3_vec_3d(8, 0, 0));
    KLN3_int_dim_pat dim(t.g.g(), static_cast<dimension_type>(16), 2);
    auto* bond = static_cast<KLN3_pattern_d_node*>(s->first_bond());
    KLN3_patterned_d_node* made = bond->make_three_ended_node(c, e, t.p, &dim);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type(), 16);
    EXPECT_EQ(made->pattern_node(), t.p);
    EXPECT_EQ(made->pattern_multiplier(), 2);
    EXPECT_EQ(made->owner(), bond->owner());
    // Initialised: its own star stands for it, and it reports through the
    // dimension that made the first star.
    ASSERT_NE(made->pattern_star(), nullptr);
    EXPECT_TRUE(made->pruned());
    ASSERT_EQ(made->statuses_implied().size(), 1u);
    EXPECT_EQ(made->statuses_implied()[0], t.d);
    EXPECT_TRUE(made->satisfied(false));
    patterned::drop(made->pattern_star());
    made->erase();
}

} // namespace
