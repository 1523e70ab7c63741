// Generic silhouette curves made from traced points: chord-length
// parameters, the march cache, the kind, and memory given back.

#include "v6n/geometry/curves/gensil.h"

#include <gtest/gtest.h>

#include "v6n/core/core_memory.h"
#include "v6n/counting_memory.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"

namespace {

TEST(Gensil, TracedPointsAreParameterisedByChordLength)
{
    VZ_resolution res;
    VZ_world world(nullptr, &res);
    v6n_test::cylinder_surface surface(&world, 1.0);
    counting_memory memory;
    {
        const VZ_vec3 points[3] = {VZ_vec3(0, 0, 0), VZ_vec3(3, 4, 0), VZ_vec3(3, 4, 12)};
        const VZ_vec3 tangents[3] = {VZ_vec3(0.6, 0.8, 0), VZ_unit_vector(VZ_vec3(0, 0, 1) + VZ_vec3(0.6, 0.8, 0)),
                                     VZ_vec3(0, 0, 1)};
        const double u[3] = {0.0, 0.5, 0.5};
        const double v[3] = {0.0, 0.0, 12.0};
        VZ_gensil* sil = V6N_core_new<VZ_gensil>(&surface, nullptr, 3, points, tangents, u, v, 1, 0, 0);
        ASSERT_NE(sil, nullptr);
        EXPECT_EQ(sil->identify(), VZ_GEOMETRY_GENSIL);
        EXPECT_TRUE(sil->am_i_a(VZ_GEOMETRY_TRACK));
        EXPECT_FALSE(sil->am_i_a(VZ_GEOMETRY_RBSIL));
        EXPECT_EQ(sil->surface(), &surface);
        ASSERT_EQ(sil->number_of_march_steps(), 3);
        EXPECT_EQ(sil->march_t(0), 0.0);
        EXPECT_EQ(sil->march_t(1), 5.0);
        EXPECT_EQ(sil->march_t(2), 17.0);
        EXPECT_EQ(sil->u_values[1], 0.5);
        EXPECT_EQ(sil->v_values[2], 12.0);
        EXPECT_TRUE(sil->special_start);
        EXPECT_FALSE(sil->special_end);
        EXPECT_EQ(sil->relax_cache_t, 999.0);
        EXPECT_GE(sil->mean_tangent_deviation, 0.0);
        V6N_core_delete(sil);

        VZ_gensil* empty = V6N_core_new<VZ_gensil>(&world);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->u_values, nullptr);
        EXPECT_EQ(empty->measured_tolerance, -1.0);
        V6N_core_delete(empty);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

}  // namespace
