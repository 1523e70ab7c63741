// Track data and evaluation: the march cache and its index searches, the
// evaluation services that answer before a kind's own evaluator (cache,
// extension beyond the ends, periodic reduction), interpolation between
// cached steps, insertion, replication and transformation.

#include "v6n/geometry/curves/track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/geometry/support/closed_form_geometry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"

namespace {

using v6n_test::near_vec;
using v6n_test::pi;

// Fills a track's cache with steps at the given parameters, through the
// cache fill that callers with their own points use.
void cache_steps(VZ_track* track, const std::vector<double>& ts)
{
    std::vector<VZ_cvec> points(ts.size());
    std::vector<VZ_cvec*> pointers;
    for (size_t i = 0; i < ts.size(); ++i) {
        points[i].set(track, ts[i], 2);
        pointers.push_back(&points[i]);
    }
    ASSERT_TRUE(track->march_default_force_cache(static_cast<int>(ts.size()), pointers.data(), false, 0.0, false));
}

class TrackTest : public ::testing::Test {
protected:
    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(TrackTest, FreshTrackIsUnmarched)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    EXPECT_EQ(track.number_of_march_steps(), 0);
    EXPECT_EQ(track.chordal_error(), -99.9);
    EXPECT_EQ(track.get_track_discontinuity_info(), nullptr);
    EXPECT_FALSE(track.set_discontinuity_interpolation(false));
    double chordal = 9.0;
    double angular = 9.0;
    track.get_march_tolerance(&chordal, &angular);
    EXPECT_EQ(chordal, 0.0);
    EXPECT_EQ(angular, 0.4);
    EXPECT_EQ(track.param_scale(), 1.0);
    EXPECT_EQ(track.replicate_curve(nullptr), nullptr);
    EXPECT_TRUE(track.self_intersection_possible());
    bool on = true;
    EXPECT_EQ(track.march_step_index(0.5, 1e-9, &on), -1);
    EXPECT_FALSE(on);
}

TEST_F(TrackTest, StepIndexSearches)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    cache_steps(&track, {0.0, 0.1, 0.25, 0.5, 0.6, 0.9, 1.0});
    bool on = false;
    EXPECT_EQ(track.march_step_index(0.25 + 1e-12, 1e-9, &on), 2);
    EXPECT_TRUE(on);
    EXPECT_EQ(track.march_step_index(0.55, 1e-9, &on), 3);
    EXPECT_FALSE(on);
    EXPECT_EQ(track.march_step_index(-0.1, 1e-9, &on), -1);
    EXPECT_FALSE(on);
    EXPECT_EQ(track.march_step_index(1.0 + 1e-12, 1e-9, &on), 6);
    EXPECT_TRUE(on);
    EXPECT_EQ(track.march_step_index(1.5, 1e-9, &on), 7);
    EXPECT_FALSE(on);
    EXPECT_EQ(track.march_step_index(0.0, 1e-9, &on), 0);
    EXPECT_TRUE(on);
    // The linear scan keeps the same contract.
    EXPECT_EQ(track.march_step_index_old(0.55, 1e-9, &on), 3);
    EXPECT_FALSE(on);
    EXPECT_EQ(track.march_step_index_old(0.6, 1e-9, &on), 4);
    EXPECT_TRUE(on);
    EXPECT_EQ(track.march_step_index_old(2.0, 1e-9, &on), 7);
}

TEST_F(TrackTest, RawIndexIsTheSameWhateverTheHint)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    std::vector<double> ts;
    v6n_test::random_source rnd(2024u);
    SCOPED_TRACE("seed 2024");
    double t = 0.0;
    for (int i = 0; i < 137; ++i) {
        ts.push_back(t);
        t += rnd.uniform(0.001, 0.1);
    }
    cache_steps(&track, ts);
    const int n = track.number_of_march_steps();
    for (int trial = 0; trial < 2000; ++trial) {
        const double q = rnd.uniform(-0.5, t + 0.5);
        int expected = -1;
        for (int i = 0; i < n; ++i)
            if (track.march_t(i) < q)
                expected = i;
        const int hints[] = {-1, 0, n - 1, n, n + 50, static_cast<int>(rnd.uniform(0, n - 1)), expected};
        for (int hint : hints)
            EXPECT_EQ(track.march_step_index_raw(q, hint), expected) << "t " << q << " hint " << hint;
    }
}

TEST_F(TrackTest, EvaluationAtAStepComesFromTheCache)
{
    v6n_test::helix_track track(&world, 2.0, 0.3);
    track.high = 2.0;
    cache_steps(&track, {0.0, 0.5, 1.0, 1.5, 2.0});
    const int before = track.evaluations;
    VZ_cvec at_step(&track, 1.0, 2);
    EXPECT_EQ(track.evaluations, before);
    VZ_vec3 d[3];
    EXPECT_TRUE(near_vec(at_step.pvec(), track.at(1.0, d), 1e-15));
    EXPECT_TRUE(near_vec(at_step.deriv(2), d[1], 1e-15));
    VZ_cvec between(&track, 0.75, 1);
    EXPECT_EQ(track.evaluations, before + 1);
    EXPECT_TRUE(near_vec(between.pvec(), track.at(0.75, d), 1e-15));
}

TEST_F(TrackTest, EvaluationBeyondTheEndsClampsOrExtendsLinearly)
{
    v6n_test::helix_track track(&world, 1.0, 0.2);
    track.low = 0.0;
    track.high = 1.0;
    VZ_vec3 d[3];
    const VZ_vec3 start = track.at(0.0, d);
    const VZ_vec3 start_d1 = d[0];

    // Within resnor below the start: clamped onto the start.
    VZ_cvec clamped(&track, -0.5 * res.resnor(), 1);
    EXPECT_TRUE(near_vec(clamped.pvec(), start, 1e-15));

    // Further below: the start tangent line, with no curvature.
    VZ_vec3 p;
    VZ_vec3 derivs[3];
    int got = 0;
    ASSERT_TRUE(track.evaluate(-0.3, 3, &got, &p, derivs, false));
    EXPECT_EQ(got, 3);
    EXPECT_TRUE(near_vec(p, start - 0.3 * start_d1, 1e-15));
    EXPECT_TRUE(near_vec(derivs[0], start_d1, 1e-15));
    EXPECT_TRUE(near_vec(derivs[1], VZ_vec3(), 0.0));
    EXPECT_TRUE(near_vec(derivs[2], VZ_vec3(), 0.0));

    const VZ_vec3 end = track.at(1.0, d);
    ASSERT_TRUE(track.evaluate(1.25, 1, &got, &p, derivs, false));
    EXPECT_TRUE(near_vec(p, end + 0.25 * d[0], 1e-15));

    // A periodic track reduces the parameter into its period.
    v6n_test::helix_track circle(&world, 1.0, 0.0);
    circle.type = VZ_geometry::VZ_PARAMETER_PERIODIC;
    circle.low = 0.0;
    circle.high = 2.0 * pi;
    VZ_vec3 q;
    ASSERT_TRUE(circle.evaluate(1.0 + 2.0 * pi, 1, &got, &q, derivs, false));
    EXPECT_TRUE(near_vec(q, circle.at(1.0, d), 1e-14));
    double period = 0.0;
    EXPECT_TRUE(circle.periodic(&period));
    EXPECT_NEAR(period, 2.0 * pi, 1e-15);
    EXPECT_FALSE(track.periodic(&period));
}

TEST_F(TrackTest, CubicInterpolationBetweenStepsReproducesACubicTrack)
{
    v6n_test::cubic_track track(&world);
    track.low = -1.0;
    track.high = 2.0;
    cache_steps(&track, {-1.0, -0.2, 0.5, 1.1, 2.0});
    v6n_test::random_source rnd(55u);
    SCOPED_TRACE("seed 55");
    VZ_vec3 d[3];
    for (int trial = 0; trial < 100; ++trial) {
        const double t = rnd.uniform(-1.0, 2.0);
        VZ_vec3 p;
        VZ_vec3 derivs[3];
        int got = 0;
        ASSERT_TRUE(track.evaluate_interpolation(3, t, 3, &got, &p, derivs, -1));
        EXPECT_EQ(got, 3);
        const VZ_vec3 exact = track.at(t, d);
        EXPECT_TRUE(near_vec(p, exact, 1e-12)) << t;
        EXPECT_TRUE(near_vec(derivs[0], d[0], 1e-11)) << t;
        EXPECT_TRUE(near_vec(derivs[1], d[1], 1e-10)) << t;
        EXPECT_TRUE(near_vec(derivs[2], d[2], 1e-9)) << t;

        // The same through the span reader.
        const int span = track.march_step_index_raw(t, -1);
        if (span >= 0 && span < track.number_of_march_steps() - 1) {
            VZ_vec3 q;
            ASSERT_TRUE(track.march_step_interpolate(t, span, false, 1, &q, derivs));
            EXPECT_TRUE(near_vec(q, exact, 1e-12));
        }
    }
}

TEST_F(TrackTest, LinearInterpolationUsesDifferenceQuotients)
{
    v6n_test::cubic_track track(&world);
    track.low = 0.0;
    track.high = 2.0;
    cache_steps(&track, {0.0, 0.5, 1.5, 2.0});
    VZ_vec3 d[3];
    const VZ_vec3 p0 = track.at(0.0, d);
    const VZ_vec3 p1 = track.at(0.5, d);
    const VZ_vec3 p2 = track.at(1.5, d);
    VZ_vec3 p;
    VZ_vec3 derivs[2];
    int got = 0;
    // At an inner step: the mean of the two one-sided quotients.
    ASSERT_TRUE(track.evaluate_interpolation(2, 0.5, 2, &got, &p, derivs, -1));
    EXPECT_TRUE(near_vec(p, p1, 0.0));
    EXPECT_TRUE(near_vec(derivs[0], ((p1 - p0) / 0.5 + (p2 - p1) / 1.0) / 2.0, 1e-14));
    EXPECT_TRUE(near_vec(derivs[1], VZ_vec3(), 0.0));
    // At the first step: the quotient towards its one neighbour.
    ASSERT_TRUE(track.evaluate_interpolation(2, 0.0, 1, &got, &p, derivs, -1));
    EXPECT_TRUE(near_vec(derivs[0], (p1 - p0) / 0.5, 1e-14));
    // In a span: the chord.
    ASSERT_TRUE(track.evaluate_interpolation(2, 1.0, 1, &got, &p, derivs, -1));
    EXPECT_TRUE(near_vec(p, (p1 + p2) / 2.0, 1e-14));
    EXPECT_TRUE(near_vec(derivs[0], (p2 - p1) / 1.0, 1e-14));
    // Unknown modes and empty caches refuse.
    EXPECT_FALSE(track.evaluate_interpolation(4, 1.0, 1, &got, &p, derivs, -1));
    v6n_test::cubic_track empty(&world);
    EXPECT_FALSE(empty.evaluate_interpolation(3, 1.0, 1, &got, &p, derivs, -1));
}

TEST_F(TrackTest, InsertPlacesNewStepsAfterTheNamedOnes)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    track.high = 2.0;
    cache_steps(&track, {0.0, 1.0, 2.0});
    VZ_cvec a(&track, 0.3, 2);
    VZ_cvec b(&track, 0.6, 2);
    VZ_cvec c(&track, 1.5, 2);
    VZ_cvec* points[] = {&a, &b, &c};
    int after[] = {0, 0, 1};
    ASSERT_TRUE(track.insert(3, points, after));
    ASSERT_EQ(track.number_of_march_steps(), 6);
    const double expected[] = {0.0, 0.3, 0.6, 1.0, 1.5, 2.0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(track.march_t(i), expected[i]);
    VZ_vec3 d[3];
    track.at(1.5, d);
    EXPECT_TRUE(near_vec(track.record(4).d2, d[1], 1e-15));
    EXPECT_TRUE(track.insert(0, nullptr, nullptr));
    EXPECT_EQ(track.number_of_march_steps(), 6);
}

TEST_F(TrackTest, TransformAndItsInverseRestoreTheCacheAndTheRecord)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    track.high = 1.2;
    cache_steps(&track, {0.0, 0.4, 0.8, 1.2});
    track.set_simplification(2, VZ_vec3(0, 0, 0.5), VZ_vec3(0, 0, 1), 1.0);
    std::vector<VZ_track_cvec> before;
    for (int i = 0; i < 4; ++i)
        before.push_back(track.record(i));

    VZ_transform3 move;
    move.set_rotation(VZ_vec3(1, 2, 3), VZ_unit_vector(VZ_vec3(1, -1, 2)), std::sin(0.9), std::cos(0.9));
    track.transform(&move);
    VZ_vec3 centre(0, 0, 0.5);
    move.apply(&centre);
    EXPECT_TRUE(near_vec(track.simplification_point(), centre, 1e-14));
    VZ_vec3 step0 = before[0].pvec;
    move.apply(&step0);
    EXPECT_TRUE(near_vec(track.record(0).pvec, step0, 1e-14));

    const VZ_transform3 back(&move, true);
    VZ_transform3 back_copy = back;
    track.transform(&back_copy);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(near_vec(track.record(i).pvec, before[i].pvec, 1e-13));
        EXPECT_TRUE(near_vec(track.record(i).d1, before[i].d1, 1e-13));
        EXPECT_TRUE(near_vec(track.record(i).d2, before[i].d2, 1e-13));
        EXPECT_EQ(track.record(i).t, before[i].t);
    }
    EXPECT_TRUE(near_vec(track.simplification_direction(), VZ_vec3(0, 0, 1), 1e-14));

    // A replica takes a transformed copy of the cache.
    v6n_test::helix_track copy(&world, 1.0, 0.1);
    copy.replicate_march(&track, &move);
    ASSERT_EQ(copy.number_of_march_steps(), 4);
    EXPECT_TRUE(near_vec(copy.record(0).pvec, step0, 1e-13));
    EXPECT_TRUE(near_vec(copy.simplification_point(), centre, 1e-13));
}

TEST_F(TrackTest, SetDataReturnsTheTrackToUnmarched)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    int n = 0;
    VZ_cvec* points = nullptr;
    double error = 0.0;
    ASSERT_TRUE(track.march_default(nullptr, nullptr, &n, &points, &error));
    V6N_delete_cvec_array(points);
    ASSERT_GT(track.number_of_march_steps(), 0);
    const int queries = track.property_queries;

    // Bounds come from the cache while there is one.
    VZ_cvec s;
    VZ_cvec e;
    ASSERT_TRUE(track.bounds(&s, &e));
    EXPECT_EQ(track.property_queries, queries);

    track.set_data();
    EXPECT_EQ(track.number_of_march_steps(), 0);
    ASSERT_TRUE(track.bounds(&s, &e));
    EXPECT_GT(track.property_queries, queries);
    EXPECT_EQ(s.t(), 0.0);
    EXPECT_EQ(e.t(), 1.0);

    const int evaluations = track.evaluations;
    ASSERT_TRUE(track.march_default(nullptr, nullptr, &n, &points, &error));
    V6N_delete_cvec_array(points);
    EXPECT_GT(track.evaluations, evaluations);  // marched again
}

TEST_F(TrackTest, RParameterIsAParameterOffsetScaledByTheParameterScale)
{
    v6n_test::helix_track track(&world, 1.0, 0.1);
    VZ_cvec from(&track, 0.25, 0);
    VZ_cvec result;
    ASSERT_TRUE(track.cvec_from_Rparameter(&from, 0.5, &result, 1));
    EXPECT_NEAR(result.t(), 0.75, 1e-15);
    EXPECT_EQ(result.n_derivs(), 1);
    VZ_cvec to(&track, 0.75, 0);
    EXPECT_NEAR(track.Rparameter(&from, &to), 0.5, 1e-15);
    // Without a start point the curve's own start is the reference.
    ASSERT_TRUE(track.cvec_from_Rparameter(nullptr, 0.5, &result, 0));
    EXPECT_NEAR(result.t(), 0.5, 1e-15);
}

TEST_F(TrackTest, PositionOnlyPointsAreNotParameterisedWithoutAPointQuery)
{
    // Finding the parameter of a bare position is the track's point query;
    // a point with a known parameter needs none.
    v6n_test::helix_track track(&world, 1.0, 0.1);
    VZ_cvec known(&track, 0.5, 0);
    EXPECT_TRUE(track.parameterise_cvec(&known));
}

}  // namespace
