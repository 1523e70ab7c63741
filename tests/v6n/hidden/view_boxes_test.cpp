// The view's boxes of points, segments and tubes, its coincidence and
// hiding tests along lines of sight, and the view plane at a curve point.

#include "v6n/hidden/view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

class ViewBoxes : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(ViewBoxes, SegmentAndTubeBoxes)
{
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    VZ_box2 box(true);
    const VZ_vec3 a(1, 2, 5);
    const VZ_vec3 b(-1, 3, -4);
    view.set_box_from_segment(&box, a, b);
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
    ASSERT_TRUE(view.project_point(&ax, &ay, a));
    ASSERT_TRUE(view.project_point(&bx, &by, b));
    // The segment's box is that of its two ends.
    EXPECT_EQ(box.umin(), std::fmin(ax, bx));
    EXPECT_EQ(box.umax(), std::fmax(ax, bx));
    EXPECT_EQ(box.vmin(), std::fmin(ay, by));
    EXPECT_EQ(box.vmax(), std::fmax(ay, by));
    double radius = 0.5;
    VZ_box2 tube(true);
    view.set_box_from_tube(&tube, a, b, &radius);
    EXPECT_NEAR(tube.umax() - tube.umin(), box.umax() - box.umin() + 1.0, 1e-12);

    // In perspective a tube around the eye has no bounded picture.
    VZ_view eye(&res);
    eye.set_viewpoint(VZ_vec3(0, 0, 10), true);
    double wide = 3.0;
    eye.set_box_from_tube(&tube, VZ_vec3(0, 0, 8), VZ_vec3(1, 0, 0), &wide);
    EXPECT_GE(tube.umax(), res.infinity());
    // A point behind the eye plane has no view coordinates.
    double x = 0.0, y = 0.0;
    EXPECT_FALSE(eye.project_point(&x, &y, VZ_vec3(0, 0, 11)));
    ASSERT_TRUE(eye.project_point(&x, &y, VZ_vec3(1, 0, 0)));
    EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-12);
    // A point farther from the eye than the origin: the radius itself.
    double r = 0.25;
    EXPECT_EQ(eye.projected_radius(VZ_vec3(0, 0, -5), &r), 0.25);
    EXPECT_GT(eye.projected_radius(VZ_vec3(0, 0, 5), &r), 0.25);
}

TEST_F(ViewBoxes, CoincidenceAndHidingAlongLinesOfSight)
{
    const double r = res.resabs();
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    EXPECT_TRUE(view.points_coincide_in_view(VZ_vec3(1, 1, 5), VZ_vec3(1, 1 + 0.5 * r, -5)));
    EXPECT_FALSE(view.points_coincide_in_view(VZ_vec3(1, 1, 5), VZ_vec3(1, 1 + 2 * r, -5)));
    // The lower point lies behind the upper one, not the other way round.
    EXPECT_TRUE(view.point_behind_in_view(VZ_vec3(1, 1, -5), VZ_vec3(1, 1, 5)));
    EXPECT_FALSE(view.point_behind_in_view(VZ_vec3(1, 1, 5), VZ_vec3(1, 1, -5)));
    VZ_view eye(&res);
    eye.set_viewpoint(VZ_vec3(0, 0, 10), true);
    EXPECT_TRUE(eye.points_coincide_in_view(VZ_vec3(1, 0, 0), VZ_vec3(0.5, 0, 5)));
    EXPECT_FALSE(eye.points_coincide_in_view(VZ_vec3(0, 0, 10), VZ_vec3(0, 0, 5)));
}

TEST_F(ViewBoxes, ViewPlaneAtACurvePoint)
{
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec on_line(&line, 2.0, 1);
    VZ_pla3 storage;
    VZ_pla3* plane = &storage;
    ASSERT_TRUE(view.view_plane_at_cvec(plane, &on_line, nullptr));
    ASSERT_NE(plane, nullptr);
    EXPECT_NEAR(std::fabs(plane->normal().x), 1.0, 1e-15);
    // A helix whose tangent runs along the line of sight at one point is not
    // planar: no plane.
    v6n_test::helix_track helix(&world, 1.0, 1.0);
    helix.low = -1.0;
    helix.high = 1.0;
    VZ_view along(&res);
    along.set_viewpoint(VZ_vec3(0, 1, 1), false);
    VZ_cvec top(&helix, 0.0, 1);
    plane = &storage;
    ASSERT_TRUE(along.view_plane_at_cvec(plane, &top, nullptr));
    EXPECT_EQ(plane, nullptr);
}

}  // namespace
