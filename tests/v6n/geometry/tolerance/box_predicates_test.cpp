// The calculator's box predicates: points, boxes, lines, half lines,
// segments, planes and cylinders against boxes, clipping, and distance
// bounds, on the default resolution (resabs 1e-6, resnor 1e-9).

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

class BoxPredicatesAtResolution : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    VZ_box3 unit{0, 0, 0, 1, 1, 1};
};

TEST_F(BoxPredicatesAtResolution, APointCountsWithinResabsOfTheBox)
{
    EXPECT_TRUE(calc.intersect(unit, VZ_vec3(1 + 0.5e-6, 0, 0)));
    EXPECT_FALSE(calc.intersect(unit, VZ_vec3(1 + 2e-6, 0, 0)));
    EXPECT_TRUE(calc.intersect(unit, VZ_vec3(0.5, 0.5, 0.5)));
    EXPECT_FALSE(calc.intersect(VZ_box3(), VZ_vec3(0, 0, 0)));
    // A tolerance above resabs widens the test.
    VZ_xbox3 x(unit, nullptr);
    EXPECT_FALSE(calc.intersect_tolerant(x, VZ_vec3(1.05, 0.5, 0.5), 0.01));
    EXPECT_TRUE(calc.intersect_tolerant(x, VZ_vec3(1.005, 0.5, 0.5), 0.01));
}

TEST_F(BoxPredicatesAtResolution, TouchingBoxesMeetOnlyWhenNotStrict)
{
    const VZ_box3 next(1, 1, 1, 2, 2, 2);
    EXPECT_TRUE(calc.intersect_box(unit, next, false));
    EXPECT_FALSE(calc.intersect_box(unit, next, true));
    const VZ_box3 far(3, 0, 0, 4, 1, 1);
    EXPECT_FALSE(calc.intersect_box(unit, far, false));
}

TEST_F(BoxPredicatesAtResolution, OrientedBoxesAreSeparatedByTheirAxes)
{
    // A box turned by 45 degrees about z and moved along x: its corner
    // reaches x = 2 + sqrt(0.5) - 0.5.
    VZ_transform3 turn;
    const double c = std::sqrt(0.5);
    double m[4][4] = {{c, -c, 0, 2}, {c, c, 0, 0.5}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    turn.set_transform(m);
    VZ_box3 centred(-0.5, -0.5, 0, 0.5, 0.5, 1);
    VZ_box3 world = unit;
    VZ_xbox3 a(world, nullptr);
    VZ_xbox3 b(centred, &turn);
    // The turned box reaches down to x = 2 - sqrt(0.5) = 1.29: apart.
    EXPECT_FALSE(calc.intersect_box(a, b, false));
    double near_m[4][4] = {{c, -c, 0, 1.6}, {c, c, 0, 0.5}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    VZ_transform3 closer;
    closer.set_transform(near_m);
    VZ_xbox3 d(centred, &closer);
    EXPECT_TRUE(calc.intersect_box(a, d, false));
    // Both turned: the same answer from the two-oriented form.
    VZ_xbox3 a2(centred, &turn);
    VZ_xbox3 d2(centred, &closer);
    EXPECT_TRUE(calc.intersect_two_oriented_boxes(a2, d2, false));
}

TEST_F(BoxPredicatesAtResolution, LinesAndHalfLines)
{
    // Parallel to x above the box: the x faces are missed in z, no other
    // face is tried.
    EXPECT_FALSE(calc.intersect_ray(unit, VZ_ray3(VZ_vec3(0.5, 0.5, 5), VZ_vec3(1, 0, 0))));
    EXPECT_TRUE(calc.intersect_ray(unit, VZ_ray3(VZ_vec3(-5, 0.5, 0.5), VZ_vec3(1, 0, 0))));
    // A direction with no component above resnor never hits.
    EXPECT_FALSE(calc.intersect_ray(unit, VZ_ray3(VZ_vec3(0.5, 0.5, 0.5), VZ_vec3(0, 0, 0))));
    EXPECT_TRUE(calc.intersect_half_ray(unit, VZ_ray3(VZ_vec3(0.5, 0.5, 0.5), VZ_vec3(0, 1, 0))));
    EXPECT_FALSE(calc.intersect_half_ray(unit, VZ_ray3(VZ_vec3(2, 0.5, 0.5), VZ_vec3(1, 0, 0))));
    EXPECT_TRUE(calc.intersect_half_ray(unit, VZ_ray3(VZ_vec3(2, 0.5, 0.5), VZ_vec3(-1, 0, 0))));
}

TEST_F(BoxPredicatesAtResolution, Segments)
{
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(0.2, 0.2, 0.2), VZ_vec3(0.8, 0.8, 0.8), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(2, 0, 0), VZ_vec3(3, 1, 1), false));
    // Through the box from outside on both sides.
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(-1, 0.5, 0.5), VZ_vec3(2, 0.5, 0.5), false));
    // Touching a face: only when not strict.
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(1, -1, 0.5), VZ_vec3(1, 2, 0.5), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(1, -1, 0.5), VZ_vec3(1, 2, 0.5), true));
}

TEST_F(BoxPredicatesAtResolution, PlanesAndCylinders)
{
    // z = 1 touches the top: the first corner has sign -1, the next 0.
    EXPECT_TRUE(calc.intersect_pla(unit, VZ_pla3(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1))));
    EXPECT_FALSE(calc.intersect_pla(unit, VZ_pla3(VZ_vec3(0, 0, 1.1), VZ_vec3(0, 0, 1))));
    EXPECT_TRUE(calc.intersect_pla(unit, VZ_pla3(VZ_vec3(0.5, 0.5, 0.5), VZ_unit_vector(VZ_vec3(1, 1, 1)))));
    // A cylinder along z beside the box reaches it only with a wide radius.
    const VZ_ray3 axis(VZ_vec3(1.5, 0.5, 0), VZ_vec3(0, 0, 1));
    EXPECT_FALSE(calc.intersect_cyl(unit, VZ_cyl3(axis, 0.4)));
    EXPECT_TRUE(calc.intersect_cyl(unit, VZ_cyl3(axis, 0.6)));
    // In a frame: the plane is carried into it.
    VZ_transform3 up;
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 5}, {0, 0, 0, 1}};
    up.set_transform(m);
    VZ_box3 local = unit;
    VZ_xbox3 x(local, &up);
    EXPECT_TRUE(calc.intersect_pla(x, VZ_pla3(VZ_vec3(0, 0, 5.5), VZ_vec3(0, 0, 1))));
    EXPECT_FALSE(calc.intersect_pla(x, VZ_pla3(VZ_vec3(0, 0, 0.5), VZ_vec3(0, 0, 1))));
}

TEST_F(BoxPredicatesAtResolution, ClippingASegment)
{
    VZ_vec3 p(-1, 0.5, 0.5), q(2, 0.5, 0.5);
    ASSERT_TRUE(calc.clip(unit, &p, &q));
    EXPECT_NEAR(p.x, 0.0, 1e-15);
    EXPECT_NEAR(q.x, 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(p.y, 0.5);
    // Both ends beyond one face: nothing left, nothing moved.
    VZ_vec3 a(2, 0, 0), b(3, 1, 1);
    EXPECT_FALSE(calc.clip(unit, &a, &b));
    EXPECT_DOUBLE_EQ(a.x, 2.0);
    // Inside: unchanged.
    VZ_vec3 c(0.2, 0.2, 0.2), d(0.7, 0.7, 0.7);
    EXPECT_TRUE(calc.clip(unit, &c, &d));
    EXPECT_DOUBLE_EQ(c.x, 0.2);
    EXPECT_DOUBLE_EQ(d.z, 0.7);
    // In a frame moved by 10 along y: the ends come back in world terms.
    VZ_transform3 t;
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 10}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    t.set_transform(m);
    VZ_box3 local = unit;
    VZ_xbox3 x(local, &t);
    VZ_vec3 e(0.5, 9, 0.5), f(0.5, 12, 0.5);
    ASSERT_TRUE(calc.clip(x, &e, &f));
    EXPECT_NEAR(e.y, 10.0, 1e-12);
    EXPECT_NEAR(f.y, 11.0, 1e-12);
}

TEST_F(BoxPredicatesAtResolution, DistanceBounds)
{
    double lo = -1, hi = -1;
    calc.distance_extrema(&lo, &hi, unit, unit);
    EXPECT_DOUBLE_EQ(lo, 0.0);
    EXPECT_DOUBLE_EQ(hi, 3.0);
    calc.distance_extrema(&lo, &hi, unit, VZ_vec3(3, 0.5, 0.5));
    EXPECT_DOUBLE_EQ(lo, 2.0);
    EXPECT_NEAR(hi, std::sqrt(9.0 + 0.25 + 0.25), 1e-15);
    // Boxes in different frames: bounds that enclose the true distance 2.
    VZ_transform3 t;
    double m[4][4] = {{1, 0, 0, 3}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    t.set_transform(m);
    VZ_box3 a = unit, b = unit;
    VZ_xbox3 xa(a, nullptr), xb(b, &t);
    calc.distance_extrema(&lo, &hi, xa, xb);
    EXPECT_LE(lo, 2.0 + 1e-9);
    EXPECT_GE(lo, 2.0 - 1e-5);
    EXPECT_GE(hi, std::sqrt(16.0 + 1 + 1) - 1e-9);
}

}  // namespace
