// The surface base's dispatchers and generic bodies: whether a whole
// surface is silhouette, the tangent-intersection diagnosis by kinds, the
// intersection of a surface with a circle, and the generic apices, middle
// point and consistency check run on the analytic kinds.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = std::numbers::pi;

class SurfaceBase : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
};

// A surface that only says how it is swept, to reach the base body.
class swept_surface : public VZ_surface {
public:
    swept_surface(VZ_world* w, VZ_vec3 d, bool p) : VZ_surface(nullptr, w), direction(d), planar(p) {}
    bool is_swept(VZ_vec3* d, bool* p) override
    {
        *d = direction;
        *p = planar;
        return sweeps;
    }
    VZ_vec3 direction;
    bool planar;
    bool sweeps = true;
};

TEST_F(SurfaceBase, WholeSurfaceSilhouetteOfSweptSurfaces)
{
    VZ_view view(&res);
    view.set_viewpoint(z, false);
    swept_surface extrusion(&world, z, false);
    EXPECT_TRUE(extrusion.is_in_silhouette(&view));
    swept_surface slanted(&world, VZ_unit_vector(VZ_vec3(1e-3, 0, 1)), false);
    EXPECT_FALSE(slanted.is_in_silhouette(&view));
    // A planar piece is silhouette when its normal is across the view.
    swept_surface flat(&world, x, true);
    EXPECT_TRUE(flat.is_in_silhouette(&view));
    swept_surface facing(&world, z, true);
    EXPECT_FALSE(facing.is_in_silhouette(&view));
    // No sweep, or a perspective view: never.
    extrusion.sweeps = false;
    EXPECT_FALSE(extrusion.is_in_silhouette(&view));
    extrusion.sweeps = true;
    view.set_viewpoint(VZ_vec3(0, 0, 10), true);
    EXPECT_FALSE(extrusion.is_in_silhouette(&view));
}

TEST_F(SurfaceBase, TangentDiagnosisOfOtherKindsIsUndiagnosedAndLeavesTheFlags)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 0, 1), x, 1.0, y);
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    VZ_netsurface net(nullptr, &world);
    bool mine = true;
    bool theirs = false;
    EXPECT_EQ(plane.diagnose_tangent_intersection(&mine, &theirs, VZ_vec3(), &net), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_EQ(net.diagnose_tangent_intersection(&mine, &theirs, VZ_vec3(), &plane), VZ_INTERSECTION_UNDIAGNOSED);
    // A cone and a cylinder are undiagnosed whichever asks.
    EXPECT_EQ(cone.diagnose_tangent_intersection(&mine, &theirs, VZ_vec3(), &cylinder), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_EQ(cylinder.diagnose_tangent_intersection(&mine, &theirs, VZ_vec3(), &cone), VZ_INTERSECTION_UNDIAGNOSED);
    EXPECT_TRUE(mine);
    EXPECT_FALSE(theirs);
}

TEST_F(SurfaceBase, CirclesAgainstPlanesAndSpheres)
{
    VZ_vec3 points[4];
    bool touching[4] = {true, true, true, true};
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);

    VZ_cir3 in_plane(VZ_vec3(1, 1, 0), z, 2.0);
    EXPECT_EQ(plane.intersect_circle(points, touching, in_plane), -1);
    VZ_cir3 upright(VZ_vec3(0, 0, 0.5), y, 1.0);
    ASSERT_EQ(plane.intersect_circle(points, touching, upright), 2);
    EXPECT_FALSE(touching[0]);
    EXPECT_FALSE(touching[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(points[i].z, 0.0, 1e-15);
        EXPECT_NEAR((points[i] - upright.centre()).length(), 1.0, 1e-15);
    }
    VZ_cir3 resting(VZ_vec3(0, 0, 1), y, 1.0);
    ASSERT_EQ(plane.intersect_circle(points, touching, resting), 1);
    EXPECT_TRUE(touching[0]);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(), 1e-15));
    VZ_cir3 above(VZ_vec3(0, 0, 3), y, 1.0);
    EXPECT_EQ(plane.intersect_circle(points, touching, above), 0);

    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 2.0, x, z);
    VZ_cir3 on_sphere(VZ_vec3(0, 0, 1), z, std::sqrt(3.0));
    EXPECT_EQ(sphere.intersect_circle(points, touching, on_sphere), -1);
    VZ_cir3 crossing(VZ_vec3(2, 0, 0), y, 1.0);
    touching[0] = touching[1] = true;
    ASSERT_EQ(sphere.intersect_circle(points, touching, crossing), 2);
    EXPECT_FALSE(touching[0]);
    EXPECT_FALSE(touching[1]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(points[i].length(), 2.0, 1e-14);
    }
    VZ_cir3 outside(VZ_vec3(3, 0, 0), y, 1.0);
    ASSERT_EQ(sphere.intersect_circle(points, touching, outside), 1);
    EXPECT_TRUE(touching[0]);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(2, 0, 0), 1e-12));

    VZ_netsurface net(nullptr, &world);
    EXPECT_EQ(net.intersect_circle(points, touching, crossing), 0);
}

TEST_F(SurfaceBase, GenericBodiesOnTheAnalyticKinds)
{
    // The middle of a sphere's parameter box, centred and off centre.
    VZ_sphere sphere(nullptr, &world, VZ_vec3(), 1.0, x, z);
    VZ_svec mid;
    ASSERT_TRUE(sphere.mid_svec(&mid, false));
    EXPECT_DOUBLE_EQ(mid.u(), pi);
    EXPECT_DOUBLE_EQ(mid.v(), 0.0);
    EXPECT_FALSE(mid.point_known());
    ASSERT_TRUE(sphere.mid_svec(&mid, true));
    EXPECT_DOUBLE_EQ(mid.u(), 0.9 * pi);
    EXPECT_DOUBLE_EQ(mid.v(), 0.55 * -pi / 2 + 0.45 * pi / 2);
    // Unbounded: the centre is 0 and off centre -0.1 infinity.
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    ASSERT_TRUE(plane.mid_svec(&mid, true));
    EXPECT_DOUBLE_EQ(mid.u(), -0.1 * res.infinity());

    // The generic apex finder from collapsed ends, seen through a sphere:
    // the poles (u low, v low) and (u low, v high), in that order.
    VZ_vec3 poles[2];
    EXPECT_EQ(sphere.VZ_surface::apices(poles), 2);
    EXPECT_TRUE(near_vec(poles[0], -z, 1e-15));
    EXPECT_TRUE(near_vec(poles[1], z, 1e-15));
    VZ_svec pole_points[2];
    int codes[2];
    EXPECT_EQ(sphere.VZ_surface::apices(pole_points, codes), 2);
    EXPECT_EQ(codes[0], 4);
    EXPECT_EQ(codes[1], 8);
    // The generic apex test asks the kind's own apices: a sphere has none.
    EXPECT_FALSE(sphere.VZ_surface::point_on_apex(z));
    VZ_torus horn(nullptr, &world, VZ_vec3(), z, 1.5, 1.5, x, false);
    EXPECT_TRUE(horn.point_on_apex(VZ_vec3(0, 0, 0.5e-6)));
    // A cone's generic apex is its collapsed end 4, the cone's own code 1.
    VZ_cone cone(nullptr, &world, VZ_vec3(), 1.0, z, 0.6, 0.8, x);
    EXPECT_EQ(cone.VZ_surface::apices(pole_points, codes), 1);
    EXPECT_EQ(codes[0], 4);
    EXPECT_TRUE(near_vec(pole_points[0].p(), cone.con().apex(), 1e-15));
}

}  // namespace
