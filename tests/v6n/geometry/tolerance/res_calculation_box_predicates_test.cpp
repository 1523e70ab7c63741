#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

using v6n_test::near_vec;

double coordinate(const VZ_vec3& v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

class BoxPredicates : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    v6n_test::random_source rng{777u};
    VZ_box3 unit{0, 0, 0, 1, 1, 1};

    VZ_transform3 random_placement(double spread = 1.5)
    {
        VZ_transform3 t;
        const double angle = rng.uniform(-3, 3);
        t.set_pure_rotation(rng.unit(), std::sin(angle), std::cos(angle));
        t.then_translate(rng.point(spread));
        return t;
    }
    VZ_box3 random_box()
    {
        const VZ_vec3 low = rng.point(1.0);
        return VZ_box3(low, low + VZ_vec3(rng.uniform(0.2, 1.5), rng.uniform(0.2, 1.5), rng.uniform(0.2, 1.5)));
    }
    // The nearest point of a box in a frame to p, in world coordinates.
    static VZ_vec3 project(const VZ_xbox3& b, const VZ_vec3& p)
    {
        VZ_vec3 q = p;
        if (b.transform()) {
            b.transform()->apply_inverse(&q);
        }
        q = VZ_vec3(std::clamp(q.x, b.box().low().x, b.box().high().x),
                    std::clamp(q.y, b.box().low().y, b.box().high().y),
                    std::clamp(q.z, b.box().low().z, b.box().high().z));
        if (b.transform()) {
            b.transform()->apply(&q);
        }
        return q;
    }
    // The distance between two convex boxes by alternating projections.
    static double distance_between(const VZ_xbox3& a, const VZ_xbox3& b)
    {
        VZ_vec3 x = project(a, VZ_vec3());
        VZ_vec3 y;
        for (int i = 0; i < 3000; ++i) {
            y = project(b, x);
            x = project(a, y);
        }
        return (x - project(b, x)).length();
    }
};

TEST_F(BoxPredicates, PointsAndBoxes)
{
    EXPECT_TRUE(calc.intersect(unit, VZ_vec3(1 + 0.5e-6, 0, 0)));
    EXPECT_FALSE(calc.intersect(unit, VZ_vec3(1 + 2e-6, 0, 0)));
    EXPECT_FALSE(calc.intersect(VZ_box3(), VZ_vec3()));
    // A point within a caller's tolerance.
    VZ_box3 b = unit;
    const VZ_xbox3 xb(b, nullptr);
    EXPECT_FALSE(calc.intersect_tolerant(xb, VZ_vec3(1.05, 0.5, 0.5), 0.01));
    EXPECT_TRUE(calc.intersect_tolerant(xb, VZ_vec3(1.05, 0.5, 0.5), 0.1));

    // Touching boxes meet unless strict.
    const VZ_box3 next(1, 1, 1, 2, 2, 2);
    EXPECT_TRUE(calc.intersect_box(unit, next, false));
    EXPECT_FALSE(calc.intersect_box(unit, next, true));
    EXPECT_FALSE(calc.intersect_box(unit, VZ_box3(1 + 2e-6, 0, 0, 2, 1, 1), false));
    EXPECT_TRUE(calc.intersect_box(unit, VZ_box3(0.5, 0.5, 0.5, 2, 2, 2), true));
}

TEST_F(BoxPredicates, LinesHalfLinesSegmentsPlanes)
{
    // Parallel to x through (0.5, 0.5, 5): misses in z; the y and z faces
    // are not tried.
    EXPECT_FALSE(calc.intersect_ray(unit, VZ_ray3(VZ_vec3(0.5, 0.5, 5), VZ_vec3(1, 0, 0))));
    EXPECT_TRUE(calc.intersect_ray(unit, VZ_ray3(VZ_vec3(0.5, 0.5, 5), VZ_vec3(-1, 0, 0) * 0 + VZ_vec3(0, 0, 1))));
    EXPECT_TRUE(calc.intersect_ray(unit, VZ_ray3(VZ_vec3(5, 0.5, 0.5), VZ_vec3(1, 0, 0))));

    EXPECT_TRUE(calc.intersect_half_ray(unit, VZ_ray3(VZ_vec3(0.5, 0.5, 0.5), VZ_vec3(0, 1, 0))));
    EXPECT_FALSE(calc.intersect_half_ray(unit, VZ_ray3(VZ_vec3(2, 0.5, 0.5), VZ_vec3(1, 0, 0))));
    EXPECT_TRUE(calc.intersect_half_ray(unit, VZ_ray3(VZ_vec3(2, 0.5, 0.5), VZ_vec3(-1, 0, 0))));

    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(0.2, 0.2, 0.2), VZ_vec3(0.8, 0.8, 0.8), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(2, 0, 0), VZ_vec3(3, 1, 1), false));
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(-0.5, 0.2, 0.5), VZ_vec3(0.5, 1.2, 0.5), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(-1, 0.5, 0.5), VZ_vec3(0.5, 2, 0.5), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(-1, 0.5, 0.5), VZ_vec3(0.5, 3, 0.5), false));
    // Along a face: in when not strict, out when strict.
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(-1, 1, 0.5), VZ_vec3(2, 1, 0.5), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(-1, 1, 0.5), VZ_vec3(2, 1, 0.5), true));

    // z = 1 touches the top face: the corner (Lx, Ly, Hz) has sign 0.
    EXPECT_TRUE(calc.intersect_pla(unit, VZ_pla3(VZ_vec3(0, 0, 1), VZ_vec3(0, 0, 1))));
    EXPECT_FALSE(calc.intersect_pla(unit, VZ_pla3(VZ_vec3(0, 0, 1 + 2e-6), VZ_vec3(0, 0, 1))));
    EXPECT_TRUE(calc.intersect_pla(unit, VZ_pla3(VZ_vec3(0.5, 0.5, 0.5), VZ_unit_vector(VZ_vec3(1, 2, 3)))));

    // A cylinder whose axis passes within its radius of the box.
    EXPECT_TRUE(calc.intersect_cyl(unit, VZ_cyl3(VZ_vec3(1.5, 0.5, 0), VZ_vec3(0, 0, 1), 0.6)));
    EXPECT_FALSE(calc.intersect_cyl(unit, VZ_cyl3(VZ_vec3(1.5, 0.5, 0), VZ_vec3(0, 0, 1), 0.4)));
}

TEST_F(BoxPredicates, Clipping)
{
    VZ_vec3 p(-1, 0.5, 0.5);
    VZ_vec3 q(2, 0.5, 0.5);
    ASSERT_TRUE(calc.clip(unit, &p, &q));
    EXPECT_TRUE(near_vec(p, VZ_vec3(0, 0.5, 0.5), 1e-15));
    EXPECT_TRUE(near_vec(q, VZ_vec3(1, 0.5, 0.5), 1e-15));
    VZ_vec3 a(2, 0, 0);
    VZ_vec3 b(3, 1, 1);
    EXPECT_FALSE(calc.clip(unit, &a, &b));
    EXPECT_TRUE(near_vec(a, VZ_vec3(2, 0, 0), 0));
    // Diagonal past the corner: the segment misses after the first clip.
    VZ_vec3 c(-0.5, 1.2, 0.5);
    VZ_vec3 d(0.5, 2.2, 0.5);
    EXPECT_FALSE(calc.clip(unit, &c, &d));

    // Random segments against sampling along them, also in a frame.
    SCOPED_TRACE("seed 777");
    for (int i = 0; i < 200; ++i) {
        VZ_box3 box = random_box();
        const VZ_transform3 t = random_placement();
        const VZ_xbox3 xb(box, i % 2 ? &t : nullptr);
        const VZ_vec3 s = rng.point(2.5);
        const VZ_vec3 e = rng.point(2.5);
        VZ_vec3 s1 = s;
        VZ_vec3 e1 = e;
        const bool kept = calc.clip(xb, &s1, &e1);
        // The sampled part of the segment inside the box.
        double first = 2;
        double last = -1;
        for (int k = 0; k <= 2000; ++k) {
            const double u = k / 2000.0;
            VZ_vec3 x = s + (e - s) * u;
            if ((project(xb, x) - x).length() < 1e-12) {
                first = std::min(first, u);
                last = std::max(last, u);
            }
        }
        if (first <= last) {
            ASSERT_TRUE(kept) << i;
            EXPECT_NEAR((s1 - s).length(), first * (e - s).length(), 2e-3 * (e - s).length()) << i;
            EXPECT_NEAR((e1 - s).length(), last * (e - s).length(), 2e-3 * (e - s).length()) << i;
            EXPECT_TRUE(calc.intersect_segment(xb, s, e, false));
        } else if (kept) {
            // A glancing cut shorter than the sampling step.
            EXPECT_LT((e1 - s1).length(), 2e-3 * (e - s).length()) << i;
        }
    }
}

TEST_F(BoxPredicates, OrientedBoxesAgainstProjection)
{
    SCOPED_TRACE("seed 777");
    int apart = 0;
    int meeting = 0;
    for (int i = 0; i < 150; ++i) {
        VZ_box3 ba = random_box();
        VZ_box3 bb = random_box();
        const VZ_transform3 ta = random_placement(0.8);
        const VZ_transform3 tb = random_placement(0.8);
        // Both placed, one placed, and a quarter turn that makes axes
        // parallel.
        VZ_transform3 quarter;
        quarter.set_pure_rotation(VZ_vec3(0, 0, 1), 1.0, 0.0);
        quarter.then_translate(rng.point(1.0));
        const VZ_transform3* first = i % 3 == 0 ? nullptr : &ta;
        const VZ_transform3* second = i % 3 == 2 ? &quarter : &tb;
        const VZ_xbox3 a(ba, first);
        const VZ_xbox3 b(bb, second);
        const double gap = distance_between(a, b);
        const bool meet = calc.intersect_box(a, b, false);
        if (gap > 1e-4) {
            EXPECT_FALSE(meet) << i << " gap " << gap;
            ++apart;
        } else if (gap < 1e-7) {
            EXPECT_TRUE(meet) << i;
            ++meeting;
        }
        // The bounds enclose the sampled distances between the corners and
        // the true gap.
        double lo = 0;
        double hi = 0;
        calc.distance_extrema(&lo, &hi, a, b);
        EXPECT_LE(lo, gap + 1e-9) << i;
        VZ_vec3 ca[8];
        VZ_vec3 cb[8];
        calc.box_corners(a, ca);
        calc.box_corners(b, cb);
        for (const VZ_vec3& x : ca) {
            for (const VZ_vec3& y : cb) {
                EXPECT_LE((x - y).length(), hi + 1e-9) << i;
            }
        }
    }
    EXPECT_GT(apart, 20);
    EXPECT_GT(meeting, 15);

    // Face to face in two equal frames (two transform objects): meeting
    // unless strict; the strict test wants more than resabs of overlap.
    const VZ_transform3 t1 = random_placement();
    const VZ_transform3 t2 = t1;
    VZ_box3 left = unit;
    VZ_box3 right(1, 0, 0, 2, 1, 1);
    VZ_box3 into(1 - 2e-6, 0, 0, 2, 1, 1);
    EXPECT_TRUE(calc.intersect_box(VZ_xbox3(left, &t1), VZ_xbox3(right, &t2), false));
    EXPECT_FALSE(calc.intersect_box(VZ_xbox3(left, &t1), VZ_xbox3(right, &t2), true));
    EXPECT_TRUE(calc.intersect_box(VZ_xbox3(left, &t1), VZ_xbox3(into, &t2), true));
    // Both unplaced: the doubled centre test.
    EXPECT_TRUE(calc.intersect_two_oriented_boxes(VZ_xbox3(left, nullptr), VZ_xbox3(right, nullptr), false));
    EXPECT_FALSE(calc.intersect_two_oriented_boxes(VZ_xbox3(left, nullptr), VZ_xbox3(right, nullptr), true));
}

TEST_F(BoxPredicates, DistanceBounds)
{
    double lo = 0;
    double hi = 0;
    calc.distance_extrema(&lo, &hi, unit, unit);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(hi, 3.0);  // squares
    calc.distance_extrema(&lo, &hi, unit, VZ_box3(3, 0, 0, 4, 1, 1));
    EXPECT_EQ(lo, 4.0);
    EXPECT_EQ(hi, 4 * 4 + 1 + 1.0);
    calc.distance_extrema(&lo, &hi, unit, VZ_vec3(3, 0.5, 0.5));
    EXPECT_DOUBLE_EQ(lo, 2.0);
    EXPECT_DOUBLE_EQ(hi, std::sqrt(9 + 0.25 + 0.25));

    // A box in a frame against points: the bounds hold the sampled distances.
    SCOPED_TRACE("seed 777");
    for (int i = 0; i < 30; ++i) {
        VZ_box3 box = random_box();
        const VZ_transform3 t = random_placement();
        const VZ_xbox3 xb(box, &t);
        const VZ_vec3 p = rng.point(3);
        calc.distance_extrema(&lo, &hi, xb, p);
        EXPECT_NEAR(lo, (project(xb, p) - p).length(), 1e-12);
        VZ_vec3 corners[8];
        calc.box_corners(xb, corners);
        double far = 0;
        for (const VZ_vec3& c : corners) {
            far = std::max(far, (c - p).length());
        }
        EXPECT_NEAR(hi, far, 1e-12);
        EXPECT_EQ(calc.intersect(xb, p), (project(xb, p) - p).length() < 1e-6 * 0.999);
    }
}

TEST_F(BoxPredicates, FramesOfLinesAndPlanes)
{
    // The unit box turned a quarter about z and moved: its world extent is
    // [-1, 0] x [0, 1] x [0, 1] plus (5, 0, 0).
    VZ_transform3 t;
    t.set_pure_rotation(VZ_vec3(0, 0, 1), 1.0, 0.0);
    t.then_translate(VZ_vec3(5, 0, 0));
    VZ_box3 b = unit;
    const VZ_xbox3 xb(b, &t);
    VZ_vec3 corners[8];
    calc.box_corners(xb, corners);
    VZ_box3 hull = calc.aligned_box(xb);
    for (int i = 0; i < 3; ++i) {
        // A world line through the middle of the hull meets the box; one
        // beside it does not.
        const VZ_vec3 mid = hull.centre();
        VZ_vec3 dir;
        (i == 0 ? dir.x : (i == 1 ? dir.y : dir.z)) = 1.0;
        EXPECT_TRUE(calc.intersect_ray(xb, VZ_ray3(mid, dir)));
        const VZ_vec3 off = mid + VZ_vec3(coordinate(dir, 1) + coordinate(dir, 2), coordinate(dir, 0), 0) * 2.0;
        EXPECT_FALSE(calc.intersect_ray(xb, VZ_ray3(off, dir)));
    }
    EXPECT_TRUE(calc.intersect_pla(xb, VZ_pla3(hull.centre(), VZ_vec3(1, 0, 0))));
    EXPECT_FALSE(calc.intersect_pla(xb, VZ_pla3(hull.high() + VZ_vec3(0.1, 0, 0), VZ_vec3(1, 0, 0))));
    const VZ_vec3 c = hull.centre();
    EXPECT_TRUE(calc.intersect_half_ray(xb, VZ_ray3(VZ_vec3(0, c.y, c.z), VZ_vec3(1, 0, 0))));
    EXPECT_FALSE(calc.intersect_half_ray(xb, VZ_ray3(VZ_vec3(0, c.y, c.z), VZ_vec3(-1, 0, 0))));
    EXPECT_TRUE(calc.intersect_segment(xb, VZ_vec3(c.x, c.y, -1), VZ_vec3(c.x, c.y, 2), true));
    EXPECT_FALSE(calc.intersect_segment(xb, VZ_vec3(c.x + 2, c.y, -1), VZ_vec3(c.x + 2, c.y, 2), false));
    EXPECT_TRUE(calc.intersect_cyl(xb, VZ_cyl3(VZ_vec3(hull.high().x + 1.2, c.y, 0), VZ_vec3(0, 0, 1), 1.5)));
    EXPECT_FALSE(calc.intersect_cyl(xb, VZ_cyl3(VZ_vec3(hull.high().x + 1.2, c.y, 0), VZ_vec3(0, 0, 1), 1.0)));
}

// Hand-made cases on the unit box at the default resolution (resabs 1e-6,
// resnor 1e-9): points, boxes, lines, half lines, segments, planes and
// cylinders, clipping, and distance bounds.
class BoxPredicateCases : public testing::Test {
protected:
    VZ_resolution res;
    VZ_res_calculation calc{&res};
    VZ_box3 unit{0, 0, 0, 1, 1, 1};
};

TEST_F(BoxPredicateCases, APointCountsWithinResabsOfTheBox)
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

TEST_F(BoxPredicateCases, TouchingBoxesMeetOnlyWhenNotStrict)
{
    const VZ_box3 next(1, 1, 1, 2, 2, 2);
    EXPECT_TRUE(calc.intersect_box(unit, next, false));
    EXPECT_FALSE(calc.intersect_box(unit, next, true));
    const VZ_box3 far(3, 0, 0, 4, 1, 1);
    EXPECT_FALSE(calc.intersect_box(unit, far, false));
}

TEST_F(BoxPredicateCases, OrientedBoxesAreSeparatedByTheirAxes)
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

TEST_F(BoxPredicateCases, LinesAndHalfLines)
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

TEST_F(BoxPredicateCases, Segments)
{
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(0.2, 0.2, 0.2), VZ_vec3(0.8, 0.8, 0.8), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(2, 0, 0), VZ_vec3(3, 1, 1), false));
    // Through the box from outside on both sides.
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(-1, 0.5, 0.5), VZ_vec3(2, 0.5, 0.5), false));
    // Touching a face: only when not strict.
    EXPECT_TRUE(calc.intersect_segment(unit, VZ_vec3(1, -1, 0.5), VZ_vec3(1, 2, 0.5), false));
    EXPECT_FALSE(calc.intersect_segment(unit, VZ_vec3(1, -1, 0.5), VZ_vec3(1, 2, 0.5), true));
}

TEST_F(BoxPredicateCases, PlanesAndCylinders)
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

TEST_F(BoxPredicateCases, ClippingASegment)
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

TEST_F(BoxPredicateCases, DistanceBounds)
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
