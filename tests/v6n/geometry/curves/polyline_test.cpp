// Polylines: parameters by index or given, the segment of a parameter,
// evaluation that extrapolates, marches through the vertices, the closed
// kind, the perturbation direction across the line of sight, points on a
// sight line and the view boxes of the whole polygon.

#include "v6n/geometry/curves/polyline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/clearance/poly3.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/view.h"
#include "v6n/model/typed_stacks.h"

namespace {

using v6n_test::near_vec;

class PolylineTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    // An L in the plane z = 0, with a third leg up.
    const VZ_vec3 corners[4] = {VZ_vec3(0, 0, 0), VZ_vec3(2, 0, 0), VZ_vec3(2, 1, 0), VZ_vec3(2, 1, 3)};
};

TEST_F(PolylineTest, ParametersSegmentsAndEvaluation)
{
    VZ_polyline line(&world, 4, corners, nullptr);
    VZ_cvec start;
    VZ_cvec end;
    ASSERT_TRUE(line.bounds(&start, &end));
    EXPECT_EQ(start.t(), 0.0);
    EXPECT_EQ(end.t(), 3.0);
    const double r = res.resabs();
    struct row {
        double t;
        int index;
        bool on_vertex;
    };
    const row rows[] = {{0.0, 0, true},  {-1.0, -1, false}, {1.0, 1, true},        {2.5, 2, false},
                        {3.0, 3, true},  {3.5, 4, false},   {1.0 + 0.5 * r, 1, true}, {1.0 + 2 * r, 1, false}};
    for (const row& c : rows) {
        bool on = !c.on_vertex;
        EXPECT_EQ(line.segment_index(c.t, r, &on), c.index) << c.t;
        EXPECT_EQ(on, c.on_vertex) << c.t;
    }
    VZ_vec3 p;
    VZ_vec3 d[2];
    int got = 0;
    ASSERT_TRUE(line.evaluate(2.5, 2, &got, &p, d, false));
    EXPECT_TRUE(near_vec(p, VZ_vec3(2, 1, 1.5), 1e-15));
    EXPECT_TRUE(near_vec(d[0], VZ_vec3(0, 0, 3), 1e-15));
    // Beyond the ends, along the end segments.
    ASSERT_TRUE(line.evaluate(4.0, 0, &got, &p, nullptr, false));
    EXPECT_TRUE(near_vec(p, VZ_vec3(2, 1, 6), 1e-15));
    ASSERT_TRUE(line.evaluate(-0.5, 0, &got, &p, nullptr, false));
    EXPECT_TRUE(near_vec(p, VZ_vec3(-1, 0, 0), 1e-15));
    // Equal parameters evaluate with a unit parameter step.
    const double same[3] = {0.0, 1.0, 1.0};
    VZ_polyline flat(&world, 3, corners, same);
    ASSERT_TRUE(flat.evaluate(1.0, 1, &got, &p, d, false));
    EXPECT_TRUE(near_vec(p, corners[1], 1e-15));

    // A march between two vertex parameters: the ends and the vertices
    // strictly between them.
    VZ_cvec a(&line, 0.0, 0);
    VZ_cvec b(&line, 3.0, 0);
    int n = 0;
    VZ_cvec* steps = nullptr;
    double chordal = -1.0;
    ASSERT_TRUE(line.march(&a, &b, 0.1, 0.1, &n, &steps, &chordal));
    ASSERT_EQ(n, 4);
    EXPECT_EQ(chordal, 0.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near_vec(steps[i].pvec(), corners[i], 1e-15));
    V6N_delete_cvec_array(steps);
    VZ_cvec c(&line, 1.5, 0);
    ASSERT_TRUE(line.march(&c, &b, 0.0, 0.0, &n, &steps, &chordal));
    EXPECT_EQ(n, 3);
    V6N_delete_cvec_array(steps);

    // Closed when the first and last points coincide.
    const VZ_vec3 loop[4] = {VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 0)};
    VZ_polyline closed(&world, 4, loop, nullptr);
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double low = 0.0, high = 0.0, period = 0.0;
    ASSERT_TRUE(closed.parameter_property(&type, &low, &high, &period));
    EXPECT_EQ(type, VZ_geometry::VZ_PARAMETER_CLOSED);
    VZ_cvec interior(&closed, 1.0, 0);
    VZ_cvec first(&closed, 0.0, 0);
    EXPECT_FALSE(closed.off_interior_vertex(&interior));
    EXPECT_TRUE(closed.off_interior_vertex(&first));
}

TEST_F(PolylineTest, PerturbationAcrossTheLineOfSight)
{
    VZ_polyline line(&world, 4, corners, nullptr);
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    bool found = false;
    VZ_cvec mid(&line, 0.5, 0);
    VZ_vec3 d = line.geometric_perturbation_direction(&mid, &view, nullptr, &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(near_vec(d, VZ_vec3(1, 0, 0) * VZ_vec3(0, 0, 1), 1e-15));
    // At the corner the two segments' sides are summed.
    VZ_cvec corner(&line, 1.0, 0);
    d = line.geometric_perturbation_direction(&corner, &view, nullptr, &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(near_vec(d, VZ_unit_vector(VZ_vec3(0, -1, 0) + VZ_vec3(1, 0, 0)), 1e-15));
    // The leg along the line of sight passes the question on.
    VZ_cvec up(&line, 2.5, 0);
    bool backward = false;
    d = line.geometric_perturbation_direction(&up, &view, &backward, &found);
    EXPECT_TRUE(found);
    EXPECT_TRUE(near_vec(d, VZ_vec3(1, 0, 0), 1e-15));
}

TEST_F(PolylineTest, PointsOnASightLineAndViewBoxes)
{
    const VZ_vec3 zigzag[4] = {VZ_vec3(0, 0, 0), VZ_vec3(2, 0, 1), VZ_vec3(2, 2, 2), VZ_vec3(0, 2, 3)};
    VZ_polyline line(&world, 4, zigzag, nullptr);
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    // The sight line through (1, 0, *) meets the first segment only; the one
    // through (2, 1, *) the second.
    VZ_cvec start(&line, 0.0, 0);
    VZ_cvec end(&line, 3.0, 0);
    VZ_cvec probe(&line, VZ_vec3(1, 0, 7));
    VZ_cvec_stack found;
    ASSERT_TRUE(line.point_on_segment_in_view(&start, &end, &probe, nullptr, &view, &found, false));
    ASSERT_EQ(found.size(), 1);
    VZ_cvec* point = nullptr;
    found.pop(&point);
    EXPECT_TRUE(near_vec(point->pvec(), VZ_vec3(1, 0, 0.5), 1e-12));
    EXPECT_NEAR(point->t(), 0.5, 1e-12);
    V6N_core_delete(point);

    VZ_box2 box(true);
    ASSERT_TRUE(line.calc_view_box_of_segment(&view, &box, nullptr, nullptr));
    const double margin = 5.0 * res.resabs();
    EXPECT_NEAR(box.umin(), -margin, 1e-12);
    EXPECT_NEAR(box.umax(), 2.0 + margin, 1e-12);
    VZ_interval depth;
    ASSERT_TRUE(line.calc_depth_box_of_segment(&view, &depth, nullptr, nullptr));
    EXPECT_NEAR(depth.get_min(), -3.0, 1e-12);
    EXPECT_NEAR(depth.get_max(), 0.0, 1e-12);
    VZ_polyline empty(&world, 0, nullptr, nullptr);
    EXPECT_FALSE(empty.calc_view_box_of_segment(&view, &box, nullptr, nullptr));
    EXPECT_TRUE(empty.calc_depth_box_of_segment(&view, &depth, nullptr, nullptr));
    EXPECT_FALSE(depth.is_valid());
}

TEST_F(PolylineTest, Replicas)
{
    VZ_polyline line(&world, 4, corners, nullptr);
    VZ_transform3 shift;
    shift.set_translation(VZ_vec3(0, 0, 1));
    VZ_track* moved = line.replicate_curve(&shift);
    ASSERT_NE(moved, nullptr);
    VZ_cvec s;
    VZ_cvec e;
    ASSERT_TRUE(moved->bounds(&s, &e));
    EXPECT_TRUE(near_vec(e.pvec(), VZ_vec3(2, 1, 4), 1e-15));
    EXPECT_EQ(e.t(), 3.0);
    V6N_core_delete(moved);
    VZ_track* copy = line.replicate_curve(nullptr);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->bounds(&s, &e));
    EXPECT_TRUE(near_vec(e.pvec(), corners[3], 0.0));
    V6N_core_delete(copy);
}

}  // namespace
