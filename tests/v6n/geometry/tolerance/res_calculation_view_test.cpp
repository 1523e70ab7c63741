#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;

// A simple view: looking down the z axis (the viewer on +z), in parallel
// and from the eye point (0, 0, 10).
class ViewPredicates : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{8080u};
    const VZ_vec3 up{0, 0, 1};
    const VZ_vec3 eye{0, 0, 10};
    // Face-on and edge-on unit circles at the origin.
    const VZ_cir3 face{VZ_vec3(), VZ_vec3(0, 0, 1), 1.0};
    const VZ_cir3 edge{VZ_vec3(), VZ_vec3(1, 0, 0), 1.0};
};

TEST_F(ViewPredicates, TorusSilhouetteFinders)
{
    VZ_view view(&res);
    const VZ_tor3 flat(VZ_vec3(), VZ_vec3(0, 0, 1), 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT);
    ASSERT_TRUE(view.set_viewpoint(eye, true));
    EXPECT_EQ(calc.choose_silfinder(flat, &view), VZ_tor3::VZ_TORUS_SILFINDER_PERSPECTIVE);
    view.set_viewpoint(up, false);
    EXPECT_EQ(calc.choose_silfinder(flat, &view), VZ_tor3::VZ_TORUS_SILFINDER_PARALLEL);
    // Off the view direction by a sine just below resabs / (R + m): still
    // parallel although the angle is far above resnor.
    const double sine = 0.9e-6 / 4.0;
    const VZ_tor3 tipped(VZ_vec3(), VZ_vec3(sine, 0, std::sqrt(1 - sine * sine)), 3.0, 1.0,
                         VZ_tor3::VZ_TORUS_DOUGHNUT);
    EXPECT_TRUE(calc.view_torus_nearly_parallel_safe(tipped, &view));
    EXPECT_EQ(calc.choose_silfinder(tipped, &view), VZ_tor3::VZ_TORUS_SILFINDER_PARALLEL);
    // Seen from the side, at a general angle, and nearly from the side.
    const VZ_tor3 side(VZ_vec3(), VZ_vec3(1, 0, 0), 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT);
    EXPECT_EQ(calc.choose_silfinder(side, &view), VZ_tor3::VZ_TORUS_SILFINDER_ORTHO);
    const VZ_vec3 tilt = VZ_unit_vector(VZ_vec3(1, 0, 1));
    EXPECT_EQ(calc.choose_silfinder(VZ_tor3(VZ_vec3(), tilt, 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT), &view),
              VZ_tor3::VZ_TORUS_SILFINDER_DOUGHNUT);
    EXPECT_EQ(calc.choose_silfinder(VZ_tor3(VZ_vec3(), tilt, 1.0, 2.0, VZ_tor3::VZ_TORUS_APPLE), &view),
              VZ_tor3::VZ_TORUS_SILFINDER_FRUITY);
    const VZ_vec3 nearly = VZ_unit_vector(VZ_vec3(1, 0, 1e-5));
    EXPECT_EQ(calc.choose_silfinder(VZ_tor3(VZ_vec3(), nearly, 3.0, 1.0, VZ_tor3::VZ_TORUS_DOUGHNUT), &view),
              VZ_tor3::VZ_TORUS_SILFINDER_GENERAL);
}

TEST_F(ViewPredicates, EdgeOnCircles)
{
    // The back point of a chord seen edge-on.
    VZ_vec3 back;
    ASSERT_TRUE(calc.next_point_in_view(&back, edge, VZ_vec3(0, 0.6, 0.8), false, up));
    EXPECT_TRUE(near_vec(back, VZ_vec3(0, 0.6, -0.8), 1e-15));
    EXPECT_FALSE(calc.next_point_in_view(&back, edge, VZ_vec3(0, 0.6, -0.8), false, up));
    EXPECT_FALSE(calc.next_point_in_view(&back, face, VZ_vec3(0.6, 0.8, 0), false, up));
    ASSERT_TRUE(calc.next_point_in_view(&back, edge, VZ_vec3(0, 0, 1), true, eye));
    EXPECT_TRUE(near_vec(back, VZ_vec3(0, 0, -1), 1e-15));

    // Tangent points: parallel, perspective, and none off the plane or with
    // the eye too close.
    VZ_vec3 t[2];
    ASSERT_EQ(calc.tangent_points_to_eye(t, edge, false, up), 2);
    EXPECT_NEAR(std::fabs(t[0].y), 1.0, 1e-15);
    EXPECT_TRUE(near_vec(t[0] + t[1], VZ_vec3(), 1e-15));
    ASSERT_EQ(calc.tangent_points_to_eye(t, edge, true, VZ_vec3(0, 0, 5)), 2);
    for (const VZ_vec3& p : t) {
        EXPECT_NEAR(p.length(), 1.0, 1e-14);
        EXPECT_NEAR((p - VZ_vec3(0, 0, 5)).dot(p), 0.0, 1e-14);  // the sight line touches
    }
    EXPECT_EQ(calc.tangent_points_to_eye(t, face, false, up), 0);
    EXPECT_EQ(calc.tangent_points_to_eye(t, edge, true, VZ_vec3(0, 0, 1 + 0.5e-6)), 0);
    EXPECT_EQ(calc.tangent_points_to_eye(t, edge, true, VZ_vec3(0.1, 0, 5)), 0);
}

TEST_F(ViewPredicates, ViewCones)
{
    // Parallel: the cylinder over the circle; perspective: the cone from the eye.
    EXPECT_TRUE(calc.on_view_cone(face, VZ_vec3(1, 0, 5), false, up));
    EXPECT_FALSE(calc.on_view_cone(face, VZ_vec3(1.1, 0, 5), false, up));
    EXPECT_TRUE(calc.on_view_cone(face, VZ_vec3(0.5, 0, 5), true, eye));
    EXPECT_FALSE(calc.on_view_cone(face, VZ_vec3(0.6, 0, 5), true, eye));
    EXPECT_TRUE(calc.on_view_cone(face, eye, true, eye));
    // Edge-on: the strip of the circle's plane.
    EXPECT_TRUE(calc.on_view_cone(edge, VZ_vec3(0, 0.5, 7), false, up));
    EXPECT_FALSE(calc.on_view_cone(edge, VZ_vec3(0, 1.5, 7), false, up));
    EXPECT_FALSE(calc.on_view_cone(edge, VZ_vec3(0.1, 0.5, 7), false, up));

    // The implicit function vanishes on the cone, and its gradient is the
    // derivative of its value.
    SCOPED_TRACE("seed 8080");
    for (int i = 0; i < 20; ++i) {
        const VZ_cir3 c(rng.point(1), VZ_unit_vector(up + rng.point(0.5)), rng.uniform(0.5, 1.5));
        const bool perspective = i % 2 == 1;
        const VZ_vec3 e = perspective ? eye : up;
        const VZ_vec3 p = rng.point(2) + VZ_vec3(0, 0, 2);
        double value = 0;
        VZ_vec3 grad;
        ASSERT_TRUE(calc.view_cone_evaluate(&value, &grad, c, p, perspective, e));
        const double h = 1e-6;
        for (int k = 0; k < 3; ++k) {
            VZ_vec3 step;
            (k == 0 ? step.x : (k == 1 ? step.y : step.z)) = h;
            double plus = 0;
            double minus = 0;
            calc.view_cone_evaluate(&plus, nullptr, c, p + step, perspective, e);
            calc.view_cone_evaluate(&minus, nullptr, c, p - step, perspective, e);
            EXPECT_NEAR((plus - minus) / (2 * h), k == 0 ? grad.x : (k == 1 ? grad.y : grad.z), 1e-5) << i;
        }
        // A point on the cone.
        const VZ_vec3 u = !c.axis();
        const VZ_vec3 rim = c.centre() + (u * std::cos(0.7) + (c.axis() * u) * std::sin(0.7)) * c.radius();
        const VZ_vec3 along = perspective ? rim + (e - rim) * 0.3 : rim + e * 2.0;
        calc.view_cone_evaluate(&value, nullptr, c, along, perspective, e);
        EXPECT_NEAR(value, 0.0, 1e-12) << i;
        EXPECT_TRUE(calc.on_view_cone(c, along, perspective, e)) << i;
    }
    // Edge-on: false, with the plane's value and normal.
    double value = 0;
    VZ_vec3 grad;
    EXPECT_FALSE(calc.view_cone_evaluate(&value, &grad, edge, VZ_vec3(0.25, 3, 3), false, up));
    EXPECT_EQ(value, 0.25);
    EXPECT_TRUE(near_vec(grad, edge.axis(), 0));
}

TEST_F(ViewPredicates, LinesInView)
{
    VZ_vec3 on_circle[2];
    VZ_vec3 on_line[2];
    VZ_crossing_type types[2];
    bool edge_on = true;
    // Over the face-on circle: two crossings, each pair on one sight line.
    const VZ_ray3 over(VZ_vec3(-5, 0.5, 3), VZ_vec3(1, 0, 0));
    ASSERT_EQ(calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, face, over, false, up), 2);
    EXPECT_FALSE(edge_on);
    std::set<int> kinds;
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(calc.distance_to_vec(face, on_circle[i]), 0.0, 1e-14);
        EXPECT_NEAR(calc.distance_to_vec(over, on_line[i]), 0.0, 1e-14);
        EXPECT_NEAR(((on_circle[i] - on_line[i]) * up).length(), 0.0, 1e-14);
        EXPECT_NEAR(std::fabs(on_circle[i].x), std::sqrt(0.75), 1e-14);
        kinds.insert(types[i]);
    }
    EXPECT_EQ(kinds.size(), 2u);
    // In perspective the partners lie on sight lines through the eye.
    ASSERT_EQ(calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, face, over, true, eye), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(((eye - on_circle[i]) * (eye - on_line[i])).length(), 0.0, 1e-12);
    }
    // Just touching in the picture.
    const VZ_ray3 grazing(VZ_vec3(-5, 1, 3), VZ_vec3(1, 0, 0));
    ASSERT_EQ(calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, face, grazing, false, up), 1);
    EXPECT_EQ(types[0], VZ_CROSSING_TOUCH_OUTSIDE);
    // Along a sight line: end-on, nothing.
    EXPECT_EQ(calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, face,
                                          VZ_ray3(VZ_vec3(0.5, 0, 3), up), false, up),
              0);
    // In the plane of an edge-on circle: coincident in the picture.
    const VZ_ray3 in_plane(VZ_vec3(0, -5, 3), VZ_vec3(0, 1, 0));
    EXPECT_EQ(calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, edge, in_plane, false, up), -1);
    EXPECT_TRUE(edge_on);
    // Across an edge-on circle: both points of its picture, typed alike.
    const VZ_ray3 across(VZ_vec3(-5, 0.3, 3), VZ_vec3(1, 0, 0));
    ASSERT_EQ(calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, edge, across, false, up), 2);
    EXPECT_EQ(types[0], types[1]);
    // In perspective a crossing whose sight line runs along the line is
    // dropped: the line through the eye.
    const VZ_ray3 from_eye(eye, VZ_unit_vector(VZ_vec3(std::sqrt(0.75), 0.5, 0) - eye));
    const int n = calc.intersect_line_in_view(on_circle, on_line, &edge_on, types, face, from_eye, true, eye);
    EXPECT_LE(n, 1);
}

// The pictures of two circles: the sign of the second's picture along the
// first's, whose changes are the crossings in view.
double picture_offset(const VZ_vec3& x, const VZ_cir3& c2, bool perspective, const VZ_vec3& e)
{
    const VZ_vec3 dir = perspective ? x - e : e;
    const double lambda = (c2.centre() - x).dot(c2.axis()) / dir.dot(c2.axis());
    return (x + dir * lambda - c2.centre()).length() - c2.radius();
}

TEST_F(ViewPredicates, CirclesInView)
{
    VZ_vec3 p1[4];
    VZ_vec3 p2[4];
    VZ_crossing_type t1[4];
    VZ_crossing_type t2[4];
    bool e1 = false;
    bool e2 = false;
    // The same circle.
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, edge, edge, false, up), -1);
    EXPECT_TRUE(e1 && e2);
    // Two coplanar circles seen edge-on; the same pair apart in parallel planes.
    const VZ_cir3 edge2(VZ_vec3(0, 3, 0), VZ_vec3(1, 0, 0), 0.5);
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, edge, edge2, false, up), -1);
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, edge,
                                            VZ_cir3(VZ_vec3(0, 3, 0), VZ_vec3(-1, 0, 0), 0.5), false, up),
              -2);
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, edge,
                                            VZ_cir3(VZ_vec3(1, 3, 0), VZ_vec3(1, 0, 0), 0.5), false, up),
              0);
    // Concentric and equal seen face-on.
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, face,
                                            VZ_cir3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, 1), 1.0), false, up),
              -1);
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, face,
                                            VZ_cir3(VZ_vec3(0, 0, 4), VZ_vec3(0, 0, -1), 1.0), false, up),
              -2);
    // Pictures touching from outside, and crossing.
    ASSERT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, face,
                                            VZ_cir3(VZ_vec3(2, 0, 4), VZ_vec3(0, 0, 1), 1.0), false, up),
              1);
    EXPECT_EQ(t1[0], VZ_CROSSING_TOUCH_OUTSIDE);
    EXPECT_EQ(t2[0], VZ_CROSSING_TOUCH_OUTSIDE);
    EXPECT_TRUE(near_vec(p1[0], VZ_vec3(1, 0, 0), 1e-15));
    EXPECT_TRUE(near_vec(p2[0], VZ_vec3(1, 0, 4), 1e-15));
    ASSERT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, face,
                                            VZ_cir3(VZ_vec3(1, 0, 4), VZ_vec3(0, 0, 1), 1.0), false, up),
              2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(((p1[i] - p2[i]) * up).length(), 0.0, 1e-14);
        EXPECT_NEAR(p1[i].x, 0.5, 1e-14);
    }
    // In perspective, circles in parallel planes on both sides of the eye.
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, face,
                                            VZ_cir3(VZ_vec3(0.5, 0, 12), VZ_vec3(0, 0, 1), 1.0), true, eye),
              0);
    // In perspective, a nearer circle half the size covers the same picture.
    EXPECT_EQ(calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, face,
                                            VZ_cir3(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1), 0.5), true, eye),
              -1);
}

TEST_F(ViewPredicates, CirclesInCrossingPlanesAgainstSampling)
{
    SCOPED_TRACE("seed 8080");
    VZ_vec3 p1[4];
    VZ_vec3 p2[4];
    VZ_crossing_type t1[4];
    VZ_crossing_type t2[4];
    int pairs = 0;
    for (int i = 0; i < 60; ++i) {
        const bool perspective = i % 2 == 1;
        const VZ_vec3 e = perspective ? VZ_vec3(rng.point(1)) + VZ_vec3(0, 0, 12) : VZ_unit_vector(up + rng.point(0.3));
        VZ_cir3 c1(rng.point(1), VZ_unit_vector(up + rng.point(1.0)), rng.uniform(0.6, 1.5));
        VZ_cir3 c2(rng.point(1) + VZ_vec3(0, 0, 2), VZ_unit_vector(up + rng.point(1.0)), rng.uniform(0.6, 1.5));
        bool e1 = false;
        bool e2 = false;
        const int n = calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, c1, c2, perspective, e);
        ASSERT_GE(n, 0) << i;
        EXPECT_FALSE(e1 || e2);
        // Every pair lies on its circles and on one sight line.
        int enter = 0;
        for (int k = 0; k < n; ++k) {
            EXPECT_LT(calc.distance_to_vec(c1, p1[k]), 1e-9) << i;
            EXPECT_LT(calc.distance_to_vec(c2, p2[k]), 1e-9) << i;
            const VZ_vec3 sight = perspective ? VZ_unit_vector(e - p1[k]) : e;
            EXPECT_LT(((p1[k] - p2[k]) * sight).length(), 1e-9) << i;
            EXPECT_TRUE(t1[k] == VZ_CROSSING_ENTER || t1[k] == VZ_CROSSING_LEAVE) << i;
            enter += t1[k] == VZ_CROSSING_ENTER;
        }
        // As many crossings as the pictures have, entering and leaving in turn.
        const VZ_vec3 u = !c1.axis();
        const VZ_vec3 v = c1.axis() * u;
        int sampled = 0;
        double previous = picture_offset(c1.centre() + u * c1.radius(), c2, perspective, e);
        for (int s = 1; s <= 4000; ++s) {
            const double a = 2 * pi * s / 4000;
            const double now =
                picture_offset(c1.centre() + (u * std::cos(a) + v * std::sin(a)) * c1.radius(), c2, perspective, e);
            sampled += (now < 0) != (previous < 0);
            previous = now;
        }
        EXPECT_EQ(n, sampled) << i;
        EXPECT_EQ(2 * enter, n) << i;
        pairs += n;
    }
    EXPECT_GT(pairs, 40);
}

TEST_F(ViewPredicates, CirclesInCrossingPlanesSpecialSolvers)
{
    VZ_vec3 p1[4];
    VZ_vec3 p2[4];
    VZ_crossing_type t1[4];
    VZ_crossing_type t2[4];
    bool e1 = false;
    bool e2 = false;
    auto check = [&](const VZ_cir3& c1, const VZ_cir3& c2, bool perspective, const VZ_vec3& e, int expected) {
        const int n = calc.intersect_circle_in_view(p1, p2, &e1, t1, &e2, t2, c1, c2, perspective, e);
        EXPECT_EQ(n, expected);
        for (int k = 0; k < n; ++k) {
            EXPECT_LT(calc.distance_to_vec(c1, p1[k]), 1e-9);
            EXPECT_LT(calc.distance_to_vec(c2, p2[k]), 1e-9);
            const VZ_vec3 sight = perspective ? VZ_unit_vector(e - p1[k]) : e;
            EXPECT_LT(((p1[k] - p2[k]) * sight).length(), 1e-9);
        }
        return n;
    };
    const double c30 = std::cos(pi / 6);
    const double s30 = std::sin(pi / 6);
    // Centres on one sight line: the double-angle solver. The pictures are
    // two ellipses about one centre, crossing four times.
    const VZ_cir3 tilted_x(VZ_vec3(), VZ_vec3(0, s30, c30), 1.0);
    const VZ_cir3 tilted_y(VZ_vec3(0, 0, 3), VZ_vec3(s30, 0, c30), 1.0);
    check(tilted_x, tilted_y, false, up, 4);
    check(tilted_x, VZ_cir3(VZ_vec3(0, 0, 3), VZ_vec3(s30, 0, c30), 1.1), false, up, 4);
    check(tilted_x, VZ_cir3(VZ_vec3(0, 0, 3), VZ_vec3(s30, 0, c30), 2.0), false, up, 0);
    // The planes meeting along a line across the view, the centres offset
    // across it: the quadratic solver; the pictures cross twice.
    const VZ_cir3 a(VZ_vec3(), VZ_vec3(0, 0, 1), 1.0);
    const VZ_cir3 b(VZ_vec3(0, 1.2, 1), VZ_vec3(0, s30, c30), 1.0);
    check(a, b, false, up, 2);
    // A pair with its second picture inside the first: none.
    check(a, VZ_cir3(VZ_vec3(0.1, 0, 2), VZ_vec3(s30, 0, c30), 0.3), false, up, 0);

    // The first circle seen edge-on crossed by the second's picture: the
    // edge-on kernel. The second circle crosses the first's plane at
    // (0, +-0.8, 2); the sight line of each meets the first circle twice.
    const int n = check(VZ_cir3(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), 1.0),
                        VZ_cir3(VZ_vec3(0, 0, 2), VZ_vec3(s30, 0, c30), 0.8), false, up, 4);
    EXPECT_TRUE(e1);
    EXPECT_FALSE(e2);
    for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(std::fabs(p2[k].y), 0.8, 1e-12);
        EXPECT_NEAR(std::fabs(p1[k].z), 0.6, 1e-12);
        for (int j = 0; j < n; ++j) {
            if ((p2[j] - p2[k]).length() < 1e-12) {
                EXPECT_EQ(t1[j], t1[k]);  // the two points behind one another alike
            }
        }
    }
    // The same with the circles passed the other way: the outputs still
    // belong to the circles as passed.
    const int m = check(VZ_cir3(VZ_vec3(0, 0, 2), VZ_vec3(s30, 0, c30), 0.8),
                        VZ_cir3(VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), 1.0), false, up, 4);
    EXPECT_FALSE(e1);
    EXPECT_TRUE(e2);
    for (int k = 0; k < m; ++k) {
        EXPECT_NEAR(std::fabs(p1[k].y), 0.8, 1e-12);
    }
    EXPECT_EQ(m, n);
}

}  // namespace
