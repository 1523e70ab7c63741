// Free lines at circular patterns keep their former relation to the
// pattern's centre.

#include "node_fixture.h"

#include "kln2/geometry/pattern.h"
#include "kln2/geometry/transform_2d.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/pattern/pattern_node.h"
#include "kln2_types.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

class PatternLineTest : public NodeTest {
protected:
    PatternLineTest() {
        pattern = new KLN2_pattern_node(new KLN2_circular_pattern(nullptr, QTW_vec2(0.0, 0.0), g2, mg),
                                        system->unknown_list, 15, counts, mg);
        // The evaluation shows geometries through their transform copies;
        // copy 0 is the definition.
        g2->set_transform_status(1);
    }
    // A line defined as y = 2 (copy 0), currently shifted by dy.
    KLN2_g_node* shifted_line(double dy) {
        KLN2_g_node* l = line(0, 2, 1, 0);
        KLN2_transform_2d t;
        t.translation = QTW_vec2(0.0, dy);
        l->full_geometry()->selected_copy() = t;
        return l;
    }
    static double current_y(KLN2_g_node* l) { return l->full_geometry()->line_point(true).y; }

    KLN2_pattern_node* pattern = nullptr;
};

TEST_F(PatternLineTest, DistanceFromTheCentreComesBackOnTheSameSide) {
    struct row {
        double shift;
        double expected_y;
    };
    // From y = 3 (same side, farther), from y = 1 (same side, nearer), from
    // y = -1 (the other side): each returns to y = 2.
    for (const row& r : {row{1.0, 2.0}, row{-1.0, 2.0}, row{-3.0, 2.0}}) {
        KLN2_g_node* l = shifted_line(r.shift);
        EXPECT_TRUE(l->keep_line_distance_from_pattern(pattern)) << r.shift;
        EXPECT_NEAR(current_y(l), r.expected_y, 1e-12) << r.shift;
    }
}

TEST_F(PatternLineTest, LinesThroughTheCentreOrHeldByADragStay) {
    KLN2_g_node* through = shifted_line(-2.0);  // now y = 0: through the centre
    EXPECT_FALSE(through->keep_line_distance_from_pattern(pattern));
    EXPECT_DOUBLE_EQ(current_y(through), 0.0);
    KLN2_g_node* dragged = shifted_line(1.0);
    dragged->set_fix_record_kind(9);
    dragged->set_fixed_status(1);
    EXPECT_FALSE(dragged->keep_line_distance_from_pattern(pattern));
    EXPECT_DOUBLE_EQ(current_y(dragged), 3.0);
    // An internal equal bond (type 43) keeps the line too; a plain bond whose
    // stored count agrees with its second test does not.
    KLN2_g_node* bonded = shifted_line(1.0);
    bond(bonded, point(5, 5), 43);
    EXPECT_FALSE(bonded->keep_line_distance_from_pattern(pattern));
    KLN2_g_node* distance = shifted_line(1.0);
    bond(distance, point(5, 5), KLN_DISTANCE);
    EXPECT_TRUE(distance->keep_line_distance_from_pattern(pattern));
    KLN2_g_node* parallel = shifted_line(1.0);
    bond(parallel, line(0, 9, 1, 0), KLN_PARALLEL);
    EXPECT_TRUE(parallel->keep_line_distance_from_pattern(pattern));
}

TEST_F(PatternLineTest, NothingWithoutPatternedConstraints) {
    KLN2_g_node* l = shifted_line(1.0);
    new KLN2_pattern_d_node(pattern, nullptr, l, pattern, 1, system->d_node_list);
    counts->patterned = 0;
    EXPECT_FALSE(l->keep_line_point_at_pattern_centre());
    EXPECT_FALSE(l->keep_line_around_pattern());
    EXPECT_DOUBLE_EQ(current_y(l), 3.0);
    // A pattern without the selection mark does not qualify either.
    counts->patterned = 1;
    EXPECT_FALSE(l->keep_line_around_pattern());
    EXPECT_FALSE(l->place_free_pattern_line());
}

TEST_F(PatternLineTest, PointKeepsItsPlaceAroundAMarkedPattern) {
    // Defined through (3, 2) along x; now shifted to y = 3 and 5 along.
    KLN2_g_node* l = line(3, 2, 1, 0);
    KLN2_transform_2d t;
    t.translation = QTW_vec2(5.0, 1.0);
    l->full_geometry()->selected_copy() = t;
    new KLN2_pattern_d_node(pattern, nullptr, l, pattern, 1, system->d_node_list);
    counts->patterned = 1;
    KLN2_auto_reset_flag selection(pattern);
    selection.set_mark(pattern);
    system->selection_flag = &selection;
    EXPECT_TRUE(l->keep_line_around_pattern());
    system->selection_flag = nullptr;
    // Back at distance 2, with its point at distance sqrt(13) from the
    // centre on the same side: (3, 2).
    const QTW_vec2 p = l->full_geometry()->line_point(true);
    EXPECT_NEAR(p.x, 3.0, 1e-12);
    EXPECT_NEAR(p.y, 2.0, 1e-12);
}

} // namespace
