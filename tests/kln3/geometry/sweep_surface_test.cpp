// A host sweep surface: a unit circle swept along z.

#include "kln3/geometry/sweep_surface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/null_frustum.h"

namespace {

struct sweep_host : null_frustum {
    int evaluations = 0;
    int n_discons = 0;
    void sweep_data(KLN3_parametric_type* type, double* low, double* high, KLN3_dir_3d* direction,
                    KLN3_application_geometry*) override
    {
        if (type)
            *type = KLN3_PARAMETRIC_PERIODIC;
        if (low)
            *low = 0.0;
        if (high)
            *high = 2.0 * M_PI;
        *direction = KLN3_dir_3d::z_dir();
    }
    void sweep_evaluator(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_application_geometry*,
                         double t) override
    {
        ++evaluations;
        if (p)
            *p = KLN3_vec_3d(std::cos(t), std::sin(t), 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(-std::sin(t), std::cos(t), 0.0);
        if (d2)
            *d2 = KLN3_vec_3d(-std::cos(t), -std::sin(t), 0.0);
    }
    int sweep_n_discons(KLN3_application_geometry*) override { return n_discons; }
    void sweep_discon_values(double* values, KLN3_application_geometry*, int n) override
    {
        for (int i = 0; i < n; ++i)
            values[i] = 1.0 + 0.01 * i;
    }
};

struct SweepSurface : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    sweep_host host;
    KLN3_sweep_surface sweep{g, reinterpret_cast<KLN3_application_geometry*>(0x30), nullptr, &host};

    SweepSurface() { g.set_linear_accuracy_from_resolutions(); }
};

TEST_F(SweepSurface, SurfaceIsTheProfileMovedAlongTheDirection)
{
    sweep.update_cache(false);
    EXPECT_TRUE(sweep.periodic());
    KLN3_vec_3d p, pu, pv, puv;
    sweep.uv_evaluator(M_PI / 2.0, 3.0, &p, &pu, &pv, nullptr, &puv, nullptr, KLN3_DS_NO_DISCONTINUITY,
                       KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_NEAR(p.x(), 0.0, 1e-15);
    EXPECT_NEAR(p.y(), 1.0, 1e-15);
    EXPECT_EQ(p.z(), 3.0);
    EXPECT_NEAR(pu.x(), -1.0, 1e-15);
    EXPECT_EQ(pv.z(), 1.0);
    EXPECT_EQ(puv.length(), 0.0);

    KLN3_parametric_type ut, vt;
    double ul, uh, vl, vh;
    sweep.uv_limits(&ut, &ul, &uh, &vt, &vl, &vh);
    EXPECT_EQ(ut, KLN3_PARAMETRIC_PERIODIC);
    EXPECT_EQ(vt, KLN3_PARAMETRIC_BOUNDED);
    EXPECT_DOUBLE_EQ(vh, 1000.0);
    EXPECT_EQ(vl, -vh);

    EXPECT_EQ(sweep.value().x(), 1.0);
    EXPECT_EQ(sweep.direction().z(), 1.0);
    // A periodic profile gives three box samples.
    KLN3_geometry_box box(g.resolutions());
    sweep.add_to_box(&box);
    EXPECT_EQ(box.n_points(), 3);
}

TEST_F(SweepSurface, NonDiscontinuousParametersStepOverDiscontinuities)
{
    host.n_discons = 3;
    sweep.update_cache(false);
    double t = 0.0;
    EXPECT_TRUE(sweep.get_non_discon_parameter(0.5, t));
    EXPECT_EQ(t, 0.5);
    // 1.0, 1.01 and 1.02 are closer together than one step of 2 pi / 13.14.
    EXPECT_TRUE(sweep.get_non_discon_parameter(1.0, t));
    EXPECT_NEAR(t, 1.0 + 2.0 * M_PI / 13.146915546, 1e-15);
    KLN3_geometry plain(g, nullptr, nullptr, KLN3_GT_PARAMETRIC_SURFACE, nullptr);
    t = -1.0;
    EXPECT_FALSE(plain.get_non_discon_parameter(1.0, t));
    EXPECT_EQ(t, -1.0);
}

} // namespace

namespace {

// A profile on [0, 12] given by a function of t along x.
struct line_profile_host : null_frustum {
    double (*along)(double) = nullptr;
    void sweep_data(KLN3_parametric_type* type, double* low, double* high, KLN3_dir_3d* direction,
                    KLN3_application_geometry*) override
    {
        if (type)
            *type = KLN3_PARAMETRIC_BOUNDED;
        if (low)
            *low = 0.0;
        if (high)
            *high = 12.0;
        *direction = KLN3_dir_3d::z_dir();
    }
    void sweep_evaluator(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_application_geometry*,
                         double t) override
    {
        if (p)
            *p = KLN3_vec_3d(along(t), 0.0, 0.0);
        if (d1)
            *d1 = KLN3_vec_3d(1.0, 0.0, 0.0);
        if (d2)
            *d2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    }
};

}  // namespace

TEST_F(SweepSurface, SpecialPointsAreTheProfileStartAndTheFirstDistinctLaterPoint)
{
    // The circle's start, and its point 5/12 of the way round.
    sweep.update_cache(false);
    EXPECT_NEAR((sweep.sweep_special_point(0) - KLN3_vec_3d(1.0, 0.0, 0.0)).length(), 0.0, 1e-15);
    const double a = 5.0 / 12.0 * 2.0 * M_PI;
    EXPECT_NEAR((sweep.sweep_special_point(1) - KLN3_vec_3d(std::cos(a), std::sin(a), 0.0)).length(), 0.0, 1e-15);

    // Profiles along x over [0, 12]: the second special point is the first
    // of t = 5 ... 9 farther than the linear resolution from the start, or
    // the t = 9 point when none is.
    struct row {
        double (*along)(double);
        double expected_x;
    };
    const row rows[] = {
        {[](double t) { return t; }, 5.0},
        {[](double t) { return t > 7.0 ? t - 7.0 : 0.0; }, 1.0},
        {[](double t) { return t > 8.5 ? 2.0 : 0.0; }, 2.0},
        {[](double t) { return 1e-10 * t; }, 9e-10},
    };
    for (const row& r : rows) {
        line_profile_host profile;
        profile.along = r.along;
        KLN3_sweep_surface s{g, reinterpret_cast<KLN3_application_geometry*>(0x31), nullptr, &profile};
        s.update_cache(false);
        EXPECT_DOUBLE_EQ(s.sweep_special_point(0).x(), 0.0);
        EXPECT_DOUBLE_EQ(s.sweep_special_point(1).x(), r.expected_x);
    }
}
