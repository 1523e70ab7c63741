// Track marching: every chord of a march stays within the angular and
// chordal tolerances of the curve it approximates; the cache is filled
// once and then copied or refined; degenerate chains are cleaned.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/stack.h"
#include "v6n/geometry/curves/track.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

using v6n_test::near_vec;
using v6n_test::pi;

// A march result that frees itself.
struct march_result {
    int count = 0;
    VZ_cvec* points = nullptr;
    double error = -1.0;
    ~march_result() { V6N_delete_cvec_array(points); }
};

double distance_to_segment(const VZ_vec3& p, const VZ_vec3& a, const VZ_vec3& b)
{
    const VZ_vec3 ab = b - a;
    double f = ab.sq() > 0.0 ? (p - a).dot(ab) / ab.sq() : 0.0;
    f = f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
    return (p - (a + f * ab)).length();
}

// The largest distance of the exact curve from each chord of a march, and
// the largest turn of the exact tangent across one chord.
void measure(const v6n_test::closed_form_track& track, const march_result& m, double* deviation, double* turn)
{
    *deviation = 0.0;
    *turn = 0.0;
    VZ_vec3 d[3];
    for (int i = 0; i + 1 < m.count; ++i) {
        const double t0 = m.points[i].t();
        const double t1 = m.points[i + 1].t();
        const VZ_vec3 a = m.points[i].pvec();
        const VZ_vec3 b = m.points[i + 1].pvec();
        for (int k = 1; k < 50; ++k) {
            const double t = t0 + (t1 - t0) * k / 50.0;
            const double dev = distance_to_segment(track.at(t, d), a, b);
            *deviation = dev > *deviation ? dev : *deviation;
        }
        track.at(t0, d);
        const VZ_vec3 ta = VZ_unit_vector(d[0]);
        track.at(t1, d);
        const VZ_vec3 tb = VZ_unit_vector(d[0]);
        const double angle = std::atan2((ta * tb).length(), ta.dot(tb));
        *turn = angle > *turn ? angle : *turn;
    }
}

class TrackMarchTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(TrackMarchTest, StepAngleAndStepLength)
{
    EXPECT_EQ(VZ_track_step_angle(res, 0.0, 0.0, 3.0), 0.0);
    EXPECT_EQ(VZ_track_step_angle(res, 0.4, 0.0, 3.0), 0.4);
    EXPECT_EQ(VZ_track_step_angle(res, 0.0, 0.0, 3.0), 0.0);
    EXPECT_NEAR(VZ_track_step_angle(res, 0.0, 0.01, 1.0), 2.0 * std::acos(0.99), 1e-15);
    EXPECT_NEAR(VZ_track_step_angle(res, 0.1, 0.01, 1.0), 0.1, 0.0);
    EXPECT_EQ(VZ_track_step_angle(res, 0.0, 2.0, 1.0), pi);          // chord longer than the radius
    EXPECT_EQ(VZ_track_step_angle(res, 0.0, 0.01, 1e-7), pi);        // practically straight
    EXPECT_EQ(VZ_track_step_angle(res, 0.0, 0.0 + 1e-3, 0.0), pi);

    // A circle of radius 2 at speed 2: 0.8 of the allowed turn, over speed
    // times curvature, unless the ceiling or the floor bounds it.
    EXPECT_NEAR(VZ_track_step_length(res, 0.5, 2.0, 0.4, 0.0, 0.8, 1e-7, 10.0), 0.32, 1e-15);
    EXPECT_EQ(VZ_track_step_length(res, 0.5, 2.0, 0.4, 0.0, 0.8, 1e-7, 0.1), 0.1);
    EXPECT_EQ(VZ_track_step_length(res, 0.5, 2.0, 0.4, 0.0, 0.8, 0.5, 10.0), 0.5);
    EXPECT_EQ(VZ_track_step_length(res, 0.0, 2.0, 0.4, 0.0, 0.8, 1e-7, 3.0), 3.0);
    EXPECT_EQ(VZ_track_step_length(res, 0.5, 2.0, 0.0, 0.0, 0.8, 1e-7, 3.0), 1e-7);
}

TEST_F(TrackMarchTest, StraightTrackTakesFiveEqualSteps)
{
    v6n_test::line_track line(&world, VZ_vec3(1, 2, 3), VZ_vec3(0.6, 0.8, 0));
    line.high = 10.0;
    VZ_cvec start(&line, 0.0, 2);
    VZ_cvec end(&line, 10.0, 2);
    march_result m;
    ASSERT_TRUE(line.march(&start, &end, 0.4, 0.0, &m.count, &m.points, &m.error));
    ASSERT_EQ(m.count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(m.points[i].t(), 2.0 * i, 1e-12);
    EXPECT_EQ(m.error, 0.0);
    EXPECT_EQ(line.get_track_discontinuity_info(), nullptr);
}

TEST_F(TrackMarchTest, CircleStepsTurnByAtMostTheAngularTolerance)
{
    v6n_test::helix_track circle(&world, 2.0, 0.0);
    circle.type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    circle.high = 2.0 * pi;
    VZ_cvec start(&circle, 0.0, 2);
    VZ_cvec end(&circle, 2.0 * pi, 2);
    march_result m;
    ASSERT_TRUE(circle.march(&start, &end, 0.4, 0.0, &m.count, &m.points, &m.error));
    double deviation = 0.0;
    double turn = 0.0;
    measure(circle, m, &deviation, &turn);
    // Each step turns by 0.8 of the tolerance: 0.32 rad.
    EXPECT_LE(turn, 0.32 + 1e-12);
    EXPECT_EQ(m.count, static_cast<int>(std::ceil(2.0 * pi / 0.32)) + 1);

    // With a chordal tolerance the turn is 2 acos(1 - c / R) at most.
    march_result fine;
    VZ_cvec s(&circle, 0.0, 2);
    VZ_cvec e(&circle, 2.0 * pi, 2);
    ASSERT_TRUE(circle.march(&s, &e, 0.4, 1e-3, &fine.count, &fine.points, &fine.error));
    measure(circle, fine, &deviation, &turn);
    EXPECT_LE(turn, 2.0 * std::acos(1.0 - 1e-3 / 2.0) + 1e-12);
    EXPECT_LE(deviation, 1e-3);
    EXPECT_GT(fine.count, m.count);
}

TEST_F(TrackMarchTest, RandomHelicesStayWithinTheirTolerances)
{
    v6n_test::random_source rnd(8086u);
    SCOPED_TRACE("seed 8086");
    for (int trial = 0; trial < 25; ++trial) {
        v6n_test::helix_track helix(&world, rnd.uniform(0.1, 5.0), rnd.uniform(-1.0, 1.0));
        helix.low = rnd.uniform(-3.0, 0.0);
        helix.high = helix.low + rnd.uniform(0.5, 12.0);
        const double angular = rnd.uniform(0.05, 0.6);
        const double chordal = trial % 3 == 0 ? 0.0 : rnd.uniform(1e-4, 1e-2);
        VZ_cvec start(&helix, helix.low, 2);
        VZ_cvec end(&helix, helix.high, 2);
        march_result m;
        ASSERT_TRUE(helix.march(&start, &end, angular, chordal, &m.count, &m.points, &m.error));
        ASSERT_GE(m.count, 2);
        EXPECT_EQ(m.points[0].t(), helix.low);
        EXPECT_EQ(m.points[m.count - 1].t(), helix.high);
        for (int i = 0; i + 1 < m.count; ++i)
            EXPECT_LT(m.points[i].t(), m.points[i + 1].t());
        double deviation = 0.0;
        double turn = 0.0;
        measure(helix, m, &deviation, &turn);
        EXPECT_LT(turn, angular) << "trial " << trial;
        if (chordal > 0.0) {
            EXPECT_LE(deviation, chordal) << "trial " << trial;
        }
        // The reported error bounds the largest sagitta from above by the
        // height of the tangent triangle over the chord: about twice it.
        EXPECT_GE(m.error, deviation - 1e-12);
        EXPECT_LE(m.error, 2.1 * deviation + res.resabs());
    }
}

TEST_F(TrackMarchTest, PeriodicMarchRunsForwardAcrossTheSeam)
{
    v6n_test::helix_track circle(&world, 1.0, 0.0);
    circle.type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    circle.high = 2.0 * pi;
    VZ_cvec start(&circle, 5.0, 2);
    VZ_cvec end(&circle, 1.0, 2);
    march_result m;
    ASSERT_TRUE(circle.march(&start, &end, 0.3, 0.0, &m.count, &m.points, &m.error));
    EXPECT_NEAR(m.points[m.count - 1].t(), 1.0 + 2.0 * pi, 1e-12);
    for (int i = 0; i + 1 < m.count; ++i)
        EXPECT_LT(m.points[i].t(), m.points[i + 1].t());
    EXPECT_LT(m.count, 20);  // the short way, about 2.3 rad
}

TEST_F(TrackMarchTest, MarchingAPointToItselfFails)
{
    v6n_test::helix_track helix(&world, 1.0, 0.2);
    VZ_cvec a(&helix, 0.5, 2);
    VZ_cvec b(&helix, 0.5, 2);
    march_result m;
    EXPECT_FALSE(helix.march(&a, &b, 0.4, 0.0, &m.count, &m.points, &m.error));
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.points, nullptr);
}

TEST_F(TrackMarchTest, FirstMarchCachesTheWholeTrackAndLaterOnesCopyOrRefineIt)
{
    v6n_test::helix_track helix(&world, 1.0, 0.2);
    helix.high = 6.0;
    VZ_cvec a(&helix, 1.0, 2);
    VZ_cvec b(&helix, 4.0, 2);
    march_result m;
    ASSERT_TRUE(helix.march_default(&a, &b, &m.count, &m.points, &m.error));
    const int n = helix.number_of_march_steps();
    ASSERT_GT(n, 0);
    EXPECT_EQ(helix.march_t(0), 0.0);
    EXPECT_EQ(helix.march_t(n - 1), 6.0);
    EXPECT_GE(helix.chordal_error(), 0.0);
    // The copy: the given ends and the cached steps strictly between them.
    ASSERT_GE(m.count, 3);
    EXPECT_EQ(m.points[0].t(), 1.0);
    EXPECT_EQ(m.points[m.count - 1].t(), 4.0);
    int inside = 0;
    for (int i = 0; i < n; ++i)
        inside += helix.march_t(i) > 1.0 && helix.march_t(i) < 4.0;
    EXPECT_EQ(m.count, inside + 2);
    for (int i = 1; i + 1 < m.count; ++i) {
        bool on = false;
        helix.march_step_index(m.points[i].t(), 0.0, &on);
        EXPECT_TRUE(on);
    }

    // The whole track again: a copy, with no new evaluation.
    const int evaluations = helix.evaluations;
    march_result whole;
    ASSERT_TRUE(helix.march_default(nullptr, nullptr, &whole.count, &whole.points, &whole.error));
    EXPECT_EQ(whole.count, n);
    EXPECT_EQ(helix.evaluations, evaluations);
    EXPECT_EQ(whole.error, helix.chordal_error());

    // A finer march refines the cached spans instead of marching again.
    VZ_cvec c(&helix, 1.0, 2);
    VZ_cvec d(&helix, 4.0, 2);
    march_result fine;
    ASSERT_TRUE(helix.march(&c, &d, 0.05, 0.0, &fine.count, &fine.points, &fine.error));
    EXPECT_GT(fine.count, m.count);
    double deviation = 0.0;
    double turn = 0.0;
    measure(helix, fine, &deviation, &turn);
    EXPECT_LT(turn, 0.05 + 1e-9);
    // Every cached step inside the segment is one of its points.
    int found = 0;
    for (int i = 0; i < fine.count; ++i) {
        bool on = false;
        helix.march_step_index(fine.points[i].t(), 0.0, &on);
        found += on && fine.points[i].t() > 1.0 && fine.points[i].t() < 4.0;
    }
    EXPECT_EQ(found, inside);
}

TEST_F(TrackMarchTest, ShortSegmentsAreMarchedWithoutTheCache)
{
    v6n_test::helix_track helix(&world, 100.0, 0.0);
    helix.high = 1.0;
    march_result whole;
    ASSERT_TRUE(helix.march_default(nullptr, nullptr, &whole.count, &whole.points, &whole.error));
    ASSERT_GE(helix.number_of_march_steps(), 3);
    const double t = helix.march_t(1);
    // 2e-7 in parameter is shorter than five convergence tolerances.
    VZ_cvec a(&helix, t - 1e-7, 2);
    VZ_cvec b(&helix, t + 1e-7, 2);
    march_result m;
    ASSERT_TRUE(helix.march(&a, &b, 0.4, 0.0, &m.count, &m.points, &m.error));
    EXPECT_EQ(m.count, 2);
}

TEST_F(TrackMarchTest, FailingTrackFailsWithoutCachingAnything)
{
    // Zero speed at the start and no host to give a fallback tangent.
    v6n_test::helix_track still(&world, 0.0, 0.0);
    march_result m;
    EXPECT_FALSE(still.march_default(nullptr, nullptr, &m.count, &m.points, &m.error));
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(still.number_of_march_steps(), 0);
    VZ_cvec a(&still, 0.2, 2);
    VZ_cvec b(&still, 0.8, 2);
    EXPECT_FALSE(still.march_default(&a, &b, &m.count, &m.points, &m.error));
}

class CleaningTest : public TrackMarchTest {
protected:
    // Pushes points of a line at the given parameters, start first.
    void push_line_points(VZ_stack* stack, v6n_test::line_track* line, const std::vector<double>& ts)
    {
        for (double t : ts) {
            VZ_cvec* p = V6N_core_new<VZ_cvec>(line, t, 2);
            stack->push(p);
        }
    }
};

TEST_F(CleaningTest, ClosePointsMergeKeepingTheEnds)
{
    v6n_test::line_track line(&world, VZ_vec3(), VZ_vec3(1, 0, 0));
    {
        VZ_stack stack;
        push_line_points(&stack, &line, {0.0, 0.5, 0.5 + 1e-8, 1.0});
        march_result m;
        ASSERT_TRUE(line.clean_and_check_march(0.0, false, 4, &stack, &m.count, &m.points, &m.error));
        EXPECT_EQ(stack.size(), 0);  // consumed
        ASSERT_EQ(m.count, 3);
        EXPECT_EQ(m.points[0].t(), 0.0);
        EXPECT_EQ(m.points[1].t(), 0.5 + 1e-8);
        EXPECT_EQ(m.points[2].t(), 1.0);
        EXPECT_EQ(m.error, 0.0);
    }
    {
        // Next to the start, the neighbour goes and the start stays.
        VZ_stack stack;
        push_line_points(&stack, &line, {0.0, 1e-8, 1.0});
        march_result m;
        ASSERT_TRUE(line.clean_and_check_march(0.0, false, 3, &stack, &m.count, &m.points, &m.error));
        ASSERT_EQ(m.count, 2);
        EXPECT_EQ(m.points[0].t(), 0.0);
        EXPECT_EQ(m.points[1].t(), 1.0);
    }
    {
        // Nothing but one point left: a failure, the points stay with the caller.
        VZ_stack stack;
        push_line_points(&stack, &line, {0.0, 1e-8});
        march_result m;
        EXPECT_FALSE(line.clean_and_check_march(0.0, false, 2, &stack, &m.count, &m.points, &m.error));
        EXPECT_EQ(m.count, 0);
        EXPECT_EQ(stack.size(), 2);
        void* p = nullptr;
        while (stack.pop(&p))
            V6N_core_delete(static_cast<VZ_cvec*>(p));
    }
}

TEST_F(CleaningTest, ChordErrorFromTheTangents)
{
    v6n_test::line_track line(&world, VZ_vec3(), VZ_vec3(1, 0, 0));
    int bad = 0;
    double error = -1.0;
    VZ_vec3 chord(2, 0, 0);
    ASSERT_TRUE(line.check_tangents(chord, 2.0, VZ_vec3(1, 0, 0), VZ_unit_vector(VZ_vec3(1, 1, 0)), false, bad,
                                    &error));
    EXPECT_NEAR(error, 1.0, 1e-15);  // (L/2)^2 (1/c^2 - 1) with c = cos 45
    EXPECT_TRUE(near_vec(chord, VZ_vec3(1, 0, 0), 0.0));

    // A tangent across the chord counts as 60 degrees, up to three times.
    for (int i = 0; i < 3; ++i) {
        VZ_vec3 c(1, 0, 0);
        ASSERT_TRUE(line.check_tangents(c, 1.0, VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), false, bad, &error));
        EXPECT_NEAR(error, 0.5 * std::sqrt(3.0), 1e-15);
    }
    VZ_vec3 c(1, 0, 0);
    EXPECT_FALSE(line.check_tangents(c, 1.0, VZ_vec3(0, 1, 0), VZ_vec3(1, 0, 0), false, bad, &error));

    // A vanishing tangent passes only when degenerate tangents are allowed.
    int fresh = 0;
    VZ_vec3 d(1, 0, 0);
    EXPECT_FALSE(line.check_tangents(d, 3.0, VZ_vec3(), VZ_vec3(1, 0, 0), false, fresh, &error));
    VZ_vec3 e(1, 0, 0);
    EXPECT_TRUE(line.check_tangents(e, 3.0, VZ_vec3(), VZ_vec3(1, 0, 0), true, fresh, &error));
    EXPECT_EQ(error, 3.0);
}

TEST_F(CleaningTest, ForcedCacheMergesPointsByParameter)
{
    v6n_test::helix_track helix(&world, 1.0, 0.3);
    helix.high = 2.0;
    std::vector<VZ_cvec> given = {VZ_cvec(&helix, 0.0, 2), VZ_cvec(&helix, 1.0, 2), VZ_cvec(&helix, 2.0, 2)};
    std::vector<VZ_cvec*> pointers = {&given[0], &given[1], &given[2]};
    ASSERT_TRUE(helix.march_default_force_cache(3, pointers.data(), false, 0.25, false));
    EXPECT_EQ(helix.number_of_march_steps(), 3);
    EXPECT_EQ(helix.chordal_error(), 0.25);

    std::vector<VZ_cvec> extra = {VZ_cvec(&helix, 0.5, 2), VZ_cvec(&helix, 1.0 + 1e-9, 2), VZ_cvec(&helix, 1.5, 2)};
    std::vector<VZ_cvec*> extra_pointers = {&extra[0], &extra[1], &extra[2]};
    ASSERT_TRUE(helix.march_default_force_cache(3, extra_pointers.data(), true, 0.0, false));
    // The point within resabs of an old step is dropped.
    ASSERT_EQ(helix.number_of_march_steps(), 5);
    const double expected[] = {0.0, 0.5, 1.0, 1.5, 2.0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(helix.march_t(i), expected[i], 1e-15);
}

}  // namespace
