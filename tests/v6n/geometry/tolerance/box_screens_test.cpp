#include "v6n/geometry/tolerance/box_screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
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

using v6n_test::placed_face;

// Balls around boxes screened against faces' surfaces. The primitive is a
// face with a settable box and placement; its ball has the centre of the box
// and half its diagonal as radius.
class SurfaceScreens : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
    double t() const { return res.resabs(); }

    // A box of sides 2 x 2 x 1 (ball radius 1.5) centred at c.
    static VZ_box3 box_at(const VZ_vec3& c)
    {
        return VZ_box3(c - VZ_vec3(1, 1, 0.5), c + VZ_vec3(1, 1, 0.5));
    }
};

TEST_F(SurfaceScreens, BallsAgainstEachSurfaceKind)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(0, 0, 0), z, x);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 0, 0), z, 10.0, x);
    VZ_cylinder thin(nullptr, &world, VZ_vec3(0, 0, 0), z, 1.0, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 10.0, x, z);
    VZ_torus torus(nullptr, &world, VZ_vec3(0, 0, 0), z, 10.0, 2.0, x, false);
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 0), 1.0, z, 0.6, 0.8, x);
    struct screen_case {
        const char* name;
        VZ_surface* surface;
        VZ_vec3 centre;
        bool may_touch;
    };
    const screen_case cases[] = {
        {"plane, within resabs of reaching", &plane, VZ_vec3(5, 5, 1.5 + 0.5 * t()), true},
        {"plane, beyond resabs", &plane, VZ_vec3(5, 5, 1.5 + 2.0 * t()), false},
        {"plane, below and straddling", &plane, VZ_vec3(0, 0, -1.0), true},
        {"cylinder, ball inside clear of the wall", &cylinder, VZ_vec3(3, 0, 7), false},
        {"cylinder, ball inside reaching the wall", &cylinder, VZ_vec3(8.5 - 0.5 * t(), 0, 7), true},
        {"cylinder, ball outside reaching", &cylinder, VZ_vec3(0, 11.5 + 0.5 * t(), -4), true},
        {"cylinder, ball outside clear", &cylinder, VZ_vec3(0, 11.5 + 2.0 * t(), -4), false},
        {"cylinder narrower than the ball", &thin, VZ_vec3(0, 0, 3), true},
        {"sphere, ball inside clear", &sphere, VZ_vec3(1, 2, 3), false},
        {"sphere, ball outside clear", &sphere, VZ_vec3(0, 0, 11.5 + 2.0 * t()), false},
        {"sphere, ball across the surface", &sphere, VZ_vec3(0, 10, 0), true},
        {"torus, ball in the hole", &torus, VZ_vec3(0, 0, 0), false},
        {"torus, ball across the tube", &torus, VZ_vec3(12, 0, 0), true},
        {"cone: never screened", &cone, VZ_vec3(100, 100, 100), true},
    };
    for (const screen_case& c : cases) {
        placed_face prim(&world, &plane);
        const VZ_box3 b = box_at(c.centre);
        prim.place_box(&b);
        V6N_primitive* chosen = nullptr;
        EXPECT_EQ(sphere_may_touch_surface(&chosen, c.surface, &prim), c.may_touch) << c.name;
        EXPECT_EQ(chosen, &prim) << c.name;
    }
    plane.set_face(nullptr);
}

TEST_F(SurfaceScreens, AnUnsetBoxPassesAndAPlacementMovesTheBall)
{
    // The primitive lies on its own surface; the screened surfaces are not
    // placed.
    VZ_plane own(nullptr, &world, VZ_vec3(0, 0, 0), x, y);
    VZ_plane plane(nullptr, &world, VZ_vec3(0, 0, 0), z, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 10.0, x, z);
    placed_face prim(&world, &own);
    V6N_primitive* chosen = nullptr;

    // No box: the sentinel corners give an infinite ball.
    prim.place_box(nullptr);
    EXPECT_TRUE(sphere_may_touch_surface(&chosen, &sphere, &prim));
    EXPECT_TRUE(sphere_may_touch_surface(&chosen, &plane, &prim));

    // At the origin the ball lies inside the sphere, clear of it; moved by
    // its placement onto the surface it may touch.
    const VZ_box3 b = box_at(VZ_vec3(0, 0, 0));
    prim.place_box(&b);
    world.set_untransformed(false);
    EXPECT_FALSE(sphere_may_touch_surface(&chosen, &sphere, &prim));
    prim.place(v6n_test::rigid_motion(VZ_vec3(), z, std::numbers::pi / 3, VZ_vec3(0, 0, 10)));
    EXPECT_TRUE(sphere_may_touch_surface(&chosen, &sphere, &prim));
    // Placed back at the origin it is clear again.
    prim.place(v6n_test::rigid_motion(VZ_vec3(), z, std::numbers::pi / 3, VZ_vec3(0, 0, 0)));
    EXPECT_FALSE(sphere_may_touch_surface(&chosen, &sphere, &prim));
    own.set_face(nullptr);
}

TEST_F(SurfaceScreens, FaceScreensOneWayAndBothWays)
{
    // Face a lies on the plane z = 0 with its box around the origin; face b
    // on a large sphere, with its box far above the plane but straddling
    // the sphere's surface.
    VZ_plane plane(nullptr, &world, VZ_vec3(0, 0, 0), z, x);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 20.0, x, z);
    placed_face a(&world, &plane);
    placed_face b(&world, &sphere);
    const VZ_box3 box_a = box_at(VZ_vec3(0, 0, 0));
    const VZ_box3 box_b = box_at(VZ_vec3(0, 0, 20));
    a.place_box(&box_a);
    b.place_box(&box_b);
    V6N_primitive* scratch = nullptr;

    // b's ball is far from a's plane; a's ball sits inside b's sphere.
    EXPECT_FALSE(VZ_face_screen(&scratch, &a, &b));
    EXPECT_EQ(scratch, &b);
    EXPECT_FALSE(VZ_face_screen(&scratch, &b, &a));
    EXPECT_EQ(scratch, &a);
    scratch = nullptr;
    EXPECT_FALSE(VZ_face_screen_both_ways(&scratch, &a, &b));
    EXPECT_EQ(scratch, &b) << "the second screen is not run when the first fails";

    // b's box moved onto the plane: the first screen passes, the second
    // (a's ball inside the sphere) still fails.
    const VZ_box3 low_b = box_at(VZ_vec3(19, 0, 0));
    b.place_box(&low_b);
    EXPECT_TRUE(VZ_face_screen(&scratch, &a, &b));
    EXPECT_FALSE(VZ_face_screen_both_ways(&scratch, &a, &b));
    EXPECT_EQ(scratch, &a);

    // a's box moved out to the sphere too: both pass.
    const VZ_box3 far_a = box_at(VZ_vec3(20, 0, 0));
    a.place_box(&far_a);
    EXPECT_TRUE(VZ_face_screen_both_ways(&scratch, &a, &b));
    plane.set_face(nullptr);
    sphere.set_face(nullptr);
}

}  // namespace
