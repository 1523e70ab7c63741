// Concentric and implied-angle searches and the questions built on them.

#include "node_fixture.h"

#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/path_searches.h"
#include "kln2/nodes/r_node.h"
#include "kln2_types.h"

namespace {

using kln2_node_test::NodeTest;

class PathSearchTest : public NodeTest {
protected:
    KLN2_d_node* concentric_kind(KLN2_g_node* a, KLN2_g_node* b, int type) {
        KLN2_d_node* d = bond(a, b, type);
        d->kind_mask |= 0x2u;
        return d;
    }
};

TEST_F(PathSearchTest, FindConcentricHandsBackTheWalkedBonds) {
    KLN2_g_node* a = point(0, 0);
    KLN2_g_node* c = circle(0, 0, 1);
    KLN2_g_node* b = point(0, 0);
    KLN2_g_node* target = point(5, 5);
    a->coincidence_class = 1;
    b->coincidence_class = 2;
    target->coincidence_class = 2;
    KLN2_d_node* d1 = concentric_kind(a, c, KLN_CONCENTRIC);
    KLN2_d_node* d2 = concentric_kind(c, b, KLN_CONCENTRIC);
    KLN2_h_node_stack path;
    ASSERT_TRUE(a->find_concentric_path(target, &path));
    const std::vector<KLN2_d_node*> walked = d_nodes(path);
    EXPECT_EQ(walked, (std::vector<KLN2_d_node*>{d1, d2}));
    // A start in the target's class is found at once with an empty path.
    KLN2_h_node_stack empty_path;
    EXPECT_TRUE(b->find_concentric_path(target, &empty_path));
    EXPECT_EQ(empty_path.size(), 0);
    // Without the kind bit the bond is not followed.
    d2->kind_mask = 0;
    KLN2_h_node_stack none;
    EXPECT_FALSE(a->find_concentric_path(target, &none));
    EXPECT_EQ(none.size(), 0);
    // Every mark was cleared and every bit returned.
    EXPECT_EQ(mg->flag_pool().word(), 0u);
}

TEST_F(PathSearchTest, ImpliedAnglePathsSkipFixedLines) {
    KLN2_g_node* l1 = line(0, 0, 1, 0);
    KLN2_g_node* l2 = line(0, 1, 1, 1);
    KLN2_g_node* l3 = line(0, 2, 0, 1);
    KLN2_g_node* target = line(9, 9, 1, 0);
    l3->direction_class = 7;
    target->direction_class = -7;  // perpendicular by class to l3
    bond(l1, l2, KLN_PARALLEL);
    bond(l2, l3, KLN_ANGLE);
    KLN2_h_node_stack path;
    bool valued = true;
    ASSERT_TRUE(KLN2_find_implied_angle_path(l1, target, &path, &valued));
    EXPECT_EQ(path.size(), 2);
    EXPECT_FALSE(valued);
    // A line with a fix status is not expanded.
    l2->set_fix_record_kind(0);
    l2->set_fixed_status(1);
    KLN2_h_node_stack blocked;
    EXPECT_FALSE(KLN2_find_implied_angle_path(l1, target, &blocked, nullptr));
    // Distances are not directional.
    l2->set_fixed_status(0);
    KLN2_g_node* l4 = line(0, 3, 1, 0);
    bond(l4, l3, KLN_DISTANCE);
    KLN2_h_node_stack no_path;
    EXPECT_FALSE(KLN2_find_implied_angle_path(l4, target, &no_path, nullptr));
}

TEST_F(PathSearchTest, PointsApartByFixedCarriersAndDistances) {
    KLN2_g_node* p = point(0, 0);
    KLN2_g_node* q = point(1, 0);
    p->fixed_state = 0;
    q->fixed_state = 0;
    EXPECT_EQ(KLN2_points_apart_state(p, q, nullptr, nullptr, nullptr), 1);
    KLN2_g_node* r = point(0, 0);
    r->fixed_state = 0;
    // Identical fixed points and nothing else between them: not known apart.
    EXPECT_EQ(KLN2_points_apart_state(p, r, nullptr, nullptr, nullptr), 0);
    // A free point on a line that carries a valued distance to the other.
    KLN2_g_node* x = point(3, 3);
    KLN2_g_node* y = point(4, 4);
    KLN2_g_node* l = line(0, 0, 1, 0);
    bond(x, l, KLN_COINCIDENT);
    EXPECT_EQ(KLN2_points_apart_state(x, y, nullptr, nullptr, nullptr), 0);
    bond(l, x, KLN_DISTANCE);  // not to y: still nothing
    EXPECT_EQ(KLN2_points_apart_state(x, y, nullptr, nullptr, nullptr), 0);
    bond(l, y, KLN_DISTANCE);
    EXPECT_EQ(KLN2_points_apart_state(x, y, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(mg->flag_pool().word(), 0u);
}

TEST_F(PathSearchTest, ConcentricConnectionThroughACircle) {
    KLN2_g_node* a = point(1, 0);
    KLN2_g_node* b = point(0, 0);
    KLN2_g_node* c = circle(0, 0, 1);
    c->concentric_class = 4;
    b->concentric_class = 4;
    bond(a, c, KLN_COINCIDENT);
    // The circle may shrink to nothing: tied only through a possibly zero
    // radius.
    ASSERT_TRUE(c->full_geometry()->allow_zero_radius());
    EXPECT_FALSE(c->has_nonzero_radius());
    EXPECT_EQ(KLN2_points_apart_state(a, b, nullptr, nullptr, nullptr), 2);
    // A radius relation keeps it from shrinking: tied.
    new KLN2_r_node(c, system->r_node_list, 3);
    EXPECT_TRUE(c->has_nonzero_radius());
    EXPECT_EQ(KLN2_points_apart_state(a, b, nullptr, nullptr, nullptr), 1);
    // Without the shared centre class there is no tie.
    b->concentric_class = 5;
    EXPECT_EQ(KLN2_points_apart_state(a, b, nullptr, nullptr, nullptr), 0);
}

TEST_F(PathSearchTest, RadiusAndKnownParallelQuestions) {
    EXPECT_FALSE(point(0, 0)->has_nonzero_radius());
    EXPECT_FALSE(line(0, 0, 1, 0)->has_nonzero_radius());
    KLN2_g_node* a = line(0, 0, 1, 0);
    KLN2_g_node* b = line(0, 1, 1, 0);
    EXPECT_FALSE(a->known_parallel_to(b));
    a->line_class = 3;
    b->line_class = 3;
    EXPECT_TRUE(a->known_parallel_to(b));
    a->coincidence_class = 6;
    b->coincidence_class = 6;
    EXPECT_FALSE(a->known_parallel_to(b));  // one line, not two parallels
    // Fixed carriers: parallel and apart.
    KLN2_g_node* c = line(0, 0, 1, 0);
    KLN2_g_node* d = line(0, 2, -1, 0);
    KLN2_g_node* e = line(5, 0, 1, 0);  // identical to c
    c->fixed_state = 0;
    d->fixed_state = 0;
    e->fixed_state = 0;
    EXPECT_TRUE(c->known_parallel_to(d));
    EXPECT_FALSE(c->known_parallel_to(e));
}

TEST_F(PathSearchTest, SymmetryPairsThroughStarNodes) {
    KLN2_g_node* axis = line(0, 0, 0, 1);
    KLN2_g_node* m1 = line(-1, 0, 1, 1);
    KLN2_g_node* m2 = line(1, 0, -1, 1);
    KLN2_g_node* star = point(0, 0);  // stands for the star node
    bond(m1, star, 37);
    bond(m2, star, 37);
    bond(axis, star, 38);
    axis->coincidence_class = 1;
    m1->coincidence_class = 2;
    m2->coincidence_class = 3;
    KLN2_g_node* same_axis = line(0, 5, 0, 1);
    same_axis->coincidence_class = 1;
    KLN2_g_node* other = line(3, 0, 0, 1);
    other->coincidence_class = 9;
    EXPECT_TRUE(axis->shares_symmetry_pair_with(same_axis));
    EXPECT_FALSE(axis->shares_symmetry_pair_with(other));
    EXPECT_EQ(axis->implied_angle_through_symmetry(same_axis, nullptr, nullptr), 2);
}

} // namespace
