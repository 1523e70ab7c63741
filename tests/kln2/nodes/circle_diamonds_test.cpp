// Circles through common points and tangent circles sharing two points.

#include "node_fixture.h"

#include "kln2/nodes/diamonds.h"
#include "kln2/nodes/flag.h"
#include "kln2/reduce/bond_placement.h"
#include "kln2_types.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

class CircleDiamondTest : public NodeTest {
protected:
    // Distinct positive coincidence classes for the nodes.
    void classes(std::initializer_list<KLN2_g_node*> nodes) {
        for (KLN2_g_node* n : nodes)
            n->coincidence_class = ++next_class;
    }
    // The coincident d_nodes of d_list that join a and b (either way).
    int joins(KLN2_g_node* a, KLN2_g_node* b) {
        int n = 0;
        d_list.for_each([&](KLN2_node* node) {
            KLN2_d_node* d = node->as_d_node();
            if (d->type == KLN_COINCIDENT && ((d->first_node == a && d->second_node == b) ||
                                              (d->first_node == b && d->second_node == a)))
                ++n;
            return 0;
        });
        return n;
    }
    static bool pruned(const KLN2_d_node* d) { return d->status == KLN2_s_node::PRUNED; }

    int next_class = 0;
    KLN2_temp_d_node_list d_list;
};

// --- Points common to two circles -------------------------------------------------------

TEST_F(CircleDiamondTest, TwoPointsAloneNeverMakeOneCircle) {
    // Circles about (0, 0) and (1, 0), radius 1, meet at (0.5, +-0.866).
    const double h = std::sqrt(0.75);
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* x = circle(1, 0, 1);
    KLN2_g_node* p1 = point(0.5, h);
    KLN2_g_node* p2 = point(0.5, -h);
    classes({c, x, p1, p2});
    for (KLN2_g_node* p : {p1, p2}) {
        bond(c, p, KLN_COINCIDENT);
        bond(x, p, KLN_COINCIDENT);
    }
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 0);
    EXPECT_TRUE(d_list.empty());
}

class TouchingCirclesTest : public CircleDiamondTest {
protected:
    // Circles about (0, 0) and (2, 0), radius 1, touching at (1, 0), with
    // two points there, each on both circles.
    void SetUp() override {
        c = circle(0, 0, 1);
        x = circle(2, 0, 1);
        p1 = point(1, 0);
        p2 = point(1, 0);
        classes({c, x, p1, p2});
        c_p2 = bond(c, p2, KLN_COINCIDENT);
        x_p2 = bond(x, p2, KLN_COINCIDENT);
        c_p1 = bond(c, p1, KLN_COINCIDENT);
        x_p1 = bond(x, p1, KLN_COINCIDENT);
    }
    KLN2_g_node* c = nullptr;
    KLN2_g_node* x = nullptr;
    KLN2_g_node* p1 = nullptr;
    KLN2_g_node* p2 = nullptr;
    KLN2_d_node* c_p1 = nullptr;
    KLN2_d_node* c_p2 = nullptr;
    KLN2_d_node* x_p1 = nullptr;
    KLN2_d_node* x_p2 = nullptr;
};

TEST_F(TouchingCirclesTest, PointsWhereCirclesTouchBecomeOne) {
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 1);
    EXPECT_EQ(joins(p1, p2), 1);
    EXPECT_EQ(joins(c, x), 0);
    // The bonds to the second point of the scan (held by C and by X) go.
    EXPECT_FALSE(pruned(c_p1));
    EXPECT_FALSE(pruned(x_p1));
    EXPECT_TRUE(pruned(c_p2));
    EXPECT_TRUE(pruned(x_p2));
}

TEST_F(TouchingCirclesTest, NoMergeOfOneClassVisitedCircleOrFixedPair) {
    p2->coincidence_class = p1->coincidence_class;
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 0);
    classes({p2});

    KLN2_auto_flag flag(&mg->flag_pool());
    flag.set_mark(x);
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, &flag), 0);
    flag.clear_mark(x);

    c->fixed_state = 0;
    x->fixed_state = 0;
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, &flag), 0);
    EXPECT_TRUE(d_list.empty());
    for (KLN2_d_node* d : {c_p1, c_p2, x_p1, x_p2})
        EXPECT_FALSE(pruned(d));
}

TEST_F(TouchingCirclesTest, PassiveBondsAreNotTaken) {
    c_p1->detach_h_nodes();
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 0);
    c_p1->restore_h_nodes();
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 1);
}

TEST_F(CircleDiamondTest, ThreeCommonPointsMakeOneCircle) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* x = circle(0.2, 0.1, 1.3);
    KLN2_g_node* p1 = point(1, 0);
    KLN2_g_node* p2 = point(0, 1);
    KLN2_g_node* p3 = point(-1, 0);
    classes({c, x, p1, p2, p3});
    std::vector<KLN2_d_node*> on_c;
    std::vector<KLN2_d_node*> on_x;
    for (KLN2_g_node* p : {p1, p2, p3}) {
        on_c.push_back(bond(c, p, KLN_COINCIDENT));
        on_x.push_back(bond(x, p, KLN_COINCIDENT));
    }
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 1);
    EXPECT_EQ(joins(c, x), 1);
    EXPECT_EQ(d_list.head()->as_d_node()->first_node, c);
    // X's three coincidences are redundant now, C's stay.
    for (KLN2_d_node* d : on_x)
        EXPECT_TRUE(pruned(d));
    for (KLN2_d_node* d : on_c)
        EXPECT_FALSE(pruned(d));
}

TEST_F(CircleDiamondTest, ThreeCommonPointsOfTwoFixedCarriersStayApart) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* x = circle(0.2, 0.1, 1.3);
    KLN2_g_node* p1 = point(1, 0);
    KLN2_g_node* p2 = point(0, 1);
    KLN2_g_node* p3 = point(-1, 0);
    classes({c, x, p1, p2, p3});
    for (KLN2_g_node* p : {p1, p2, p3}) {
        bond(c, p, KLN_COINCIDENT);
        bond(x, p, KLN_COINCIDENT);
    }
    // Each circle is a member of a fixed set of its own.
    KLN2_set_g_node* s1 = set(9);
    KLN2_set_g_node* s2 = set(9);
    join(c, s1);
    join(x, s2);
    s1->fixed_state = 0;
    s2->fixed_state = 0;
    EXPECT_EQ(c->resolve_point_circle_diamonds(&d_list, nullptr), 0);
    EXPECT_TRUE(d_list.empty());
}

// --- Tangent circles through two points --------------------------------------------------

class TangentCirclesTest : public CircleDiamondTest {
protected:
    // C about (0, 0) radius 1 tangent to D; P and Q on both circles.
    void make(double dx, double dr, const QTW_vec2& p_at, const QTW_vec2& q_at) {
        c = circle(0, 0, 1);
        d = circle(dx, 0, dr);
        p = point(p_at.x, p_at.y);
        q = point(q_at.x, q_at.y);
        classes({c, d, p, q});
        td = bond(c, d, KLN_TANGENT);
        c_q = bond(c, q, KLN_COINCIDENT);
        d_q = bond(q, d, KLN_COINCIDENT);
        c_p = bond(c, p, KLN_COINCIDENT);
        d_p = bond(p, d, KLN_COINCIDENT);
    }
    KLN2_g_node* c = nullptr;
    KLN2_g_node* d = nullptr;
    KLN2_g_node* p = nullptr;
    KLN2_g_node* q = nullptr;
    KLN2_d_node* td = nullptr;
    KLN2_d_node* c_p = nullptr;
    KLN2_d_node* c_q = nullptr;
    KLN2_d_node* d_p = nullptr;
    KLN2_d_node* d_q = nullptr;
};

TEST_F(TangentCirclesTest, PointsAtTheTouchBecomeOne) {
    make(3, 2, QTW_vec2(1, 0), QTW_vec2(1, 0));
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, nullptr), 1);
    EXPECT_EQ(joins(p, q), 1);
    EXPECT_EQ(joins(c, d), 0);
    EXPECT_TRUE(pruned(d_q));
    EXPECT_TRUE(pruned(c_q));
    EXPECT_FALSE(pruned(td));
    EXPECT_FALSE(pruned(c_p));
    EXPECT_FALSE(pruned(d_p));
}

TEST_F(TangentCirclesTest, ConcentricCentresMakeTheCirclesOne) {
    // Centres closer than the resolution: the points are not forced
    // together; the circles are.
    make(0, 1, QTW_vec2(1, 0), QTW_vec2(0, 1));
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, nullptr), 1);
    EXPECT_EQ(joins(c, d), 1);
    EXPECT_EQ(joins(p, q), 0);
    EXPECT_TRUE(pruned(td));
    EXPECT_TRUE(pruned(d_p));
    EXPECT_TRUE(pruned(d_q));
    EXPECT_FALSE(pruned(c_p));
    EXPECT_FALSE(pruned(c_q));
}

TEST_F(TangentCirclesTest, DisabledEvidenceIsNotUsed) {
    // A disabled coincidence never serves.
    make(0, 1, QTW_vec2(1, 0), QTW_vec2(0, 1));
    c_q->flags |= KLN2_d_node::DISABLED;
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, nullptr), 0);
    c_q->flags &= ~KLN2_d_node::DISABLED;
    d_p->flags |= KLN2_d_node::DISABLED;
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, nullptr), 0);
    d_p->flags &= ~KLN2_d_node::DISABLED;
    EXPECT_TRUE(d_list.empty());
    // A disabled tangency does not make the circles one.
    td->flags |= KLN2_d_node::DISABLED;
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, nullptr), 1);
    EXPECT_EQ(joins(c, d), 0);
    EXPECT_EQ(joins(p, q), 1);
}

TEST_F(TangentCirclesTest, VisitedOrSameClassCircleIsSkipped) {
    make(0, 1, QTW_vec2(1, 0), QTW_vec2(0, 1));
    KLN2_auto_flag flag(&mg->flag_pool());
    flag.set_mark(d);
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, &flag), 0);
    flag.clear_mark(d);
    q->coincidence_class = p->coincidence_class;
    EXPECT_EQ(c->resolve_tangent_circle_diamonds(&d_list, &flag), 0);
    EXPECT_TRUE(d_list.empty());
}

// --- The position test of the tangent pass ----------------------------------------------

TEST_F(CircleDiamondTest, PointsBeyondCentresTable) {
    struct row {
        double dx;
        QTW_vec2 p;
        QTW_vec2 q;
        int expected;
    };
    const row rows[] = {
        {4, QTW_vec2(-1, 1), QTW_vec2(-2, 0), 0},    // both behind C's centre
        {4, QTW_vec2(5, 0), QTW_vec2(6, 1), 0},      // both beyond D's centre
        {4, QTW_vec2(1, 0), QTW_vec2(2, 3), 0},      // closer together than the centres
        {4, QTW_vec2(-1, 0), QTW_vec2(4.5, 0), 1},   // on both sides, far apart
        {4, QTW_vec2(5, 0), QTW_vec2(0.5, 0), 1},    // one beyond, one between
        {0, QTW_vec2(1, 0), QTW_vec2(1, 0), 1},      // concentric
    };
    for (const row& r : rows) {
        KLN2_g_node* c = circle(0, 0, 1);
        KLN2_g_node* d = circle(r.dx, 0, 1);
        KLN2_g_node* p = point(r.p.x, r.p.y);
        KLN2_g_node* q = point(r.q.x, r.q.y);
        EXPECT_EQ((KLN2_touch_test{p, q, c, d}.points_beyond_centres()), r.expected)
            << "dx " << r.dx << " p " << r.p.x << "," << r.p.y << " q " << r.q.x << "," << r.q.y;
    }
}

TEST_F(CircleDiamondTest, ConnectedPointStandsForTheCentre) {
    // D's own centre lies on C's, but a point tied to D stands at (4, 0).
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* d = circle(0, 0, 2);
    KLN2_g_node* centre = point(4, 0);
    bond(d, centre, KLN_CONCENTRIC)->kind_mask = 2;
    KLN2_g_node* p = point(-1, 0);
    KLN2_g_node* q = point(4.5, 0);
    EXPECT_EQ((KLN2_touch_test{p, q, c, d}.points_beyond_centres()), 1);
    KLN2_g_node* q_near = point(0.5, 0);
    EXPECT_EQ((KLN2_touch_test{p, q_near, c, d}.points_beyond_centres()), 0);
}

// --- Sets, views and the placement tests ------------------------------------------------

TEST_F(CircleDiamondTest, SameSetNeedsOneCommonSet) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* e = point(2, 0);
    EXPECT_FALSE(a->in_same_set_as(b));  // no set at all
    KLN2_set_g_node* s1 = set(9);
    KLN2_set_g_node* s2 = set(9);
    join(a, s1);
    join(b, s1);
    join(e, s2);
    EXPECT_TRUE(a->in_same_set_as(b));
    EXPECT_FALSE(a->in_same_set_as(e));
    EXPECT_FALSE(a->in_same_set_as(nullptr));
}

TEST_F(CircleDiamondTest, BondViewSeesTheBondFromItsHolder) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* p = point(1, 0);
    KLN2_d_node* d = bond(c, p, KLN_COINCIDENT);
    KLN2_h_node* at_p = d->second_h();
    const KLN2_bond_view view(at_p);
    EXPECT_EQ(view.holder, p);
    EXPECT_EQ(view.far_node, c);
    EXPECT_EQ(view.bond, at_p);
    EXPECT_EQ(view.partner, d->first_h);
    EXPECT_EQ(view.placement.first, p->full_geometry());
    EXPECT_EQ(view.placement.second, c->full_geometry());
    EXPECT_EQ(view.placement.kind, KLN_COINCIDENT);
    KLN2_dimension_pair untouched;
    EXPECT_FALSE(KLN2_bond_compute_placement(nullptr, untouched));
    EXPECT_EQ(untouched.first, nullptr);
}

TEST_F(CircleDiamondTest, PlacementTestsTable) {
    // Placements of a coincident bond from circle g to point p.
    auto on = [&](KLN2_g_node* g, KLN2_g_node* p) {
        KLN2_d_node* d = bond(g, p, KLN_COINCIDENT);
        KLN2_dimension_pair pair;
        KLN2_bond_compute_placement(d->first_h, pair);
        return pair;
    };
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* outer = circle(2, 0, 1);     // touches c outside at (1, 0)
    KLN2_g_node* inner = circle(0.5, 0, 0.5); // touches c inside at (1, 0)
    KLN2_g_node* crossing = circle(1, 0, 1);  // meets c in two points
    KLN2_g_node* same = circle(0, 0, 1);
    KLN2_g_node* t1 = point(1, 0);
    KLN2_g_node* t2 = point(1, 0);
    KLN2_g_node* apart = point(0, 1);
    struct row {
        KLN2_g_node* x;
        KLN2_g_node* p2;
        bool expected;
    };
    const row pairs[] = {
        {outer, t2, true}, {inner, t2, true}, {crossing, t2, false}, {same, t2, false}, {outer, apart, false},
    };
    for (const row& r : pairs)
        EXPECT_EQ(KLN2_dimension_pair::circle_pair_test(on(c, t1), on(c, r.p2), on(r.x, t1), on(r.x, r.p2)),
                  r.expected);
    // A line in place of a circle is no circle placement.
    KLN2_g_node* l = line(1, 0, 0, 1);
    KLN2_dimension_pair line_pair;
    KLN2_bond_compute_placement(bond(l, t1, KLN_COINCIDENT)->first_h, line_pair);
    EXPECT_FALSE(KLN2_dimension_pair::circle_pair_test(on(c, t1), on(c, t2), line_pair, on(outer, t2)));

    KLN2_g_node* a = point(1, 0);
    KLN2_g_node* b = point(0, 1);
    KLN2_g_node* e = point(-1, 0);
    KLN2_g_node* b_near_a = point(1, 1e-12);
    KLN2_g_node* on_line_ab = point(2, -1);
    KLN2_g_node* x = circle(0, 0.5, 1.2);
    struct triple {
        KLN2_g_node* p3;
        KLN2_g_node* p2;
        bool expected;
    };
    const triple triples[] = {{e, b, true}, {e, b_near_a, false}, {on_line_ab, b, false}, {a, b, false}};
    for (const triple& t : triples)
        EXPECT_EQ(KLN2_dimension_pair::circle_triple_test(on(c, a), on(x, a), on(c, t.p2), on(x, t.p2), on(c, t.p3),
                                                          on(x, t.p3)),
                  t.expected);
}

// --- Inside the rule ---------------------------------------------------------------------

TEST_F(CircleDiamondTest, RuleRunsTheCirclePasses) {
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* x = circle(2, 0, 1);
    KLN2_g_node* p1 = point(1, 0);
    KLN2_g_node* p2 = point(1, 0);
    classes({c, x, p1, p2});
    for (KLN2_g_node* p : {p1, p2}) {
        bond(c, p, KLN_COINCIDENT);
        bond(x, p, KLN_COINCIDENT);
    }
    const std::uint32_t lent = mg->flag_pool().word();
    EXPECT_TRUE(system->unknown_list->strip_zero_diamonds(&d_list));
    // One identity: the second circle, visited after the first, finds the
    // diamond resolved.
    EXPECT_EQ(joins(p1, p2), 1);
    EXPECT_EQ(mg->flag_pool().word(), lent);
    system->unknown_list->for_each([&](KLN2_node* n) {
        EXPECT_EQ(n->marks, 0u);
        return 0;
    });
}

TEST_F(CircleDiamondTest, AnAbortSkipsTheLineDiamondsButNotTheCirclePasses) {
    // Two lines through two points (a line diamond) and two touching
    // circles sharing two points at the touch.
    KLN2_g_node* x1 = point(0, 0);
    KLN2_g_node* x2 = point(2, 0);
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 0, std::sqrt(0.75), 0.5);
    KLN2_g_node* c = circle(10, 0, 1);
    KLN2_g_node* x = circle(12, 0, 1);
    KLN2_g_node* p1 = point(11, 0);
    KLN2_g_node* p2 = point(11, 0);
    classes({x1, x2, l1, l2, c, x, p1, p2});
    for (KLN2_g_node* l : {l1, l2})
        for (KLN2_g_node* pt : {x1, x2})
            bond(l, pt, KLN_COINCIDENT);
    for (KLN2_g_node* pt : {p1, p2}) {
        bond(c, pt, KLN_COINCIDENT);
        bond(x, pt, KLN_COINCIDENT);
    }
    host.abort_answer = true;
    EXPECT_TRUE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_EQ(joins(p1, p2), 1);
    EXPECT_EQ(joins(l1, l2) + joins(x1, x2), 0);
    EXPECT_GT(host.abort_questions, 0);
}

// --- Two lines tangent to the same two circles ------------------------------------------------

class TangentDiamondTest : public CircleDiamondTest {
protected:
    // Circles of radius 1 about (0, 0) and (4, 0); L1 the upper outer
    // tangent; L2 the lower outer tangent or an inner tangent.
    void make(bool outer) {
        x1 = circle(0, 0, 1);
        x2 = circle(4, 0, 1);
        l1 = line(0, 1, 1, 0);
        l2 = outer ? line(0, -1, 1, 0) : line(2, 0, std::sqrt(0.75), 0.5);
        classes({x1, x2, l1, l2});
        for (KLN2_g_node* l : {l1, l2})
            for (KLN2_g_node* x : {x1, x2})
                bond(l, x, KLN_TANGENT);
    }
    int parallels(KLN2_g_node* a, KLN2_g_node* b) {
        int n = 0;
        d_list.for_each([&](KLN2_node* node) {
            KLN2_d_node* d = node->as_d_node();
            if (d->type == KLN_PARALLEL && ((d->first_node == a && d->second_node == b) ||
                                            (d->first_node == b && d->second_node == a)))
                ++n;
            return 0;
        });
        return n;
    }
    KLN2_g_node* x1 = nullptr;
    KLN2_g_node* x2 = nullptr;
    KLN2_g_node* l1 = nullptr;
    KLN2_g_node* l2 = nullptr;
};

TEST_F(TangentDiamondTest, OuterTangentsOfEqualCirclesBecomeParallel) {
    make(true);
    x1->equal_radius_class = 5;
    x2->equal_radius_class = 5;
    EXPECT_TRUE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_EQ(parallels(l1, l2), 1);
    EXPECT_EQ(joins(l1, l2) + joins(x1, x2), 0);
}

TEST_F(TangentDiamondTest, NoParallelWithoutEqualRadiiOrWhenAlreadyParallel) {
    make(true);
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));
    x1->equal_radius_class = 5;
    x2->equal_radius_class = 5;
    l1->direction_class = 2;
    l2->direction_class = 2;  // already parallel by class
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_TRUE(d_list.empty());
}

TEST_F(TangentDiamondTest, AnInnerTangentDecidesNothing) {
    make(false);
    x1->equal_radius_class = 5;
    x2->equal_radius_class = 5;
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_TRUE(d_list.empty());
}

TEST_F(CircleDiamondTest, TangentDiamondCodeTable) {
    KLN2_g_node* x1 = circle(0, 0, 1);
    KLN2_g_node* x2 = circle(4, 0, 2);
    KLN2_g_node* top = line(0, 1, 1, 0.25);
    KLN2_g_node* below = line(0, -3, 1, 0);
    KLN2_g_node* between = line(2, 5, 0.1, -1);
    auto placement = [&](KLN2_g_node* from, KLN2_g_node* to) {
        KLN2_d_node* d = bond(from, to, KLN_TANGENT);
        KLN2_dimension_pair pair;
        KLN2_bond_compute_placement(d->first_h, pair);
        return pair;
    };
    auto code = [&](KLN2_g_node* a, KLN2_g_node* b) {
        return KLN2_dimension_pair::tangent_diamond_code(placement(a, x1), placement(x1, b), placement(b, x2),
                                                         placement(x2, a));
    };
    EXPECT_EQ(code(top, below), 2);
    EXPECT_EQ(code(top, between), 0);
    // Placements out of ring order are not a diamond.
    EXPECT_EQ(KLN2_dimension_pair::tangent_diamond_code(placement(top, x1), placement(x2, below),
                                                        placement(below, x2), placement(x2, top)),
              0);
}

} // namespace
