// Line and circle segments classified against planes and quadrics: the
// interval set's value along the segment is checked by sampling the side of
// the surface, and the special cases (lying in or on the surface, touching,
// an end in the band) against their stated answers.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/geometry/curves/circle.h"
#include "v6n/geometry/curves/line.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/surfaces/analytic_surface.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/svec_crossing.h"
#include "v6n/model/typed_stacks.h"

namespace {

using v6n_test::near_vec;
using v6n_test::random_source;
constexpr double pi = std::numbers::pi;

class SegmentAgainst : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    double r() const { return res.resabs(); }

    // Samples the segment of length `length` (positions from `at`) and
    // compares the set with the side of the surface (signed distance from
    // `side`), away from the surface.
    template <class At, class Side>
    void check_by_sampling(const VZ_enter_leave& set, double length, At at, Side side)
    {
        for (int i = 1; i < 200; ++i) {
            const double u = length * i / 200.0;
            const double d = side(at(u));
            if (std::fabs(d) < 1e-4)
                continue;
            EXPECT_EQ(set.get_logical(u), d > 0.0) << "at " << u << " of " << length;
        }
    }

    static void free_stack(VZ_svec_stack& stack)
    {
        VZ_svec* s = nullptr;
        while (stack.pop(&s))
            V6N_core_delete(s);
    }
};

TEST_F(SegmentAgainst, LineAgainstAPlane)
{
    VZ_line line(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_pla3 plane(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    struct row {
        double z1, z2;
        bool start, lies_in;
        int crossings;
    };
    const row rows[] = {
        {-0.5 * r(), 0.5 * r(), true, true, 0},   // in the plane
        {1.0, -r(), true, false, 1},              // to exactly -resabs: a crossing
        {1.0, -0.5 * r(), true, false, 0},        // ending inside the band
        {-1.0, 2.0, false, false, 1},
        {0.0, -1.0, false, false, 0},             // starting in the band, going down
        {0.0, 1.0, true, false, 0},
        {2.0, 3.0, true, false, 0},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(testing::Message() << c.z1 << " to " << c.z2);
        VZ_cvec a(&line, VZ_vec3(0, 0, c.z1));
        VZ_cvec b(&line, VZ_vec3(0, 0, c.z2));
        VZ_enter_leave set(&res);
        EXPECT_EQ(line.segment_against_plane(&set, &a, &b, &plane, nullptr, nullptr, nullptr, nullptr, false),
                  c.lies_in);
        EXPECT_EQ(set.start_logical(), c.start);
        ASSERT_EQ(set.count(), c.crossings);
        if (c.crossings == 1) {
            EXPECT_NEAR(set.toggle(0), std::fabs(c.z1), 1e-12);
        }
    }
    // The end records: an end on the plane records the other end's side.
    VZ_plane surface(nullptr, &world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    VZ_svec_crossing at_start;
    VZ_svec_crossing at_end;
    at_start.surface(&surface);
    at_end.surface(&surface);
    VZ_cvec a(&line, VZ_vec3(0, 0, 0));
    VZ_cvec b(&line, VZ_vec3(0, 0, 2));
    VZ_enter_leave set(&res);
    line.segment_against_plane(&set, &a, &b, &plane, &at_start, &at_end, nullptr, nullptr, false);
    EXPECT_TRUE(at_start.on_surface);
    EXPECT_TRUE(at_start.side);
    EXPECT_FALSE(at_end.on_surface);
}

TEST_F(SegmentAgainst, RandomLinesAgainstQuadricsBySampling)
{
    random_source random(1401);
    SCOPED_TRACE("seed 1401");
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0.2, -0.1, 0.3), 1.5, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 0, 0), VZ_unit_vector(VZ_vec3(1, 1, 2)), 1.2,
                         VZ_unit_vector(VZ_vec3(1, -1, 0)));
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 1), 1.0, VZ_vec3(0, 0, 1), std::sin(0.4), std::cos(0.4),
                 VZ_vec3(1, 0, 0));
    VZ_surface* surfaces[3] = {&sphere, &cylinder, &cone};
    for (VZ_surface* surface : surfaces) {
        for (int k = 0; k < 40; ++k) {
            const VZ_vec3 p1 = random.point(3.0);
            const VZ_vec3 p2 = random.point(3.0);
            const double length = (p2 - p1).length();
            const VZ_vec3 d = (p2 - p1) / length;
            VZ_line line(&world, p1, d);
            VZ_cvec a(&line, p1);
            VZ_cvec b(&line, p2);
            VZ_enter_leave set(&res);
            ASSERT_FALSE(line.segment_against_quadric_surface(&set, &a, &b, surface, nullptr, nullptr, nullptr));
            VZ_vec3 g;
            check_by_sampling(
                set, length, [&](double u) { return p1 + d * u; },
                [&](const VZ_vec3& p) { return surface->distance_to_quadric(p, &g); });
        }
    }
}

TEST_F(SegmentAgainst, LineThroughASphere)
{
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0, 0, 0), 1.0, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    VZ_line line(&world, VZ_vec3(-3, 0, 0), VZ_vec3(1, 0, 0));
    VZ_cvec a(&line, VZ_vec3(-3, 0, 0));
    VZ_cvec b(&line, VZ_vec3(3, 0, 0));
    VZ_enter_leave through(&res);
    line.segment_against_quadric_surface(&through, &a, &b, &sphere, nullptr, nullptr, nullptr);
    EXPECT_TRUE(through.start_logical());
    ASSERT_EQ(through.count(), 2);
    EXPECT_NEAR(through.toggle(0), 2.0, 1e-12);
    EXPECT_NEAR(through.toggle(1), 4.0, 1e-12);
    VZ_cvec c(&line, VZ_vec3(-2, 0, 0));
    VZ_enter_leave before(&res);
    line.segment_against_quadric_surface(&before, &a, &c, &sphere, nullptr, nullptr, nullptr);
    EXPECT_TRUE(before.start_logical());
    EXPECT_EQ(before.count(), 0);
    // A tangent line is pushed as a touching point and lies outside.
    VZ_line tangent(&world, VZ_vec3(-3, 1, 0), VZ_vec3(1, 0, 0));
    VZ_cvec ta(&tangent, VZ_vec3(-3, 1, 0));
    VZ_cvec tb(&tangent, VZ_vec3(3, 1, 0));
    VZ_svec_stack touches;
    VZ_enter_leave touching(&res);
    tangent.segment_against_quadric_surface(&touching, &ta, &tb, &sphere, nullptr, nullptr, &touches);
    EXPECT_TRUE(touching.start_logical());
    EXPECT_EQ(touching.count(), 0);
    ASSERT_EQ(touches.size(), 1);
    VZ_svec* s = nullptr;
    touches.examine(&s, 0);
    EXPECT_TRUE(near_vec(s->p(), VZ_vec3(0, 1, 0), 1e-6));
    free_stack(touches);
}

TEST_F(SegmentAgainst, CirclesAgainstAPlane)
{
    VZ_pla3 plane(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_plane surface(nullptr, &world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0));
    // Lying in the plane.
    VZ_circle flat(&world, VZ_vec3(1, 1, 0.5 * r()), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec fa(&flat, VZ_vec3(2, 1, 0));
    VZ_enter_leave in_plane(&res);
    EXPECT_TRUE(flat.segment_against_plane(&in_plane, &fa, &fa, &plane, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_TRUE(in_plane.start_logical());
    // Touching the plane from above: one touching point, no crossing.
    VZ_circle touching(&world, VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 1.0);
    VZ_cvec ta(&touching, VZ_vec3(0, 1, 1));
    VZ_svec_stack touches;
    VZ_enter_leave touch(&res);
    EXPECT_FALSE(touching.segment_against_plane(&touch, &ta, &ta, &plane, nullptr, nullptr, &touches, &surface,
                                                false));
    EXPECT_TRUE(touch.start_logical());
    EXPECT_EQ(touch.count(), 0);
    ASSERT_EQ(touches.size(), 1);
    VZ_svec* s = nullptr;
    touches.examine(&s, 0);
    EXPECT_TRUE(near_vec(s->p(), VZ_vec3(0, 0, 0), 1e-9));
    free_stack(touches);

    // A circle crossing the plane, starting on it: no crossing at the start,
    // and the start value follows the tangent there.
    VZ_circle upright(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec ua(&upright, VZ_vec3(1, 0, 0));
    VZ_cvec ub(&upright, VZ_vec3(0, 0, -1));
    VZ_svec_crossing at_start;
    at_start.surface(&surface);
    VZ_enter_leave crossing(&res);
    upright.segment_against_plane(&crossing, &ua, &ub, &plane, &at_start, nullptr, nullptr, nullptr, false);
    // The parameter runs from (1, 0, 0) towards x x y: upwards first.
    EXPECT_TRUE(crossing.start_logical());
    ASSERT_EQ(crossing.count(), 1);
    EXPECT_NEAR(crossing.toggle(0), pi, 1e-9);
    EXPECT_TRUE(at_start.on_surface);

    // Random arcs by sampling.
    random_source random(1402);
    SCOPED_TRACE("seed 1402");
    for (int k = 0; k < 40; ++k) {
        const VZ_vec3 n = random.unit();
        VZ_circle c(&world, random.point(0.8), n, random.unit_perpendicular(n), random.uniform(0.5, 1.5));
        VZ_vec3 p1;
        VZ_vec3 p2;
        int got = 0;
        const double t1 = random.uniform(0.0, 2 * pi);
        const double t2 = random.uniform(0.0, 2 * pi);
        c.evaluate(t1, 0, &got, &p1, nullptr, false);
        c.evaluate(t2, 0, &got, &p2, nullptr, false);
        VZ_cvec a(&c, p1);
        VZ_cvec b(&c, p2);
        VZ_enter_leave set(&res);
        c.segment_against_plane(&set, &a, &b, &plane, nullptr, nullptr, nullptr, nullptr, false);
        check_by_sampling(
            set, c.Rparameter_from_vec(p1, p2), [&](double u) { return c.vec_from_Rparameter(p1, u); },
            [&](const VZ_vec3& p) { return p.z; });
    }
}

TEST_F(SegmentAgainst, CirclesAgainstQuadrics)
{
    // A circle on a cylinder lies on it.
    VZ_cylinder cylinder(nullptr, &world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), 1.0, VZ_vec3(1, 0, 0));
    VZ_circle on(&world, VZ_vec3(0, 0, 3), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    VZ_cvec oa(&on, VZ_vec3(1, 0, 3));
    VZ_enter_leave on_set(&res);
    EXPECT_TRUE(on.segment_against_quadric_surface(&on_set, &oa, &oa, &cylinder, nullptr, nullptr, nullptr));
    EXPECT_TRUE(on_set.start_logical());

    random_source random(1403);
    SCOPED_TRACE("seed 1403");
    VZ_sphere sphere(nullptr, &world, VZ_vec3(0.1, 0.2, -0.1), 1.1, VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0));
    VZ_cone cone(nullptr, &world, VZ_vec3(0, 0, 0.5), 0.8, VZ_vec3(0, 0, 1), std::sin(0.5), std::cos(0.5),
                 VZ_vec3(1, 0, 0));
    VZ_surface* surfaces[3] = {&sphere, &cylinder, &cone};
    for (VZ_surface* surface : surfaces) {
        for (int k = 0; k < 30; ++k) {
            const VZ_vec3 n = random.unit();
            VZ_circle c(&world, random.point(0.7), n, random.unit_perpendicular(n), random.uniform(0.5, 1.5));
            VZ_vec3 p1;
            VZ_vec3 p2;
            int got = 0;
            c.evaluate(random.uniform(0.0, 2 * pi), 0, &got, &p1, nullptr, false);
            c.evaluate(random.uniform(0.0, 2 * pi), 0, &got, &p2, nullptr, false);
            VZ_cvec a(&c, p1);
            VZ_cvec b(&c, p2);
            VZ_enter_leave set(&res);
            VZ_svec_stack touches;
            c.segment_against_quadric_surface(&set, &a, &b, surface, nullptr, nullptr, &touches);
            free_stack(touches);
            VZ_vec3 g;
            check_by_sampling(
                set, c.Rparameter_from_vec(p1, p2), [&](double u) { return c.vec_from_Rparameter(p1, u); },
                [&](const VZ_vec3& p) { return surface->distance_to_quadric(p, &g); });
        }
    }
}

TEST_F(SegmentAgainst, FuzzyCircleCrossings)
{
    VZ_pla3 plane(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    VZ_circle upright(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), 1.0);
    VZ_vec3 points[2];
    const VZ_vec3 top(0, 0, 1);
    EXPECT_EQ(upright.fuzzy_plane_intersection(points, top, top, &plane, false), 2);
    EXPECT_NEAR(std::fabs(points[0].x), 1.0, 1e-12);
    EXPECT_NEAR(points[0].x + points[1].x, 0.0, 1e-12);
    // An open arc over one crossing only: the parameter runs from (1, 0, 0)
    // up to the top and on through (-1, 0, 0) down to the end.
    const VZ_vec3 low = VZ_unit_vector(VZ_vec3(1, 0, -1));
    ASSERT_EQ(upright.fuzzy_plane_intersection(points, top, low, &plane, false), 1);
    EXPECT_TRUE(near_vec(points[0], VZ_vec3(-1, 0, 0), 1e-12));
    VZ_circle flat(&world, VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 1.0);
    EXPECT_EQ(flat.fuzzy_plane_intersection(points, top, top, &plane, false), -1);
    VZ_circle touching(&world, VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), 1.0);
    EXPECT_EQ(touching.fuzzy_plane_intersection(points, VZ_vec3(0, 1, 1), VZ_vec3(0, 1, 1), &plane, false), 0);
}

}  // namespace
