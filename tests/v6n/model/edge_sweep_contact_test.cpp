// Edge contacts of a box moving on a straight path against another box: the
// pair of edges whose images cross in the view along the motion and the
// ratio of the path at which they meet, the narrowing of the caller's ratio
// bounds, the fallback through the other set when no edges cross, and the
// acceptance rules of a contact.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/collision/path.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/seg_x_seg_view.h"
#include "v6n/model/base.h"
#include "v6n/model/edge.h"
#include "v6n/model/edge_range.h"
#include "v6n/model/edge_sweep_contact.h"
#include "v6n/model/ratio_bounds.h"
#include "v6n/model/set.h"
#include "v6n/test_host.h"

namespace {

using v6n_test::vec;

struct two_boxes : ::testing::Test {
    v6n_test::hosted_engine e;
    VZ_world* world = e.base->world()->vzworld();
    V6N_set* moving = nullptr;
    V6N_set* other = nullptr;
    V6N_edge_stack other_edges;
    V6N_set_edge_stack_table lookup;

    // The unit box moving, the other box given by its corners.
    void make(vec low, vec high)
    {
        const int a = e.host.add_box({0, 0, 0}, {1, 1, 1}, "moving");
        const int b = e.host.add_box(low, high, "other");
        ASSERT_EQ(e.host.build(a), V6N_OUTCOME_OK);
        ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
        moving = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(a).node));
        other = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(b).node));
        other->get_edges(&other_edges, true, false, false, true, false, nullptr);
        lookup.insert(other, &other_edges);
    }
    V6N_path* path_along(double x, double y, double z)
    {
        V6N_path* path = moving->new_path();
        VZ_transform3 t;
        t.set_translation(VZ_vec3(x, y, z));
        path->set_motion(t);
        return path;
    }
    double resabs() const { return world->resolution()->resabs(); }
};

using EdgeSweepContact = two_boxes;

TEST_F(EdgeSweepContact, CrossingEdgesMeetAtTheRightRatio)
{
    // The other box's leading face spans more than the moving box in z and
    // less in y: its upright edges cross the moving box's leading edges in
    // the view along x, two units ahead on a path of ten.
    make({3, 0.25, -1}, {4, 0.75, 2});
    V6N_path* path = path_along(10, 0, 0);
    V6N_ratio_bounds bounds(resabs());
    V6N_edge_sweep_contact contact(world, &bounds, moving, path, &other_edges, &other_edges, &lookup, nullptr);
    ASSERT_TRUE(contact.compute());
    EXPECT_TRUE(contact.found());
    EXPECT_FALSE(contact.tangent());
    EXPECT_NEAR(contact.path_length(), 10.0, 1e-12);
    EXPECT_NEAR(contact.best_ratio(), 0.2, 1e-12);
    // The moving edge runs along y on the leading face, the other upright.
    VZ_vec3 s, t;
    contact.best_moving_edge()->start_and_end_pvec(&s, &t);
    EXPECT_NEAR(s.x, 1.0, 1e-12);
    EXPECT_NEAR(t.x, 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(t.y - s.y), 1.0, 1e-12);
    contact.best_other_edge()->start_and_end_pvec(&s, &t);
    EXPECT_NEAR(s.x, 3.0, 1e-12);
    EXPECT_NEAR(std::fabs(t.z - s.z), 3.0, 1e-12);
    // The two points lie on one line along the motion, two apart.
    const VZ_vec3 join = contact.other_point().pvec() - contact.moving_point().pvec();
    EXPECT_NEAR(join.x, 2.0, 1e-12);
    EXPECT_NEAR(join.y, 0.0, 1e-12);
    EXPECT_NEAR(join.z, 0.0, 1e-12);
    // Only edges of the leading face are candidates (and none along x).
    EXPECT_EQ(contact.candidates().size(), 4);
    // The caller's bounds now bracket the first contact.
    ASSERT_TRUE(bounds.has_lower());
    EXPECT_NEAR(bounds.lower(), 0.2, 1e-9);
    EXPECT_GE(bounds.representative_ratio(), 0.2);
    EXPECT_LT(bounds.representative_ratio(), 0.3 + 1e-9);
}

TEST_F(EdgeSweepContact, WithoutCrossingEdgesTheOtherSetIsSweptThrough)
{
    // The other box hides behind the moving one's leading face in the view.
    make({3, 0.25, 0.25}, {4, 0.75, 0.75});
    V6N_path* path = path_along(10, 0, 0);
    V6N_ratio_bounds bounds(resabs());
    V6N_edge_sweep_contact contact(world, &bounds, moving, path, &other_edges, &other_edges, &lookup, nullptr);
    ASSERT_TRUE(contact.compute());
    EXPECT_FALSE(contact.found());
    ASSERT_TRUE(bounds.has_lower());
    EXPECT_NEAR(bounds.lower(), 0.2, 1e-9);
}

TEST_F(EdgeSweepContact, NoContactOffThePath)
{
    make({3, 5, 5}, {4, 6, 6});
    V6N_path* path = path_along(10, 0, 0);
    V6N_ratio_bounds bounds(resabs());
    V6N_edge_sweep_contact contact(world, &bounds, moving, path, &other_edges, &other_edges, &lookup, nullptr);
    EXPECT_FALSE(contact.compute());
    EXPECT_FALSE(bounds.has_lower());
    EXPECT_FALSE(bounds.has_upper());
}

TEST_F(EdgeSweepContact, OnlyStraightPathsAreHandled)
{
    make({3, 0.25, -1}, {4, 0.75, 2});
    V6N_ratio_bounds bounds(resabs());
    V6N_path* path = moving->new_path();
    {
        V6N_edge_sweep_contact contact(world, &bounds, moving, path, &other_edges, &other_edges, &lookup, nullptr);
        EXPECT_FALSE(contact.compute());  // no motion
    }
    VZ_transform3 turn;
    turn.set_rotation(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), std::sin(0.3), std::cos(0.3));
    path->set_motion(turn);
    V6N_edge_sweep_contact contact(world, &bounds, moving, path, &other_edges, &other_edges, &lookup, nullptr);
    EXPECT_FALSE(contact.compute());
    EXPECT_FALSE(bounds.has_lower());
}

TEST_F(EdgeSweepContact, AcceptanceOfAContact)
{
    make({3, 0.25, -1}, {4, 0.75, 2});
    V6N_path* path = path_along(10, 0, 0);
    V6N_ratio_bounds bounds(resabs());
    V6N_edge_sweep_contact contact(world, &bounds, moving, path, &other_edges, &other_edges, &lookup, nullptr);
    ASSERT_TRUE(contact.compute());
    double ratio = -1.0;
    const VZ_vec3 p(1, 0.5, 0);
    // Ahead along the motion: the ratio is the distance over the length.
    EXPECT_TRUE(contact.accept_contact(p, VZ_vec3(3, 0.5, 0), 1.0, &ratio, nullptr, nullptr));
    EXPECT_NEAR(ratio, 0.2, 1e-12);
    // Behind, too close, beyond the bound, or beyond the path.
    EXPECT_FALSE(contact.accept_contact(p, VZ_vec3(-1, 0.5, 0), 1.0, &ratio, nullptr, nullptr));
    EXPECT_FALSE(contact.accept_contact(p, p + VZ_vec3(0.5 * resabs(), 0, 0), 1.0, &ratio, nullptr, nullptr));
    EXPECT_FALSE(contact.accept_contact(p, VZ_vec3(3, 0.5, 0), 0.2, &ratio, nullptr, nullptr));
    EXPECT_FALSE(contact.accept_contact(p, VZ_vec3(12, 0.5, 0), 1.0, &ratio, nullptr, nullptr));
}

TEST(EdgeRange, TheInnerPointLiesNearerTheStart)
{
    v6n_test::hosted_engine e;
    const int b = e.host.add_box({0, 0, 0}, {4, 1, 1});
    ASSERT_EQ(e.host.build(b), V6N_OUTCOME_OK);
    V6N_set* set = static_cast<V6N_set*>(cast_v6n_primitive(e.host.body(b).node));
    V6N_edge_stack edges;
    set->get_edges(&edges, true, false, false, true, false, nullptr);
    V6N_edge* edge = nullptr;
    for (int i = 0; i < edges.size() && !edge; ++i) {
        V6N_edge* candidate = nullptr;
        edges.examine(&candidate, i);
        VZ_vec3 s, t;
        candidate->start_and_end_pvec(&s, &t);
        if (std::fabs(std::fabs(t.x - s.x) - 4.0) < 1e-12)
            edge = candidate;
    }
    ASSERT_NE(edge, nullptr);
    const VZ_cvec start = edge->start_cvec();
    const VZ_cvec end = edge->end_cvec();
    V6N_edge_range range(edge, start, end);
    VZ_cvec inner;
    ASSERT_TRUE(range.inner_point(inner));
    const double from_start = (inner.pvec() - start.pvec()).length();
    const double from_end = (inner.pvec() - end.pvec()).length();
    EXPECT_NEAR(from_start, 0.45 * 4.0, 1e-9);
    EXPECT_NEAR(from_end, 0.55 * 4.0, 1e-9);
    // A range of one parameter has its inner point there.
    V6N_edge_range point(edge, start, start);
    ASSERT_TRUE(point.inner_point(inner));
    EXPECT_NEAR((inner.pvec() - start.pvec()).length(), 0.0, 1e-12);
}

}  // namespace
