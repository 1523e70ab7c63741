#include "kln3/nodes/planar_angle_d_node.h"

#include "kln3/base/temp_resolutions.h"
#include "kln3/nodes/node_status.h"
#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr double pi = 3.14159265358979323846;

// A node whose direction alignment against chosen nodes the test sets (2
// aligned, 3 anti-aligned).
class aligned_node : public rel::node {
public:
    using rel::node::node;
    int parallel_aligned(KLN3_g_node* other) override
    {
        auto it = against.find(other);
        return it != against.end() ? it->second : rel::node::parallel_aligned(other);
    }
    std::map<KLN3_g_node*, int> against;
};

// An angle dimension with an axis, optionally an inequality, whose
// satisfaction the test sets.
class angle_dim : public rel::dimension {
public:
    using rel::dimension::dimension;
    KLN3_g_node* angle_axis() override { return axis; }
    // Only compared with null by the star's creation.
    KLN3_inequality_d_node* inequality_d_node() override
    {
        return inequality ? reinterpret_cast<KLN3_inequality_d_node*>(this) : nullptr;
    }
    bool satisfied(bool) override { return holds; }
    KLN3_g_node* axis = nullptr;
    bool inequality = false;
    bool holds = false;
};

struct planar_graph : rel::graph {
    planar_graph() { partition->without_table = true; }

    aligned_node* line(KLN3_vec_3d d)
    {
        geometries.push_back(std::make_unique<rel::geometry>(sys.globals, KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), d, 1.0));
        auto* n = new aligned_node(sys.globals, &g_list, KLN3_GT_LINE, geometries.back().get());
        n->move_to_tail();
        geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(KLN3_GT_LINE));
        gnodes.push_back(n);
        return n;
    }
    angle_dim* angle(KLN3_g_node* a, KLN3_g_node* b, KLN3_g_node* axis)
    {
        auto* d = new angle_dim(sys.globals, &d_list, 1);
        dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(sys.globals, a->h_list(), d, a);
        auto* h2 = new KLN3_h_node(sys.globals, b->h_list(), d, b);
        after_active(h1);
        after_active(h2);
        h1->set_gnode(a);
        h2->set_gnode(b);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        small.push_back(h1);
        small.push_back(h2);
        d->axis = axis;
        return d;
    }
    // The bonds and the star go before the graph does.
    static void drop(KLN3_planar_angle_star* star)
    {
        if (!star)
            return;
        // Erasing the star erases its three bonds with it.
        star->erase();
    }
};

// Two lines across the z axis with an angle between them about it.
struct across_axis {
    planar_graph g;
    aligned_node* e1 = g.line(KLN3_vec_3d(1, 0, 0));
    aligned_node* e2 = g.line(KLN3_vec_3d(0, 1, 0));
    aligned_node* axis = g.line(KLN3_vec_3d(0, 0, 1));
    angle_dim* d = g.angle(e1, e2, axis);
    void perpendiculars(bool first, bool second)
    {
        if (first)
            g.dim(5, e1, axis);
        if (second)
            g.dim(5, e2, axis);
    }
};

TEST(PlanarAngleStar, MadeOnceAsARedundantRigidStarOverTheDirections)
{
    across_axis m;
    m.perpendiculars(true, true);
    m.d->set_rigid(true);
    // The star takes its graph number only in an evaluation that keeps them.
    m.g.state(0x2);
    m.e1->set_graph_num(4);
    KLN3_planar_angle_star* star = m.d->create_planar_angle_star(nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(m.d->planar_angle_star(), star);
    EXPECT_EQ(star->originating_bond(), m.d);
    EXPECT_EQ(star->planar_angle_star(), star);
    EXPECT_EQ(star->graph_num(), 4);
    EXPECT_EQ(star->pair_component(), 1);
    EXPECT_EQ(star->third_component(), 1);
    EXPECT_EQ(star->gact_node(), m.e1);
    EXPECT_EQ(star->goth_node(), m.e2);
    EXPECT_EQ(star->third_node(), m.axis);
    const struct {
        KLN3_d_node* bond;
        int type;
        KLN3_g_node* end;
    } rows[] = {{star->first_bond(), 129, m.e1}, {star->second_bond(), 129, m.e2}, {star->third_bond(), 130, m.axis}};
    for (const auto& r : rows) {
        ASSERT_NE(r.bond, nullptr);
        EXPECT_EQ(r.bond->type(), r.type);
        EXPECT_EQ(r.bond->active()->geometry_node(), r.end);
        EXPECT_EQ(r.bond->active()->other()->basic_gnode(), star);
        EXPECT_EQ(r.bond->star_node(), star);
        EXPECT_TRUE(r.bond->active_redundant());
        EXPECT_TRUE(r.bond->rigid());
        EXPECT_TRUE(r.bond->system());
        EXPECT_TRUE(r.bond->satisfied(false));
        EXPECT_EQ(r.bond->check_computation(nullptr, nullptr, 0, 0), 0);
    }
    // The originating dimension keeps constraining.
    EXPECT_TRUE(m.d->active_active());
    // A second request makes nothing.
    EXPECT_EQ(m.d->create_planar_angle_star(nullptr), nullptr);
    EXPECT_EQ(m.d->planar_angle_star(), star);
    planar_graph::drop(star);
}

TEST(PlanarAngleStar, NoStarWhenTheAngleCannotHaveOne)
{
    const struct {
        const char* name;
        bool first_perpendicular, second_perpendicular, no_axis, resolved_axis, inequality;
    } rows[] = {
        {"first end not perpendicular", false, true, false, false, false},
        {"second end not perpendicular", true, false, false, false, false},
        {"no axis", true, true, true, false, false},
        {"resolved axis", true, true, false, true, false},
        {"inequality", true, true, false, false, true},
    };
    for (const auto& r : rows) {
        across_axis m;
        m.perpendiculars(r.first_perpendicular, r.second_perpendicular);
        if (r.no_axis)
            m.d->axis = nullptr;
        m.axis->is_resolved = r.resolved_axis;
        m.d->inequality = r.inequality;
        EXPECT_EQ(m.d->create_planar_angle_star(nullptr), nullptr) << r.name;
        EXPECT_EQ(m.d->planar_angle_star(), nullptr) << r.name;
    }
}

TEST(PlanarAngleStar, AnAxisGivenIsUsedInPlaceOfTheDimensionsOwn)
{
    across_axis m;
    aligned_node* other_axis = m.g.line(KLN3_vec_3d(0, 0, -1));
    m.g.dim(5, m.e1, other_axis);
    m.g.dim(5, m.e2, other_axis);
    // Not perpendicular to the dimension's own axis: only the given one
    // can carry the star.
    EXPECT_EQ(m.d->create_planar_angle_star(nullptr), nullptr);
    KLN3_planar_angle_star* star = m.d->create_planar_angle_star(other_axis);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->third_node(), other_axis);
    planar_graph::drop(star);
}

TEST(PlanarAngleStar, ErasingTheStarFreesTheDimensionForANewOne)
{
    across_axis m;
    m.perpendiculars(true, true);
    auto count = [](KLN3_node_list* list) {
        int n = 0;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            ++n;
        return n;
    };
    const int before = count(m.e1->h_list());
    KLN3_planar_angle_star* star = m.d->create_planar_angle_star(nullptr);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(count(m.e1->h_list()), before + 1);
    // The star holds when its originating dimension holds.
    EXPECT_FALSE(star->satisfied(1));
    m.d->holds = true;
    EXPECT_TRUE(star->satisfied(1));
    planar_graph::drop(star);
    EXPECT_EQ(m.d->planar_angle_star(), nullptr);
    // The half-bonds went with the bonds: the ends keep only their own.
    EXPECT_EQ(count(m.e1->h_list()), before);
    KLN3_planar_angle_star* again = m.d->create_planar_angle_star(nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m.d->planar_angle_star(), again);
    planar_graph::drop(again);
}

TEST(PlanarAngleStar, ASetterPointsTheStarAtAReplacingDimension)
{
    across_axis m;
    m.perpendiculars(true, true);
    KLN3_planar_angle_star* star = m.d->create_planar_angle_star(nullptr);
    ASSERT_NE(star, nullptr);
    angle_dim* replacement = m.g.angle(m.e1, m.e2, m.axis);
    m.d->set_planar_angle_star(nullptr);
    star->set_originating_bond(nullptr);
    star->set_originating_bond(replacement);
    replacement->set_planar_angle_star(star);
    replacement->set_fixed_value(0.5);
    double v = 0.0;
    ASSERT_TRUE(star->first_bond()->fixed_value(&v));
    EXPECT_EQ(v, 0.5);
    planar_graph::drop(star);
    EXPECT_EQ(replacement->planar_angle_star(), nullptr);
    EXPECT_EQ(m.d->planar_angle_star(), nullptr);
}

// The star's own ends may point against the originating dimension's ends
// (after the dimension was replaced): its bonds' value then turns by π for
// each anti-aligned end and changes sign for an anti-aligned axis.
TEST(PlanarAngleStar, BondValueFollowsTheSensesOfTheStarsEnds)
{
    const double a = 30.0 * pi / 180.0;
    const struct {
        int align_a, align_o, align_axis;
        double expected;
    } rows[] = {
        {2, 2, 2, a},
        {3, 2, 2, a + pi},
        {2, 3, 2, a + pi},
        {3, 3, 2, a + 2.0 * pi},
        {2, 2, 3, -a},
        {3, 2, 3, -(a + pi)},
        {0, 1, 0, a},
    };
    for (const auto& r : rows) {
        across_axis m;
        aligned_node* sa = m.g.line(KLN3_vec_3d(-1, 0, 0));
        aligned_node* so = m.g.line(KLN3_vec_3d(0, -1, 0));
        aligned_node* sx = m.g.line(KLN3_vec_3d(0, 0, -1));
        m.e1->against[sa] = r.align_a;
        m.e2->against[so] = r.align_o;
        m.axis->against[sx] = r.align_axis;
        auto* star = new KLN3_planar_angle_star(m.g.g(), &m.g.g_list, m.d);
        m.d->set_planar_angle_star(star);
        KLN3_node_list* list = &m.g.d_list;
        auto* b1 = new KLN3_planar_angle_d_node(m.g.g(), list, 129, sa, star, false);
        auto* b2 = new KLN3_planar_angle_d_node(m.g.g(), list, 129, so, star, false);
        auto* b3 = new KLN3_planar_angle_d_node(m.g.g(), list, 130, sx, star, false);
        star->set_star(b1, b2, b3);
        double v = 0.0;
        // Without a value of the originating dimension there is none.
        EXPECT_FALSE(b1->value(&v));
        EXPECT_FALSE(b1->fixed_value(&v));
        m.d->set_fixed_value(a);
        for (KLN3_planar_angle_d_node* b : {b1, b2, b3}) {
            ASSERT_TRUE(b->value(&v));
            EXPECT_NEAR(v, r.expected, 1e-15) << r.align_a << r.align_o << r.align_axis;
            ASSERT_TRUE(b->fixed_value(&v));
            EXPECT_EQ(v, a);
        }
        planar_graph::drop(star);
        EXPECT_EQ(m.d->planar_angle_star(), nullptr);
    }
}

} // namespace

namespace {

// A node whose constraints become dimensions of the test graph.
class constraining_node : public rel::node {
public:
    using rel::node::node;
    KLN3_d_node* add_constraint(KLN3_g_node* other, int type, KLN3_node_list*, bool, int, int, int) override
    {
        made.push_back(graph->dim(type, this, other));
        return made.back();
    }
    rel::graph* graph = nullptr;
    std::vector<KLN3_d_node*> made;
};

// Two lines and an axis, with a host planar angle between the lines.
struct planar_angle {
    rel::graph g;
    constraining_node* e1;
    constraining_node* e2;
    constraining_node* axis;
    KLN3_angle_with_axis_d_node* d;

    planar_angle(KLN3_vec_3d d1, KLN3_vec_3d d2, KLN3_vec_3d ax)
    {
        e1 = add(d1);
        e2 = add(d2);
        axis = add(ax);
        d = new KLN3_angle_with_axis_d_node(g.g(), nullptr, e1, e2, axis, &g.d_list, nullptr);
    }
    ~planar_angle() { d->erase(); }
    constraining_node* add(KLN3_vec_3d dir)
    {
        g.geometries.push_back(
            std::make_unique<rel::geometry>(g.g(), KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), dir, 1.0));
        auto* n = new constraining_node(g.g(), &g.g_list, KLN3_GT_LINE, g.geometries.back().get());
        n->move_to_tail();
        n->graph = &g;
        g.geometries.back()->set_my_gnode(n);
        for (int f = 0; f < KLN3_N_TT_TYPES; ++f)
            n->set_type_nodes(f, KLN3_new_type_nodes(KLN3_GT_LINE));
        g.gnodes.push_back(n);
        return n;
    }
};

TEST(AngleWithAxis, AThreeEndedAngleAboutItsAxis)
{
    planar_angle t(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(0, 0, 1));
    EXPECT_EQ(t.d->type(), 1);
    EXPECT_EQ(t.d->angle_axis(), t.axis);
    EXPECT_EQ(t.d->planar_angle_axis(true), t.axis);
    EXPECT_EQ(t.d->third_node(), t.axis);
    EXPECT_EQ(t.d->third_bgnode(), t.axis);
    EXPECT_TRUE(t.d->an_angle());
    EXPECT_TRUE(t.d->valid_planar_angle());
    EXPECT_TRUE(t.d->component_of_planar_angle());
    EXPECT_TRUE(t.d->planar_angle_with_axis());
}

TEST(AngleWithAxis, InitialiseMakesBothEndsPerpendicularToTheAxis)
{
    planar_angle t(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(0, 0, 1));
    t.d->initialise();
    ASSERT_EQ(t.e1->made.size(), 1u);
    ASSERT_EQ(t.e2->made.size(), 1u);
    EXPECT_EQ(t.d->first_perpendicular(), t.e1->made[0]);
    EXPECT_EQ(t.d->second_perpendicular(), t.e2->made[0]);
    for (KLN3_d_node* p : {t.e1->made[0], t.e2->made[0]}) {
        EXPECT_EQ(p->type(), 5);
        EXPECT_EQ(p->active()->other()->geometry_node(), t.axis);
    }
    EXPECT_NE(t.d->status(), KLN3_NS_NOT_RESOLVABLE);
}

TEST(AngleWithAxis, RigidlyNonPerpendicularAxisIsNotResolvable)
{
    const struct {
        KLN3_vec_3d d2;
        int f2, fa;
        bool same_set;
        bool bad;
    } rows[] = {
        {KLN3_vec_3d(0, 1, 0), 7, 7, false, false},  // fixed and perpendicular
        {KLN3_vec_3d(0, 1, 1), 7, 7, false, true},   // fixed, not perpendicular
        {KLN3_vec_3d(0, 1, 1), 0, 7, false, false},  // free end: can still move
        {KLN3_vec_3d(0, 1, 1), 0, 0, true, true},    // one rigid set
    };
    for (const auto& r : rows) {
        planar_angle t(KLN3_vec_3d(1, 0, 0), r.d2, KLN3_vec_3d(0, 0, 1));
        t.e2->fixed = r.f2;
        t.axis->fixed = r.fa;
        if (r.same_set)
            t.g.rigid_set({t.e2, t.axis});
        t.d->initialise();
        EXPECT_EQ(t.d->status() == KLN3_NS_NOT_RESOLVABLE, r.bad);
        EXPECT_EQ(t.d->first_perpendicular()->status() == KLN3_NS_NOT_RESOLVABLE, r.bad);
        EXPECT_EQ(t.d->second_perpendicular()->status() == KLN3_NS_NOT_RESOLVABLE, r.bad);
    }
}

TEST(AngleWithAxis, SatisfiedModuloAFullTurn)
{
    const double deg = pi / 180.0;
    const struct {
        double measured, desired;
        bool holds;
    } rows[] = {{359.95, 0.05, true}, {359.5, 0.05, false}, {90.0, 90.1, true}, {90.0, 270.0, false},
                {270.0, -90.0, true}};
    for (const auto& r : rows) {
        const double m = r.measured * deg;
        planar_angle t(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(std::cos(m), std::sin(m), 0), KLN3_vec_3d(0, 0, 1));
        KLN3_temp_resolutions res(t.g.g(), 1e-8, 0.2 * deg);
        t.d->set_fixed_value(r.desired * deg);
        EXPECT_EQ(t.d->satisfied(false), r.holds) << r.measured << " " << r.desired;
    }
}

TEST(AngleWithAxis, WorseStatusTakesThePerpendicularsIntoAccount)
{
    planar_angle t(KLN3_vec_3d(1, 0, 0), KLN3_vec_3d(0, 1, 0), KLN3_vec_3d(0, 0, 1));
    t.d->initialise();
    t.d->first_perpendicular()->set_current_output_status(KLN3_D_NOT_CONSISTENT);
    t.d->set_worse_output_status(KLN3_D_SOLVED, nullptr);
    EXPECT_EQ(t.d->current_output_status(), KLN3_D_NOT_CONSISTENT);
    EXPECT_EQ(t.d->second_perpendicular()->current_output_status(), KLN3_D_SOLVED);
    EXPECT_EQ(t.d->first_perpendicular()->current_output_status(), KLN3_D_NOT_CONSISTENT);
}

} // namespace

namespace {

// Two fixed lines across a fixed axis, their classes made, with a rigid
// planar angle and its star.
struct fixed_star {
    across_axis m;
    KLN3_planar_angle_star* star = nullptr;

    explicit fixed_star(bool with_value = true)
    {
        m.perpendiculars(true, true);
        m.d->set_rigid(true);
        if (with_value)
            m.d->set_fixed_value(pi / 2);
        star = m.d->create_planar_angle_star(nullptr);
        for (aligned_node* n : {m.e1, m.e2, m.axis}) {
            n->fixed = 7;
            n->create_new_type_classes();
        }
    }
    ~fixed_star() { planar_graph::drop(star); }
};

TEST(PlanarAngleStar, BetweenFixedGeometriesTheStarIsSettled)
{
    const struct {
        bool with_value, holds;
        int mode;
        bool not_resolvable, redundant;
    } rows[] = {
        {true, false, 2, true, false},   // cannot hold: not resolvable
        {true, false, 3, false, false},  // mode 3 leaves it as it is
        {true, true, 2, false, true},    // holds: made redundant
        {false, false, 2, false, false}, // no fixed value: nothing
    };
    for (const auto& r : rows) {
        fixed_star t(r.with_value);
        ASSERT_NE(t.star, nullptr);
        for (KLN3_d_node* b : {t.star->first_bond(), t.star->second_bond(), t.star->third_bond()})
            b->make_active();
        t.m.d->holds = r.holds;
        t.star->sack_between_rigid(r.mode);
        EXPECT_EQ(t.star->status() == KLN3_NS_NOT_RESOLVABLE, r.not_resolvable) << r.holds << " " << r.mode;
        EXPECT_EQ(t.m.e1->status() == KLN3_NS_NOT_RESOLVABLE, r.not_resolvable);
        EXPECT_EQ(t.m.e2->status() == KLN3_NS_NOT_RESOLVABLE, r.not_resolvable);
        EXPECT_NE(t.m.axis->status(), KLN3_NS_NOT_RESOLVABLE);
        EXPECT_EQ(t.star->first_bond()->active_redundant(), r.redundant);
    }
}

// An angle whose answers the test lists, one per question (no once the
// list is used up).
class answering_angle : public angle_dim {
public:
    using angle_dim::angle_dim;
    bool satisfied(bool) override
    {
        const std::size_t i = asked++;
        return i < answers.size() && answers[i];
    }
    std::vector<bool> answers;
    std::size_t asked = 0;
};

TEST(PlanarAngleStar, DependentMoveSettlesTheOriginatingDimension)
{
    const struct {
        int fixed_end;
        bool axis_passive;
        std::vector<bool> answers;
        bool settled, pruned;
        std::size_t asked;
    } rows[] = {
        {7, true, {true}, true, false, 1},          // holds with the axis along the normal
        {7, true, {false, true}, true, false, 2},   // holds with the axis reversed
        {7, true, {false, false}, false, false, 2}, // holds either way: no
        {7, false, {true}, false, false, 0},        // the axis bond still active
    };
    for (const auto& r : rows) {
        planar_graph g;
        aligned_node* e1 = g.line(KLN3_vec_3d(1, 0, 0));
        aligned_node* e2 = g.line(KLN3_vec_3d(0, 1, 0));
        aligned_node* axis = g.line(KLN3_vec_3d(0, 0, 1));
        g.dim(5, e1, axis);
        g.dim(5, e2, axis);
        auto* d = new answering_angle(g.g(), &g.d_list, 1);
        g.dnodes.push_back(d);
        auto* h1 = new KLN3_h_node(g.g(), e1->h_list(), d, e1);
        auto* h2 = new KLN3_h_node(g.g(), e2->h_list(), d, e2);
        rel::graph::after_active(h1);
        rel::graph::after_active(h2);
        h1->set_gnode(e1);
        h2->set_gnode(e2);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        g.small.push_back(h1);
        g.small.push_back(h2);
        d->axis = axis;
        d->set_rigid(true);
        d->answers = r.answers;
        KLN3_planar_angle_star* star = d->create_planar_angle_star(nullptr);
        ASSERT_NE(star, nullptr);
        // Each end is the fixed member of its own direction class.
        e1->fixed = r.fixed_end;
        e2->fixed = 7;
        for (aligned_node* n : {e1, e2, axis})
            n->create_new_type_classes();
        d->make_active();
        if (r.axis_passive)
            star->third_bond()->active()->other()->passify();
        EXPECT_EQ(star->move_dependent(), r.settled);
        EXPECT_EQ(d->asked, r.asked);
        EXPECT_EQ(d->pruned(), r.pruned);
        EXPECT_EQ(d->active_redundant(), r.settled && !r.pruned);
        planar_graph::drop(star);
    }
}

} // namespace
