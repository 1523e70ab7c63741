// View operations of lines and circles: perturbation directions, view
// planes, cusps and tangent cones, coincident and crossing segments in the
// picture (each pair on one sight line), and self-occlusion.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/direction_con2.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;
constexpr double pi = std::numbers::pi;

class LineCircleViewOps : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    VZ_view view{&res};
    void SetUp() override { view.set_viewpoint(VZ_vec3(0, 0, 1), false); }

    // The two points lie on one line of sight of the view.
    bool on_one_sight_line(const VZ_vec3& a, const VZ_vec3& b) { return view.points_coincide_in_view(a, b); }
};

TEST_F(LineCircleViewOps, LinesSeenEndOnAndAcross)
{
    VZ_line end_on(&world, VZ_vec3(1, 1, 0), VZ_vec3(0, 0, 1));
    VZ_cvec p(&end_on, VZ_vec3(1, 1, 3));
    EXPECT_TRUE(end_on.is_cusp(&p, &view));
    VZ_direction_con2 cone;
    ASSERT_TRUE(end_on.tangent_cone_in_view(nullptr, nullptr, &view, &cone));
    EXPECT_NEAR(cone.half_angle(), pi, 0.0);
    VZ_enter_leave set(&res);
    VZ_cvec a(&end_on, VZ_vec3(1, 1, 0));
    VZ_cvec b(&end_on, VZ_vec3(1, 1, 2));
    end_on.self_occluded_segmentation(&a, &b, &view, &set);
    EXPECT_FALSE(set.start_logical());
    bool ok = true;
    end_on.geometric_perturbation_direction(nullptr, &view, nullptr, &ok);
    EXPECT_FALSE(ok);

    VZ_line across(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    const VZ_vec3 d = across.geometric_perturbation_direction(nullptr, &view, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(near_vec(d, VZ_vec3(1, 0, 0) * VZ_vec3(0, 0, 1), 1e-15));
    VZ_pla3 plane;
    ASSERT_TRUE(across.view_plane(&view, &plane));
    EXPECT_NEAR(plane.normal().dot(view.view_vector()), 0.0, 1e-15);
    ASSERT_TRUE(across.tangent_cone_in_view(nullptr, nullptr, &view, &cone));
    EXPECT_EQ(cone.half_angle(), 0.0);

    // A segment in the line's view plane coincides with it in the picture.
    VZ_line other(&world, VZ_vec3(0, 0, 5), VZ_unit_vector(VZ_vec3(1, 0, 1)));
    VZ_vec3 on_this[2];
    VZ_vec3 on_other[2];
    const VZ_vec3 s(2, 0, 7);
    const VZ_vec3 e(3, 0, 8);
    ASSERT_EQ(across.coincident_segment_in_view(&ok, on_this, on_other, &other, s, e, &view, &plane), -3);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(near_vec(on_this[0], VZ_vec3(2, 0, 0), 1e-12));
    EXPECT_TRUE(near_vec(on_this[1], VZ_vec3(3, 0, 0), 1e-12));
}

TEST_F(LineCircleViewOps, TangentConesOfCircularArcs)
{
    // Seen face-on: a quarter arc's cone is centred on the mean picture
    // angle of its end tangents with half width pi/4.
    VZ_circle face_on(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec a(&face_on, 0.0, 0);
    VZ_cvec b(&face_on, pi / 2, 0);
    VZ_direction_con2 cone;
    ASSERT_TRUE(face_on.tangent_cone_in_view(&a, &b, &view, &cone));
    EXPECT_NEAR(cone.half_angle(), pi / 4, 1e-12);
    const VZ_vec3 t0 = face_on.tangent(&a);
    const VZ_vec3 t1 = face_on.tangent(&b);
    const VZ_vec3 mean = VZ_unit_vector(t0 + t1);
    EXPECT_NEAR(cone.x(), mean.dot(view.x_axis()), 1e-12);
    EXPECT_NEAR(cone.y(), mean.dot(view.y_axis()), 1e-12);
    // End tangents on both sides of the picture angle pi: the cone lies
    // between them, not opposite.
    const VZ_vec3 tq = face_on.tangent(&b);
    double t_middle = std::atan2(tq.dot(view.y_axis()), tq.dot(view.x_axis()));
    // Move along the arc to where the picture angle of the tangent is pi.
    VZ_cvec left(&face_on, pi / 2 + (pi - t_middle) - 0.2, 0);
    VZ_cvec right(&face_on, pi / 2 + (pi - t_middle) + 0.2, 0);
    ASSERT_TRUE(face_on.tangent_cone_in_view(&left, &right, &view, &cone));
    EXPECT_NEAR(cone.half_angle(), 0.2, 1e-12);
    EXPECT_NEAR(cone.x(), -1.0, 1e-12);
    // Closed, or more than half the circle: every direction.
    ASSERT_TRUE(face_on.tangent_cone_in_view(&a, &a, &view, &cone));
    EXPECT_EQ(cone.half_angle(), pi);
    VZ_cvec far(&face_on, 4.0, 0);
    ASSERT_TRUE(face_on.tangent_cone_in_view(&a, &far, &view, &cone));
    EXPECT_EQ(cone.half_angle(), pi);

    // Seen edge-on: an arc over an extreme point of the picture has every
    // direction; one short of it the chord's.
    VZ_circle edge_on(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), 1.0);
    // (The ends of its picture are the points at parameters 0 and pi.)
    VZ_cvec s(&edge_on, 2.0, 0);
    VZ_cvec over(&edge_on, 4.0, 0);
    ASSERT_TRUE(edge_on.tangent_cone_in_view(&s, &over, &view, &cone));
    EXPECT_EQ(cone.half_angle(), pi);
    VZ_cvec before(&edge_on, 0.2, 0);
    ASSERT_TRUE(edge_on.tangent_cone_in_view(&before, &s, &view, &cone));
    EXPECT_EQ(cone.half_angle(), 0.0);
    // An edge-on circle has cusps at the ends of its picture only.
    VZ_cvec end_of_picture(&edge_on, VZ_vec3(1, 0, 0));
    VZ_cvec middle_of_picture(&edge_on, VZ_vec3(0, 0, 1));
    EXPECT_TRUE(edge_on.is_cusp(&end_of_picture, &view));
    EXPECT_FALSE(edge_on.is_cusp(&middle_of_picture, &view));
    VZ_pla3 plane;
    ASSERT_TRUE(edge_on.view_plane(&view, &plane));
    EXPECT_FALSE(face_on.view_plane(&view, &plane));
}

TEST_F(LineCircleViewOps, PerturbationTowardsTheCentreAsSeen)
{
    VZ_circle tilted(&world, VZ_vec3(1, 2, 3), VZ_unit_vector(VZ_vec3(0, 1, 2)), VZ_vec3(1, 0, 0), 2.0);
    VZ_cvec p(&tilted, 1.0, 0);
    bool ok = false;
    const VZ_vec3 d = tilted.geometric_perturbation_direction(&p, &view, nullptr, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(d.dot(view.view_vector()), 0.0, 1e-15);
    const VZ_vec3 towards = VZ_vec3(1, 2, 3) - p.pvec();
    EXPECT_GT(d.dot(towards), 0.0);
    EXPECT_FALSE(tilted.reverse_perturbation_direction());
}

TEST_F(LineCircleViewOps, CrossingsInThePicture)
{
    // Two circles apart in the picture meet nowhere.
    VZ_circle c1(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_circle c2(&world, VZ_vec3(5, 0, 3), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_vec3 on_this[4];
    VZ_vec3 on_other[4];
    bool ok = false;
    VZ_pla3 plane;
    EXPECT_EQ(c1.intersect_fuzzy_segment_in_view(&ok, on_this, on_other, &c2, VZ_vec3(6, 0, 3), VZ_vec3(6, 0, 3),
                                                 &view, &plane, false),
              0);
    EXPECT_TRUE(ok);
    // A circle crossed in the picture by a closed circle above it: both
    // pairs, each on one sight line.
    VZ_circle c3(&world, VZ_vec3(1, 0, 3), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    const int n = c1.intersect_fuzzy_segment_in_view(&ok, on_this, on_other, &c3, VZ_vec3(2, 0, 3),
                                                     VZ_vec3(2, 0, 3), &view, &plane, false);
    ASSERT_EQ(n, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_TRUE(on_one_sight_line(on_this[i], on_other[i]));
        EXPECT_NEAR((on_this[i] - VZ_vec3(0, 0, 0)).length(), 1.0, 1e-9);
        EXPECT_NEAR((on_other[i] - VZ_vec3(1, 0, 3)).length(), 1.0, 1e-9);
    }
    // A line across a circle in the picture, the whole line as a closed
    // segment.
    VZ_line line(&world, VZ_vec3(-3, 0.5, 7), VZ_vec3(1, 0, 0));
    const int m = c1.intersect_fuzzy_segment_in_view(&ok, on_this, on_other, &line, VZ_vec3(-3, 0.5, 7),
                                                     VZ_vec3(-3, 0.5, 7), &view, &plane, false);
    ASSERT_EQ(m, 2);
    for (int i = 0; i < m; ++i) {
        EXPECT_TRUE(on_one_sight_line(on_this[i], on_other[i]));
        EXPECT_NEAR(on_other[i].y, 0.5, 1e-12);
    }
}

TEST_F(LineCircleViewOps, AnEdgeOnCircleHidesItsBack)
{
    // Seen from +z, a circle in the x-z plane: its back half lies behind its
    // front half.
    VZ_circle edge_on(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec start(&edge_on, VZ_vec3(1, 0, 0));
    VZ_enter_leave set(&res);
    edge_on.self_occluded_segmentation(&start, &start, &view, &set);
    ASSERT_EQ(set.count(), 1);
    // The parameter runs from (1, 0, 0) up over the front (z > 0) first.
    EXPECT_TRUE(set.start_logical());
    EXPECT_NEAR(set.toggle(0), pi, 1e-9);
    const double circumference = 2 * pi;
    for (int i = 1; i < 20; ++i) {
        const double u = circumference * i / 20.0;
        const VZ_vec3 p = edge_on.vec_from_Rparameter(start.pvec(), u);
        if (std::fabs(p.z) > 1e-3) {
            EXPECT_EQ(set.get_logical(u), p.z > 0.0) << u;
        }
    }
}

}  // namespace
