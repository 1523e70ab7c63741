// Pattern index walks, the alignment of bond paths, twin dimension nodes
// and referenced internal linear patterns.

#include "node_fixture.h"

#include "kln2/nodes/flag.h"
#include "kln2/nodes/pattern_paths.h"
#include "kln2/nodes/r_node.h"
#include "kln2/numeric/node_stack.h"
#include "kln2/pattern/pattern_node.h"

#include <vector>

namespace {

using kln2_node_test::NodeTest;

class PatternWalkTest : public NodeTest {
protected:
    KLN2_pattern_node* pattern(int type) {
        return new KLN2_pattern_node(new KLN2_geometry(type, g2, mg), system->unknown_list, type, counts, mg);
    }
    // An origin point and instances 1..n reached from it by pattern bonds
    // that share one star node.
    std::vector<KLN2_g_node*> instances(KLN2_pattern_node* p, int n) {
        std::vector<KLN2_g_node*> out{point(0, 0)};
        KLN2_g_node* star = point(9, 9);
        for (int k = 1; k <= n; ++k) {
            out.push_back(point(k, 0));
            new KLN2_pattern_d_node(p, star, out[0], out.back(), k, system->d_node_list);
        }
        return out;
    }
    void tie(KLN2_g_node* a, KLN2_g_node* b, int group) {
        a->coincidence_class = group;
        b->coincidence_class = group;
        bond(a, b, KLN_COINCIDENT);
    }
    int walk(KLN2_g_node* start, KLN2_pattern_node* p) {
        KLN2_auto_reset_flag flag(&mg->flag_pool());
        int step = -1;
        EXPECT_TRUE(KLN2_walk_pattern_indices(start, p, &flag, &step));
        return step;
    }
};

TEST_F(PatternWalkTest, ACircularPatternTakesTheCommonStepOfItsClashes) {
    KLN2_pattern_node* p = pattern(15);
    std::vector<KLN2_g_node*> a = instances(p, 6);
    // Instance 6 and instance 4 both coincide with instance 0.
    tie(a[6], a[0], 7);
    tie(a[4], a[0], 7);
    const int step = walk(a[0], p);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(a[3]->work_value, 3);
    p->take_instance_count(step);
    EXPECT_EQ(p->instance_count, 2);
    // With the count known, 0 and 6 are the same instance: no clash.
    EXPECT_TRUE(p->same_instance(0, 6));
    EXPECT_EQ(walk(a[0], p), -1);
}

TEST_F(PatternWalkTest, ALinearPatternCountsEveryDifferentIndex) {
    KLN2_pattern_node* p = pattern(14);
    std::vector<KLN2_g_node*> a = instances(p, 3);
    // Points in the origin's class reached along several paths keep index
    // 0: no clash.
    KLN2_g_node* b = point(0, 1);
    KLN2_g_node* c = point(0, 2);
    tie(a[0], b, 5);
    tie(b, c, 5);
    tie(c, a[0], 5);
    EXPECT_EQ(walk(a[0], p), -1);
    EXPECT_EQ(c->work_value, 0);
    // Instance 3 in that class too: a clash of 3.
    tie(a[3], c, 5);
    EXPECT_EQ(walk(a[0], p), 3);
    EXPECT_FALSE(p->same_instance(0, 3));
}

TEST_F(PatternWalkTest, PatternBondsOfOtherPatternsOrOfTheArrivalStarAreNotFollowed) {
    KLN2_pattern_node* p = pattern(15);
    KLN2_pattern_node* other = pattern(15);
    KLN2_g_node* o = point(0, 0);
    KLN2_g_node* x = point(1, 0);
    KLN2_g_node* y = point(2, 0);
    KLN2_g_node* star = point(5, 5);
    new KLN2_pattern_d_node(p, star, o, x, 1, system->d_node_list);
    // From x, a bond of the same star would lead back; one of another
    // pattern is not this pattern's.
    new KLN2_pattern_d_node(p, star, x, y, 1, system->d_node_list);
    KLN2_g_node* z = point(3, 0);
    new KLN2_pattern_d_node(other, point(6, 6), x, z, 1, system->d_node_list);
    KLN2_auto_reset_flag flag(&mg->flag_pool());
    int step = -1;
    KLN2_walk_pattern_indices(o, p, &flag, &step);
    EXPECT_TRUE(flag.is_marked(x));
    EXPECT_FALSE(flag.is_marked(y));
    EXPECT_FALSE(flag.is_marked(z));
    // Walking backwards along a bond gives the negative step.
    KLN2_auto_reset_flag back(&mg->flag_pool());
    KLN2_walk_pattern_indices(x, p, &back, &step);
    EXPECT_EQ(o->work_value, -1);
}

TEST_F(PatternWalkTest, ANodeConcentricWithTheCentreIsNotLeftThroughConcentricBonds) {
    KLN2_pattern_node* p = pattern(15);
    p->centre = point(0, 0);
    p->centre->concentric_class = 4;
    KLN2_g_node* start = circle(0, 0, 1);
    KLN2_g_node* ring = circle(0, 0, 2);
    bond(start, ring, KLN_CONCENTRIC);
    for (int cls : {4, 8}) {
        start->concentric_class = cls;
        KLN2_auto_reset_flag flag(&mg->flag_pool());
        int step = -1;
        KLN2_walk_pattern_indices(start, p, &flag, &step);
        EXPECT_EQ(flag.is_marked(ring), cls == 8) << cls;
    }
}

// --- Bond path alignment ---------------------------------------------------------------------

TEST_F(NodeTest, BondPathAlignmentSumsItsBondsModuloFour) {
    KLN2_g_node* l[4] = {line(0, 0, 1, 0), line(0, 0, 0, 1), line(0, 0, 1, 0), line(0, 0, 0, 1)};
    struct Case {
        int type;
        int alignments[3];
        int count;
        bool reversed_second;
        int expected;
    };
    const Case cases[] = {
        {KLN_PERPENDICULAR, {0, 0, 0}, 0, false, 1},  // empty path
        {KLN_PERPENDICULAR, {0, 0, 0}, 2, false, 2},  // +1 +1
        {KLN_PERPENDICULAR, {1, 1, 0}, 2, false, 2},  // -1 -1 = -2
        {KLN_PERPENDICULAR, {0, 1, 0}, 2, false, 1},  // +1 -1
        {KLN_PERPENDICULAR, {0, 0, 0}, 2, true, 1},   // +1, second walked from its far end
        {KLN_PERPENDICULAR, {3, 3, 3}, 3, false, 3},  // +3
        {KLN_PARALLEL, {2, 2, 0}, 2, false, 1},       // +2 +2 = 4
        {KLN_PARALLEL, {2, 1, 0}, 2, false, 2},       // +2
        {KLN_PARALLEL, {1, 1, 1}, 3, false, 1},       // nothing
    };
    for (const Case& c : cases) {
        KLN2_node_stack path;
        std::vector<KLN2_d_node*> made;
        for (int k = 0; k < c.count; ++k) {
            KLN2_d_node* d = bond(l[k], l[k + 1], c.type);
            d->alignment_codes[1] = c.alignments[k];
            made.push_back(d);
            path.push(k == 1 && c.reversed_second ? d->second_h() : d->first_h);
        }
        EXPECT_EQ(KLN2_bond_path_alignment(path), c.expected) << c.type << " " << c.count;
        for (KLN2_d_node* d : made)
            d->remove_and_delete();
    }
    // The path ends at a null entry: what lies below it is not read.
    KLN2_node_stack path;
    KLN2_d_node* below = bond(l[0], l[1], KLN_PERPENDICULAR);
    KLN2_d_node* above = bond(l[1], l[2], KLN_PERPENDICULAR);
    path.push(below->first_h);
    path.push(nullptr);
    path.push(above->first_h);
    EXPECT_EQ(KLN2_bond_path_alignment(path), 1);
}

// --- Twin dimension nodes -------------------------------------------------------------------

TEST_F(NodeTest, TwinDimensionNodesAreSplitByTheOrderOfTheirEnds) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* b = point(1, 0);
    KLN2_d_node* d = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* same = bond(a, b, KLN_DISTANCE);
    KLN2_d_node* reversed = bond(b, a, KLN_DISTANCE);
    bond(a, b, KLN_ANGLE);
    bond(a, point(2, 0), KLN_DISTANCE);
    // A passive twin is still found.
    static_cast<KLN2_ap_node*>(same->first_h)->set_passive();
    KLN2_node_stack s;
    KLN2_node_stack r;
    EXPECT_TRUE(KLN2_collect_twin_d_nodes(d, &s, &r));
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s[0], same);
    ASSERT_EQ(r.count(), 1);
    EXPECT_EQ(r[0], reversed);
    // A dimension node on one node collects nothing.
    KLN2_node_stack none;
    EXPECT_TRUE(KLN2_collect_twin_d_nodes(bond(a, a, KLN_DISTANCE), &none, &none));
    EXPECT_EQ(none.count(), 0);
    EXPECT_FALSE(KLN2_collect_twin_d_nodes(nullptr, &none, &none));
}

TEST_F(PatternWalkTest, AReferencedInternalLinearPatternNeedsTwoActiveBondsAndReferences) {
    KLN2_pattern_node* p = pattern(14);
    ASSERT_TRUE(p->is_internal_node());
    bond(p, point(0, 0), KLN_PATTERNED);
    bond(p, point(1, 0), KLN_PATTERNED);
    EXPECT_FALSE(p->is_referenced_internal_linear_pattern());
    new KLN2_r_node(p, system->r_node_list, 0);
    EXPECT_TRUE(p->is_referenced_internal_linear_pattern());
    bond(p, point(2, 0), KLN_PATTERNED);
    EXPECT_FALSE(p->is_referenced_internal_linear_pattern());
    // A circular pattern is never one.
    KLN2_pattern_node* c = pattern(15);
    bond(c, point(0, 0), KLN_PATTERNED);
    bond(c, point(1, 0), KLN_PATTERNED);
    new KLN2_r_node(c, system->r_node_list, 0);
    EXPECT_FALSE(c->is_referenced_internal_linear_pattern());
}

} // namespace
