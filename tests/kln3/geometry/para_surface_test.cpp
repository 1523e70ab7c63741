// A host parametric surface: corners and recent evaluations, the one-sided
// evaluation on a discontinuity, and its box samples.

#include "kln3/geometry/para_surface.h"

#include <gtest/gtest.h>

#include "kln3/base/globals.h"
#include "kln3/geometry/discontinuity_data.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry_box.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/null_frustum.h"

namespace {

// P(u, v) = (u, v, u v) on [0, 1] x [0, 2], with a u discontinuity at 0.5.
struct surface_host : null_frustum {
    int evaluations = 0;
    int discon_evaluations = 0;
    void para_surface_limits(KLN3_parametric_type* ut, double* ul, double* uh, KLN3_parametric_type* vt, double* vl,
                             double* vh, KLN3_application_geometry*) override
    {
        *ut = *vt = KLN3_PARAMETRIC_BOUNDED;
        *ul = 0.0;
        *uh = 1.0;
        *vl = 0.0;
        *vh = 2.0;
    }
    static void surface(double u, double v, KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv)
    {
        if (p)
            *p = KLN3_vec_3d(u, v, u * v);
        if (pu)
            *pu = KLN3_vec_3d(1.0, 0.0, v);
        if (pv)
            *pv = KLN3_vec_3d(0.0, 1.0, u);
    }
    void para_surface_evaluator(KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d*, KLN3_vec_3d*,
                                KLN3_vec_3d*, KLN3_application_geometry*, double u, double v) override
    {
        ++evaluations;
        surface(u, v, p, pu, pv);
    }
    void para_surface_n_discons(KLN3_application_geometry*, int* nu, int* nv) override
    {
        *nu = 1;
        *nv = 0;
    }
    void para_surface_discon_values(double* u_values, double*, KLN3_application_geometry*, int, int) override
    {
        u_values[0] = 0.5;
    }
    void para_surface_discon_data(KLN3_vec_3d* p, KLN3_vec_3d* pu, KLN3_vec_3d* pv, KLN3_vec_3d*, KLN3_vec_3d*,
                                  KLN3_vec_3d*, KLN3_application_geometry*, int, int, double u, double v,
                                  KLN3_discontinuity_side, KLN3_discontinuity_side) override
    {
        ++discon_evaluations;
        surface(u, v, p, pu, pv);
    }
};

struct ParaSurface : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    surface_host host;
    KLN3_para_surface surface{g, reinterpret_cast<KLN3_application_geometry*>(0x20), nullptr, &host};

    ParaSurface()
    {
        g.set_linear_accuracy_from_resolutions();
        surface.update_cache(false);
    }
};

TEST_F(ParaSurface, CornersAndRecentEvaluations)
{
    EXPECT_EQ(host.evaluations, 4);
    KLN3_vec_3d p, pu;
    surface.uv_evaluator(1.0, 2.0, &p, &pu, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 4);
    EXPECT_EQ(p.z(), 2.0);
    EXPECT_EQ(pu.z(), 2.0);
    surface.uv_evaluator(0.25, 1.0, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY, false, true);
    surface.uv_evaluator(0.25, 1.0, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 5);
    EXPECT_EQ(p.z(), 0.25);
    // Parameters beyond a bounded range are clamped into it.
    surface.uv_evaluator(3.0, -1.0, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_NO_DISCONTINUITY,
                         KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.evaluations, 5);
    EXPECT_EQ(p.x(), 1.0);
    EXPECT_EQ(p.y(), 0.0);
    // The characteristic point is the (u low, v low) corner; a surface has
    // no direction of its own.
    EXPECT_EQ(surface.value().x(), 0.0);
    EXPECT_EQ(surface.direction().z(), 1.0);
}

TEST_F(ParaSurface, DerivativesOnADiscontinuityAreOneSided)
{
    ASSERT_NE(surface.my_u_discons(), nullptr);
    EXPECT_EQ(surface.my_u_discons()->num_discons(), 1);
    EXPECT_EQ(surface.my_v_discons()->num_discons(), 0);
    KLN3_vec_3d p, pu;
    surface.uv_evaluator(0.5, 1.0, &p, &pu, nullptr, nullptr, nullptr, nullptr, KLN3_DS_LOWER,
                         KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.discon_evaluations, 1);
    // The point alone is an ordinary evaluation.
    surface.uv_evaluator(0.5, 1.0, &p, nullptr, nullptr, nullptr, nullptr, nullptr, KLN3_DS_LOWER,
                         KLN3_DS_NO_DISCONTINUITY, false, true);
    EXPECT_EQ(host.discon_evaluations, 1);
    EXPECT_EQ(host.evaluations, 5);
}

TEST_F(ParaSurface, BoxSamplesAGridOfFourByFour)
{
    KLN3_geometry_box box(g.resolutions());
    surface.add_to_box(&box);
    EXPECT_EQ(box.n_points(), 16);
    EXPECT_EQ(box.z_max(), 2.0);
    EXPECT_EQ(box.y_max(), 2.0);
}

} // namespace
