// Circles: the angle parameter from the reference point, arc-length
// R-parameters, the march into chords, the mid point of an arc, the
// intersections with other circles (points substituted back) and the
// coincidence table.

#include "v6n/geometry/curves/circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/collision/delete_cvec_array.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

using v6n_test::near_vec;
using v6n_test::random_source;
constexpr double pi = std::numbers::pi;

class CircleTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(CircleTest, ParametersRoundTripFromTheReferencePoint)
{
    random_source random(1301);
    SCOPED_TRACE("seed 1301");
    for (int k = 0; k < 20; ++k) {
        const VZ_vec3 centre = random.point(5.0);
        const VZ_vec3 normal = random.unit();
        const VZ_vec3 ref = random.unit_perpendicular(normal);
        const double radius = random.uniform(0.1, 4.0);
        VZ_circle circle(&world, centre, normal, ref, radius);
        // The parameter increases towards ref x normal.
        VZ_vec3 point;
        int got = 0;
        ASSERT_TRUE(circle.evaluate(pi / 2, 0, &got, &point, nullptr, false));
        EXPECT_TRUE(near_vec(point, centre + (ref * normal) * radius, 1e-12));
        const double t = random.uniform(0.01, 2 * pi - 0.01);
        VZ_vec3 derivs[2];
        ASSERT_TRUE(circle.evaluate(t, 1, &got, &point, derivs, false));
        EXPECT_NEAR((point - centre).length(), radius, 1e-12);
        EXPECT_NEAR(derivs[0].length(), radius, 1e-12);
        VZ_cvec c(&circle, point);
        ASSERT_TRUE(circle.parameterise_cvec(&c));
        EXPECT_NEAR(c.t(), t, 1e-10);
    }
    VZ_circle unit(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 2.0);
    VZ_cvec reference(&unit, VZ_vec3(2, 0, 0));
    unit.parameterise_cvec(&reference);
    EXPECT_NEAR(reference.t(), 2 * pi, 1e-12);
    // A point's R-parameter to itself is the whole circumference.
    EXPECT_NEAR(unit.Rparameter(&reference, &reference), 4 * pi, 1e-9);
    // A quarter of the circumference on from the reference point.
    VZ_cvec quarter;
    ASSERT_TRUE(unit.cvec_from_Rparameter(&reference, pi, &quarter, 0));
    EXPECT_NEAR(quarter.t(), 2 * pi + pi / 2, 1e-12);
    EXPECT_TRUE(near_vec(quarter.pvec(), VZ_vec3(0, -2, 0), 1e-12));
    VZ_cvec start;
    VZ_cvec end;
    ASSERT_TRUE(unit.bounds(&start, &end));
    ASSERT_TRUE(unit.cvec_from_Rparameter(&start, pi, &quarter, 0));
    EXPECT_NEAR(quarter.t(), pi / 2, 1e-12);
}

TEST_F(CircleTest, MarchIntoEqualChords)
{
    const double r = 3.0;
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), r);
    VZ_cvec a(&circle, VZ_vec3(r, 0, 0));
    VZ_cvec b(&circle, VZ_vec3(r, 0, 0));
    int n = 0;
    VZ_cvec* points = nullptr;
    double chordal = 0.0;
    // The full circle at the default step of 0.4: 16 intervals of pi/8.
    ASSERT_TRUE(circle.march_default(&a, &b, &n, &points, &chordal));
    ASSERT_EQ(n, 17);
    EXPECT_NEAR(chordal, r * (1 - std::cos(pi / 16)), 1e-14);
    for (int i = 0; i + 1 < n; ++i)
        EXPECT_NEAR((points[i + 1].pvec() - points[i].pvec()).length(), 2 * r * std::sin(pi / 16), 1e-12);
    V6N_delete_cvec_array(points);

    struct row {
        double angular, chordal;
        int count;
    };
    // Chordal at the radius: the angular step alone; both 0: one radian.
    const row rows[] = {{0.5, r, 14}, {0.0, 0.0, 8}, {0.0, r * (1 - std::cos(0.25)), 14}};
    for (const row& c : rows) {
        SCOPED_TRACE(testing::Message() << c.angular << ", " << c.chordal);
        ASSERT_TRUE(circle.march(&a, &b, c.angular, c.chordal, &n, &points, &chordal));
        EXPECT_EQ(n, c.count);
        const double step = 2 * pi / (n - 1);
        EXPECT_NEAR(chordal, r * (1 - std::cos(step / 2)), 1e-12);
        V6N_delete_cvec_array(points);
    }
}

TEST_F(CircleTest, MidPointOfAnArc)
{
    VZ_circle circle(&world, VZ_vec3(1, 1, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 2.0);
    EXPECT_TRUE(near_vec(circle.mid_point(VZ_vec3(3, 1, 0), VZ_vec3(3, 1, 0)), VZ_vec3(-1, 1, 0), 1e-15));
    // From (3, 1) the parameter runs towards (1, -1).
    EXPECT_TRUE(near_vec(circle.mid_point(VZ_vec3(3, 1, 0), VZ_vec3(-1, 1, 0)), VZ_vec3(1, -1, 0), 1e-15));
}

TEST_F(CircleTest, IntersectionsWithCirclesLieOnBoth)
{
    VZ_res_calculation calc(&res);
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_vec3 points[4];
    int kinds[4];
    VZ_circle crossing(&world, VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    ASSERT_EQ(circle.intersect_curve(points, kinds, &crossing), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(kinds[i], 1);
        EXPECT_TRUE(calc.coincident(circle.cir(), points[i]));
        EXPECT_TRUE(calc.coincident(crossing.cir(), points[i]));
    }
    VZ_circle touching(&world, VZ_vec3(3, 0, 0), VZ_vec3(0, 0, -1), VZ_vec3(1, 0, 0), 2.0);
    ASSERT_EQ(circle.intersect_curve(points, kinds, &touching), 1);
    EXPECT_EQ(kinds[0], 2);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(1, 0, 0), 1e-6));
    EXPECT_EQ(circle.intersect_curve(points, kinds, &circle), -1);
    // A circle crossing the plane at two points of which one lies on the
    // circle: that point alone, moved to the front.
    VZ_circle upright(&world, VZ_vec3(1.5, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), 0.5);
    ASSERT_EQ(circle.intersect_curve(points, kinds, &upright), 1);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(1, 0, 0), 1e-12));
    // Touching the plane from above at a point of the circle.
    VZ_circle above(&world, VZ_vec3(0, 1, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 0, 1), 1.0);
    ASSERT_EQ(circle.intersect_curve(points, kinds, &above), 1);
    EXPECT_EQ(kinds[0], 2);
    VZ_circle far_above(&world, VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    EXPECT_EQ(circle.intersect_curve(points, kinds, &far_above), 0);
}

TEST_F(CircleTest, CoincidenceTable)
{
    const double r = res.resabs();
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(0, 0, 1), std::sqrt(0.5), std::sqrt(0.5),
                 VZ_vec3(1, 0, 0));
    EXPECT_EQ(circle.coincident(&cone), VZ_ANSWER_UNKNOWN);
    VZ_line line(&world, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    EXPECT_EQ(circle.coincident(&line), VZ_ANSWER_NO);
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    EXPECT_EQ(circle.coincident(&sphere), VZ_ANSWER_YES);
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 0, 7), VZ_vec3(0, 0, 1), 1.0 + 0.5 * r, VZ_vec3(1, 0, 0));
    EXPECT_EQ(circle.coincident(&cylinder), VZ_ANSWER_YES);
    VZ_cylinder wider(nullptr, &world, VZ_vec3(0, 0, 7), VZ_vec3(0, 0, 1), 1.0 + 2 * r, VZ_vec3(1, 0, 0));
    EXPECT_EQ(circle.coincident(&wider), VZ_ANSWER_NO);
    VZ_circle same(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, -1), VZ_vec3(0, 1, 0), 1.0);
    EXPECT_EQ(circle.coincident(&same), VZ_ANSWER_YES);
    VZ_point on(&world, VZ_vec3(0, 1 + 0.5 * r, 0));
    VZ_point off(&world, VZ_vec3(0, 1 + 2 * r, 0));
    EXPECT_EQ(circle.coincident(&on), VZ_ANSWER_YES);
    EXPECT_EQ(circle.coincident(&off), VZ_ANSWER_NO);

    VZ_cvec result;
    VZ_cvec a(&circle, VZ_vec3(1, 0, 0));
    VZ_cvec b(&circle, VZ_vec3(0, -1, 0));
    // On the arc from a to b (increasing parameter), and off it.
    EXPECT_TRUE(circle.coincident_point(VZ_unit_vector(VZ_vec3(1, -1, 0)), &a, &b, &result));
    EXPECT_FALSE(circle.coincident_point(VZ_unit_vector(VZ_vec3(1, 1, 0)), &a, &b, &result));
}

TEST_F(CircleTest, ExtremaWithAPlane)
{
    VZ_circle circle(&world, VZ_vec3(0, 0, 0), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 2.0);
    VZ_pla3 plane(VZ_vec3(0, 0, 5), VZ_vec3(0, 0, 1));
    VZ_vec3 on_other[4];
    VZ_vec3 on_this[4];
    const int n = circle.plane_extrema(on_other, on_this, plane);
    ASSERT_EQ(n, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(on_other[i].z, 5.0, 1e-12);
        EXPECT_NEAR(std::fabs(on_this[i].z), 2.0, 1e-12);
    }
}

}  // namespace
