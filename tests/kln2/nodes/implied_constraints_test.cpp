// Implied constraints among held geometries: the coincidence index, the
// four passes and their pair tests.

#include "node_fixture.h"

#include "kln2/nodes/coincidence_index.h"
#include "kln2/geometry/dimension.h"
#include "kln2/geometry/dimension_data.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/spline.h"
#include "kln2/nodes/fix_record.h"
#include "kln2_types.h"

#include <algorithm>
#include <set>

namespace {

using kln2_node_test::NodeTest;

class ImpliedTest : public NodeTest {
protected:
    KLN2_g_node* fixed_node(KLN2_g_node* n) {
        n->fixed_state = 0;
        return n;
    }

    struct made {
        int type;
        KLN2_g_node* first;
        KLN2_g_node* second;
        int status;
        bool disabled;
    };
    static std::vector<made> contents(KLN2_d_node_list& list) {
        std::vector<made> out;
        list.for_each([&out](KLN2_node* n) {
            auto* d = n->as_d_node();
            out.push_back(made{d->type, d->first_node, d->second_node, d->status, d->is_disabled()});
            return 0;
        });
        return out;
    }
    static int count_of(const std::vector<made>& v, int type) {
        return static_cast<int>(std::count_if(v.begin(), v.end(), [type](const made& m) { return m.type == type; }));
    }
    static bool joins(const made& m, KLN2_g_node* a, KLN2_g_node* b) {
        return (m.first == a && m.second == b) || (m.first == b && m.second == a);
    }
    // Every node of the system list (members included) has work value 0 and
    // the list holds exactly the given top-level nodes.
    void expect_lists_restored(const std::vector<KLN2_g_node*>& top) {
        std::set<KLN2_g_node*> seen;
        system->unknown_list->for_each([&](KLN2_node* n) {
            seen.insert(n->as_g_node());
            return 0;
        });
        EXPECT_EQ(seen, std::set<KLN2_g_node*>(top.begin(), top.end()));
        system->unknown_list->for_each_g_node([](KLN2_g_node* g) { EXPECT_EQ(g->work_value, 0); });
    }

    KLN2_temp_d_node_list d_list;
};

TEST_F(ImpliedTest, CoincidenceIndexFindsIdenticalGeometriesOnly) {
    KLN2_g_node* a = line(0, 1, 1, 0);
    KLN2_g_node* b = line(5, 1, -1, 0);  // the same line, other point and sense
    KLN2_g_node* c = line(0, -1, 1, 0);  // same key (distance 1), another line
    KLN2_g_node* p = point(3, 4);
    KLN2_g_node* q = point(4, 3);  // same key 5, another point
    KLN2_g_node* r = point(3, 4);
    EXPECT_DOUBLE_EQ(KLN2_coincidence_index::key_of(c->full_geometry()), 1.0);
    EXPECT_DOUBLE_EQ(KLN2_coincidence_index::key_of(q->full_geometry()), 5.0);
    KLN2_coincidence_index index(system->unknown_list);
    EXPECT_EQ(index.size(), 6);
    KLN2_g_node_stack out;
    index.find(a->full_geometry(), &out, true);
    const std::vector<KLN2_g_node*> found = nodes_of(out);
    EXPECT_EQ(std::set<KLN2_g_node*>(found.begin(), found.end()), (std::set<KLN2_g_node*>{a, b}));
    KLN2_g_node_stack pts;
    index.find(r->full_geometry(), &pts, true);
    // In list order: r was made last, so it is at the head.
    EXPECT_EQ(nodes_of(pts), (std::vector<KLN2_g_node*>{r, p}));
}

TEST_F(ImpliedTest, ParallelFixedLinesPairWithTheFirstOnly) {
    KLN2_g_node* l1 = fixed_node(line(0, 0, 1, 0));
    KLN2_g_node* l2 = fixed_node(line(0, 1, 1, 0));
    KLN2_g_node* l3 = fixed_node(line(0, 2, -1, 0));
    KLN2_g_node* l4 = fixed_node(line(0, 0, 0, 1));  // perpendicular to all
    KLN2_g_node* free_line = line(0, 3, 1, 0);      // free and unbonded: never paired
    system->unknown_list->imply_fixed_orientations(&d_list, false, false);
    const auto v = contents(d_list);
    ASSERT_EQ(count_of(v, KLN_PARALLEL), 2);
    ASSERT_EQ(count_of(v, KLN_PERPENDICULAR), 1);
    std::vector<made> parallels;
    for (const made& m : v) {
        EXPECT_TRUE(m.disabled);
        EXPECT_NE(m.first, free_line);
        EXPECT_NE(m.second, free_line);
        if (m.type == KLN_PARALLEL)
            parallels.push_back(m);
    }
    // One line of the three takes both parallels.
    EXPECT_EQ(parallels[0].first, parallels[1].first);
    std::set<KLN2_g_node*> ends{parallels[0].first, parallels[0].second, parallels[1].second};
    EXPECT_EQ(ends, (std::set<KLN2_g_node*>{l1, l2, l3}));
    expect_lists_restored({l1, l2, l3, l4, free_line});
}

TEST_F(ImpliedTest, IdenticalFixedLinesGetCoincidentAndParallel) {
    KLN2_g_node* a = fixed_node(line(0, 1, 1, 0));
    KLN2_g_node* b = fixed_node(line(7, 1, 1, 0));
    system->unknown_list->imply_fixed_coincidences(&d_list, false);
    auto v = contents(d_list);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(count_of(v, KLN_COINCIDENT), 1);
    EXPECT_EQ(count_of(v, KLN_PARALLEL), 1);
    for (const made& m : v) {
        EXPECT_TRUE(m.disabled);
        EXPECT_EQ(m.status, KLN2_s_node::BETWEEN_FIXED);
        EXPECT_TRUE(joins(m, a, b));
    }
    // The incidence pass empties the list it is given first.
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    EXPECT_TRUE(d_list.empty());
    system->unknown_list->imply_fixed_orientations(&d_list, false, false);
    v = contents(d_list);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].type, KLN_PARALLEL);
    expect_lists_restored({a, b});
}

TEST_F(ImpliedTest, ConcentricCentresAndPoints) {
    KLN2_g_node* c1 = fixed_node(circle(1, 1, 2));
    KLN2_g_node* c2 = fixed_node(circle(1, 1, 3));
    KLN2_g_node* p = fixed_node(point(1, 1));
    KLN2_g_node* q = fixed_node(point(1, 1));  // a duplicate of p
    KLN2_g_node* far = fixed_node(circle(5, 5, 1));
    system->unknown_list->imply_fixed_orientations(&d_list, false, false);
    const auto v = contents(d_list);
    for (const made& m : v) {
        EXPECT_EQ(m.type, KLN_CONCENTRIC);
        EXPECT_NE(m.first, far);
        EXPECT_NE(m.second, far);
    }
    // The first point taken relates to both circles; its duplicate is only
    // marked. Then the circles are compared among themselves, but both have
    // gone to the done list already.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].first, v[1].first);
    EXPECT_TRUE(v[0].first == p || v[0].first == q);
    EXPECT_EQ((std::set<KLN2_g_node*>{v[0].second, v[1].second}), (std::set<KLN2_g_node*>{c1, c2}));
    expect_lists_restored({c1, c2, p, q, far});
}

TEST_F(ImpliedTest, MembersOfOneFixedSetGiveOneRepresentative) {
    KLN2_set_g_node* s = set(9);
    s->fixed_state = 0;
    KLN2_g_node* m1 = line(0, 0, 1, 0);
    KLN2_g_node* m2 = line(0, 1, 1, 0);
    join(m1, s);
    join(m2, s);
    KLN2_g_node* outside = fixed_node(line(0, 5, 1, 0));
    system->unknown_list->imply_fixed_orientations(&d_list, false, false);
    const auto v = contents(d_list);
    // The two members are tied through the set: only one of them meets the
    // outside line.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].type, KLN_PARALLEL);
    EXPECT_TRUE(joins(v[0], outside, m1) || joins(v[0], outside, m2));
    expect_lists_restored({s, outside});
    std::set<KLN2_g_node*> members;
    s->member_list()->for_each([&members](KLN2_node* n) {
        members.insert(n->as_g_node());
        EXPECT_EQ(n->work_value, 0);
        return 0;
    });
    EXPECT_EQ(members, (std::set<KLN2_g_node*>{m1, m2}));
}

TEST_F(ImpliedTest, TranslationDraggedLineTakesPartInDirectionsOnly) {
    KLN2_g_node* dragged = fixed_node(line(0, 0, 1, 0));
    dragged->set_fix_record_kind(KLN_DT_TRANSLATION);
    dragged->set_fixed_status(2);
    KLN2_g_node* other = fixed_node(line(0, 4, 1, 0));
    KLN2_g_node* c = fixed_node(circle(0, 0, 1));
    system->unknown_list->imply_fixed_orientations(&d_list, false, false);
    const auto v = contents(d_list);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].type, KLN_PARALLEL);
    EXPECT_TRUE(joins(v[0], dragged, other));
    expect_lists_restored({dragged, other, c});
}

TEST_F(ImpliedTest, FrozenAndIsolatedNodesAreNotPaired) {
    KLN2_g_node* a = fixed_node(line(0, 0, 1, 0));
    KLN2_g_node* b = line(0, 1, 1, 0);
    b->fixed_state = 1;  // frozen
    KLN2_g_node* c = line(0, 2, 1, 0);  // free, no bonds
    system->unknown_list->imply_fixed_orientations(&d_list, true, false);
    EXPECT_TRUE(d_list.empty());
    expect_lists_restored({a, b, c});
}

TEST_F(ImpliedTest, PointsOnCurvesAndTangencies) {
    KLN2_g_node* c = fixed_node(circle(0, 0, 2));
    KLN2_g_node* on_circle = fixed_node(point(0, 2));
    KLN2_g_node* off = fixed_node(point(0, 3));
    KLN2_g_node* tangent = fixed_node(line(-5, 2, 1, 0));
    KLN2_g_node* secant = fixed_node(line(-5, 1, 1, 0));
    // A curve whose bonds are all disabled (or that has none) is paired for
    // tangency only with one that has an enabled bond.
    KLN2_g_node* elsewhere = point(50, 50);
    bond(tangent, elsewhere, KLN_DISTANCE);
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    const auto v = contents(d_list);
    int coincident = 0;
    int tangents = 0;
    for (const made& m : v) {
        EXPECT_TRUE(m.disabled);
        EXPECT_NE(m.first, off);
        EXPECT_NE(m.second, off);
        if (m.type == KLN_COINCIDENT) {
            ++coincident;
            EXPECT_EQ(m.first, on_circle);
            EXPECT_TRUE(m.second == c || m.second == tangent);
        } else if (m.type == KLN_TANGENT) {
            ++tangents;
            EXPECT_TRUE(joins(m, c, tangent));
        }
    }
    // The point lies on the circle and on the tangent line.
    EXPECT_EQ(coincident, 2);
    EXPECT_EQ(tangents, 1);
    expect_lists_restored({c, on_circle, off, tangent, secant, elsewhere});
}

TEST_F(ImpliedTest, PointOnALineMustAgreeWithItsOtherFixedLines) {
    KLN2_g_node* y = fixed_node(line(0, 0, 1, 0));
    KLN2_g_node* p = fixed_node(point(1, 0));
    KLN2_g_node* l = fixed_node(line(2, 0, 0, 1));
    // p is said to lie on l, whose meeting point with y is (2, 0): p on y
    // would contradict it, so no incidence with y is implied.
    KLN2_d_node* said = bond(p, l, KLN_COINCIDENT);
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    for (const made& m : contents(d_list))
        EXPECT_FALSE(m.type == KLN_COINCIDENT && joins(m, p, y));
    said->remove_and_delete();
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    int on_y = 0;
    for (const made& m : contents(d_list))
        on_y += m.type == KLN_COINCIDENT && joins(m, p, y) ? 1 : 0;
    EXPECT_EQ(on_y, 1);
}

TEST_F(ImpliedTest, GateKeepsDisabledGroupsApart) {
    KLN2_g_node* c = fixed_node(circle(0, 0, 2));
    fixed_node(point(2, 0));
    // With the gate, a point whose group has no enabled bond meets only
    // curves that have one; neither has any bond here.
    system->unknown_list->imply_fixed_incidences(&d_list, true, false);
    EXPECT_TRUE(d_list.empty());
    KLN2_g_node* other = point(9, 9);
    bond(c, other, KLN_DISTANCE);
    system->unknown_list->imply_fixed_incidences(&d_list, true, false);
    const auto v = contents(d_list);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].type, KLN_COINCIDENT);
}

TEST_F(ImpliedTest, MemberIncidencesInsideAFreeSet) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* p = point(1, 0);
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* l = line(0, 1, 1, 0);  // tangent to the circle
    join(p, s);
    join(c, s);
    join(l, s);
    system->unknown_list->imply_fixed_incidences(&d_list, false, true);
    const auto v = contents(d_list);
    ASSERT_EQ(count_of(v, KLN_COINCIDENT), 1);
    ASSERT_EQ(count_of(v, KLN_TANGENT), 1);
    for (const made& m : v) {
        if (m.type == KLN_COINCIDENT)
            EXPECT_TRUE(joins(m, p, c));
        else
            EXPECT_TRUE(joins(m, c, l));
    }
    EXPECT_EQ(KLN2_count_circular_list(s->member_list()), 3);
}

TEST_F(ImpliedTest, MembersOfAFreeSetAmongThemselves) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 3, 1, 0);
    KLN2_g_node* c = line(0, 0, 1, 0);  // identical to a
    join(a, s);
    join(b, s);
    join(c, s);
    system->unknown_list->imply_fixed_coincidences(&d_list, true);
    auto v = contents(d_list);
    ASSERT_EQ(v.size(), 2u);
    for (const made& m : v) {
        EXPECT_TRUE(joins(m, a, c));
        EXPECT_EQ(m.status, KLN2_s_node::BETWEEN_SET_MEMBERS);
    }
    d_list.delete_all();
    system->unknown_list->imply_fixed_orientations(&d_list, false, true);
    v = contents(d_list);
    // a, b and c are parallel; one of them takes the other two.
    EXPECT_EQ(count_of(v, KLN_PARALLEL), 2);
    EXPECT_EQ(KLN2_count_circular_list(s->member_list()), 3);
}

TEST_F(ImpliedTest, EqualRadiusPassMakesNothing) {
    fixed_node(circle(0, 0, 1));
    fixed_node(circle(5, 0, 1));
    KLN2_set_g_node* s = set(9);
    s->fixed_state = 0;
    KLN2_g_node* m = circle(9, 0, 1);
    join(m, s);
    system->unknown_list->imply_fixed_equal_radii(&d_list);
    EXPECT_TRUE(d_list.empty());
    EXPECT_EQ(m->list(), s->member_list());
    system->unknown_list->for_each_g_node([](KLN2_g_node* g) { EXPECT_EQ(g->work_value, 0); });
}

TEST_F(ImpliedTest, FixRecordDefaultsAndSetters) {
    KLN2_g_node* n = point(0, 0);
    EXPECT_EQ(n->fix_record_kind(), 7);
    EXPECT_EQ(n->fixed_status(), 0);
    EXPECT_EQ(n->fix_record_data(), 0);
    EXPECT_TRUE(n->fix_record_flag());
    EXPECT_EQ(n->fixed_to(), nullptr);
    EXPECT_FALSE(n->is_fixed(false));
    n->set_fixed_status(3);
    n->set_fix_record_data(2);
    n->set_fix_record_flag(false);
    EXPECT_EQ(n->fix_record, nullptr);
    EXPECT_TRUE(n->set_fix_record_kind(1));
    EXPECT_EQ(n->fix_record->kind, 1);
    n->set_fixed_status(7);
    EXPECT_TRUE(n->is_fixed(false));
    EXPECT_FALSE(n->is_fixed(true));
    n->set_fix_record_flag(false);
    EXPECT_FALSE(n->fix_record_flag());
    EXPECT_EQ(n->fix_record->flag_a, 1);
}

// A fixed spline node over a polyline of degree 1 with the given points
// and knots, offset by (dx, 0).
class SplineImpliedTest : public ImpliedTest {
protected:
    KLN2_g_node* spline(std::vector<QTW_vec2> pts, std::vector<double> knots, double dx = 0.0) {
        for (QTW_vec2& p : pts)
            p.x += dx;
        auto* s = new KLN2_spline(nullptr, g2, mg);
        s->rebuild(false, false, 2, static_cast<int>(pts.size()), pts.data(), nullptr, knots.data(), true);
        return fixed_node(keep(s));
    }
};

TEST_F(SplineImpliedTest, FixedSplinesTracingOneCurveBecomeCoincident) {
    KLN2_g_node* a = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    KLN2_g_node* b = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    KLN2_g_node* moved = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2}, 1e-3);
    KLN2_g_node* shorter = spline({{0, 0}, {3, 0}}, {0, 0, 1, 1});
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    const auto v = contents(d_list);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].type, KLN_COINCIDENT);
    EXPECT_TRUE(joins(v[0], a, b));
    EXPECT_TRUE(v[0].disabled);
    EXPECT_EQ(v[0].status, KLN2_s_node::BETWEEN_FIXED);
    (void)moved;
    (void)shorter;
}

TEST_F(SplineImpliedTest, FreeSplinesAndSplinesOfOneSetAreNotCompared) {
    KLN2_g_node* a = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    KLN2_g_node* b = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    b->fixed_state = 2;
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    EXPECT_TRUE(d_list.empty());
    b->fixed_state = 0;
    KLN2_set_g_node* s = set(9);
    join(a, s);
    join(b, s);
    KLN2_g_node_stack both;
    both.push(a);
    both.push(b);
    KLN2_imply_coincident_splines(system->unknown_list, &d_list, both);
    EXPECT_TRUE(d_list.empty());
}

TEST_F(SplineImpliedTest, FixedPointsAtSplineEndsAndOnTangentNodesLieOnTheSpline) {
    KLN2_g_node* s = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    KLN2_g_node* anchor = point(9, 9);
    auto held = [&](double x, double y) {
        KLN2_g_node* p = fixed_node(point(x, y));
        bond(p, anchor, KLN_DISTANCE);
        return p;
    };
    KLN2_g_node* at_end = held(3, 4);
    KLN2_g_node* at_start = held(0, 0);
    KLN2_g_node* inside = held(1, 1);
    KLN2_g_node* loose = fixed_node(point(3, 4));  // no enabled bond
    // A fixed point on the spline, reached through a line it is tangent to.
    KLN2_g_node* on_side = held(3, 2);
    KLN2_g_node* touching = line(3, 0, 0, 1);
    bond(s, touching, KLN_TANGENT);
    bond(touching, on_side, KLN_COINCIDENT);
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    std::vector<KLN2_d_node*> made;
    d_list.for_each([&](KLN2_node* n) {
        KLN2_d_node* d = n->as_d_node();
        if (d->first_node == s)
            made.push_back(d);
        return 0;
    });
    auto to = [&](KLN2_g_node* p) -> KLN2_d_node* {
        for (KLN2_d_node* d : made)
            if (d->second_node == p)
                return d;
        return nullptr;
    };
    EXPECT_EQ(made.size(), 3u);
    EXPECT_EQ(to(inside), nullptr);
    EXPECT_EQ(to(loose), nullptr);
    for (auto [p, t] : {std::pair<KLN2_g_node*, double>{at_end, 2.0}, {at_start, 0.0}}) {
        KLN2_d_node* d = to(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->type, KLN_COINCIDENT);
        EXPECT_TRUE(d->is_disabled());
        ASSERT_NE(d->data->dimension(), nullptr);
        KLN2_help_point* h = d->data->dimension()->first_help_entity();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->parameter(g2, true), t);
    }
    KLN2_d_node* side = to(on_side);
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->is_disabled());
}

TEST_F(SplineImpliedTest, FixedPointOnAFixedSplineThroughANodeItTouches) {
    KLN2_g_node* s = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    KLN2_g_node* x = fixed_node(point(3, 2));
    KLN2_g_node* n = line(3, 0, 0, 1);
    n->coincidence_class = 5;
    bond(s, n, KLN_TANGENT);
    bond(x, n, KLN_COINCIDENT);
    // A fixed point on the spline without such a node stays apart.
    KLN2_g_node* other = fixed_node(point(1.5, 0));
    bond(other, point(9, 9), KLN_DISTANCE);
    system->unknown_list->imply_fixed_incidences(&d_list, false, false);
    // From the point to the spline (the point lies on it), and from the
    // spline to the fixed point on the node it touches.
    int from_point = 0;
    int from_spline = 0;
    int other_on_spline = 0;
    d_list.for_each([&](KLN2_node* node) {
        KLN2_d_node* d = node->as_d_node();
        if (d->first_node != s && d->second_node != s)
            return 0;
        EXPECT_EQ(d->type, KLN_COINCIDENT);
        EXPECT_TRUE(d->is_disabled());
        EXPECT_NE(d->data->dimension()->first_help_entity(), nullptr);
        from_point += d->first_node == x && d->second_node == s ? 1 : 0;
        from_spline += d->first_node == s && d->second_node == x ? 1 : 0;
        other_on_spline += d->first_node == other || d->second_node == other ? 1 : 0;
        return 0;
    });
    EXPECT_EQ(from_point, 1);
    EXPECT_EQ(from_spline, 1);
    EXPECT_EQ(other_on_spline, 0);
}

TEST_F(SplineImpliedTest, MemberPointAtTheEndOfAMemberSpline) {
    KLN2_set_g_node* set_node = set(9);
    KLN2_g_node* s = spline({{0, 0}, {3, 0}, {3, 4}}, {0, 0, 1, 2, 2});
    KLN2_g_node* end = point(3, 4);
    KLN2_g_node* middle = point(3, 2);
    for (KLN2_g_node* m : {s, end, middle})
        join(m, set_node);
    set_node->member_list()->imply_member_incidences(&d_list);
    const auto v = contents(d_list);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].first, s);
    EXPECT_EQ(v[0].second, end);
    EXPECT_TRUE(v[0].disabled);
    KLN2_d_node* d = d_list.head()->as_d_node();
    EXPECT_EQ(d->data->dimension()->first_help_entity()->parameter(g2, true), 2.0);
    // Already coincident: nothing more.
    d_list.delete_all();
    end->coincidence_class = 4;
    bond(s, end, KLN_COINCIDENT);
    set_node->member_list()->imply_member_incidences(&d_list);
    EXPECT_TRUE(d_list.empty());
}

} // namespace
