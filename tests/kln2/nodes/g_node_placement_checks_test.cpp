// Coincidence and placement checks of geometry nodes.

#include "node_fixture.h"

#include "kln2/geometry/dimension.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/sets.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/r_node.h"
#include "kln2/nodes/solver_g_nodes.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

constexpr double pi = 3.14159265358979323846;


TEST(TypedValues, OrderByStateThenWeight) {
    struct Case {
        int s1;
        double w1;
        int s2;
        double w2;
        int expected;
    };
    const Case cases[] = {
        {2, 1.0, 2, 1.5, 1},   {2, 1.5, 2, 1.0, -1}, {2, 1.0, 2, 1.05, 0}, {0, 1.0, 0, 1.5, -1},
        {0, 1.5, 0, 1.0, 1},   {0, 1.0, 0, 1.05, 0}, {1, 1.0, 2, 0.0, 1},  {2, 0.0, 1, 0.0, -1},
        {1, 1.0, 1, 9.0, 0},   {5, 1.0, 5, 1.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KLN2_compare_typed_values(c.s1, c.w1, c.s2, c.w2, 0.1), c.expected)
            << c.s1 << " " << c.w1 << " " << c.s2 << " " << c.w2;
}

TEST_F(NodeTest, TransformBiasesCompareThroughTheNodes) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    a->set_fix_value(2, 1.0);
    b->set_fix_value(2, 1.5);
    EXPECT_EQ(a->compare_fixed_values(b), 1);
    EXPECT_EQ(b->compare_fixed_values(a), -1);
    b->set_fix_value(0, 1.5);
    EXPECT_EQ(a->compare_fixed_values(b), -1);
}

TEST_F(NodeTest, CoincidentNeighboursAreFoundThroughClasses) {
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 0, 0, 1);
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(3, 0);
    p->coincidence_class = 4;
    q->coincidence_class = 5;
    KLN2_d_node* d1 = bond(l1, q, KLN_COINCIDENT);
    KLN2_d_node* d2 = bond(l1, p, KLN_COINCIDENT);
    KLN2_d_node* d3 = bond(l2, p, KLN_COINCIDENT);
    KLN2_d_node* mine = nullptr;
    KLN2_d_node* theirs = nullptr;
    EXPECT_EQ(KLN2_common_coincident_with_two(l1, l2, nullptr, &mine, &theirs), p);
    EXPECT_EQ(mine, d2);
    EXPECT_EQ(theirs, d3);
    // The point in the excluded class does not count.
    KLN2_g_node* twin = point(0, 0);
    twin->coincidence_class = 4;
    EXPECT_EQ(KLN2_common_coincident_with_two(l1, l2, twin, &mine, &theirs), nullptr);
    EXPECT_EQ(mine, nullptr);
    EXPECT_EQ(l1->find_coincident_d_node(q), d1);
    EXPECT_EQ(l1->find_coincident_d_node(l2), nullptr);
    // A bond passive at both halves is not found.
    static_cast<KLN2_ap_node*>(d1->first_h)->set_passive();
    static_cast<KLN2_ap_node*>(d1->second_h())->set_passive();
    EXPECT_EQ(l1->find_coincident_d_node(q), nullptr);
    EXPECT_TRUE(l1->has_point_on(p));
    EXPECT_TRUE(l1->has_point_on(q));
    EXPECT_FALSE(l2->has_point_on(q));
    EXPECT_FALSE(l1->has_point_on(l2));
}

TEST_F(NodeTest, FixedLinesMustMeetACandidateAtThePoint) {
    KLN2_g_node* p = point(1, 0);
    KLN2_g_node* fixed = line(0, 0, 1, 0);
    fixed->toggle_fixed();
    bond(p, fixed, KLN_COINCIDENT);
    KLN2_g_node* other_line = line(0, 5, 1, 0);
    KLN2_line through(QTW_vec2(1, -1), QTW_vec2(0, 1), g2, mg);
    KLN2_line elsewhere(QTW_vec2(2, -1), QTW_vec2(0, 1), g2, mg);
    EXPECT_TRUE(p->fixed_lines_meet_at(other_line, &through));
    EXPECT_FALSE(p->fixed_lines_meet_at(other_line, &elsewhere));
    // Lines of the given line's class are not asked; nor is anything when
    // the node given is not a line.
    fixed->coincidence_class = 6;
    other_line->coincidence_class = 6;
    EXPECT_TRUE(p->fixed_lines_meet_at(other_line, &elsewhere));
    EXPECT_TRUE(p->fixed_lines_meet_at(point(0, 0), &elsewhere));
}

TEST_F(NodeTest, ALineIsHeldByTwoAnchoredPointsOfDifferentClasses) {
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(5, 0);
    a->toggle_fixed();
    bond(l, a, KLN_COINCIDENT);
    EXPECT_FALSE(l->held_by_two_points());
    bond(l, b, KLN_COINCIDENT);
    EXPECT_FALSE(l->held_by_two_points());
    b->toggle_fixed();
    EXPECT_TRUE(l->held_by_two_points());
    a->coincidence_class = 2;
    b->coincidence_class = 2;
    EXPECT_FALSE(l->held_by_two_points());
    EXPECT_FALSE(a->held_by_two_points());
}

TEST_F(NodeTest, NodesAndItemsInSets) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* m = point(0, 0);
    join(m, s);
    KLN2_g_node* owner = point(1, 1);
    owner->prepend_reference(m);
    KLN2_g_node* found_set = nullptr;
    EXPECT_EQ(owner->node_in_set(owner, &found_set), m);
    EXPECT_EQ(found_set, s);
    EXPECT_EQ(owner->node_in_set(m, &found_set), m);
    EXPECT_EQ(owner->find_item_in_set(s), m);
    EXPECT_EQ(m->find_item_in_set(s), m);
    EXPECT_EQ(owner->find_item_in_set(set(7)), nullptr);
    EXPECT_EQ(owner->node_in_set(point(2, 2), &found_set), nullptr);
    EXPECT_EQ(found_set, nullptr);
}

TEST_F(NodeTest, PendingReferencesAndSizeLinks) {
    KLN2_g_node* c = circle(0, 0, 2);
    KLN2_g_node* other = circle(0, 0, 3);
    double v = 0.0;
    EXPECT_FALSE(c->pending_reference_value(&v));
    auto* r = new KLN2_r_node(other, system->r_node_list, 3);
    r->value = 2.5;
    EXPECT_TRUE(other->pending_reference_value(&v));
    EXPECT_EQ(v, 2.5);
    // A fixed circle of radius 2 disagrees with the 2.5 asked of other.
    EXPECT_TRUE(c->radius_agrees_with_reference(other));
    c->toggle_fixed();
    EXPECT_FALSE(c->radius_agrees_with_reference(other));
    r->value = 2.0;
    EXPECT_TRUE(c->radius_agrees_with_reference(other));
    r->done = true;
    EXPECT_FALSE(other->pending_reference_value(&v));
    r->done = false;
    // Size links: a plain distance to a concentric circle with a pending
    // reference; an equal radius only when asked for.
    KLN2_g_node* k = circle(0, 0, 1);
    KLN2_d_node* distance = bond(k, other, KLN_DISTANCE);
    EXPECT_FALSE(k->has_pending_size_link(false));
    k->concentric_class = 3;
    other->concentric_class = 3;
    EXPECT_TRUE(k->has_pending_size_link(false));
    distance->remove_and_delete();
    bond(k, other, KLN_EQUAL_RADIUS);
    EXPECT_FALSE(k->has_pending_size_link(false));
    EXPECT_TRUE(k->has_pending_size_link(true));
}

TEST_F(NodeTest, AKnownRadiusComesThroughEqualRadiiFromARigidSet) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* held = circle(0, 0, 4);
    join(held, s);
    KLN2_g_node* a = circle(5, 0, 1);
    KLN2_g_node* b = circle(9, 0, 1);
    bond(a, b, KLN_EQUAL_RADIUS);
    double r = 0.0;
    EXPECT_FALSE(a->find_known_radius(&r));
    bond(b, held, KLN_EQUAL_RADIUS);
    ASSERT_TRUE(a->find_known_radius(&r));
    EXPECT_DOUBLE_EQ(r, 4.0);
    // A reference flagged 0x4 gives its value at once.
    auto* ref = new KLN2_r_node(a, system->r_node_list, 3);
    ref->value = 7.0;
    ref->flags = 0x4;
    ASSERT_TRUE(a->find_known_radius(&r));
    EXPECT_DOUBLE_EQ(r, 7.0);
    EXPECT_FALSE(point(0, 0)->find_known_radius(&r));
}

TEST_F(NodeTest, PerpendicularThroughTwoRightAngles) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* m = line(0, 0, 0, 1);
    KLN2_g_node* q = line(0, 1, 1, 0);
    KLN2_g_node* other = line(0, 2, 1, 0);
    a->coincidence_class = 1;
    q->coincidence_class = 2;
    other->coincidence_class = 2;
    auto angle = [&](KLN2_g_node* x, KLN2_g_node* y, double value) {
        auto* d = new KLN2_d_node(new KLN2_dimension(KLN_ANGLE, value), x, y, system->d_node_list, KLN_ANGLE);
        d->flags |= KLN2_d_node::PATTERN_VALUE;
        return d;
    };
    KLN2_d_node* first = angle(a, m, 0.5 * pi);
    angle(m, q, 0.5 * pi);
    EXPECT_TRUE(a->perpendicular_through_angles(other));
    // Not a right angle, or not flagged: no answer through it.
    first->flags &= ~KLN2_d_node::PATTERN_VALUE;
    EXPECT_FALSE(a->perpendicular_through_angles(other));
    // Parallel by class answers at once.
    a->direction_class = 3;
    other->direction_class = 3;
    EXPECT_TRUE(a->perpendicular_through_angles(other));
}

TEST_F(NodeTest, PointsKeepTheirSideOfALineOnlyWhenFlagged) {
    g2->transform_status = 1;
    KLN2_g_node* p = point(0, 1);
    KLN2_g_node* q = point(0, 0);
    KLN2_g_node* l = line(0, 0, 1, 0);
    KLN2_transform_2d down;
    down.set_translation(QTW_vec2(0, -2));
    p->apply_transform(down, false);
    // Crossed over, but nobody is flagged: nothing is read.
    EXPECT_TRUE(p->point_line_side_test(q, l, false));
    p->flags |= KLN2_g_node::FLAG_20;
    EXPECT_FALSE(p->point_line_side_test(q, l, false));
    // Measured along the direction the two agree (both 0).
    EXPECT_TRUE(p->point_line_side_test(q, l, true));
    // Wrong kinds: true.
    EXPECT_TRUE(l->point_line_side_test(q, p, false));
    g2->transform_status = 0;
}

TEST_F(NodeTest, ACloneAgreesWithItsTargetWhileItIsIdentical) {
    EXPECT_TRUE(point(0, 0)->agrees_with_clone_target());
    KLN2_g_node* m = point(1, 2);
    auto* clone = new KLN2_clone_g_node(m, system->unknown_list);
    EXPECT_TRUE(clone->agrees_with_clone_target());
    g2->transform_status = 1;
    KLN2_transform_2d shift;
    shift.set_translation(QTW_vec2(1, 0));
    clone->apply_transform(shift, false);
    EXPECT_FALSE(clone->agrees_with_clone_target());
    g2->transform_status = 0;
}

TEST_F(NodeTest, AFreeLineThroughTwoFixedPointsIsPlacedOnThem) {
    g2->transform_status = 1;
    KLN2_g_node* l = line(0, 1, 1, 1);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(3, 4);
    a->toggle_fixed();
    b->toggle_fixed();
    bond(l, a, KLN_COINCIDENT);
    bond(l, b, KLN_COINCIDENT);
    KLN2_line target(QTW_vec2(7, 7), QTW_vec2(1, 0), g2, mg);
    KLN2_g_node* first = nullptr;
    KLN2_g_node* second = nullptr;
    ASSERT_TRUE(l->fixed_geometry_source(&target, &first, &second));
    EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
    // The target now passes through both points.
    EXPECT_LT(KLN2_geometry_distance_from_point(QTW_vec2(0, 0), &target), 1e-9);
    EXPECT_LT(KLN2_geometry_distance_from_point(QTW_vec2(3, 4), &target), 1e-9);
    // Points closer than the resolution give no line.
    KLN2_g_node* l2 = line(0, 1, 1, 1);
    KLN2_g_node* c = point(1, 1);
    KLN2_g_node* d = point(1, 1);
    c->toggle_fixed();
    d->toggle_fixed();
    bond(l2, c, KLN_COINCIDENT);
    bond(l2, d, KLN_COINCIDENT);
    EXPECT_FALSE(l2->fixed_geometry_source(&target, &first, &second));
    EXPECT_EQ(first, nullptr);
    g2->transform_status = 0;
}

TEST_F(NodeTest, AFixedSourceWithADragFixDoesNotPlace) {
    g2->transform_status = 1;
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* anchor = point(4, 4);
    join(c, s);
    join(anchor, s);
    anchor->toggle_fixed();
    KLN2_point target(QTW_vec2(9, 9), g2, mg);
    // Placed onto the fixed node reached through the set.
    ASSERT_TRUE(c->fixed_geometry_source(&target, nullptr, nullptr));
    EXPECT_NEAR(target.position().x, 4.0, 1e-12);
    KLN2_point other(QTW_vec2(9, 9), g2, mg);
    anchor->fix_record = new KLN2_fix_record;
    anchor->fix_record->fix_status = 1;
    EXPECT_FALSE(c->fixed_geometry_source(&other, nullptr, nullptr));
    EXPECT_NEAR(other.position().x, 9.0, 1e-12);
    // Curves and sets are never placed this way.
    EXPECT_FALSE(s->fixed_geometry_source(&other, nullptr, nullptr));
    g2->transform_status = 0;
}

} // namespace

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, LinkedThroughLinesNeedsAPointAndAnotherClass) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    EXPECT_FALSE(a->linked_through_lines(b));
    bond(a, b, KLN_DISTANCE);
    EXPECT_TRUE(a->linked_through_lines(b));
    a->coincidence_class = 3;
    b->coincidence_class = 3;
    EXPECT_FALSE(a->linked_through_lines(b));
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 1, 1, 0);
    bond(l1, l2, KLN_DISTANCE);
    EXPECT_FALSE(l1->linked_through_lines(l2));
}

TEST_F(NodeTest, ParallelFixedLinesOnBothSidesBlockAJoin) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(5, 0);
    KLN2_g_node* l1 = line(0, 1, 1, 0);
    KLN2_g_node* l2 = line(0, 2, 1, 0);
    bond(p, l1, KLN_DISTANCE);
    bond(q, l2, KLN_COINCIDENT);
    l1->direction_class = 3;
    l2->direction_class = 3;
    EXPECT_TRUE(p->no_parallel_fixed_lines(q));
    l1->toggle_fixed();
    l2->toggle_fixed();
    EXPECT_FALSE(p->no_parallel_fixed_lines(q));
    EXPECT_FALSE(p->can_join_centres(q, nullptr, nullptr));
    l2->direction_class = 4;
    EXPECT_TRUE(p->no_parallel_fixed_lines(q));
    EXPECT_TRUE(p->can_join_centres(q, nullptr, nullptr));
    // The marks are given back: a second question answers alike.
    EXPECT_TRUE(p->no_parallel_fixed_lines(q));
    // Two fixed nodes are never joined.
    p->toggle_fixed();
    q->toggle_fixed();
    EXPECT_FALSE(p->can_join_centres(q, nullptr, nullptr));
}

TEST_F(NodeTest, ConcentricCirclesWithOpenSizesAtBothPointsClash) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(5, 0);
    KLN2_g_node* c1 = circle(0, 0, 1);
    KLN2_g_node* c2 = circle(5, 0, 2);
    bond(p, c1, KLN_COINCIDENT);
    bond(q, c2, KLN_COINCIDENT);
    c1->concentric_class = 7;
    c2->concentric_class = 7;
    EXPECT_TRUE(p->coincident_circles_consistent(q));
    new KLN2_r_node(c1, system->r_node_list, 3);
    EXPECT_TRUE(p->coincident_circles_consistent(q));
    new KLN2_r_node(c2, system->r_node_list, 3);
    EXPECT_FALSE(p->coincident_circles_consistent(q));
    c1->coincidence_class = 2;
    c2->coincidence_class = 2;
    EXPECT_TRUE(p->coincident_circles_consistent(q));
}

TEST_F(NodeTest, AFixedCentreComesThroughConcentricBonds) {
    KLN2_g_node* c = circle(1, 1, 2);
    QTW_vec2 at;
    EXPECT_FALSE(c->fixed_centre_position(&at));
    KLN2_g_node* centre = point(3, 4);
    bond(c, centre, KLN_CONCENTRIC);
    EXPECT_FALSE(c->fixed_centre_position(&at));
    centre->toggle_fixed();
    ASSERT_TRUE(c->fixed_centre_position(&at));
    EXPECT_EQ(at.x, 3.0);
    EXPECT_EQ(at.y, 4.0);
}

TEST_F(NodeTest, SoftReferencesAreTakenInTheirPassesByFreeNodes) {
    KLN2_g_node* n = point(0, 0);
    struct Case {
        int pass;
        bool fixed;
        bool flagged;
        bool switched;
        bool expected;
    };
    const Case cases[] = {
        {0, false, false, false, false}, {1, false, false, false, true}, {3, false, false, false, true},
        {4, false, false, false, false}, {2, true, false, false, false}, {2, false, true, false, false},
        {2, false, false, true, false},
    };
    for (const Case& c : cases) {
        system->soft_reference_pass_state = c.pass;
        n->fixed_state = c.fixed ? 0 : 2;
        n->flags = c.flagged ? KLN2_g_node::FLAG_20 : 0u;
        mg->soft_reference_switch = c.switched ? 1 : 0;
        EXPECT_EQ(n->takes_soft_reference(), c.expected) << c.pass << c.fixed << c.flagged << c.switched;
    }
    system->soft_reference_pass_state = 0;
    mg->soft_reference_switch = 0;
}

TEST_F(NodeTest, TheSelectionMarkIsFoundThroughTheSet) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    join(a, s);
    join(b, s);
    KLN2_auto_flag mark(&mg->flag_pool());
    EXPECT_EQ(a->marked_connected_node(), nullptr);
    system->selection_flag = &mark;
    EXPECT_EQ(a->marked_connected_node(), nullptr);
    mark.set_mark(b);
    EXPECT_EQ(a->marked_connected_node(), b);
    EXPECT_EQ(b->marked_connected_node(), b);
    EXPECT_EQ(point(5, 5)->marked_connected_node(), nullptr);
    mark.clear_mark(b);
    system->selection_flag = nullptr;
}

TEST_F(NodeTest, AFreeDistanceToTheSecondEndsClass) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_g_node* c = point(1, 0);
    b->coincidence_class = 5;
    c->coincidence_class = 5;
    KLN2_d_node* d = bond(a, b, KLN_COINCIDENT);
    EXPECT_FALSE(d->has_free_distance_to_class());
    KLN2_d_node* distance = bond(a, c, KLN_DISTANCE);
    EXPECT_TRUE(d->has_free_distance_to_class());
    distance->flags |= KLN2_d_node::DISABLED;
    EXPECT_FALSE(d->has_free_distance_to_class());
    distance->flags &= ~KLN2_d_node::DISABLED;
    a->toggle_fixed();
    c->toggle_fixed();
    EXPECT_FALSE(d->has_free_distance_to_class());
    EXPECT_FALSE(bond(a, circle(0, 0, 1), KLN_DISTANCE)->has_free_distance_to_class());
}

TEST_F(NodeTest, ATransformIsKeptWhenItsDependentsAskForIt) {
    KLN2_g_node* n = point(0, 0);
    KLN2_g_node* dependent = point(1, 0);
    bond(dependent, n, KLN_DEPENDENCE);
    dependent->set_fix_value(0, 1.0);
    EXPECT_FALSE(n->is_transform_kept());
    dependent->set_fix_value(2, 1.0);
    EXPECT_TRUE(n->is_transform_kept());
    n->set_fix_value(2, 0.0);
    dependent->set_fix_value(0, 1.0);
    EXPECT_TRUE(n->is_transform_kept());
}

TEST_F(NodeTest, TheDefinedRepresentativeHasTheSmallestSerial) {
    KLN2_set_g_node* s = set(9);
    KLN2_g_node* a = host_point(0, 0);
    KLN2_g_node* b = host_point(1, 0);
    KLN2_g_node* kept = point(2, 0);
    join(b, s);
    join(a, s);
    join(kept, s);
    ASSERT_GT(b->priority(), a->priority());
    KLN2_g_node* out = nullptr;
    ASSERT_TRUE(kept->find_defined_representative(&out));
    EXPECT_EQ(out, a);
    EXPECT_FALSE(point(3, 3)->find_defined_representative(&out));
}

} // namespace

namespace {

using kln2_node_test::NodeTest;

// An internal dimension of type 37 that names a line beside its two ends.
class naming_d_node : public KLN2_d_node {
public:
    naming_d_node(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* named, KLN2_node_list* list)
        : KLN2_d_node(nullptr, a, b, list, 37), named_(named) {}
    KLN2_g_node* named_line_node() const override { return named_; }

private:
    KLN2_g_node* named_;
};

// A curve whose upper end and offset distance are given.
class ended_curve : public KLN2_geometry {
public:
    ended_curve(QTW_vec2 end, double offset, KLN2_g2_globals* g2, KLN2_manager_globals* mg)
        : KLN2_geometry(16, g2, mg), end_(end), offset_(offset) {}
    bool parametric_limits(double* upper, double* lower) const override {
        *upper = 1.0;
        *lower = 0.0;
        return true;
    }
    bool evaluate_parametric(double, QTW_vec2* position, QTW_vec2*, QTW_vec2*, QTW_vec2*, bool, int) const override {
        if (position != nullptr)
            *position = end_;
        return true;
    }
    double offset_distance(bool) const override { return offset_; }

private:
    QTW_vec2 end_;
    double offset_;
};

TEST_F(NodeTest, MergingClassesIsRefusedForFixedPairsLinksAndRadii) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(3, 0);
    EXPECT_TRUE(a->can_merge_classes(b));
    a->toggle_fixed();
    b->toggle_fixed();
    EXPECT_FALSE(a->can_merge_classes(b));
    b->toggle_fixed();
    // A fixed circle of radius 1 against a pending radius 2 of the other.
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* k = circle(5, 0, 1);
    c->toggle_fixed();
    EXPECT_TRUE(c->can_merge_classes(k));
    auto* r = new KLN2_r_node(k, system->r_node_list, 3);
    r->value = 2.0;
    EXPECT_FALSE(c->can_merge_classes(k));
    // A named line that the other point reaches by a distance blocks it.
    KLN2_g_node* p = point(0, 1);
    KLN2_g_node* q = point(4, 1);
    KLN2_g_node* g = point(4, 1);
    q->coincidence_class = 8;
    g->coincidence_class = 8;
    KLN2_g_node* l = line(0, 5, 1, 0);
    new naming_d_node(p, g, l, system->d_node_list);
    EXPECT_TRUE(p->can_merge_classes(q));
    bond(q, l, KLN_DISTANCE);
    EXPECT_FALSE(p->can_merge_classes(q));
}

TEST_F(NodeTest, TheIntersectionPointOfTheCommonLineAndTheNamedAxis) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(4, 0);
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* axis = line(2, 0, 0, 1);
    KLN2_g_node* x = point(2, 0);
    p->coincidence_class = 1;
    q->coincidence_class = 2;
    a->coincidence_class = 3;
    x->coincidence_class = 4;
    bond(p, a, KLN_COINCIDENT);
    bond(q, a, KLN_COINCIDENT);
    bond(x, a, KLN_COINCIDENT);
    bond(x, axis, KLN_COINCIDENT);
    KLN2_g_node* out_axis = nullptr;
    KLN2_g_node* out_line = nullptr;
    KLN2_d_node* out_d = nullptr;
    EXPECT_EQ(p->find_intersection_point_with(q, &out_axis, &out_line, &out_d), nullptr);
    KLN2_g_node* g = point(4, 0);
    g->coincidence_class = 2;
    auto* named = new naming_d_node(p, g, axis, system->d_node_list);
    EXPECT_EQ(p->find_intersection_point_with(q, &out_axis, &out_line, &out_d), x);
    EXPECT_EQ(out_axis, axis);
    EXPECT_EQ(out_line, a);
    EXPECT_EQ(out_d, named);
    // Nodes of one class have no intersection point.
    q->coincidence_class = 1;
    EXPECT_EQ(p->find_intersection_point_with(q, &out_axis, &out_line, &out_d), nullptr);
}

TEST_F(NodeTest, OffsetPairsMirrorWhenChordsAgreeAndSidesDiffer) {
    KLN2_g_node* axis = line(0, 0, 0, 1);
    auto curve = [&](double x, double y, double offset) {
        return keep(new ended_curve(QTW_vec2(x, y), offset, g2, mg));
    };
    // Base ends at (1, 0) and (-1, 0); offsets outwards on both sides.
    KLN2_g_node* b1 = curve(1, 0, 0);
    KLN2_g_node* b2 = curve(-1, 0, 0);
    struct Case {
        double x2;
        double d1;
        double d2;
        bool expected;
    };
    const Case cases[] = {
        {-3, 2, -2, true},   // mirrored chord, distances of opposite sign
        {-3, 2, 2, false},   // both positive
        {-3, -2, -2, false}, // both negative
        {1, 2, -2, false},   // chord turned inwards
        {-3, 0, 2, true},    // one distance zero
    };
    for (const Case& c : cases) {
        KLN2_g_node* o1 = curve(3, 0, c.d1);
        KLN2_g_node* o2 = curve(c.x2, 0, c.d2);
        EXPECT_EQ(KLN2_offset_pair_mirror_consistent(b1, o1, b2, o2, axis), c.expected) << c.x2 << " " << c.d1;
    }
}

} // namespace


namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, AUniScalableSetFitsDirectionsAlongOrAcrossItsScaleDirection) {
    auto* geometry = new KLN2_uni_scalable_set(nullptr, g2, mg, true);
    geometry->set_scale_direction_from(QTW_vec2(1, 0), false);
    KLN2_g_node* s = keep(geometry);
    ASSERT_EQ(s->geometry_type(), 8);
    struct Case {
        double dx;
        double dy;
        bool expected;
    };
    const Case cases[] = {{1, 0, true}, {0, 2, true}, {-3, 0, true}, {1, 1, false}, {1, 1e-3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(s->scale_direction_fits(line(0, 0, c.dx, c.dy)), c.expected) << c.dx << " " << c.dy;
    EXPECT_FALSE(s->scale_direction_fits(of_type(5)));
    // Any other kind of node fits.
    EXPECT_TRUE(point(0, 0)->scale_direction_fits(line(0, 0, 1, 1)));
}

} // namespace

namespace {

using kln2_node_test::NodeTest;

TEST_F(NodeTest, AnAngleIsImpliedThroughDirectionalBonds) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* m = line(0, 0, 1, 1);
    KLN2_g_node* other = line(0, 3, 0, 1);
    EXPECT_TRUE(a->no_implied_angle_to(other));
    bond(a, m, KLN_ANGLE);
    EXPECT_TRUE(a->no_implied_angle_to(other));
    // m perpendicular to other by class: the angle from a to other follows.
    m->direction_class = 5;
    other->direction_class = -5;
    EXPECT_FALSE(a->no_implied_angle_to(other));
    // Parallel or perpendicular by class already: no room for an angle.
    a->direction_class = 5;
    EXPECT_FALSE(a->no_implied_angle_to(other));
    // Both anchored through sets.
    KLN2_g_node* p = line(0, 0, 1, 0);
    KLN2_g_node* q = line(0, 1, 1, 2);
    p->toggle_fixed();
    q->toggle_fixed();
    EXPECT_FALSE(p->no_implied_angle_to(q));
    // Two members of one rigid set, or of one scalable set, without a path.
    for (int type : {9, 7, 8}) {
        KLN2_set_g_node* s = set(type);
        KLN2_g_node* x = line(0, 0, 1, 0);
        KLN2_g_node* y = line(0, 0, 1, 3);
        join(x, s);
        join(y, s);
        EXPECT_EQ(x->no_implied_angle_to(y), type == 8) << type;
    }
}

} // namespace

namespace {

using kln2_node_test::NodeTest;

// A node that answers the copy test.
class copy_like : public KLN2_g_node {
public:
    using KLN2_g_node::KLN2_g_node;
    bool is_copy_node() const override { return true; }
};

TEST_F(NodeTest, ACopyNodeDrivesTheCopyLinksThatStartAtIt) {
    auto* copy = new copy_like(new KLN2_point(QTW_vec2(0, 0), g2, mg), system->unknown_list, 0, counts, mg, true);
    KLN2_g_node* other = point(1, 0);
    EXPECT_FALSE(copy->drives_copy_link());
    KLN2_d_node* inward = bond(other, copy, 63);
    EXPECT_FALSE(copy->drives_copy_link());
    KLN2_d_node* outward = bond(copy, other, 63);
    EXPECT_TRUE(copy->drives_copy_link());
    // A passive link does not drive; nor does a node that is no copy.
    static_cast<KLN2_ap_node*>(outward->first_h)->set_passive();
    EXPECT_FALSE(copy->drives_copy_link());
    EXPECT_FALSE(other->drives_copy_link());
    (void)inward;
}

} // namespace
