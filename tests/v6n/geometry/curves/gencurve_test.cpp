// Host curves: evaluation through the host's callbacks, marching across the
// host's discontinuities in separate spans, interpolation over the cached
// march instead of calling the host, and the subdivision fallback for a
// curve whose speed vanishes at an end.

#include "v6n/geometry/curves/gencurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "v6n/clearance/approach/new_cvec_array.h"
#include "v6n/collision/delete_cvec_array.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_registry.h"
#include "v6n/geometry/support/geometry_checks.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/cvec.h"
#include "v6n/hidden/track_discontinuity_info.h"

namespace {

using v6n_test::near_vec;

constexpr double pi = 3.14159265358979323846;

// The host's curves, selected by `shape`:
//  0: a quarter circle on [0, 1], then a corner into a straight piece of
//     speed 2 along z on [1, 2], then a corner into a straight piece along
//     x on [2, 3]; the host lists 1, 1.5 and 2 as possible discontinuities;
//  1: a helix (cos u, sin u, 0.2 u), smooth;
//  2: (u^2, u^3, 0), whose speed vanishes at u = 0.
struct host_curves {
    int shape = 0;
    int point_calls = 0;
    int free_calls = 0;
    std::vector<double> listed = {1.0, 1.5, 2.0};
};
host_curves host;

void corner_curve(double u, VZ_vec3* d)
{
    if (u <= 1.0) {
        const double a = u * pi / 2.0;
        d[0] = VZ_vec3(std::cos(a), std::sin(a), 0.0);
        d[1] = (pi / 2.0) * VZ_vec3(-std::sin(a), std::cos(a), 0.0);
        d[2] = (pi * pi / 4.0) * VZ_vec3(-std::cos(a), -std::sin(a), 0.0);
    } else if (u <= 2.0) {
        d[0] = VZ_vec3(0.0, 1.0, 2.0 * (u - 1.0));
        d[1] = VZ_vec3(0.0, 0.0, 2.0);
        d[2] = VZ_vec3();
    } else {
        d[0] = VZ_vec3(u - 2.0, 1.0, 2.0);
        d[1] = VZ_vec3(1.0, 0.0, 0.0);
        d[2] = VZ_vec3();
    }
}

// Position and two derivatives of the selected curve at host parameter u.
void host_curve(double u, VZ_vec3* d)
{
    switch (host.shape) {
    case 0:
        corner_curve(u, d);
        break;
    case 1:
        d[0] = VZ_vec3(std::cos(u), std::sin(u), 0.2 * u);
        d[1] = VZ_vec3(-std::sin(u), std::cos(u), 0.2);
        d[2] = VZ_vec3(-std::cos(u), -std::sin(u), 0.0);
        break;
    default:
        d[0] = VZ_vec3(u * u, u * u * u, 0.0);
        d[1] = VZ_vec3(2.0 * u, 3.0 * u * u, 0.0);
        d[2] = VZ_vec3(2.0, 6.0 * u, 0.0);
        break;
    }
}

V6N_F_OUTCOME point_of_parameter(V6N_AP*, V6N_AG*, double u, int nderivs, int* nreturned, double* values)
{
    ++host.point_calls;
    VZ_vec3 d[3];
    host_curve(u, d);
    const int n = nderivs > 2 ? 2 : nderivs;
    for (int k = 0; k <= n; ++k)
        d[k].array_out(values + 3 * k);
    *nreturned = n;
    return V6N_F_OUTCOME_OK;
}

double* listed_array = nullptr;

V6N_F_OUTCOME discontinuities(V6N_AP*, V6N_AG*, int, int* count, double** parameters)
{
    if (host.shape != 0) {
        *count = 0;
        *parameters = nullptr;
        return V6N_F_OUTCOME_OK;
    }
    listed_array = host.listed.data();
    *count = static_cast<int>(host.listed.size());
    *parameters = listed_array;
    return V6N_F_OUTCOME_OK;
}

V6N_F_OUTCOME free_array(V6N_AP*, void* array)
{
    if (array == listed_array)
        ++host.free_calls;
    return V6N_F_OUTCOME_OK;
}

struct march_result {
    int count = 0;
    VZ_cvec* points = nullptr;
    double error = -1.0;
    ~march_result() { V6N_delete_cvec_array(points); }
};

class GencurveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = host_curves();
        world.md_registry()->registered_functions.generic_curve_point_of_parameter = point_of_parameter;
        world.md_registry()->registered_functions.generic_curve_discontinuities = discontinuities;
        world.misc_registry()->registered_functions.free_array = free_array;
    }

    VZ_resolution res;
    VZ_world world{nullptr, &res};
};

TEST_F(GencurveTest, WithoutAHostObjectTheRangeIsTheConstructedOne)
{
    VZ_gencurve curve(&world, 0.0, 3.0);
    VZ_geometry::parameter_property_type type = VZ_geometry::VZ_PARAMETER_BOUNDED;
    double low = 0.0;
    double high = 0.0;
    double period = 5.0;
    EXPECT_FALSE(curve.load_parameter_property());
    EXPECT_TRUE(curve.parameter_property(&type, &low, &high, &period));
    EXPECT_EQ(static_cast<int>(type), VZ_gencurve::type_not_asked);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 3.0);
    EXPECT_EQ(period, 0.0);
    EXPECT_EQ(curve.param_scale(), 1.0);
    EXPECT_EQ(curve.interpolation_mode(), 0);
}

TEST_F(GencurveTest, EvaluatesThroughTheHost)
{
    host.shape = 1;
    VZ_gencurve curve(&world, 0.0, 2.0 * pi);
    VZ_cvec p(&curve, 1.0, 2);
    VZ_vec3 d[3];
    host_curve(1.0, d);
    EXPECT_TRUE(near_vec(p.pvec(), d[0], 0.0));
    EXPECT_TRUE(near_vec(p.deriv(1), d[1], 0.0));
    EXPECT_TRUE(near_vec(p.deriv(2), d[2], 0.0));
    EXPECT_EQ(host.point_calls, 1);

    // The host answered two derivatives to a request for three: accepted.
    int got = 0;
    VZ_vec3 q;
    VZ_vec3 derivs[3];
    EXPECT_TRUE(curve.evaluate(0.5, 3, &got, &q, derivs, false));
    EXPECT_EQ(got, 2);

    // Without the host's callback the curve cannot be evaluated.
    world.md_registry()->registered_functions.generic_curve_point_of_parameter = nullptr;
    world.md_registry()->clear(V6N_MDF_registry::defaults);
    EXPECT_FALSE(curve.evaluate(0.5, 1, &got, &q, derivs, false));
}

TEST_F(GencurveTest, MarchesInSpansBetweenTheHostsDiscontinuities)
{
    VZ_gencurve curve(&world, 0.0, 3.0);
    march_result m;
    ASSERT_TRUE(curve.march_default(nullptr, nullptr, &m.count, &m.points, &m.error));
    VZ_track_discontinuity_info* info = curve.get_track_discontinuity_info();
    ASSERT_NE(info, nullptr);
    // The smooth candidate at 1.5 is no discontinuity.
    ASSERT_EQ(info->n_discontinuities(), 2);
    EXPECT_EQ(info->external()[1], 1.0);
    EXPECT_EQ(info->external()[2], 2.0);
    EXPECT_EQ(host.free_calls, 1);
    // Internal parameters run in proportion to arc length: spans of
    // length pi/2, 2 and 1, scaled onto [0, 3].
    const double total = pi / 2.0 + 3.0;
    EXPECT_NEAR(info->internal()[1], 3.0 * (pi / 2.0) / total, 1e-9);
    EXPECT_NEAR(info->internal()[2], 3.0 * (pi / 2.0 + 2.0) / total, 1e-9);
    for (double u : {0.0, 0.3, 1.0, 1.7, 2.0, 2.9, 3.0})
        EXPECT_NEAR(info->to_external(info->to_internal(u)), u, 1e-12);

    // The march is the cache; no point lies on a discontinuity, and exactly
    // the two gaps that bridge one are flagged.
    ASSERT_EQ(curve.number_of_march_steps(), m.count);
    const std::uint8_t* flags = info->bridge_flags();
    ASSERT_NE(flags, nullptr);
    int flagged = 0;
    VZ_vec3 d[3];
    for (int i = 0; i < m.count; ++i) {
        const double u = info->to_external(m.points[i].t());
        EXPECT_GT(std::fabs(u - 1.0), 1e-9);
        EXPECT_GT(std::fabs(u - 2.0), 1e-9);
        host_curve(u, d);
        EXPECT_TRUE(near_vec(m.points[i].pvec(), d[0], 1e-12));
        if (i + 1 < m.count) {
            const double u_next = info->to_external(m.points[i + 1].t());
            const bool bridges = (u < 1.0 && u_next > 1.0) || (u < 2.0 && u_next > 2.0);
            EXPECT_EQ(flags[i] != 0, bridges) << "gap " << i;
            flagged += flags[i] != 0;
            if (!bridges) {
                // Within a span every chord keeps the tangent within 0.4 rad.
                host_curve(u, d);
                const VZ_vec3 ta = VZ_unit_vector(d[1]);
                host_curve(u_next, d);
                const VZ_vec3 tb = VZ_unit_vector(d[1]);
                EXPECT_LT(std::atan2((ta * tb).length(), ta.dot(tb)), 0.4);
            }
        }
    }
    EXPECT_EQ(flagged, 2);

    // Inside a flagged gap the curve is interpolated, not asked of the host.
    int i = 0;
    while (!flags[i])
        ++i;
    const double t = 0.5 * (curve.march_t(i) + curve.march_t(i + 1));
    int gap = -1;
    EXPECT_TRUE(curve.interpolation_region(t, gap));
    EXPECT_EQ(gap, i);
    const int calls = host.point_calls;
    VZ_cvec across(&curve, t, 1);
    EXPECT_EQ(host.point_calls, calls);
    // Switching interpolation off answers the previous state.
    EXPECT_TRUE(curve.set_discontinuity_interpolation(false));
    EXPECT_FALSE(curve.interpolation_region(t, gap));
    EXPECT_FALSE(curve.set_discontinuity_interpolation(true));
}

TEST_F(GencurveTest, TrackInterpolationSettingEvaluatesLinearlyBetweenMarchPoints)
{
    host.shape = 1;
    VZ_gencurve curve(&world, 0.0, 6.0);
    march_result m;
    ASSERT_TRUE(curve.march_default(nullptr, nullptr, &m.count, &m.points, &m.error));
    ASSERT_GE(m.count, 3);
    world.set_track_interpolation(2);
    const int calls = host.point_calls;
    const double t = 0.25 * curve.march_t(1) + 0.75 * curve.march_t(2);
    VZ_cvec p(&curve, t, 1);
    EXPECT_EQ(host.point_calls, calls);
    const VZ_vec3 expected = 0.25 * curve.march_pvec(1) + 0.75 * curve.march_pvec(2);
    EXPECT_TRUE(near_vec(p.pvec(), expected, 1e-14));
    world.set_track_interpolation(0);
    VZ_cvec q(&curve, t, 1);
    EXPECT_EQ(host.point_calls, calls + 1);
}

TEST_F(GencurveTest, VanishingSpeedAtTheStartFallsBackToSubdivision)
{
    host.shape = 2;
    VZ_gencurve curve(&world, 0.0, 1.0);
    march_result m;
    ASSERT_TRUE(curve.march_default(nullptr, nullptr, &m.count, &m.points, &m.error));
    EXPECT_GE(m.count, 4);
    EXPECT_LE(m.count, 33);
    EXPECT_TRUE(curve.used_fallback_tangents());
    EXPECT_EQ(curve.interpolation_mode(), 2);
    EXPECT_EQ(m.points[0].t(), 0.0);
    EXPECT_EQ(m.points[m.count - 1].t(), 1.0);
    // From now on the curve is a polyline through its march points.
    const int calls = host.point_calls;
    const double t = 0.5 * (curve.march_t(1) + curve.march_t(2));
    VZ_cvec p(&curve, t, 0);
    EXPECT_EQ(host.point_calls, calls);
    EXPECT_TRUE(near_vec(p.pvec(), 0.5 * (curve.march_pvec(1) + curve.march_pvec(2)), 1e-14));
}

TEST_F(GencurveTest, ReplicaCopiesTheCacheMoved)
{
    host.shape = 1;
    VZ_gencurve curve(&world, 0.0, 3.0);
    march_result m;
    ASSERT_TRUE(curve.march_default(nullptr, nullptr, &m.count, &m.points, &m.error));
    VZ_transform3 move;
    move.set_translation(VZ_vec3(0, 0, 5));
    VZ_track* copy = curve.replicate_curve(&move);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->identify(), VZ_GEOMETRY_GENCURVE);
    ASSERT_EQ(copy->number_of_march_steps(), curve.number_of_march_steps());
    EXPECT_TRUE(near_vec(copy->march_pvec(1), curve.march_pvec(1) + VZ_vec3(0, 0, 5), 1e-14));
    EXPECT_EQ(copy->chordal_error(), curve.chordal_error());
    V6N_core_delete(copy);
}

}  // namespace
