// Resolution of zero diamonds by the reduction rule.

#include "node_fixture.h"

#include "kln2/nodes/diamonds.h"
#include "kln2_types.h"

#include <cmath>

namespace {

using kln2_node_test::NodeTest;

class ZeroDiamondTest : public NodeTest {
protected:
    // Two lines through two points; l2 at the given angle (degrees).
    void make(double degrees) {
        const double r = degrees * 3.141592653589793 / 180.0;
        x1 = point(0, 0);
        x2 = point(2, 0);
        l1 = line(0, 0, 1, 0);
        l2 = line(0, 0, std::cos(r), std::sin(r));
        x1->coincidence_class = 1;
        x2->coincidence_class = 2;
        l1->coincidence_class = 3;
        l2->coincidence_class = 4;
        for (KLN2_g_node* l : {l1, l2})
            for (KLN2_g_node* x : {x1, x2})
                ring.push_back(bond(l, x, KLN_COINCIDENT));
    }
    int count(KLN2_d_node_list& list, int type) {
        int n = 0;
        list.for_each([&](KLN2_node* node) {
            if (node->as_d_node()->type == type)
                ++n;
            return 0;
        });
        return n;
    }
    int pruned() {
        int n = 0;
        for (KLN2_d_node* d : ring)
            if (d->status == KLN2_s_node::PRUNED)
                ++n;
        return n;
    }

    KLN2_g_node* x1 = nullptr;
    KLN2_g_node* x2 = nullptr;
    KLN2_g_node* l1 = nullptr;
    KLN2_g_node* l2 = nullptr;
    std::vector<KLN2_d_node*> ring;
    KLN2_temp_d_node_list d_list;
};

TEST_F(ZeroDiamondTest, NearlyParallelLinesBecomeOne) {
    make(30.0);
    EXPECT_TRUE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_EQ(count(d_list, KLN_COINCIDENT), 1);
    EXPECT_EQ(pruned(), 2);
    bool lines_joined = false;
    d_list.for_each([&](KLN2_node* n) {
        KLN2_d_node* d = n->as_d_node();
        if (d->type == KLN_COINCIDENT)
            lines_joined = (d->first_node == l1 && d->second_node == l2) || (d->first_node == l2 && d->second_node == l1);
        return 0;
    });
    EXPECT_TRUE(lines_joined);
}

TEST_F(ZeroDiamondTest, NearlyPerpendicularLinesMeetInOnePoint) {
    make(80.0);
    EXPECT_TRUE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_EQ(count(d_list, KLN_COINCIDENT), 1);
    EXPECT_EQ(pruned(), 2);
    bool points_joined = false;
    d_list.for_each([&](KLN2_node* n) {
        KLN2_d_node* d = n->as_d_node();
        if (d->type == KLN_COINCIDENT)
            points_joined = (d->first_node == x1 && d->second_node == x2) || (d->first_node == x2 && d->second_node == x1);
        return 0;
    });
    EXPECT_TRUE(points_joined);
}

TEST_F(ZeroDiamondTest, PassiveBondsAndSharedClassesSkipTheDiamond) {
    make(30.0);
    ring[0]->detach_h_nodes();
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_TRUE(d_list.empty());
    ring[0]->restore_h_nodes();
    x2->coincidence_class = 1;
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));
    EXPECT_EQ(pruned(), 0);
}

TEST_F(ZeroDiamondTest, TemporaryAnglesAreReleased) {
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));  // empty list
    KLN2_g_node* f1 = line(0, 0, 1, 0);
    KLN2_g_node* f2 = line(0, 0, 1, 1);
    KLN2_g_node* f3 = line(0, 0, 0, 1);
    for (KLN2_g_node* f : {f1, f2, f3})
        f->fixed_state = 0;
    bond(f1, point(5, 5), KLN_DISTANCE);
    bond(f2, point(6, 6), KLN_DISTANCE);
    EXPECT_FALSE(system->unknown_list->strip_zero_diamonds(&d_list));
    for (KLN2_g_node* f : {f1, f2, f3}) {
        int angles = 0;
        f->bonds->for_each([&](KLN2_node* e) {
            if (static_cast<KLN2_h_node*>(e)->d_node()->type == KLN_ANGLE)
                ++angles;
            return 0;
        });
        EXPECT_EQ(angles, 0);
    }
    // The fixed nodes are at the front of the list afterwards.
    KLN2_g_node* head = system->unknown_list->head()->as_g_node();
    EXPECT_EQ(head->fixed_state, 0);
}

TEST_F(ZeroDiamondTest, BondHelpers) {
    make(30.0);
    EXPECT_FALSE(KLN2_bond_is_plain(ring[0]->first_h));
    l1->fixed_state = 0;
    x1->fixed_state = 0;
    EXPECT_TRUE(KLN2_bond_is_plain(ring[0]->first_h));
    KLN2_zero_diamond_workspace w(system->unknown_list);
    EXPECT_EQ(w.state_by_current_angle(l1, l2), KLN_ZD_LINES);
    KLN2_g_node* steep = line(0, 0, 0.2, 1);
    EXPECT_EQ(w.state_by_current_angle(l1, steep), KLN_ZD_POINTS);
}

} // namespace
