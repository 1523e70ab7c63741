// Graph patterns that show the two lines of a zero diamond cross.

#include "node_fixture.h"

#include "kln2/nodes/path_searches.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class EvidenceTest : public NodeTest {
protected:
    KLN2_g_node* classed(KLN2_g_node* n, int cls) {
        n->coincidence_class = cls;
        return n;
    }
};

TEST_F(EvidenceTest, PointDistanceToTheOtherLinesClass) {
    KLN2_g_node* a = classed(line(0, 0, 1, 0), 5);
    KLN2_g_node* b = line(0, 0, 0, 1);
    KLN2_g_node* pt = point(0, 3);
    bond(b, pt, KLN_COINCIDENT);
    KLN2_g_node* z = classed(point(0, 3), 5);  // in a's class, at pt's place
    KLN2_d_node* zero = bond(pt, z, KLN_DISTANCE, KLN2_d_node::PATTERN_VALUE);
    // A pattern-value distance measuring nothing does not count.
    EXPECT_FALSE(a->point_distance_to(b));
    zero->flags &= ~KLN2_d_node::PATTERN_VALUE;
    EXPECT_TRUE(a->point_distance_to(b));
    // A class of 0 never matches.
    a->coincidence_class = 0;
    z->coincidence_class = 0;
    EXPECT_FALSE(a->point_distance_to(b));
}

TEST_F(EvidenceTest, ParallelOffsetPoint) {
    KLN2_g_node* a = classed(line(0, 0, 1, 0), 5);
    a->direction_class = 2;
    KLN2_g_node* b = line(0, 0, 0, 1);
    KLN2_g_node* p = classed(point(9, 9), 7);
    KLN2_g_node* q = classed(point(8, 8), 8);
    KLN2_g_node* y = point(0, 2);
    KLN2_g_node* d = line(0, 2, 1, 0);
    d->direction_class = 2;
    KLN2_g_node* z = point(4, 2);
    bond(b, y, KLN_COINCIDENT);
    bond(y, d, KLN_COINCIDENT);
    bond(d, z, KLN_COINCIDENT);
    EXPECT_FALSE(a->parallel_offset_point(b, p, q));
    KLN2_g_node* on_a = classed(point(4, 0), 5);
    bond(z, on_a, KLN_DISTANCE);
    // Classes of 0 (y, z) exclude nothing.
    EXPECT_TRUE(a->parallel_offset_point(b, p, q));
    // A point of the diamond's own class is no part of the pattern.
    y->coincidence_class = 7;
    EXPECT_FALSE(a->parallel_offset_point(b, p, q));
    y->coincidence_class = 0;
    // D must be parallel to A.
    d->direction_class = 3;
    EXPECT_FALSE(a->parallel_offset_point(b, p, q));
}

TEST_F(EvidenceTest, FixedDirectionNeedsTwoDifferentOffsetPoints) {
    KLN2_g_node* a = line(0, 0, 1, 0);
    a->fixed_state = 0;
    a->direction_class = 1;
    KLN2_g_node* b = line(0, 0, 0, 1);
    KLN2_g_node* f1 = line(0, 5, 1, 0);
    KLN2_g_node* f2 = line(0, 6, -1, 0);
    f1->fixed_state = 0;
    f2->fixed_state = 0;
    KLN2_g_node* p1 = point(0, 1);
    KLN2_g_node* p2 = point(0, 2);
    bond(b, p1, KLN_COINCIDENT);
    bond(b, p2, KLN_COINCIDENT);
    bond(p1, f1, KLN_DISTANCE);
    bond(p1, f2, KLN_DISTANCE);
    ASSERT_TRUE(p1->has_distance_to_line_along(QTW_vec2(1.0, 0.0)));
    EXPECT_FALSE(p1->has_distance_to_line_along(QTW_vec2(0.0, 1.0)));
    // One point with two distances is not enough.
    EXPECT_FALSE(a->fixed_direction_offset_points(b, nullptr, nullptr));
    bond(p2, f1, KLN_DISTANCE);
    EXPECT_TRUE(a->fixed_direction_offset_points(b, nullptr, nullptr));
    // Without a fixed direction of A nothing counts.
    a->fixed_state = 2;
    EXPECT_FALSE(a->fixed_direction_offset_points(b, nullptr, nullptr));
}

TEST_F(EvidenceTest, DistanceToClassSkipsUnusableDistances) {
    KLN2_g_node* n = line(0, 0, 1, 0);
    KLN2_g_node* target = classed(point(0, 3), 4);
    KLN2_g_node* same_class = classed(point(0, 3), 4);
    KLN2_d_node* flagged = bond(n, target, KLN_DISTANCE, KLN2_d_node::PATTERN_VALUE);
    EXPECT_EQ(n->distance_d_node_to_class(target), nullptr);
    KLN2_d_node* plain = bond(n, same_class, KLN_DISTANCE);
    EXPECT_EQ(n->distance_d_node_to_class(target), plain);
    (void)flagged;
    // Two-argument tests need lines at both ends.
    EXPECT_FALSE(point(0, 0)->tangent_circle_centre_on(n));
    // Without symmetries of P the mirrored pair has nothing to follow.
    EXPECT_FALSE(KLN2_mirrored_distance_pair(n, line(0, 1, 1, 0), target, same_class));
}

} // namespace
