#include "kln3/nodes/array_pattern_g_node.h"

#include "kln3/nodes/pattern_inc_node.h"
#include "kln3/nodes/pattern_node_data.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ints = KLN3_array_pattern_g_node::multipliers;

ints multipliers(std::initializer_list<int> v)
{
    ints m(static_cast<int>(v.size()));
    int i = 0;
    for (int x : v)
        m[i++] = x;
    return m;
}

class pattern_geometry : public rel::geometry {
public:
    using rel::geometry::geometry;
    void set_intf_offset(double x, int i) override
    {
        if (i == 0)
            offset = x;
    }
    double pattern_value() override { return offset; }
    double offset = 0.0;
};

// Member patterns and arrays over them. The arrays are owned by their
// members: erasing a member erases them.
struct arrays {
    rel::graph g;

    rel::node* pattern(KLN3_geometry_type type, KLN3_vec_3d d, double value)
    {
        g.geometries.push_back(std::make_unique<pattern_geometry>(g.g(), type, KLN3_vec_3d(0, 0, 0), d, 0.0));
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
    KLN3_array_pattern_g_node* array(std::vector<KLN3_g_node*> members)
    {
        // The array owns its geometry: erasing the array deletes it.
        auto* geometry = new rel::geometry(g.g(), static_cast<KLN3_geometry_type>(29), KLN3_vec_3d(0, 0, 0),
                                           KLN3_vec_3d(0, 0, 1), 0.0);
        auto* a = new KLN3_array_pattern_g_node(g.g(), &g.g_list, geometry, members.data(),
                                                static_cast<int>(members.size()));
        a->move_to_tail();
        if (members.empty())
            unowned.push_back(a);
        return a;
    }
    // Arrays without members, which no member takes with it.
    std::vector<KLN3_array_pattern_g_node*> unowned;
    static KLN3_pattern_node_data* data(KLN3_g_node* n) { return n->g_node_data()->pattern_node_data(); }
    static int n_users(KLN3_g_node* n) { return data(n)->array_pattern_list()->count(); }
    ~arrays()
    {
        for (KLN3_array_pattern_g_node* a : unowned)
            a->erase();
        // The members' data take their arrays with them.
        for (KLN3_g_node* n : g.gnodes)
            if (n->g_node_data() && n->g_node_data()->pattern_node_data())
                n->set_g_node_data(nullptr);
    }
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

TEST(ArrayPattern, MembersAndTheirLinks)
{
    arrays t;
    rel::node* x = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* y = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 3.0);
    EXPECT_FALSE(t.data(x)->unresolved_array_pattern());
    KLN3_array_pattern_g_node* a = t.array({x, y});
    EXPECT_EQ(a->type(), static_cast<KLN3_geometry_type>(29));
    EXPECT_EQ(a->array_pattern_gnode(), a);
    ASSERT_EQ(a->n_instances(), 2);
    EXPECT_EQ(a->instance(0), x);
    EXPECT_EQ(a->instance(1), y);
    EXPECT_EQ(a->instance(2), nullptr);
    EXPECT_EQ(a->member_list()->count(), 2);
    EXPECT_EQ(t.n_users(x), 1);
    EXPECT_EQ(t.n_users(y), 1);
    // Each inc node and its wrapper point at each other.
    for (KLN3_node_iter it(a->member_list()); it.cur(); it.next()) {
        auto* inc = static_cast<KLN3_pattern_inc_node*>(it.cur());
        ASSERT_NE(inc->wrapper(), nullptr);
        EXPECT_EQ(inc->wrapper()->inc_node(), inc);
        EXPECT_EQ(inc->wrapper()->array_pattern_node(), a);
    }
    // An unresolved array makes its members' arrays unresolved.
    EXPECT_TRUE(t.data(x)->unresolved_array_pattern());
    EXPECT_EQ(a->complete_resolve_components(), 4);
    EXPECT_EQ(a->exterior_components(), 4);
}

TEST(ArrayPattern, TransformsComposeInMemberOrder)
{
    arrays t;
    rel::node* x = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* y = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 3.0);
    rel::node* turn = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 1), M_PI / 2);
    rel::node* step = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 1.0);
    KLN3_array_pattern_g_node* grid = t.array({x, y});
    expect_near(moved(grid->pattern_positioning_transform(multipliers({1, 2})), KLN3_vec_3d(0, 0, 0)),
                KLN3_vec_3d(2, 6, 0));
    expect_near(moved(grid->pattern_positioning_transform(multipliers({-1, 0})), KLN3_vec_3d(0, 0, 1)),
                KLN3_vec_3d(-2, 0, 1));
    // The first member applies first: turn then step differs from step then
    // turn.
    KLN3_array_pattern_g_node* turn_step = t.array({turn, step});
    KLN3_array_pattern_g_node* step_turn = t.array({step, turn});
    expect_near(moved(turn_step->pattern_positioning_transform(multipliers({1, 1})), KLN3_vec_3d(1, 0, 0)),
                KLN3_vec_3d(1, 1, 0));
    expect_near(moved(step_turn->pattern_positioning_transform(multipliers({1, 1})), KLN3_vec_3d(1, 0, 0)),
                KLN3_vec_3d(0, 2, 0));
}

TEST(ArrayPattern, ObservedTransformGoesToTheFirstMemberThatCanTakeIt)
{
    arrays t;
    rel::node* p0 = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 5.0);
    rel::node* p1 = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 1), 0.5);
    rel::node* p2 = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 7.0);
    rel::node* p3 = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 9.0);
    KLN3_array_pattern_g_node* a = t.array({p0, p1, p2, p3});
    KLN3_transform_3d shift;
    shift.set_translation(KLN3_vec_3d(0, 6, 0));
    // Member 0 has multiplier 0 and is left alone; the circular member 1
    // cannot take a shift and gets 0; member 2 takes it; member 3 gets 0.
    EXPECT_TRUE(a->set_positioning_transform(multipliers({0, 1, 2, 3}), shift));
    EXPECT_EQ(p0->geometry()->pattern_value(), 5.0);
    EXPECT_EQ(p1->geometry()->pattern_value(), 0.0);
    EXPECT_DOUBLE_EQ(p2->geometry()->pattern_value(), 3.0);
    EXPECT_EQ(p3->geometry()->pattern_value(), 0.0);

    // Nobody takes a transform that no member can express.
    KLN3_array_pattern_g_node* b = t.array({p1});
    EXPECT_FALSE(b->set_positioning_transform(multipliers({1}), shift));
}

TEST(ArrayPattern, SelfLadderingNeedsEveryMember)
{
    arrays t;
    rel::node* x = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* y = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 3.0);
    rel::node* turn = t.pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 1), 0.5);
    rel::node* line = t.g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
    rel::node* point = t.g.point(KLN3_vec_3d(1, 0, 0));
    // Linear patterns never turn a direction; a circular one may.
    const struct {
        std::vector<KLN3_g_node*> members;
        KLN3_g_node* g;
        KLN3_g_comp c;
        bool expected;
    } rows[] = {{{x, y}, line, KLN3_GC_DIRECTION, true},
                {{x, turn}, line, KLN3_GC_DIRECTION, false},
                {{x, y}, point, KLN3_GC_POINT, false},
                {{}, point, KLN3_GC_POINT, true}};
    for (const auto& r : rows) {
        int out = 0;
        EXPECT_EQ(t.array(r.members)->self_laddering(r.g, r.c, &out, false), r.expected) << r.members.size();
    }
}

TEST(ArrayPattern, PreResolvableByMemberCount)
{
    arrays t;
    rel::node* x = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* y = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 3.0);
    const struct {
        std::vector<KLN3_g_node*> members;
        int level;
    } rows[] = {{{}, 1}, {{x}, 2}, {{x, y}, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(t.array(r.members)->simply_pre_resolvable(), r.level) << r.members.size();
}

TEST(ArrayPattern, ErasingAMemberErasesTheArraysThatUseIt)
{
    arrays t;
    rel::node* x = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* y = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 3.0);
    rel::node* z = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 1), 4.0);
    t.array({x, y});
    t.array({y, z});
    const int before = t.g.g_list.count();
    EXPECT_EQ(t.n_users(y), 2);
    // Losing x's data (as when x goes) takes the first array, and only it.
    x->set_g_node_data(nullptr);
    EXPECT_EQ(t.g.g_list.count(), before - 1);
    EXPECT_EQ(t.n_users(y), 1);
    EXPECT_EQ(t.n_users(z), 1);
    // Losing y's takes the second.
    y->set_g_node_data(nullptr);
    EXPECT_EQ(t.g.g_list.count(), before - 2);
    EXPECT_EQ(t.n_users(z), 0);
}

} // namespace

#include "kln3/nodes/array_pattern_d_node.h"

namespace {

TEST(ArrayPatternDimension, StarBondsMultipliersAndTransforms)
{
    arrays t;
    rel::node* x = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(1, 0, 0), 2.0);
    rel::node* y = t.pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 1, 0), 3.0);
    KLN3_array_pattern_g_node* grid = t.array({x, y});
    rel::node* a = t.g.point(KLN3_vec_3d(0, 0, 0));
    rel::node* b = t.g.point(KLN3_vec_3d(2, -3, 0));
    auto* d = new KLN3_array_pattern_d_node(t.g.g(), nullptr, a, b, grid, &t.g.d_list, nullptr, multipliers({1, -1}));
    EXPECT_EQ(d->type(), 62);
    EXPECT_EQ(d->third_node(), grid);
    EXPECT_EQ(d->pattern_multiplier_at(1), -1);
    EXPECT_EQ(d->pattern_multiplier_at(2), 0);

    // From A the array's transform; from B its inverse.
    KLN3_transform_3d from_a, from_b;
    d->apply_positioning_transform(d->active(), &from_a);
    d->apply_positioning_transform(d->active()->other(), &from_b);
    expect_near(moved(from_a, KLN3_vec_3d(0, 0, 0)), KLN3_vec_3d(2, -3, 0));
    expect_near(moved(from_b, KLN3_vec_3d(2, -3, 0)), KLN3_vec_3d(0, 0, 0));

    d->initialise();
    KLN3_pattern_star* s = d->pattern_star();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->originating_bond(), d);
    EXPECT_TRUE(d->pruned());
    const struct {
        KLN3_d_node* bond;
        int type;
        KLN3_g_node* end;
        bool ladder;
    } rows[] = {{s->first_bond(), 132, a, true}, {s->second_bond(), 132, b, true}, {s->third_bond(), 131, grid, false}};
    for (const auto& r : rows) {
        ASSERT_NE(r.bond, nullptr);
        EXPECT_EQ(r.bond->type(), r.type);
        EXPECT_EQ(r.bond->active()->geometry_node(), r.end);
        EXPECT_EQ(static_cast<KLN3_pattern_d_node*>(r.bond)->ladder_bond(), r.ladder);
    }
    // The star sees the array's members, reversed from end O, and composes
    // their transforms.
    const auto from_o = s->effective_third_nodes(b);
    ASSERT_EQ(from_o.size(), 2);
    EXPECT_EQ(from_o[0], y);
    EXPECT_EQ(from_o[1], x);
    const auto other = s->effective_third_nodes(grid);
    ASSERT_EQ(other.size(), 2);
    EXPECT_EQ(other[0], nullptr);
    const KLN3_pattern_multipliers mo = s->effective_multiplier(b);
    EXPECT_EQ(mo[0], 1);
    EXPECT_EQ(mo[1], -1);
    expect_near(moved(s->positioning_transform(), KLN3_vec_3d(0, 0, 0)), KLN3_vec_3d(2, -3, 0));

    // Erasing the star frees the dimension of it.
    // Erasing the star erases its three bonds with it.
    s->erase();
    EXPECT_EQ(d->pattern_star(), nullptr);
    d->erase();
}

} // namespace
