#include "kln3/geometry/geometry_box.h"

#include "kln3/base/user_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryBox, GrowsWithPointsAndIsValidFromTwo)
{
    const KLN3_resolutions r;
    KLN3_geometry_box box(&r);
    EXPECT_TRUE(box.empty());
    box.add(KLN3_vec_3d(1.0, -2.0, 3.0));
    EXPECT_FALSE(box.valid());
    const KLN3_vec_3d inside(1.0, -2.0, 3.0);
    EXPECT_FALSE(box.within_box(&inside, true));  // one point is no box
    box.add(KLN3_vec_3d(-1.0, 4.0, 3.5));
    EXPECT_TRUE(box.valid());
    EXPECT_EQ(box.max_side(), 6.0);
    EXPECT_EQ(box.centre().y(), 1.0);
    const KLN3_vec_3d edge(1.0 + 0.5e-8, 0.0, 3.2);
    EXPECT_TRUE(box.within_box(&edge, true));
    EXPECT_FALSE(box.within_box(&edge, false));
    const KLN3_vec_3d strictly(0.0, 0.0, 3.2);
    EXPECT_TRUE(box.within_box(&strictly, false));
}

TEST(GeometryBox, FarPointsAreIgnoredOnlyWhenAsked)
{
    const KLN3_resolutions r;  // model size 1000
    KLN3_geometry_box near(&r, true);
    near.add(KLN3_vec_3d(2000.0, 0.0, 0.0));
    EXPECT_TRUE(near.empty());
    KLN3_geometry_box all(&r);
    all.add(KLN3_vec_3d(2000.0, 0.0, 0.0));
    EXPECT_EQ(all.n_points(), 1);
}

TEST(GeometryBox, MergingBoxesUnitesExtentsAndCounts)
{
    const KLN3_resolutions r;
    KLN3_geometry_box a(&r), b(&r), none(&r);
    b.add(KLN3_vec_3d(5.0, 5.0, 5.0));
    b.add(KLN3_vec_3d(6.0, 7.0, 5.0));
    a.add(none);
    EXPECT_TRUE(a.empty());
    a.add(b);
    EXPECT_EQ(a.n_points(), 2);
    EXPECT_EQ(a.x_min(), 5.0);
    a.add(KLN3_vec_3d(0.0, 0.0, 0.0));
    a.add(b);
    EXPECT_EQ(a.n_points(), 5);
    EXPECT_EQ(a.max_side(), 7.0);
    a.clear();
    EXPECT_TRUE(a.empty());
}

} // namespace
