// A host spin surface: the frame from the profile and the surface of the
// turned profile.

#include "kln3/geometry/spin_surface.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/null_frustum.h"

namespace {

// A profile (x(t), 0, t) on [0, 1] turned about the z axis.
struct spin_host : null_frustum {
    double (*x)(double) = nullptr;
    double (*dx)(double) = nullptr;
    void spin_data(KLN3_parametric_type* type, double* low, double* high, KLN3_vec_3d* centre,
                   KLN3_dir_3d* direction, KLN3_application_geometry*) override
    {
        if (type)
            *type = KLN3_PARAMETRIC_BOUNDED;
        if (low)
            *low = 0.0;
        if (high)
            *high = 1.0;
        *centre = KLN3_vec_3d(0.0, 0.0, 0.0);
        *direction = KLN3_dir_3d::z_dir();
    }
    void spin_evaluator(KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2, KLN3_application_geometry*,
                        double t) override
    {
        if (p)
            *p = KLN3_vec_3d(x(t), 0.0, t);
        if (d1)
            *d1 = KLN3_vec_3d(dx(t), 0.0, 1.0);
        if (d2)
            *d2 = KLN3_vec_3d(0.0, 0.0, 0.0);
    }
};

struct SpinSurface : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    spin_host host;
    KLN3_spin_surface spin{g, reinterpret_cast<KLN3_application_geometry*>(0x40), nullptr, &host};

    SpinSurface() { g.set_linear_accuracy_from_resolutions(); }
};

TEST_F(SpinSurface, ACylinderOfRadiusTwo)
{
    host.x = [](double) { return 2.0; };
    host.dx = [](double) { return 0.0; };
    spin.update_cache(false);
    EXPECT_EQ(spin.x_axis().x(), 1.0);
    EXPECT_NEAR(spin.y_axis().y(), 1.0, 1e-15);
    EXPECT_EQ(spin.spin_special_point(false).z(), 0.5);
    for (double v : {0.0, 1.0, 4.0}) {
        KLN3_vec_3d p, pu, pv, pvv;
        spin.uv_evaluator(0.25, v, &p, &pu, &pv, nullptr, nullptr, &pvv, KLN3_DS_NO_DISCONTINUITY,
                          KLN3_DS_NO_DISCONTINUITY, false, true);
        EXPECT_NEAR(p.x(), 2.0 * std::cos(v), 1e-15);
        EXPECT_NEAR(p.y(), 2.0 * std::sin(v), 1e-15);
        EXPECT_NEAR(p.z(), 0.25, 1e-15);
        EXPECT_NEAR(pu.z(), 1.0, 1e-15);
        EXPECT_NEAR(pv.x(), -2.0 * std::sin(v), 1e-15);
        EXPECT_NEAR(pvv.y(), -2.0 * std::sin(v), 1e-15);
    }
    EXPECT_EQ(spin.value().z(), 0.0);
    EXPECT_EQ(spin.direction().z(), 1.0);
    EXPECT_EQ(spin.radius(), 1.0);
}

TEST_F(SpinSurface, FrameFromAProfilePointOffTheAxis)
{
    // Touching the axis at the middle: the frame comes from t = 0.25.
    host.x = [](double t) { return 1.0 - 2.0 * t; };
    host.dx = [](double) { return -2.0; };
    spin.update_cache(false);
    EXPECT_EQ(spin.spin_special_point(false).z(), 0.25);
    EXPECT_EQ(spin.x_axis().x(), 1.0);
}

TEST_F(SpinSurface, ProfileOnTheAxisGetsAnyOrthogonalFrame)
{
    host.x = [](double) { return 0.0; };
    host.dx = [](double) { return 0.0; };
    spin.update_cache(false);
    EXPECT_TRUE(std::isnan(spin.spin_special_point(false).x()));
    const KLN3_dir_3d x = spin.x_axis();
    EXPECT_NEAR(x.z(), 0.0, 1e-15);
    EXPECT_NEAR(x.vec_3d().length(), 1.0, 1e-15);
    const KLN3_dir_3d y = spin.y_axis();
    EXPECT_NEAR(x.vec_3d() % y.vec_3d(), 0.0, 1e-15);
}

} // namespace
