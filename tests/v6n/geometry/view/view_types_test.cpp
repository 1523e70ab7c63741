// The 2D value types of views: rectangular and spherical view boxes, view
// rays and their compass kinds, direction cones and tangent ranges.

#include <gtest/gtest.h>

#include <cmath>

#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/view/direction_con2.h"
#include "v6n/geometry/view/tangent_range.h"
#include "v6n/geometry/view/view_ray.h"
#include "v6n/hidden/view.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/primitive_records.h"

namespace {

constexpr double two_pi = 2.0 * 3.141592653589793;
constexpr double pi = 3.141592653589793;

class ViewBoxes : public testing::Test {
protected:
    VZ_resolution res;
};

TEST_F(ViewBoxes, ASphericalPointBoxReducesUAndClampsV)
{
    VZ_box2 b(false);
    b.set_box(-0.5, 3.5);
    EXPECT_DOUBLE_EQ(b.umin(), two_pi - 0.5);
    EXPECT_DOUBLE_EQ(b.umax(), two_pi - 0.5);
    EXPECT_DOUBLE_EQ(b.vmin(), 4.0);
    EXPECT_DOUBLE_EQ(b.vmax(), 4.0);
    b.set_box(1.0, -0.1);
    EXPECT_DOUBLE_EQ(b.vmin(), -1.0);
    EXPECT_DOUBLE_EQ(b.vmax(), -1.0);
    EXPECT_TRUE(b.is_valid());
    // A rectangular point box keeps its values.
    VZ_box2 r(true);
    r.set_box(-0.5, 3.5);
    EXPECT_DOUBLE_EQ(r.umin(), -0.5);
    EXPECT_DOUBLE_EQ(r.vmax(), 3.5);
}

TEST_F(ViewBoxes, MergedArcsKeepTheShorterCover)
{
    VZ_box2 b(1.0, 1.0, 2.0, 2.0, false);
    const VZ_box2 far(5.0, 1.0, 6.0, 2.0, false);
    b.extend_box(&far, &res);
    EXPECT_DOUBLE_EQ(b.umin(), 5.0);
    EXPECT_DOUBLE_EQ(b.umax(), 2.0);
    EXPECT_TRUE(b.overlap());
    EXPECT_DOUBLE_EQ(b.positioned_umax(), 2.0 + two_pi);

    VZ_box2 c(1.0, 1.0, 2.0, 2.0, false);
    const VZ_box2 near(1.5, 1.0, 3.0, 2.0, false);
    c.extend_box(&near, &res);
    EXPECT_DOUBLE_EQ(c.umin(), 1.0);
    EXPECT_DOUBLE_EQ(c.umax(), 3.0);
}

TEST_F(ViewBoxes, WideningANearlyFullSphericalRangeCoversEveryU)
{
    VZ_box2 b(0.05, 1.0, 6.2, 2.0, false);
    b.extend_box(0.1);
    EXPECT_DOUBLE_EQ(b.umin(), 0.0);
    EXPECT_DOUBLE_EQ(b.umax(), two_pi);
    EXPECT_DOUBLE_EQ(b.vmin(), 0.9);
    // v is clamped to the sentinels.
    VZ_box2 c(1.0, 0.05, 2.0, 3.1, false);
    c.extend_box(0.1);
    EXPECT_DOUBLE_EQ(c.vmin(), -1.0);
    EXPECT_DOUBLE_EQ(c.vmax(), 4.0);
}

TEST_F(ViewBoxes, IntersectionsAndContainment)
{
    VZ_box2 out(false);
    const VZ_box2 a(1.0, 1.0, 2.0, 2.0, false);
    const VZ_box2 b(1.5, 1.0, 3.0, 2.0, false);
    ASSERT_TRUE(out.set_intersect_box(a, b));
    EXPECT_DOUBLE_EQ(out.umin(), 1.5);
    EXPECT_DOUBLE_EQ(out.umax(), 2.0);
    // Identical rectangles: the margin must exceed resabs.
    const VZ_box2 r(0.0, 0.0, 1.0, 1.0, true);
    EXPECT_FALSE(r.contains_box(r, &res));
    const VZ_box2 inner(0.25, 0.25, 0.75, 0.75, true);
    EXPECT_TRUE(r.contains_box(inner, &res));
    EXPECT_TRUE(r.intersect_point(0.5, 0.5, &res));
    EXPECT_FALSE(r.intersect_point(1.0, 0.5, &res));
}

TEST_F(ViewBoxes, UnsetAndInfiniteBoxes)
{
    VZ_box2 r(true);
    EXPECT_FALSE(r.is_valid());
    // An unset box extended by a point becomes that point.
    r.extend_box(2.0, 3.0, &res);
    EXPECT_TRUE(r.is_valid());
    EXPECT_DOUBLE_EQ(r.umin(), 2.0);
    EXPECT_DOUBLE_EQ(r.umax(), 2.0);
    EXPECT_DOUBLE_EQ(r.vmax(), 3.0);
    r.set_infinite(100.0);
    EXPECT_DOUBLE_EQ(r.umin(), -100.0);
    EXPECT_DOUBLE_EQ(r.vmax(), 100.0);
    VZ_box2 s(false);
    EXPECT_DOUBLE_EQ(s.umin(), two_pi);
    EXPECT_DOUBLE_EQ(s.umax(), 0.0);
    EXPECT_DOUBLE_EQ(s.vmin(), pi);
    s.set_infinite(100.0);
    EXPECT_DOUBLE_EQ(s.umax(), two_pi);
    EXPECT_DOUBLE_EQ(s.vmin(), -1.0);
    EXPECT_DOUBLE_EQ(s.vmax(), 4.0);
    // Changing the kind leaves an unset box of the new kind.
    s.set_rectangular(true);
    EXPECT_TRUE(s.is_rectangular());
    EXPECT_FALSE(s.is_valid());
}

TEST(ViewRays, TheCompassKindFollowsTheProjectedDirection)
{
    VZ_resolution res;
    VZ_view view(&res);
    view.set_viewpoint(VZ_vec3(0, 0, 1), false);
    view.set_axes();
    const VZ_vec3 ex = view.x_axis();
    const VZ_vec3 ey = view.y_axis();
    struct expectation {
        double dx, dy;
        int kind;
    };
    const expectation cases[] = {{1, 1e-20, 1}, {-1, 0, 5}, {1e-20, -1, 7}, {-1, -1, 6},
                                 {0, 1, 3},     {1, 1, 2},  {-1, 1, 4},     {1, -1, 8}};
    for (const expectation& c : cases) {
        const VZ_vec3 d = c.dx * ex + c.dy * ey;
        VZ_view_ray ray(&view, VZ_ray3(VZ_vec3(0.5, -0.25, 3.0), VZ_unit_vector(d)));
        EXPECT_EQ(ray.kind(), c.kind) << c.dx << ", " << c.dy;
        // Points of the 2D line satisfy a x + b y = c.
        EXPECT_NEAR(ray.a() * ray.x() + ray.b() * ray.y(), ray.c(), 1e-12);
    }
}

TEST(DirectionCones, AFullConeClashesWithEveryDirection)
{
    VZ_resolution res;
    VZ_direction_con2 full;
    EXPECT_DOUBLE_EQ(full.x(), 1.0);
    EXPECT_DOUBLE_EQ(full.half_angle(), pi);
    const VZ_direction_con2 narrow(0.0, 1.0, 0.1);
    EXPECT_TRUE(full.clash(narrow, &res, 1.0));
    const VZ_direction_con2 other(1.0, 0.0, 0.1);
    EXPECT_FALSE(narrow.clash(other, &res, 1.0));
    EXPECT_TRUE(narrow.clash(0.05, 1.0, &res, 1.0));
    // Taken with its opposite, a cone along +y meets one along -y.
    const VZ_direction_con2 down(0.0, -1.0, 0.1);
    EXPECT_FALSE(narrow.clash(down, &res, 1.0));
    EXPECT_TRUE(narrow.clash_double(down, &res, 1.0));
}

TEST(TangentRanges, TheCountIsWorkedOutUnlessGiven)
{
    VZ_tangent_range t;
    EXPECT_FALSE(t.valid());
    t.set(0xFFFFFFFFu, 0);
    EXPECT_EQ(t.count(), 32);
    t.set(0b1011u, 0);
    EXPECT_EQ(t.count(), 3);
    t.set(0b1011u, 7);
    EXPECT_EQ(t.count(), 7);
    EXPECT_TRUE(t.valid());
    VZ_tangent_range one;
    one.set(0b1u, 0);
    VZ_tangent_range all;
    all.set(0xFFFFFFFFu, 0);
    EXPECT_TRUE(one.intersect(all));
    EXPECT_FALSE(one.intersect_strict(all));
    t.reset();
    EXPECT_FALSE(t.valid());
    EXPECT_EQ(t.bits(), 0u);
}

TEST(Intervals, DepthRangesMeetWithinATolerance)
{
    VZ_interval a(0.0, 1.0);
    const VZ_interval b(1.0 + 1e-7, 2.0);
    EXPECT_TRUE(a.overlaps(b, 1e-6));
    EXPECT_FALSE(a.overlaps(b, 1e-8));
    EXPECT_EQ(b.touching_box_test(a, 1e-6), V6N_BOX_TEST_TOUCHING);
    EXPECT_EQ(VZ_interval(3.0, 4.0).touching_box_test(a, 1e-6), V6N_BOX_TEST_APART);
    VZ_interval unset(5.0);
    EXPECT_FALSE(unset.is_valid());
    unset.extend(7.0);
    EXPECT_TRUE(unset.is_valid());
    EXPECT_DOUBLE_EQ(unset.get_max(), 7.0);
}

}  // namespace
