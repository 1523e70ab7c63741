#include "kln3/base/ray_3d.h"

#include <gtest/gtest.h>

#include "kln3/base/geometry_fakes.h"

namespace {

TEST(Ray, OrthogonalDirectionTowardsAPoint)
{
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    const KLN3_ray_3d r(KLN3_vec_3d(1, 0, 0), KLN3_dir_3d::z_dir());
    const KLN3_dir_3d d = r.orthogonal_vec(g, KLN3_vec_3d(1, 5, 40));
    EXPECT_NEAR(d.y(), 1.0, 1e-15);
    EXPECT_EQ(d.par_class(), -1);
    // On the line: some direction perpendicular to it.
    const KLN3_dir_3d e = r.orthogonal_vec(g, KLN3_vec_3d(1, 0, 3));
    EXPECT_NEAR(e.z(), 0.0, 1e-15);
    EXPECT_NEAR(e.vec_3d().length(), 1.0, 1e-15);
}

} // namespace

namespace {

// The x axis and the line through (0, 0, 3) along y: nearest points (0,0,0)
// and (0,0,3), signed distance 3 along the common normal z or against a
// given reference; parallel lines give a base point, its foot and false.
TEST(Ray, NearestPointsAndSignedDistances)
{
    geometry_system sys;
    KLN3_g3_globals& g = sys.globals;
    const KLN3_ray_3d x(KLN3_vec_3d(5, 0, 0), KLN3_dir_3d::x_dir());
    const KLN3_ray_3d y(KLN3_vec_3d(0, 7, 3), KLN3_dir_3d::y_dir());
    KLN3_vec_3d on_x, on_y;
    ASSERT_TRUE(x.nearest_vec_to_ray(g, &on_x, &on_y, y, KLN3_current_accuracy()));
    EXPECT_NEAR(on_x.length(), 0.0, 1e-15);
    EXPECT_NEAR((on_y - KLN3_vec_3d(0, 0, 3)).length(), 0.0, 1e-15);
    // x cross y is z: the first line lies 3 below the second.
    EXPECT_NEAR(x.signed_distance_to_ray(g, y, nullptr), -3.0, 1e-15);
    const KLN3_dir_3d down = -KLN3_dir_3d::z_dir();
    EXPECT_NEAR(x.signed_distance_to_ray(g, y, &down), 3.0, 1e-15);

    const KLN3_ray_3d parallel(KLN3_vec_3d(1, 2, 0), KLN3_dir_3d::x_dir());
    EXPECT_FALSE(x.nearest_vec_to_ray(g, &on_x, &on_y, parallel, KLN3_current_accuracy()));
    EXPECT_NEAR((on_x - KLN3_vec_3d(5, 0, 0)).length(), 0.0, 1e-15);
    EXPECT_NEAR((on_y - KLN3_vec_3d(5, 2, 0)).length(), 0.0, 1e-15);
    // Parallel lines: the canonical direction runs from the other line to
    // this base point.
    EXPECT_NEAR(x.signed_distance_to_ray(g, parallel, nullptr), 2.0, 1e-15);
}

} // namespace
