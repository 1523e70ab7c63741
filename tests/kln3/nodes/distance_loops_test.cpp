#include "kln3/nodes/distance_loops.h"

#include "kln3/analysis/type_class_fixture.h"

#include <gtest/gtest.h>

namespace {

// Planes across the z axis, all in one direction class, joined by fixed
// distances.
struct stack_of_planes {
    tc_graph g;
    std::vector<tc_g_node*> planes;

    stack_of_planes() { g.pre_processing(true); }
    tc_g_node* plane(double z)
    {
        tc_g_node* p = g.plane(KLN3_vec_3d(0, 0, z), KLN3_vec_3d(0, 0, 1));
        g.classes(p);
        if (!planes.empty())
            g.coincidence(planes.front(), p, 1);
        planes.push_back(p);
        return p;
    }
    KLN3_d_node* distance(tc_g_node* a, tc_g_node* b, double v)
    {
        KLN3_d_node* d = g.dim(0, a, 129, b, 129);
        d->set_fixed_value(v);
        d->set_rigid(true);
        return d;
    }
};

TEST(DistanceLoops, OffsetsAlongTheDirectionOfAPlane)
{
    stack_of_planes s;
    tc_g_node* p0 = s.plane(0);
    tc_g_node* p1 = s.plane(3);
    KLN3_d_node* d = s.distance(p0, p1, 3);
    KLN3_direction_def def;
    ASSERT_TRUE(direction_def_of(d->active(), &def));
    EXPECT_EQ(def.first, p0);
    EXPECT_TRUE(def.settled());
    double x = 0.0;
    // Over the dimension: its value, signed by the side p1 lies on.
    ASSERT_EQ(KLN3_offset_along(&x, p0, p1, &def, d), 2);
    EXPECT_DOUBLE_EQ(x, 3.0);
    ASSERT_EQ(KLN3_offset_along(&x, p1, p0, &def, d), 2);
    EXPECT_DOUBLE_EQ(x, -3.0);
    // Without a dimension two free planes have no known offset; fixed, they
    // have the measured one.
    EXPECT_EQ(KLN3_offset_along(&x, p0, p1, &def, nullptr), 0);
    p0->m_fixed_type = 7;
    p1->m_fixed_type = 7;
    ASSERT_EQ(KLN3_offset_along(&x, p0, p1, &def, nullptr), 2);
    EXPECT_NEAR(x, 3.0, 1e-12);
    // A distance between points carries no direction.
    tc_g_node* a = s.g.point(KLN3_vec_3d(0, 0, 0));
    tc_g_node* b = s.g.point(KLN3_vec_3d(0, 0, 5));
    KLN3_direction_def none;
    EXPECT_FALSE(direction_def_of(s.distance(a, b, 5)->active(), &none));
    EXPECT_TRUE(none.empty());
}

TEST(DistanceLoops, ADistanceAlongALoopThatSumsToZeroIsImplied)
{
    // p0 -3- p1 -4- p2, and p0 -7- p2 closes the loop.
    stack_of_planes s;
    tc_g_node* p0 = s.plane(0);
    tc_g_node* p1 = s.plane(3);
    tc_g_node* p2 = s.plane(7);
    s.distance(p0, p1, 3);
    s.distance(p1, p2, 4);
    KLN3_d_node* closing = s.distance(p0, p2, 7);
    double x = 0.0;
    EXPECT_EQ(closing->implied_by_unidirectional_distance_loop(&x), 2);
    EXPECT_DOUBLE_EQ(x, 7.0);
}

TEST(DistanceLoops, ALoopThatMissesZeroImpliesNothing)
{
    stack_of_planes s;
    tc_g_node* p0 = s.plane(0);
    tc_g_node* p1 = s.plane(3);
    tc_g_node* p2 = s.plane(7);
    s.distance(p0, p1, 3);
    s.distance(p1, p2, 4);
    KLN3_d_node* closing = s.distance(p0, p2, 8);
    EXPECT_EQ(closing->implied_by_unidirectional_distance_loop(), 0);
}

TEST(DistanceLoops, NoLoopWithoutTheDirection)
{
    // The same chain between points: no direction, so no loop.
    stack_of_planes s;
    tc_g_node* a = s.g.point(KLN3_vec_3d(0, 0, 0));
    tc_g_node* b = s.g.point(KLN3_vec_3d(0, 0, 3));
    tc_g_node* c = s.g.point(KLN3_vec_3d(0, 0, 7));
    s.distance(a, b, 3);
    s.distance(b, c, 4);
    EXPECT_EQ(s.distance(a, c, 7)->implied_by_unidirectional_distance_loop(), 0);
    // And an open chain of planes closes no loop.
    tc_g_node* p0 = s.plane(0);
    tc_g_node* p1 = s.plane(3);
    EXPECT_EQ(s.distance(p0, p1, 3)->implied_by_unidirectional_distance_loop(), 0);
}

TEST(DistanceLoops, FixedGeometriesCloseALoopOnlyWhenTheirOffsetAgrees)
{
    for (const double z3 : {10.0, 11.0}) {
        stack_of_planes s;
        tc_g_node* p0 = s.plane(0);
        tc_g_node* p2 = s.plane(7);
        tc_g_node* p3 = s.plane(z3);
        p2->m_fixed_type = 7;
        p3->m_fixed_type = 7;
        KLN3_d_node* d = s.distance(p0, p2, 7);
        s.distance(p0, p3, 10);
        EXPECT_EQ(d->implied_by_unidirectional_distance_loop(), z3 == 10.0 ? 2 : 0) << z3;
    }
}

TEST(DistanceLoops, WhichDimensionsCanCarryAnOffsetAlongTheDirection)
{
    stack_of_planes s;
    tc_g_node* p0 = s.plane(0);
    tc_g_node* p1 = s.plane(3);
    const KLN3_direction_def along(p0);
    // A coincidence of two planes along the direction fits; one with no
    // fixed value is no possible occurrence bond.
    KLN3_d_node* flush = s.g.dim(6, p0, 129, p1, 129);
    EXPECT_FALSE(possible_along(flush, along));
    flush->set_fixed_value(0);
    EXPECT_TRUE(possible_along(flush, along));
    // Nor does a coincidence fit along a direction its planes do not have.
    tc_g_node* wall = s.g.plane(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
    s.g.classes(wall);
    EXPECT_FALSE(possible_along(flush, KLN3_direction_def(wall)));
    // A plain distance does not fit; with the fake-same-centre mark it does,
    // unless a round end lies along the direction.
    KLN3_d_node* gap = s.distance(p0, p1, 3);
    EXPECT_FALSE(possible_along(gap, along));
    gap->fake_same_centre();
    EXPECT_TRUE(possible_along(gap, along));
    tc_g_node* ring = s.g.circle(KLN3_vec_3d(0, 0, 5), KLN3_vec_3d(0, 0, 1));
    s.g.classes(ring);
    s.g.coincidence(p0, ring, 1);
    KLN3_d_node* to_ring = s.distance(p0, ring, 5);
    to_ring->fake_same_centre();
    EXPECT_FALSE(possible_along(to_ring, along));
}

} // namespace
