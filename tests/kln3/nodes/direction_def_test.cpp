#include "kln3/nodes/direction_def.h"

#include "kln3/analysis/type_class_fixture.h"

#include <gtest/gtest.h>

namespace {

// Lines along x, y and z, a second line along z in z's direction class,
// and z made perpendicular to x and to y.
struct axes {
    tc_graph g;
    tc_g_node* x;
    tc_g_node* y;
    tc_g_node* z;
    tc_g_node* z2;
    axes()
    {
        g.pre_processing(true);
        x = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(1, 0, 0));
        y = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 1, 0));
        z = g.line(KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1));
        z2 = g.line(KLN3_vec_3d(5, 0, 0), KLN3_vec_3d(0, 0, 1));
        for (tc_g_node* n : {x, y, z, z2})
            g.classes(n);
        g.dim(5, z, 1, x, 1);
        g.dim(5, z, 1, y, 1);
        g.coincidence(z, z2, 1);
    }
};

TEST(DirectionDefinition, OneGeometry)
{
    axes t;
    const KLN3_direction_def d(t.z);
    EXPECT_TRUE(d.settled());
    const struct {
        KLN3_g_node* g;
        bool along, across;
    } rows[] = {{t.z2, true, false}, {t.z, true, false}, {t.x, false, true}, {t.y, false, true}};
    for (const auto& r : rows) {
        EXPECT_EQ(d.has_direction(r.g), r.along);
        EXPECT_EQ(d.perpendicular_to(r.g), r.across);
    }
    // Two lines whose common perpendicular lies along z span it; a
    // definition along x is not spanned by them.
    EXPECT_TRUE(d.pair_along(t.x, t.y));
    EXPECT_FALSE(KLN3_direction_def(t.x).pair_along(t.x, t.y));
    EXPECT_FALSE(KLN3_direction_def().has_direction(t.z));
}

TEST(DirectionDefinition, TwoGeometriesAreSettledByTheFirstFound)
{
    axes t;
    KLN3_direction_def d(t.x, t.y);
    EXPECT_FALSE(d.settled());
    // The direction perpendicular to both: z's class.
    EXPECT_TRUE(d.has_direction(t.z));
    EXPECT_TRUE(d.has_direction(t.z2));
    EXPECT_FALSE(d.has_direction(t.x));
    // Perpendicular to it means along the mutual perpendicular's member.
    EXPECT_TRUE(d.perpendicular_to(t.z2));
    EXPECT_FALSE(d.perpendicular_to(t.x));
    EXPECT_TRUE(d.pair_along(t.y, t.x));
    EXPECT_TRUE(d.pair_along(t.x, t.y));
    d.settle(t.z);
    EXPECT_TRUE(d.settled());
    EXPECT_EQ(d.first, t.z);
    EXPECT_TRUE(d.perpendicular_to(t.x));
}

} // namespace

namespace {

TEST(DirectionDefinition, WhatCanBeMeasuredAlongIt)
{
    axes t;
    tc_g_node* point = t.g.point(KLN3_vec_3d(1, 2, 3));
    tc_g_node* floor = t.g.plane(KLN3_vec_3d(0, 0, 4), KLN3_vec_3d(0, 0, 1));
    tc_g_node* wall = t.g.plane(KLN3_vec_3d(4, 0, 0), KLN3_vec_3d(1, 0, 0));
    tc_g_node* ring = t.g.circle(KLN3_vec_3d(0, 0, 2), KLN3_vec_3d(0, 0, 1));
    for (tc_g_node* n : {point, floor, wall, ring})
        t.g.classes(n);
    t.g.coincidence(t.z, floor, 1);
    t.g.coincidence(t.z, ring, 1);
    const KLN3_direction_def along_z(t.z);
    const struct {
        tc_g_node* g;
        bool measurable;
    } rows[] = {{point, true},  {t.x, true},  {t.z2, false}, {floor, true},
                {wall, false},  {ring, true}};
    for (const auto& r : rows)
        EXPECT_EQ(r.g->measurable_along(along_z), r.measurable) << r.g->type();
}

} // namespace
