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
