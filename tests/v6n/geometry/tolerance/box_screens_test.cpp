#include "v6n/geometry/tolerance/box_screens.h"

#include <gtest/gtest.h>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/base.h"
#include "v6n/model/primitive.h"

namespace {

TEST(VZSphereMeetsTorus, BallAgainstTheTube)
{
    V6N_BASE base(nullptr);
    V6N_primitive prim(nullptr, 1, base.world()->vzworld(), nullptr);
    V6N_primitive* scratch = &prim;
    const VZ_resolution* res = prim.get_res();
    const VZ_vec3 z(0, 0, 1);
    const VZ_tor3 t(VZ_vec3(0, 0, 0), z, 3, 0.5, true, res);
    // Centred on the spine circle: inside the tube, clear of its surface.
    EXPECT_FALSE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(3, 0, 0), 0.1), t));
    EXPECT_TRUE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(3, 0, 0), 0.6), t));
    // Reaching the tube's surface from inside, from outside, and clear of it.
    EXPECT_TRUE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(0, 3.3, 0), 0.2), t));
    EXPECT_TRUE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(3, 0, 1.5), 1.0), t));  // just reaches
    EXPECT_FALSE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(3, 0, 1.5), 0.9), t));
    EXPECT_FALSE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(6, 0, 0), 2.49), t));
    EXPECT_TRUE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(6, 0, 0), 2.5), t));
    // On the axis the spine point is any: the distance is the same.
    EXPECT_FALSE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(0, 0, 0), 2.0), t));
    // Self-intersecting and horn tori always pass.
    const VZ_tor3 apple(VZ_vec3(0, 0, 0), z, 1, 2, true, res);
    EXPECT_TRUE(VZ_sphere_meets_torus(&scratch, VZ_sph3(VZ_vec3(100, 0, 0), 1), apple));
}

}  // namespace
