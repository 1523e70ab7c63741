// Silhouette planes of the analytic surfaces: for every kind the simple
// answers (all facing the viewer, all facing away, edge-on) in parallel and
// perspective views, and where a plane is found, that the surface's points
// in it are exactly those whose normal is perpendicular to the line of
// sight.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/support/surface_fixtures.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;
using v6n_test::placed_face;
using result = VZ_surface::silhouette_plane_result;

constexpr double pi = std::numbers::pi;

class AnalyticSilhouette : public ::testing::Test {
protected:
    VZ_view parallel(const VZ_vec3& direction)
    {
        VZ_view view(&res);
        view.set_viewpoint(direction, false);
        return view;
    }
    VZ_view perspective(const VZ_vec3& eye)
    {
        VZ_view view(&res);
        view.set_viewpoint(eye, true);
        return view;
    }
    // The line of sight at p: towards the viewer.
    static VZ_vec3 sight(const VZ_view& view, const VZ_vec3& p)
    {
        return view.perspective() ? VZ_unit_vector(view.eye() - p) : view.view_vector();
    }

    VZ_resolution res;
    VZ_world world{nullptr, &res};
    const VZ_vec3 x{1, 0, 0};
    const VZ_vec3 y{0, 1, 0};
    const VZ_vec3 z{0, 0, 1};
};

TEST_F(AnalyticSilhouette, PlanesFaceOneWayOrAreSeenEdgeOn)
{
    VZ_plane plane(nullptr, &world, VZ_vec3(), z, x);
    VZ_pla3 out(VZ_vec3(9, 9, 9), x);
    VZ_view front = parallel(z);
    EXPECT_EQ(plane.silhouette_plane(&front, &out), VZ_surface::VZ_SIL_PLANE_ALL_FRONT);
    VZ_view back = parallel(-z);
    EXPECT_EQ(plane.silhouette_plane(&back, &out), VZ_surface::VZ_SIL_PLANE_ALL_BACK);
    VZ_view edge = parallel(y);
    EXPECT_EQ(plane.silhouette_plane(&edge, &out), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
    EXPECT_TRUE(plane.is_in_silhouette(&edge));
    EXPECT_FALSE(plane.is_in_silhouette(&front));
    // The output is written only with a found plane.
    EXPECT_TRUE(near_vec(out.point(), VZ_vec3(9, 9, 9), 0.0));
    VZ_view above = perspective(VZ_vec3(3, 4, 5));
    EXPECT_EQ(plane.silhouette_plane(&above, &out), VZ_surface::VZ_SIL_PLANE_ALL_FRONT);
    VZ_view level = perspective(VZ_vec3(3, 4, 0));
    EXPECT_EQ(plane.silhouette_plane(&level, &out), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
}

TEST_F(AnalyticSilhouette, SpheresHaveTheirCircleOfTangency)
{
    const VZ_vec3 C(1, 2, 3);
    const double R = 2.0;
    VZ_sphere sphere(nullptr, &world, C, R, x, z);
    VZ_pla3 plane;
    VZ_view view = parallel(VZ_vec3(1, 1, 1));
    ASSERT_EQ(sphere.silhouette_plane(&view, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    EXPECT_TRUE(near_vec(plane.point(), C, 0.0));
    EXPECT_TRUE(near_vec(plane.normal(), view.view_vector(), 0.0));
    EXPECT_FALSE(sphere.is_in_silhouette(&view));

    // An eye 2R from the centre: the plane lies R/2 from it, towards the eye.
    const VZ_vec3 eye = C + VZ_vec3(0, 0.6, 0.8) * (2 * R);
    VZ_view from_eye = perspective(eye);
    ASSERT_EQ(sphere.silhouette_plane(&from_eye, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    EXPECT_TRUE(near_vec(plane.point(), C + VZ_vec3(0, 0.6, 0.8) * (R / 2), 1e-15));
    EXPECT_TRUE(near_vec(plane.normal(), VZ_vec3(0, 0.6, 0.8), 1e-15));
    // Its section of the sphere is where sight lines graze it.
    const double rho = std::sqrt(R * R - R * R / 4);
    const VZ_vec3 u = VZ_unit_vector(plane.normal() * x);
    const VZ_vec3 v = plane.normal() * u;
    for (double a = 0.0; a < 2 * pi; a += 0.7) {
        const VZ_vec3 p = plane.point() + (u * std::cos(a) + v * std::sin(a)) * rho;
        EXPECT_NEAR((p - C).dot(eye - p), 0.0, 1e-13);
    }
    // An eye inside, or within resabs of the surface, sees only the inside.
    VZ_view close = perspective(C + z * (R + 0.5 * res.resabs()));
    EXPECT_EQ(sphere.silhouette_plane(&close, &plane), VZ_surface::VZ_SIL_PLANE_ALL_BACK);
}

TEST_F(AnalyticSilhouette, CylindersAlongAndAcrossTheView)
{
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 0, 1), z, 1.0, x);
    VZ_pla3 plane;
    VZ_view along = parallel(z);
    EXPECT_EQ(cylinder.silhouette_plane(&along, &plane), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
    EXPECT_TRUE(cylinder.is_in_silhouette(&along));

    const VZ_vec3 w = VZ_unit_vector(VZ_vec3(1, 0, 2));
    VZ_view across = parallel(w);
    ASSERT_EQ(cylinder.silhouette_plane(&across, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    EXPECT_TRUE(near_vec(plane.normal(), x, 1e-15));
    EXPECT_GT(plane.normal().dot(w), 0.0);
    EXPECT_FALSE(cylinder.is_in_silhouette(&across));
    // The plane holds the axis; the generators at its section graze.
    for (double u : {pi / 2, 3 * pi / 2}) {
        VZ_svec s(&cylinder, u, 0.4);
        bool ok = false;
        EXPECT_NEAR((s.p() - plane.point()).dot(plane.normal()), 0.0, 1e-15);
        EXPECT_NEAR(s.normal(&ok).dot(w), 0.0, 1e-15);
    }

    // Seen 1e-7 off its axis: a silhouette under the default tolerance, but
    // edge-on over a face whose depth spread is 2.
    const VZ_vec3 nearly = VZ_unit_vector(VZ_vec3(1e-7, 0, 1));
    VZ_view almost = parallel(nearly);
    EXPECT_EQ(cylinder.silhouette_plane(&almost, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    placed_face face(&world, &cylinder);
    const VZ_box3 short_box(VZ_vec3(-1, -1, 0), VZ_vec3(1, 1, 2));
    face.place_box(&short_box);
    EXPECT_EQ(cylinder.silhouette_plane(&almost, &plane), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
    // A long face tightens the tolerance again.
    const VZ_box3 long_box(VZ_vec3(-1, -1, 0), VZ_vec3(1, 1, 200));
    face.place_box(&long_box);
    EXPECT_EQ(cylinder.silhouette_plane(&almost, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    cylinder.set_face(nullptr);

    // In perspective: the plane of the two tangent lines from the eye.
    VZ_view from_eye = perspective(VZ_vec3(2, 0, 5));
    ASSERT_EQ(cylinder.silhouette_plane(&from_eye, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    EXPECT_TRUE(near_vec(plane.point(), VZ_vec3(0.5, 0, 5), 1e-15));
    EXPECT_TRUE(near_vec(plane.normal(), x, 1e-15));
    EXPECT_FALSE(cylinder.is_in_silhouette(&from_eye));
    VZ_view inside = perspective(VZ_vec3(0.5, 0, 5));
    EXPECT_EQ(cylinder.silhouette_plane(&inside, &plane), VZ_surface::VZ_SIL_PLANE_ALL_BACK);
}

TEST_F(AnalyticSilhouette, TheBoxOfAPlacedFaceIsPlacedWithItsCylinder)
{
    // A face 200 long along the cylinder's axis, kept in the face's own
    // frame; the face is turned so that the axis runs along x.
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(), z, 1.0, x);
    placed_face face(&world, &cylinder);
    const VZ_box3 long_box(VZ_vec3(-1, -1, 0), VZ_vec3(1, 1, 200));
    face.place_box(&long_box);
    face.place(v6n_test::rigid_motion(VZ_vec3(), y, pi / 2, VZ_vec3()));
    world.set_untransformed(false);
    ASSERT_TRUE(near_vec(cylinder.cyl().axis().direction(), x, 1e-15));
    // Seen 1e-7 off the placed axis: the placed box spreads 200 along the
    // view, so the face is not seen edge-on (the unplaced box would spread
    // only 2 along it); 1e-10 off it is.
    VZ_pla3 plane;
    VZ_view almost = parallel(VZ_unit_vector(VZ_vec3(1, 1e-7, 0)));
    EXPECT_EQ(cylinder.silhouette_plane(&almost, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    VZ_view along = parallel(VZ_unit_vector(VZ_vec3(1, 1e-10, 0)));
    EXPECT_EQ(cylinder.silhouette_plane(&along, &plane), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
}

TEST_F(AnalyticSilhouette, ConesSeenFromEverySide)
{
    const double s = 0.6, c = 0.8;
    // The apex at the origin, opening along +z.
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 4), 3.0, z, s, c, x);
    ASSERT_TRUE(near_vec(cone.con().apex(), VZ_vec3(), 1e-15));
    VZ_pla3 plane;
    VZ_view from_open_side = parallel(z);
    EXPECT_EQ(cone.silhouette_plane(&from_open_side, &plane), VZ_surface::VZ_SIL_PLANE_ALL_BACK);
    VZ_view from_apex_side = parallel(-z);
    EXPECT_EQ(cone.silhouette_plane(&from_apex_side, &plane), VZ_surface::VZ_SIL_PLANE_ALL_FRONT);
    EXPECT_FALSE(cone.is_in_silhouette(&from_open_side));

    // Eyes on the axis: inside the open nappe, inside the other, at the apex.
    VZ_view above = perspective(VZ_vec3(0, 0, 2));
    EXPECT_EQ(cone.silhouette_plane(&above, &plane), VZ_surface::VZ_SIL_PLANE_ALL_BACK);
    VZ_view below = perspective(VZ_vec3(0, 0, -2));
    EXPECT_EQ(cone.silhouette_plane(&below, &plane), VZ_surface::VZ_SIL_PLANE_ALL_FRONT);
    VZ_view at_apex = perspective(VZ_vec3(0, 0, 0));
    EXPECT_EQ(cone.silhouette_plane(&at_apex, &plane), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
    EXPECT_TRUE(cone.is_in_silhouette(&at_apex));

    // From the side, parallel and in perspective: the plane holds the apex
    // and cuts each circle of the cone where sight lines graze it.
    const VZ_vec3 views[2] = {VZ_unit_vector(VZ_vec3(1, 0.3, 0.2)), VZ_vec3(6, 1, 3)};
    for (int k = 0; k < 2; ++k) {
        VZ_view view = k == 0 ? parallel(views[0]) : perspective(views[1]);
        ASSERT_EQ(cone.silhouette_plane(&view, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
        EXPECT_NEAR((cone.con().apex() - plane.point()).dot(plane.normal()), 0.0, 1e-14);
        EXPECT_NEAR(plane.normal().length(), 1.0, 1e-15);
        const VZ_res_calculation calc(&res);
        for (double h : {1.0, 3.0}) {
            const VZ_cir3 circle(z * h, z, h * s / c);
            VZ_vec3 a, b;
            ASSERT_EQ(calc.intersect_pla(&a, &b, circle, plane), VZ_INTERSECTION_DIM_CURVE);
            for (const VZ_vec3& p : {a, b}) {
                VZ_svec point(&cone, p);
                bool ok = false;
                EXPECT_NEAR(point.normal(&ok).dot(sight(view, p)), 0.0, 1e-13) << "view " << k << " h " << h;
            }
        }
        EXPECT_GT(plane.normal().dot(sight(view, plane.point())), 0.0);
    }

    // A cone nearly flat over its face answers as the plane with normal -A.
    const double flat = 1e-7;
    VZ_cone nearly_flat(nullptr, &world, VZ_vec3(), 1.0, z, std::sqrt(1 - flat * flat), flat, x);
    placed_face face(&world, &nearly_flat);
    const VZ_box3 flat_box(VZ_vec3(-2, -2, -1), VZ_vec3(2, 2, 1));
    face.place_box(&flat_box);
    VZ_view from_below = parallel(-z);
    EXPECT_EQ(nearly_flat.silhouette_plane(&from_below, &plane), VZ_surface::VZ_SIL_PLANE_ALL_FRONT);
    VZ_view sideways = parallel(x);
    EXPECT_EQ(nearly_flat.silhouette_plane(&sideways, &plane), VZ_surface::VZ_SIL_PLANE_EDGE_ON);
    nearly_flat.set_face(nullptr);
}

TEST_F(AnalyticSilhouette, ToriOnlyAlongTheirAxis)
{
    VZ_torus torus(nullptr, &world, VZ_vec3(1, 1, 1), z, 3.0, 1.0, x, false);
    VZ_pla3 plane;
    VZ_view along = parallel(-z);
    ASSERT_EQ(torus.silhouette_plane(&along, &plane), VZ_surface::VZ_SIL_PLANE_FOUND);
    EXPECT_TRUE(near_vec(plane.point(), VZ_vec3(1, 1, 1), 0.0));
    EXPECT_TRUE(near_vec(plane.normal(), -z, 0.0));
    VZ_view oblique = parallel(VZ_vec3(0, 1, 1));
    EXPECT_EQ(torus.silhouette_plane(&oblique, &plane), VZ_surface::VZ_SIL_PLANE_NOT_PLANAR);
    VZ_view from_eye = perspective(VZ_vec3(1, 1, 9));
    EXPECT_EQ(torus.silhouette_plane(&from_eye, &plane), VZ_surface::VZ_SIL_PLANE_NOT_PLANAR);
    // Its sweep test refuses, so no view makes the whole torus silhouette.
    EXPECT_FALSE(torus.is_in_silhouette(&along));

    VZ_netsurface net(nullptr, &world);
    EXPECT_EQ(net.silhouette_plane(&along, &plane), VZ_surface::VZ_SIL_PLANE_NOT_PLANAR);
    EXPECT_FALSE(net.is_in_silhouette(&along));
}

}  // namespace
