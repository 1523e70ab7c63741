// A host parametric curve: what it reads on refresh, which evaluations reach
// the host, discontinuities and the piecewise length.

#include "kln3/geometry/parametric_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kln3/base/globals.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/null_frustum.h"

namespace {

// The parabola (t, t^2 / 2, 0) on [0, 2], with a discontinuity at 1, in the
// plane z = 0 when planar is set.
struct curve_host : null_frustum {
    bool planar = false;
    int evaluations = 0;
    std::vector<double> discon_calls;
    void parametric_curve_data(KLN3_parametric_type* type, double* low, double* high, KLN3_pcurve_type* planarity,
                               KLN3_pla_3d* plane, KLN3_application_geometry*) override
    {
        if (type)
            *type = KLN3_PARAMETRIC_BOUNDED;
        if (low)
            *low = 0.0;
        if (high)
            *high = 2.0;
        if (planarity)
            *planarity = planar ? KLN3_PCURVE_PLANAR : KLN3_PCURVE_NON_PLANAR;
        if (plane)
            *plane = KLN3_pla_3d(KLN3_vec_3d(0.0, 0.0, 0.0), KLN3_dir_3d::z_dir());
    }
    static void parabola(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2)
    {
        if (p)
            *p = KLN3_vec_3d(t, 0.5 * t * t, 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(1.0, t, 0.0);
        if (d2)
            *d2 = KLN3_vec_3d(0.0, 1.0, 0.0);
    }
    void parametric_curve_evaluator(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_application_geometry*,
                                    double t) override
    {
        ++evaluations;
        parabola(t, p, d1, d2);
    }
    int parametric_curve_n_discons(KLN3_application_geometry*) override { return 1; }
    void parametric_curve_discon_values(KLN3_application_geometry*, double* values, int) override { values[0] = 1.0; }
    void parametric_curve_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_application_geometry*,
                                      int index, double t, KLN3_discontinuity_side) override
    {
        discon_calls.push_back(index);
        parabola(t, p, d1, d2);
    }
};

struct HostParametricCurve : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    curve_host host;
    KLN3_parametric_curve curve{g, reinterpret_cast<KLN3_application_geometry*>(0x10), nullptr, &host};

    HostParametricCurve() { g.set_linear_accuracy_from_resolutions(); }
};

double parabola_length(double b) { return 0.5 * (b * std::sqrt(1.0 + b * b) + std::asinh(b)); }

TEST_F(HostParametricCurve, RefreshReadsLimitsEndsAndDiscontinuities)
{
    EXPECT_TRUE(curve.update_cache(true));
    EXPECT_EQ(host.evaluations, 2);
    double lo = -1.0, hi = -1.0;
    EXPECT_EQ(curve.parametric_curve_limits(&lo, &hi), KLN3_PARAMETRIC_BOUNDED);
    EXPECT_EQ(hi, 2.0);
    ASSERT_NE(curve.discons(), nullptr);
    EXPECT_EQ(curve.discons()->num_discons(), 1);
    EXPECT_EQ(curve.type_bp(), 0x80u);
    // Outside a set the locked data is read again on every refresh.
    EXPECT_FALSE(curve.dont_call_frustum_for_immutable_data());
    // The characteristic point is the start.
    EXPECT_EQ(curve.value().x(), 0.0);
    EXPECT_EQ(host.evaluations, 2);
}

TEST_F(HostParametricCurve, RecentEvaluationsSpareTheHost)
{
    curve.update_cache(false);
    host.evaluations = 0;
    KLN3_vec_3d p, d1;
    curve.parametric_curve_evaluator(2.0, &p, &d1, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 0);
    EXPECT_EQ(p.y(), 2.0);
    curve.parametric_curve_evaluator(0.5, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    curve.parametric_curve_evaluator(0.5, nullptr, &d1, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 1);
    EXPECT_EQ(d1.y(), 0.5);
    EXPECT_FALSE(curve.cached_value(&p, nullptr, nullptr));
    // Ten new parameters fill the ring; the first is then gone.
    for (int i = 1; i <= 10; ++i)
        curve.parametric_curve_evaluator(1.1 + 0.05 * i, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(curve.n_recent(), 10);
    host.evaluations = 0;
    curve.parametric_curve_evaluator(0.5, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 1);
    EXPECT_TRUE(curve.cached_value(&p, nullptr, nullptr));

    // On a discontinuity the host's discontinuity evaluator answers (the
    // host counts discontinuities from 1), and nothing is cached.
    curve.parametric_curve_evaluator(1.0, &p, nullptr, nullptr, KLN3_DS_UPPER, false, true);
    curve.parametric_curve_evaluator(1.0, &p, nullptr, nullptr, KLN3_DS_UPPER, false, true);
    EXPECT_EQ(host.discon_calls, (std::vector<double>{1, 1}));
    EXPECT_EQ(p.y(), 0.5);

    // After the result went to the host the recent evaluations are not used.
    curve.apply_transform(nullptr, nullptr);
    EXPECT_TRUE(curve.cache_disabled());
    host.evaluations = 0;
    curve.parametric_curve_evaluator(2.0, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 1);
}

TEST_F(HostParametricCurve, EvaluationFollowsTheTransform)
{
    curve.update_cache(false);
    KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    KLN3_transform_3d t;
    t.set_translation_only(KLN3_vec_3d(0.0, 0.0, 3.0));
    curve.concatenate_transform(&t, KLN3_TRANSFORM_REASON_NONE);
    KLN3_vec_3d p;
    curve.parametric_curve_evaluator(0.5, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(p.z(), 3.0);
    curve.parametric_curve_evaluator(0.5, &p, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY, false, false);
    EXPECT_EQ(p.z(), 0.0);
}

TEST_F(HostParametricCurve, LengthIsIntegratedPiecewise)
{
    curve.update_cache(false);
    double length = 0.0;
    ASSERT_TRUE(curve.curve_length(0.25, 1.75, &length, nullptr));
    EXPECT_NEAR(length, parabola_length(1.75) - parabola_length(0.25), 1e-12);
    EXPECT_NEAR(curve.curvature(1.5, KLN3_DS_NO_DISCONTINUITY), 1.0 / std::pow(1.0 + 2.25, 1.5), 1e-15);
}

TEST_F(HostParametricCurve, PlanarCurvesTakeTheirPlane)
{
    host.planar = true;
    curve.update_cache(false);
    EXPECT_EQ(curve.type_bp(), 0x10000u);
    EXPECT_TRUE(curve.has_a_plane());
    EXPECT_EQ(curve.direction().z(), 1.0);
    EXPECT_EQ(curve.value().x(), 0.0);
}


TEST_F(HostParametricCurve, RigidJiggleReadsTheFirstCopy)
{
    curve.update_cache(false);
    KLN3_transform_3d up;
    up.set_translation_only(KLN3_vec_3d(0.0, 0.0, 1.0));
    KLN3_transform_3d far;
    far.set_translation_only(KLN3_vec_3d(0.0, 0.0, 5.0));
    KLN3_set_transform_switch(g, KLN3_AT_NORMAL);
    curve.concatenate_transform(&up, KLN3_TRANSFORM_REASON_NONE);
    KLN3_set_transform_switch(g, KLN3_AT_JIGGLED_DIMENSIONS);
    curve.concatenate_transform(&far, KLN3_TRANSFORM_REASON_NONE);
    EXPECT_EQ(curve.value().z(), 5.0);
    g3.in_rigid_jiggle = true;
    EXPECT_EQ(curve.value().z(), 1.0);
    EXPECT_EQ(KLN3_transform_switch(g), KLN3_AT_JIGGLED_DIMENSIONS);
    g3.in_rigid_jiggle = false;
}

} // namespace
