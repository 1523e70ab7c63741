#include "kln3/geometry/parameters.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/internal_geometry.h"

namespace {

struct ParameterScales : ::testing::Test {
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
};

TEST_F(ParameterScales, OneParameter)
{
    auto* internal = new KLN3_internal_circle(g, KLN3_cir_3d(g, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 3.0));
    KLN3_geometry circle(g, nullptr, internal, KLN3_GT_CIRCLE, nullptr);
    const double size = 100.0;
    EXPECT_EQ(KLN3_parameter_scale(&circle, 0.5, KLN3_DS_NO_DISCONTINUITY, size, true), 0.15915494309189535);
    // Without the angular flag: ten sizes over the range [0, 2 pi].
    EXPECT_DOUBLE_EQ(KLN3_parameter_scale(&circle, 0.5, KLN3_DS_NO_DISCONTINUITY, size, false),
                     10.0 * size / (2.0 * M_PI));
    // With corrected scaling: the length of the first derivative.
    g3.correct_parameter_scaling = true;
    EXPECT_NEAR(KLN3_parameter_scale(&circle, 0.5, KLN3_DS_NO_DISCONTINUITY, size, false), 3.0, 1e-14);
    g3.correct_parameter_scaling = false;
    KLN3_geometry point(g, nullptr, nullptr, KLN3_GT_POINT, nullptr);
    EXPECT_EQ(KLN3_parameter_scale(&point, 0.5, KLN3_DS_NO_DISCONTINUITY, size, false), 1.0);

    KLN3_1_parameter p(0.5, 2);
    EXPECT_EQ(p.scale(), 1.0);
    EXPECT_TRUE(p.update_scales(&circle, nullptr, size, true));
    EXPECT_FALSE(p.update_scales(&circle, nullptr, size, true));
    p.reset_scales(&point);
    EXPECT_EQ(p.scale(), 0.15915494309189535);
    circle.erase_internal();
}

TEST_F(ParameterScales, TwoParameters)
{
    KLN3_geometry torus(g, nullptr, nullptr, KLN3_GT_TORUS, nullptr);
    double u = 0.0, v = 0.0;
    KLN3_parameter_scales(&torus, 50.0, true, &u, &v);
    EXPECT_EQ(u, 0.15915494309189535);
    EXPECT_EQ(v, 0.15915494309189535);
    KLN3_geometry cone(g, nullptr, nullptr, KLN3_GT_CONE, nullptr);
    KLN3_parameter_scales(&cone, 50.0, true, &u, &v);
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(v, 0.15915494309189535);
    // A torus without the flag: both ranges are [0, 2 pi].
    KLN3_parameter_scales(&torus, 50.0, false, &u, &v);
    EXPECT_DOUBLE_EQ(u, 500.0 / (2.0 * M_PI));
    EXPECT_DOUBLE_EQ(v, 500.0 / (2.0 * M_PI));
    KLN3_geometry line(g, nullptr, nullptr, KLN3_GT_LINE, nullptr);
    KLN3_parameter_scales(&line, 50.0, false, &u, &v);
    EXPECT_EQ(u, 1.0);
    EXPECT_EQ(v, 1.0);
}

} // namespace
