// Lines and points: evaluation and parameters, marching, intersections with
// lines and circles (checked by substituting the points back), the fuzzy
// plane crossing, coincidence at the resolution and just beyond, extrema and
// replicas.

#include "v6n/geometry/curves/line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/freeform/freeform_surface.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

using v6n_test::near_vec;
using v6n_test::random_source;

class LineTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    double resabs() const { return res.resabs(); }
};

TEST_F(LineTest, EvaluationAndParametersRoundTrip)
{
    random_source random(1201);
    SCOPED_TRACE("seed 1201");
    for (int k = 0; k < 20; ++k) {
        const VZ_vec3 p = random.point(10.0);
        const VZ_vec3 d = random.unit();
        VZ_line line(&world, p, d);
        const double t = random.uniform(-50.0, 50.0);
        VZ_vec3 point;
        VZ_vec3 derivs[2];
        int got = 0;
        ASSERT_TRUE(line.evaluate(t, 2, &got, &point, derivs, false));
        EXPECT_EQ(got, 2);
        EXPECT_TRUE(near_vec(point, p + d * t, 1e-12));
        EXPECT_TRUE(near_vec(derivs[0], d, 1e-15));
        EXPECT_TRUE(near_vec(derivs[1], VZ_vec3(), 0.0));
        VZ_cvec c(&line, point);
        ASSERT_TRUE(line.parameterise_cvec(&c));
        EXPECT_NEAR(c.t(), t, 1e-11);
        // Signed lengths: zero to itself, negative backwards.
        VZ_cvec behind(&line, p + d * (t - 3.0));
        EXPECT_EQ(line.Rparameter(&c, &c), 0.0);
        EXPECT_NEAR(line.Rparameter(&c, &behind), -3.0, 1e-11);
        VZ_cvec moved;
        ASSERT_TRUE(line.cvec_from_Rparameter(&c, 0.0, &moved, 0));
        EXPECT_TRUE(near_vec(moved.pvec(), c.pvec(), 0.0));
        EXPECT_EQ(moved.t(), c.t());
        ASSERT_TRUE(line.cvec_from_Rparameter(&c, 2.5, &moved, 0));
        EXPECT_TRUE(near_vec(moved.pvec(), point + d * 2.5, 1e-12));
        EXPECT_NEAR(moved.t(), t + 2.5, 1e-11);
    }
}

TEST_F(LineTest, MarchYieldsTheTwoEndsWhateverTheTolerances)
{
    VZ_line line(&world, VZ_vec3(1, 2, 3), VZ_vec3(0, 1, 0));
    VZ_cvec a(&line, VZ_vec3(1, 0, 3));
    VZ_cvec b(&line, VZ_vec3(1, 7, 3));
    for (const double tol : {0.0, 1e-6, 0.5}) {
        int n = 0;
        VZ_cvec* points = nullptr;
        double chordal = -1.0;
        ASSERT_TRUE(line.march(&a, &b, tol, tol, &n, &points, &chordal));
        ASSERT_EQ(n, 2);
        EXPECT_EQ(chordal, 0.0);
        EXPECT_NEAR(points[0].t(), -2.0, 1e-14);
        EXPECT_NEAR(points[1].t(), 5.0, 1e-14);
        V6N_delete_cvec_array(points);
    }
}

TEST_F(LineTest, IntersectionsWithLinesAndCirclesLieOnBoth)
{
    VZ_res_calculation calc(&res);
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_vec3 points[4];
    int kinds[4] = {0, 0, 0, 0};

    VZ_line crossing(&world, VZ_vec3(2, -1, 0), VZ_unit_vector(VZ_vec3(1, 1, 0)));
    ASSERT_EQ(line.intersect_curve(points, kinds, &crossing), 1);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_TRUE(calc.coincident(line.ray(), points[0]));
    EXPECT_TRUE(calc.coincident(crossing.ray(), points[0]));
    VZ_line same(&world, VZ_vec3(5, 0, 0), VZ_vec3(-1, 0, 0));
    EXPECT_EQ(line.intersect_curve(points, kinds, &same), -1);
    VZ_line parallel(&world, VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0));
    EXPECT_EQ(line.intersect_curve(points, kinds, &parallel), 0);

    // A circle in a plane holding the line: two crossings, or a tangent.
    VZ_circle through(&world, VZ_vec3(3, 0.5, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    ASSERT_EQ(line.intersect_curve(points, kinds, &through), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kinds[i], 1);
        EXPECT_TRUE(calc.coincident(through.cir(), points[i]));
        EXPECT_TRUE(calc.coincident(line.ray(), points[i]));
    }
    VZ_circle tangent(&world, VZ_vec3(3, 1, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    ASSERT_EQ(line.intersect_curve(points, kinds, &tangent), 1);
    EXPECT_EQ(kinds[0], 2);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(3, 0, 0), 1e-6));
    // The circle answers the line's question with the same points.
    ASSERT_EQ(tangent.intersect_curve(points, kinds, &line), 1);
    EXPECT_EQ(kinds[0], 2);

    // A circle whose plane the line pierces: on it or beside it.
    VZ_circle pierced(&world, VZ_vec3(4, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    ASSERT_EQ(line.intersect_curve(points, kinds, &pierced), 1);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(4, 0, 0), 1e-12));
    VZ_circle beside(&world, VZ_vec3(4, 0, 3), VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    EXPECT_EQ(line.intersect_curve(points, kinds, &beside), 0);
    // Parallel to the circle's plane and off it.
    VZ_circle apart(&world, VZ_vec3(0, 0, 2), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    EXPECT_EQ(line.intersect_curve(points, kinds, &apart), 0);
}

TEST_F(LineTest, FuzzyPlaneCrossings)
{
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_pla3 plane(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    const double r = resabs();
    struct row {
        double za, zb;
        bool one_sided;
        int count;
        double z;  // the crossing, when there is one
    };
    const row rows[] = {
        {-0.5 * r, 0.5 * r, false, -1, 0.0},  // lies in the plane
        {0.0, 1.0, true, 1, 0.0},             // starts on it, runs to the positive side
        {0.0, -1.0, true, 0, 0.0},            // starts on it, runs to the negative side
        {0.0, -1.0, false, 1, 0.0},
        {1.0, 0.0, true, 1, 0.0},             // arrives from the positive side
        {-1.0, 0.0, true, 0, 0.0},
        {1.0, 2.0, false, 0, 0.0},
        {-2.0, 2.0, false, 1, 0.0},
        {-1.0, 3.0, false, 1, 0.0},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(testing::Message() << c.za << " to " << c.zb);
        VZ_vec3 x(9, 9, 9);
        EXPECT_EQ(line.fuzzy_plane_intersection(&x, VZ_vec3(0, 0, c.za), VZ_vec3(0, 0, c.zb), &plane, c.one_sided),
                  c.count);
        if (c.count == 1) {
            EXPECT_NEAR(x.z, c.z, 1e-15);
        }
    }
}

TEST_F(LineTest, CoincidenceAtTheResolutionAndJustBeyond)
{
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec start(&line, VZ_vec3(0, 0, 0));
    VZ_cvec end(&line, VZ_vec3(2, 0, 0));
    VZ_cvec result;
    const double r = resabs();
    // Within the resolution of the line and inside the segment.
    EXPECT_TRUE(line.coincident_point(VZ_vec3(1, 0.99 * r, 0), &start, &end, &result));
    EXPECT_TRUE(near_vec(result.pvec(), VZ_vec3(1, 0.99 * r, 0), 0.0));
    // Just beyond the resolution of the line, even at the start.
    EXPECT_FALSE(line.coincident_point(VZ_vec3(0, 1.01 * r, 0), &start, &end, &result));
    // On the line beyond the segment; at its end within the resolution.
    EXPECT_FALSE(line.coincident_point(VZ_vec3(3, 0, 0), &start, &end, &result));
    EXPECT_TRUE(line.coincident_point(VZ_vec3(2 + 0.99 * r, 0, 0), &start, &end, &result));
    // Without ends any point of the line counts.
    EXPECT_TRUE(line.coincident_point(VZ_vec3(-40, 0, 0), nullptr, nullptr, &result));

    VZ_point p(&world, VZ_vec3(1, 1, 1));
    VZ_point near_p(&world, VZ_vec3(1 + 0.99 * r, 1, 1));
    VZ_point off_p(&world, VZ_vec3(1 + 1.01 * r, 1, 1));
    EXPECT_EQ(p.coincident(&near_p), VZ_ANSWER_YES);
    EXPECT_EQ(p.coincident(&off_p), VZ_ANSWER_NO);
    VZ_point on_line(&world, VZ_vec3(5, 0.99 * r, 0));
    EXPECT_EQ(on_line.coincident(&line), VZ_ANSWER_YES);
    EXPECT_EQ(line.coincident(&on_line), VZ_ANSWER_YES);
    VZ_point off_line(&world, VZ_vec3(5, 1.01 * r, 0));
    EXPECT_EQ(line.coincident(&off_line), VZ_ANSWER_NO);
}

TEST_F(LineTest, CoincidenceWithOtherKinds)
{
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0));
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    EXPECT_EQ(line.coincident(&circle), VZ_ANSWER_NO);
    EXPECT_EQ(circle.coincident(&line), VZ_ANSWER_NO);
    VZ_gensurface freeform(nullptr, &world);
    EXPECT_EQ(line.coincident(&freeform), VZ_ANSWER_UNKNOWN);
    VZ_plane holding(nullptr, &world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0));
    VZ_plane crossing(nullptr, &world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    EXPECT_EQ(line.coincident(&holding), VZ_ANSWER_YES);
    EXPECT_EQ(line.coincident(&crossing), VZ_ANSWER_NO);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 2, 0), VZ_vec3(1, 0, 0), 2.0, VZ_vec3(0, 1, 0));
    EXPECT_EQ(line.coincident(&cylinder), VZ_ANSWER_YES);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    EXPECT_EQ(line.coincident(&sphere), VZ_ANSWER_NO);
    VZ_point point(&world, VZ_vec3(0, 1, 0));
    EXPECT_EQ(point.coincident(&sphere), VZ_ANSWER_YES);
    EXPECT_EQ(point.coincident(&holding), VZ_ANSWER_NO);
    VZ_point in_plane(&world, VZ_vec3(3, 0, 2));
    EXPECT_EQ(in_plane.coincident(&holding), VZ_ANSWER_YES);
}

TEST_F(LineTest, ExtremaAndDistanceField)
{
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_vec3 on_other[8];
    VZ_vec3 on_this[8];
    ASSERT_EQ(line.vec_extrema(on_other, on_this, VZ_vec3(3, 4, 7)), 1);
    EXPECT_TRUE(near_vec(on_other[0], VZ_vec3(3, 4, 7), 1e-14));
    EXPECT_TRUE(near_vec(on_this[0], VZ_vec3(0, 0, 7), 1e-14));
    ASSERT_EQ(line.ray_extrema(on_other, on_this, VZ_ray3(VZ_vec3(1, 0, 5), VZ_vec3(0, 1, 0))), 1);
    EXPECT_TRUE(near_vec(on_other[0], VZ_vec3(1, 0, 5), 1e-14));
    EXPECT_TRUE(near_vec(on_this[0], VZ_vec3(0, 0, 5), 1e-14));

    VZ_vec3 nearest;
    VZ_vec3 gradient;
    ASSERT_TRUE(line.distance_gradient_tensor(&nearest, &gradient, nullptr, VZ_vec3(3, 4, 7)));
    EXPECT_TRUE(near_vec(nearest, VZ_vec3(0, 0, 7), 1e-14));
    EXPECT_TRUE(near_vec(gradient, VZ_vec3(0.6, 0.8, 0), 1e-14));
    VZ_point point(&world, VZ_vec3(1, 1, 1));
    VZ_pla3 plane(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    ASSERT_EQ(point.plane_extrema(on_other, on_this, plane), 1);
    EXPECT_TRUE(near_vec(on_other[0], VZ_vec3(1, 1, 0), 1e-14));
    EXPECT_TRUE(near_vec(on_this[0], VZ_vec3(1, 1, 1), 1e-14));
}

TEST_F(LineTest, ReplicaWithoutTransformSharesTheRecord)
{
    VZ_line line(&world, VZ_vec3(1, 2, 3), VZ_vec3(0, 0, 1));
    VZ_line* replica = line.replicate_line(nullptr);
    ASSERT_NE(replica, nullptr);
    EXPECT_TRUE(near_vec(replica->ray().point(), line.ray().point(), 0.0));
    line.set_data(VZ_vec3(4, 5, 6), VZ_vec3(1, 0, 0));
    EXPECT_TRUE(near_vec(replica->ray().point(), VZ_vec3(4, 5, 6), 0.0));
    replica->detach_geom3();
    V6N_core_delete(replica);

    VZ_transform3 shift;
    shift.set_translation(VZ_vec3(1, 0, 0));
    VZ_line* moved = line.replicate_line(&shift);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(near_vec(moved->ray().point(), VZ_vec3(5, 5, 6), 1e-15));
    V6N_core_delete(moved);
}

}  // namespace
