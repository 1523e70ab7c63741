// The decision of one zero diamond.

#include "node_fixture.h"

#include "kln2/nodes/diamonds.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class LineDiamondTest : public NodeTest {
protected:
    // Two lines through two points: l1 along x through the origin, l2 at
    // 30 degrees through the origin.
    void make(double l2_dx = 0.8660254037844386, double l2_dy = 0.5) {
        x1 = point(0, 0);
        x2 = point(2, 0);
        l1 = line(0, 0, 1, 0);
        l2 = line(0, 0, l2_dx, l2_dy);
        x1->coincidence_class = 1;
        x2->coincidence_class = 2;
        l1->coincidence_class = 3;
        l2->coincidence_class = 4;
        for (KLN2_g_node* l : {l1, l2})
            for (KLN2_g_node* x : {x1, x2})
                bond(l, x, KLN_COINCIDENT);
    }
    // The answer and state of the decision; -1 when no state.
    int decide(KLN2_h_node_stack* path = nullptr) {
        KLN2_zero_diamond_workspace w(system->unknown_list);
        int state = -1;
        KLN2_h_node_stack local;
        if (!w.line_diamond_state(l1, x1, l2, x2, &state, path != nullptr ? path : &local))
            return -1;
        return state;
    }

    KLN2_g_node* x1 = nullptr;
    KLN2_g_node* x2 = nullptr;
    KLN2_g_node* l1 = nullptr;
    KLN2_g_node* l2 = nullptr;
};

TEST_F(LineDiamondTest, NoEvidenceLeavesTheDefault) {
    make();
    EXPECT_EQ(decide(), KLN_ZD_DEFAULT);
}

TEST_F(LineDiamondTest, DirectionClassesDecide) {
    make();
    l1->direction_class = 3;
    l2->direction_class = 3;
    EXPECT_EQ(decide(), KLN_ZD_LINES);
    l2->direction_class = -3;
    EXPECT_EQ(decide(), KLN_ZD_POINTS);
}

TEST_F(LineDiamondTest, PerpendicularLinesThroughPointsKnownApartContradict) {
    make();
    l1->direction_class = 3;
    l2->direction_class = -3;
    x1->fixed_state = 0;
    x2->fixed_state = 0;
    KLN2_h_node_stack path;
    EXPECT_EQ(decide(&path), -1);
}

TEST_F(LineDiamondTest, RelationsToTheOtherLineDecideOrBlock) {
    make();
    KLN2_d_node* d = bond(l2, l1, KLN_DISTANCE);
    KLN2_h_node_stack path;
    EXPECT_EQ(decide(&path), -1);
    EXPECT_EQ(path.size(), 0);
    d->remove_and_delete();
    KLN2_d_node* par = bond(l2, l1, KLN_PARALLEL);
    EXPECT_EQ(decide(), KLN_ZD_LINES);
    bond(l2, l1, KLN_PERPENDICULAR);
    EXPECT_EQ(decide(), -1);  // two relations of different kinds
    (void)par;
}

TEST_F(LineDiamondTest, FixedLines) {
    make();
    l1->fixed_state = 0;
    l2->fixed_state = 0;
    EXPECT_EQ(decide(), KLN_ZD_POINTS);
    // Parallel fixed lines never meet: no state.
    l2->full_geometry()->set_line(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0));
    EXPECT_EQ(decide(), -1);
}

TEST_F(LineDiamondTest, NotResolvableNeighboursBlockTheAnswer) {
    make();
    l1->direction_class = 3;
    l2->direction_class = 3;
    x2->status = KLN2_s_node::NOT_RESOLVABLE;
    EXPECT_EQ(decide(), -1);
    EXPECT_TRUE(x2->touches_not_resolvable());
    EXPECT_FALSE(x1->touches_not_resolvable());
}

} // namespace
