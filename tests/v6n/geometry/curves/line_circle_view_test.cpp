// Lines and circles in a view: their boxes hold every sampled point of the
// segment in the picture and their depth intervals every sampled depth, in
// parallel and perspective views; a circle's parallel depths reach the
// nearest and farthest points of the arc.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::random_source;
constexpr double pi = std::numbers::pi;

class LineCircleView : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};

    // Every sample of the segment lies in the box and the depth interval.
    template <class At>
    void check_samples(VZ_view& view, const VZ_box2& box, const VZ_interval& depth, At at)
    {
        for (int i = 0; i <= 200; ++i) {
            const VZ_vec3 p = at(i / 200.0);
            double x = 0.0;
            double y = 0.0;
            ASSERT_TRUE(view.project_point(&x, &y, p));
            EXPECT_TRUE(box.intersect_point(x, y, &res)) << i;
            EXPECT_TRUE(depth.contains(view.depth(p), 1e-12)) << i;
        }
    }
};

TEST_F(LineCircleView, BoxesAndDepthsHoldTheSampledSegments)
{
    random_source random(1601);
    SCOPED_TRACE("seed 1601");
    for (const bool perspective : {false, true}) {
        VZ_view view(&res);
        view.set_viewpoint(perspective ? VZ_vec3(2, -12, 9) : random.unit(), perspective);
        for (int k = 0; k < 20; ++k) {
            const VZ_vec3 a = random.point(3.0);
            const VZ_vec3 b = random.point(3.0);
            VZ_line line(&world, a, VZ_unit_vector(b - a));
            VZ_cvec ca(&line, a);
            VZ_cvec cb(&line, b);
            VZ_box2 box(true);
            VZ_interval depth;
            ASSERT_TRUE(line.calc_view_box_of_segment(&view, &box, &ca, &cb));
            ASSERT_TRUE(line.calc_depth_box_of_segment(&view, &depth, &ca, &cb));
            check_samples(view, box, depth, [&](double f) { return a + (b - a) * f; });

            const VZ_vec3 n = random.unit();
            VZ_circle circle(&world, random.point(2.0), n, random.unit_perpendicular(n), random.uniform(0.3, 2.0));
            const double t1 = random.uniform(0.0, 2 * pi);
            const double t2 = random.uniform(0.0, 2 * pi);
            VZ_cvec s(&circle, t1, 0);
            VZ_cvec e(&circle, t2, 0);
            ASSERT_TRUE(circle.calc_view_box_of_segment(&view, &box, &s, &e));
            ASSERT_TRUE(circle.calc_depth_box_of_segment(&view, &depth, &s, &e));
            const double span = circle.Rparameter(&s, &e);
            check_samples(view, box, depth, [&](double f) { return circle.vec_from_Rparameter(s.pvec(), span * f); });
        }
    }
}

TEST_F(LineCircleView, ParallelDepthsReachTheArcsExtremes)
{
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    // A circle in the x-z plane: its nearest point (0, 0, 1), farthest (0, 0, -1).
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec start(&circle, VZ_vec3(1, 0, 0));
    VZ_interval depth;
    ASSERT_TRUE(circle.calc_depth_box_of_segment(&view, &depth, &start, &start));
    EXPECT_NEAR(depth.get_min(), -1.0, 1e-15);
    EXPECT_NEAR(depth.get_max(), 1.0, 1e-15);
    // A line in perspective whose nearest point to the eye lies inside it.
    VZ_view eye(&res);
    eye.set_viewpoint(VZ_vec3(0, 0, 10), true);
    VZ_line line(&world, VZ_vec3(-3, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec a(&line, VZ_vec3(-3, 0, 0));
    VZ_cvec b(&line, VZ_vec3(3, 0, 0));
    ASSERT_TRUE(line.calc_depth_box_of_segment(&eye, &depth, &a, &b));
    EXPECT_NEAR(depth.get_min(), 10.0, 1e-12);
    EXPECT_NEAR(depth.get_max(), std::sqrt(109.0), 1e-12);
}

}  // namespace
