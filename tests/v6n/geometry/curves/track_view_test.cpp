// Tracks in a view: boxes that hold the sampled segment (tight to the apex
// of the tangent lines between samples), the cached tangent cone, cusps,
// view planes and perturbation directions; the self-occlusion segmentation
// and the tangent points to the eye relative to a surface.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/curves/segment_samples.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/view/direction_con2.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/view.h"
#include "v6n/model/typed_stacks.h"

namespace {

using v6n_test::helix_track;
using v6n_test::line_track;
using v6n_test::near_vec;
using v6n_test::pi;

// A small circle of the unit sphere about the tilted normal m.
class small_circle_track : public v6n_test::closed_form_track {
public:
    small_circle_track(VZ_world* world, double beta, double offset)
        : closed_form_track(world),
          m(std::sin(beta), 0, std::cos(beta)),
          a(0, 1, 0),
          b(-std::cos(beta), 0, std::sin(beta)),
          d(offset),
          rho(std::sqrt(1 - offset * offset))
    {
    }
    VZ_vec3 at(double t, VZ_vec3* out) const override
    {
        const double c = std::cos(t), s = std::sin(t);
        out[0] = rho * (-s * a + c * b);
        out[1] = rho * (-c * a - s * b);
        out[2] = rho * (s * a - c * b);
        return d * m + rho * (c * a + s * b);
    }
    VZ_vec3 m, a, b;
    double d, rho;
};

// A line curve that counts its marches.
class counting_line : public VZ_line {
public:
    counting_line(VZ_world* w, VZ_vec3 p, VZ_vec3 d) : VZ_line(w, p, d) {}
    bool march_default(VZ_cvec* s, VZ_cvec* e, int* n, VZ_cvec** points, double* chordal) override
    {
        ++marches;
        return VZ_line::march_default(s, e, n, points, chordal);
    }
    int marches = 0;
};

class TrackView : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(TrackView, ParallelBoxesHoldTheSegmentAndReachTheApex)
{
    helix_track helix(&world, 1.0, 0.1);
    helix.low = 0.2;
    helix.high = 5.0;
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0.2, -0.3, 1), false);
    VZ_cvec s = helix.start_cvec();
    VZ_cvec e = helix.end_cvec();
    VZ_box2 box(true);
    ASSERT_TRUE(helix.calc_view_box_of_segment(&view, &box, &s, &e));
    double low_u = 1e9, high_u = -1e9;
    for (int i = 0; i <= 400; ++i) {
        VZ_vec3 d[3];
        const VZ_vec3 p = helix.at(0.2 + 4.8 * i / 400.0, d);
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(view.project_point(&x, &y, p));
        EXPECT_TRUE(box.intersect_point(x, y, &res)) << i;
        low_u = std::fmin(low_u, x);
        high_u = std::fmax(high_u, x);
    }
    // Tight: the apex of the tangent lines, or a widening by the chordal
    // error of the march, stays close to the true extreme.
    const double sagitta = 1.0 - std::cos(0.2);
    EXPECT_LT(low_u - box.umin(), sagitta);
    EXPECT_LT(box.umax() - high_u, sagitta);

    // A second axis does not march the segment again.
    counting_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec a(&line, VZ_vec3(-1, 0, 0));
    VZ_cvec b(&line, VZ_vec3(2, 0, 0));
    VZ_segment_samples samples(&line);
    double lo = 0.0, hi = 0.0;
    ASSERT_TRUE(samples.segment_box(&a, &b, VZ_vec3(1, 0, 0), &lo, &hi));
    EXPECT_NEAR(lo, -1.0, 1e-15);
    EXPECT_NEAR(hi, 2.0, 1e-15);
    ASSERT_TRUE(samples.segment_box(&a, &b, VZ_vec3(0, 1, 0), &lo, &hi));
    EXPECT_EQ(line.marches, 1);
}

TEST_F(TrackView, TangentConesCuspsAndViewPlanes)
{
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    VZ_direction_con2 cone;
    // A closed track has every direction.
    helix_track ring(&world, 1.0, 0.0);
    ring.type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    ring.low = 0.0;
    ring.high = 2 * pi;
    ASSERT_TRUE(ring.tangent_cone_in_view(nullptr, nullptr, &view, &cone));
    EXPECT_NEAR(cone.half_angle(), pi, 1e-15);
    // A quarter arc seen face-on: its tangents turn through pi/2.
    helix_track arc(&world, 1.0, 0.0);
    arc.low = 0.0;
    arc.high = pi / 2;
    ASSERT_TRUE(arc.tangent_cone_in_view(nullptr, nullptr, &view, &cone));
    EXPECT_NEAR(cone.half_angle(), pi / 4, 1e-9);
    // Its middle direction is that of the tangent half way along, (-1, 1, 0).
    const VZ_vec3 middle = VZ_unit_vector(VZ_vec3(-1, 1, 0));
    EXPECT_NEAR(cone.x(), middle.dot(view.x_axis()), 1e-9);
    EXPECT_NEAR(cone.y(), middle.dot(view.y_axis()), 1e-9);
    // Perspective views get the full cone from a fresh track.
    helix_track other(&world, 1.0, 0.0);
    other.low = 0.0;
    other.high = 1.0;
    VZ_view eye(&res);
    eye.set_viewpoint(VZ_vec3(0, 0, 10), true);
    ASSERT_TRUE(other.tangent_cone_in_view(nullptr, nullptr, &eye, &cone));
    EXPECT_NEAR(cone.half_angle(), pi, 1e-15);

    // A straight track seen along itself is a cusp everywhere.
    line_track straight(&world, VZ_vec3(1, 1, 0), VZ_vec3(0, 0, 1));
    straight.low = 0.0;
    straight.high = 2.0;
    VZ_cvec p(&straight, 0.7, 2);
    EXPECT_TRUE(straight.is_cusp(&p, &view));
    VZ_cvec q(&arc, 0.5, 2);
    EXPECT_FALSE(arc.is_cusp(&q, &view));

    // A planar track whose plane holds the line of sight: its view plane,
    // and the plane's normal as its perturbation direction.
    VZ_view side(&res);
    side.set_viewpoint(VZ_vec3(1, 0, 0), false);
    VZ_pla3 plane;
    ASSERT_TRUE(arc.view_plane(&side, &plane));
    EXPECT_NEAR(std::fabs(plane.normal().z), 1.0, 1e-9);
    bool ok = false;
    const VZ_vec3 d = arc.geometric_perturbation_direction(&q, &side, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(near_vec(d, plane.normal(), 0.0));
    EXPECT_FALSE(arc.view_plane(&view, &plane));
    // Seen face-on, the direction lies across the tangent in the picture.
    const VZ_vec3 across = arc.geometric_perturbation_direction(&q, &view, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(across.dot(q.tangent()), 0.0, 1e-12);
    EXPECT_NEAR(across.dot(view.view_vector()), 0.0, 1e-12);
}

TEST_F(TrackView, TangentPointsToTheEyeRelativeToASurface)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    const double beta = 80.0 * pi / 180.0;
    small_circle_track circle(&world, beta, 0.5);
    circle.low = 0.0;
    circle.high = 1.2;
    // N . (T x E) = rho (rho cos beta - d sin beta sin t): one sign change.
    const double expected = std::asin(circle.rho * std::cos(beta) / (0.5 * std::sin(beta)));
    VZ_cvec s = circle.start_cvec();
    VZ_cvec e = circle.end_cvec();
    VZ_cvec_stack points;
    ASSERT_TRUE(circle.tangent_points_to_eye_silsu(&s, &e, &view, &sphere, &points));
    ASSERT_EQ(points.size(), 1);
    VZ_cvec* p = nullptr;
    points.pop(&p);
    ASSERT_TRUE(p->prepare_t());
    EXPECT_NEAR(p->t(), expected, 1e-6);
    V6N_core_delete(p);
    // Over a stretch of one sign there is none.
    VZ_cvec before(&circle, 0.0, 0);
    VZ_cvec early(&circle, 0.5 * expected, 0);
    ASSERT_TRUE(circle.tangent_points_to_eye_silsu(&before, &early, &view, &sphere, &points));
    EXPECT_EQ(points.size(), 0);

    // A segmentation that finds nothing hidden leaves the set visible; with
    // no points on a plane it leaves the set alone.
    VZ_enter_leave set(&res);
    set.set_start_logical(false, 0);
    circle.segment_self_occlusion(&s, &e, &view, nullptr, &sphere, &set);
    EXPECT_TRUE(set.start_logical());
    EXPECT_EQ(set.count(), 0);
    VZ_plane plane(nullptr, &world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    VZ_enter_leave untouched(&res);
    untouched.set_start_logical(false, 0);
    circle.segment_self_occlusion(&s, &e, &view, nullptr, &plane, &untouched);
    EXPECT_FALSE(untouched.start_logical());
}

}  // namespace
