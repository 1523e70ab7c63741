// Ellipses: evaluation and the parameters of points on them, extreme points
// of segments, fuzzy plane crossings and segments classified against a
// plane (checked by sampling), view boxes and depths holding the sampled
// segment, and replicas that free their records once.

#include "v6n/geometry/curves/ellipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "v6n/core/core_memory.h"
#include "v6n/counting_memory.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/interval.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/enter_leave.h"
#include "v6n/hidden/view.h"

namespace {

using v6n_test::near_vec;
using v6n_test::random_source;
constexpr double pi = std::numbers::pi;

class EllipseTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
    // Centre (1, 2, 0), normal z, major along x with a = 3, b = 2.
    VZ_ellipse ellipse{&world, VZ_vec3(1, 2, 0), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 3.0, 2.0};

    VZ_vec3 at(double t)
    {
        VZ_vec3 p;
        int got = 0;
        ellipse.evaluate(t, 0, &got, &p, nullptr, false);
        return p;
    }
};

TEST_F(EllipseTest, EvaluatesAndParameterisesItsPoints)
{
    EXPECT_TRUE(near_vec(at(0.0), VZ_vec3(4, 2, 0), 1e-15));
    EXPECT_TRUE(near_vec(at(pi / 2), VZ_vec3(1, 4, 0), 1e-15));
    EXPECT_NEAR(ellipse.param_scale(), std::sqrt(6.5), 1e-15);
    VZ_ellipse other(&world, VZ_vec3(), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 3.0, 4.0);
    EXPECT_NEAR(other.param_scale(), std::sqrt(12.5), 1e-15);
    for (const double t : {0.3, 1.7, 3.0, 5.5}) {
        VZ_cvec c(&ellipse, at(t));
        ASSERT_TRUE(ellipse.parameterise_cvec(&c));
        // The same angle, whole turns apart.
        EXPECT_NEAR(std::remainder(c.t() - t, 2 * pi), 0.0, 1e-9);
    }
    VZ_cvec off(&ellipse, VZ_vec3(1, 2, 0));
    EXPECT_FALSE(ellipse.parameterise_cvec(&off));
    // Inside the arc from t = 0.5 to t = 2, and outside it.
    VZ_cvec a(&ellipse, at(0.5));
    VZ_cvec b(&ellipse, at(2.0));
    VZ_cvec result;
    EXPECT_TRUE(ellipse.coincident_point(at(1.0), &a, &b, &result));
    EXPECT_NEAR(result.t(), 1.0, 1e-9);
    EXPECT_FALSE(ellipse.coincident_point(at(3.0), &a, &b, &result));
    EXPECT_TRUE(ellipse.vec_in_seg(at(0.5), at(0.5), at(4.0)));
    EXPECT_TRUE(ellipse.vec_in_seg(at(0.5), at(2.0), at(1.5)));
    EXPECT_FALSE(ellipse.vec_in_seg(at(0.5), at(2.0), at(2.5)));
}

TEST_F(EllipseTest, ExtremesOfSegments)
{
    VZ_cvec a(&ellipse, at(0.2));
    VZ_cvec b(&ellipse, at(2.0));
    VZ_vec3 high;
    VZ_vec3 low;
    // Along y the arc holds the top of the ellipse; its lowest point is an end.
    ASSERT_TRUE(ellipse.find_extremes(&a, &b, VZ_vec3(0, 1, 0), &high, &low));
    EXPECT_TRUE(near_vec(high, VZ_vec3(1, 4, 0), 1e-9));
    EXPECT_TRUE(near_vec(low, at(0.2), 1e-12));
    // Along the normal every point is as high as every other.
    ASSERT_TRUE(ellipse.find_extremes(&a, &b, VZ_vec3(0, 0, 1), &high, &low));
    EXPECT_TRUE(near_vec(high, at(2.0), 0.0));
    EXPECT_TRUE(near_vec(low, at(0.2), 0.0));
}

TEST_F(EllipseTest, FuzzyPlaneCrossingsAndSegmentsAgainstAPlane)
{
    const VZ_vec3 p0 = at(0.0);
    VZ_pla3 crossing(VZ_vec3(2, 0, 0), VZ_vec3(1, 0, 0));
    VZ_vec3 points[2];
    EXPECT_EQ(ellipse.fuzzy_plane_intersection(points, p0, p0, &crossing, false), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(points[i].x, 2.0, 1e-9);
    VZ_pla3 touching(VZ_vec3(4, 0, 0), VZ_vec3(1, 0, 0));
    EXPECT_EQ(ellipse.fuzzy_plane_intersection(points, p0, p0, &touching, false), 0);
    VZ_pla3 own(VZ_vec3(0, 0, 0), VZ_vec3(0, 0, 1));
    EXPECT_EQ(ellipse.fuzzy_plane_intersection(points, p0, p0, &own, false), -1);

    VZ_cvec a(&ellipse, p0);
    VZ_enter_leave in_plane(&res);
    EXPECT_TRUE(ellipse.segment_against_plane(&in_plane, &a, &a, &own, nullptr, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(in_plane.count(), 0);

    random_source random(1501);
    SCOPED_TRACE("seed 1501");
    for (int k = 0; k < 30; ++k) {
        VZ_pla3 plane(VZ_vec3(1, 2, 0) + random.point(2.0), random.unit());
        const double t1 = random.uniform(0.0, 2 * pi);
        const double t2 = random.uniform(0.0, 2 * pi);
        VZ_cvec s(&ellipse, at(t1));
        VZ_cvec e(&ellipse, at(t2));
        VZ_enter_leave set(&res);
        ellipse.segment_against_plane(&set, &s, &e, &plane, nullptr, nullptr, nullptr, nullptr, false);
        const double span = ellipse.Rparameter(&s, &e);
        for (int i = 1; i < 100; ++i) {
            const double u = span * i / 100.0;
            VZ_cvec q;
            ellipse.cvec_from_Rparameter(&s, u, &q, 0);
            const double h = (q.pvec() - plane.point()).dot(plane.normal());
            if (std::fabs(h) > 1e-4) {
                EXPECT_EQ(set.get_logical(u), h > 0.0) << "at " << u << " of " << span;
            }
        }
    }
}

TEST_F(EllipseTest, ViewBoxesHoldTheSegment)
{
    VZ_ellipse tilted(&world, VZ_vec3(0.5, -1, 0.3), VZ_unit_vector(VZ_vec3(1, 1, 2)), VZ_unit_vector(VZ_vec3(1, -1, 0)),
                      2.0, 0.7);
    VZ_cvec s(&tilted, 0.4, 0);
    VZ_cvec e(&tilted, 4.0, 0);
    for (const bool perspective : {false, true}) {
        VZ_view view(&res);
        view.set_viewpoint(perspective ? VZ_vec3(3, -8, 6) : VZ_vec3(0.3, -1, 0.8), perspective);
        VZ_box2 box(true);
        ASSERT_TRUE(tilted.calc_view_box_of_segment(&view, &box, &s, &e));
        VZ_interval depth;
        ASSERT_TRUE(tilted.calc_depth_box_of_segment(&view, &depth, &s, &e));
        for (int i = 0; i <= 100; ++i) {
            VZ_vec3 p;
            int got = 0;
            tilted.evaluate(0.4 + 3.6 * i / 100.0, 0, &got, &p, nullptr, false);
            double x = 0.0;
            double y = 0.0;
            ASSERT_TRUE(view.project_point(&x, &y, p));
            EXPECT_TRUE(box.intersect_point(x, y, &res)) << perspective << " " << i;
            EXPECT_TRUE(depth.contains(view.depth(p), 1e-9)) << perspective << " " << i;
        }
    }
}

TEST_F(EllipseTest, ReplicasFreeTheirRecordsOnce)
{
    counting_memory memory;
    {
        VZ_ellipse* source = V6N_core_new<VZ_ellipse>(&world, VZ_vec3(), VZ_vec3(0, 0, 1), VZ_vec3(1, 0, 0), 2.0, 1.0);
        VZ_ellipse* shared = source->replicate_ellipse(nullptr);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->record(), source->record());
        VZ_transform3 shift;
        shift.set_translation(VZ_vec3(0, 0, 5));
        VZ_ellipse* moved = source->replicate_ellipse(&shift);
        ASSERT_NE(moved, nullptr);
        EXPECT_NE(moved->record(), source->record());
        EXPECT_TRUE(near_vec(moved->ell().centre(), VZ_vec3(0, 0, 5), 0.0));
        shared->detach_geom3();
        V6N_core_delete(shared);
        V6N_core_delete(moved);
        V6N_core_delete(source);
    }
    EXPECT_EQ(counting_memory::live(), 0);
}

}  // namespace
