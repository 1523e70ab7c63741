#include "kln3/geometry/geometry_alignment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/transform_3d.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include "shape_fakes.h"

namespace {

KLN3_vec_3d turned(const KLN3_transform_3d& t, const KLN3_dir_3d& d)
{
    KLN3_dir_3d e = d;
    t.apply_rotation(&e);
    return e.vec_3d();
}

TEST(GeometryAlignment, RotationFromTwoDirectionPairs)
{
    KLN3_g3_globals& g = shape_globals();
    // A recorded rotation; the pairs are its images.
    KLN3_transform_3d truth;
    truth.set_rotation(g.resolutions(), KLN3_vec_3d(1, 2, 3), unit(1, 2, 2), std::sin(0.9), std::cos(0.9));
    const KLN3_dir_3d a1 = unit(1, 0, 0), a2 = unit(0.3, 1, -0.2);
    const KLN3_dir_3d b1 = small_normal(turned(truth, a1)), b2 = small_normal(turned(truth, a2));
    KLN3_transform_3d t;
    ASSERT_TRUE(KLN3_rotation_from_two_direction_pairs(g, &t, KLN3_vec_3d(1, 2, 3), a1, b1, a2, b2));
    EXPECT_NEAR((turned(t, a1) - b1.vec_3d()).length(), 0.0, 1e-14);
    EXPECT_NEAR((turned(t, a2) - b2.vec_3d()).length(), 0.0, 1e-14);
    KLN3_vec_3d c(1, 2, 3);
    t.apply(&c);
    EXPECT_NEAR((c - KLN3_vec_3d(1, 2, 3)).length(), 0.0, 1e-14);

    // Pairs at different angles are not congruent.
    EXPECT_FALSE(KLN3_rotation_from_two_direction_pairs(g, &t, KLN3_vec_3d(0, 0, 0), a1, b1, a2, unit(0, 0, 1)));
    // Parallel pairs give the rotation of the first pair alone.
    EXPECT_TRUE(KLN3_rotation_from_two_direction_pairs(g, &t, KLN3_vec_3d(0, 0, 0), a1, b1, a1, b1));
    EXPECT_NEAR((turned(t, a1) - b1.vec_3d()).length(), 0.0, 1e-14);
}

TEST(GeometryAlignment, BestPairsAndCarriedGeometries)
{
    KLN3_g3_globals& g = shape_globals();
    KLN3_transform_3d quarter;
    quarter.set_rotation(g.resolutions(), KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0, 0.0);
    auto image = [&](const KLN3_dir_3d& d) { return small_normal(turned(quarter, d)); };
    shape_geometry g1(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry g2(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 1e-3, 0));  // nearly parallel to g1
    shape_geometry g3(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry h1(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), image(g1.dir));
    shape_geometry h2(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), image(g2.dir));
    shape_geometry h3(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), image(g3.dir));
    KLN3_transform_3d t;
    EXPECT_TRUE(KLN3_rotation_from_best_direction_pairs(g, &t, &g1, &h1, &g2, &h2, &g3, &h3));
    EXPECT_NEAR((turned(t, g2.dir) - h2.dir.vec_3d()).length(), 0.0, 1e-12);
    shape_geometry wrong(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(0, 1, 1));
    EXPECT_FALSE(KLN3_rotation_from_best_direction_pairs(g, &t, &g1, &h1, &g2, &h2, &g3, &wrong));

    KLN3_temp_apply_transforms normal_copy(g, KLN3_AT_NORMAL);
    KLN3_transform_3d shift;
    shift.set_translation(KLN3_vec_3d(0, 0, 4));
    shape_geometry low(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry high(KLN3_GT_LINE, KLN3_vec_3d(5, 0, 4), unit(1, 0, 0));
    shape_geometry high_back(KLN3_GT_LINE, KLN3_vec_3d(5, 0, 4), unit(-1, 0, 0));
    EXPECT_TRUE(KLN3_transform_carries_geometry(g, &shift, &low, &high, KLN3_ALIAS_NONE));
    EXPECT_FALSE(KLN3_transform_carries_geometry(g, &shift, &low, &high_back, KLN3_ALIAS_NONE));  // sense
    EXPECT_FALSE(KLN3_transform_carries_geometry(g, nullptr, &low, &high, KLN3_ALIAS_NONE));
    EXPECT_TRUE(low.value().z() == 0.0);  // the source is not moved
}

}  // namespace
