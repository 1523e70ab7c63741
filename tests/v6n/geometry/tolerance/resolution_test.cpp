#include "v6n/geometry/tolerance/resolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double pi = 3.14159265358979323846;

TEST(VZResolution, FreshRecordHoldsTheDefaultsAndTheirDerivedWords)
{
    VZ_resolution r;
    EXPECT_EQ(r.global_resabs(), 1e-6);
    EXPECT_EQ(r.resabs(), 1e-6);
    EXPECT_EQ(r.resnor(), 1e-9);
    EXPECT_EQ(r.infinity(), 1e6);  // 100 * 1e-6 / 1e-9 = 1e5 is raised to 1e6
    EXPECT_EQ(r.global_surface_normal_res(), 1e-9);
    EXPECT_EQ(r.surface_normal_res(), 1e-9);
    EXPECT_EQ(r.resabs_squared(), 1e-12);
    EXPECT_EQ(r.resnor_squared(), 1e-18);
    EXPECT_EQ(r.cos_resnor(), std::cos(1e-9));
    EXPECT_EQ(r.sin_resnor(), std::sin(1e-9));
    EXPECT_EQ(r.tan_resnor(), std::tan(1e-9));
    EXPECT_EQ(r.smallest_delta(), 1e-15);
    EXPECT_EQ(r.linear_accuracy(), 1e-15);
    EXPECT_EQ(r.old_resabs(), 1e-6);
    EXPECT_EQ(r.old_resnor(), 1e-9);
    EXPECT_EQ(r.old_surface_normal_res(), 1e-9);
    EXPECT_FALSE(r.local_mode());
}

TEST(VZResolution, ResetToClampsOnlyTheSurfaceNormalResolutionInForce)
{
    VZ_resolution r;
    r.reset_to(1e-3, 0.5);
    EXPECT_EQ(r.global_surface_normal_res(), 0.5);
    EXPECT_EQ(r.surface_normal_res(), 0.01);
    EXPECT_EQ(r.old_surface_normal_res(), 0.01);
    EXPECT_EQ(r.infinity(), 1e6);  // v = 0.2
}

TEST(VZResolution, InfinityRuleKeepsLargeValuesAndValuesWithinResabsOfAMillion)
{
    VZ_resolution r;
    r.reset_to(1e-6, 1e-13);
    EXPECT_DOUBLE_EQ(r.infinity(), 1e9);

    // v falls short of 1e6 by less than resabs: kept as it is.
    const double resnor = 100.0 * 1e-6 / 999999.9999995;
    r.reset_to(1e-6, resnor);
    const double v = 100.0 * 1e-6 / resnor;
    ASSERT_GT(v - 1e6, -1e-6);
    ASSERT_LT(v, 1e6);
    EXPECT_EQ(r.infinity(), v);

    // Just beyond resabs short of a million: raised.
    const double resnor2 = 100.0 * 1e-6 / (1e6 - 3e-6);
    r.reset_to(1e-6, resnor2);
    EXPECT_EQ(r.infinity(), 1e6);
}

TEST(VZResolution, SettersKeepTheDerivedWordsInStep)
{
    VZ_resolution r;
    r.resnor(0.5);
    EXPECT_EQ(r.surface_normal_res(), 0.5);  // not clamped until the next clamp
    EXPECT_EQ(r.resnor_squared(), 0.25);
    EXPECT_EQ(r.cos_resnor(), std::cos(0.5));
    r.global_surface_normal_res(0.3);
    EXPECT_EQ(r.surface_normal_res(), 0.01);
    EXPECT_EQ(r.global_surface_normal_res(), 0.01);

    r.reset_defaults();
    r.resabs(2e-6);
    EXPECT_EQ(r.global_resabs(), 1e-6);
    EXPECT_EQ(r.resabs_squared(), 4e-12);
    EXPECT_TRUE(r.local_mode());
    r.global_resabs(2e-6);
    EXPECT_FALSE(r.local_mode());

    // A large linear resolution raises infinity by the rule.
    r.resabs(1e-3);
    EXPECT_DOUBLE_EQ(r.infinity(), 1e8);

    r.set_measured_size(2000.0);
    EXPECT_DOUBLE_EQ(r.linear_accuracy(), 2e-12);
    EXPECT_DOUBLE_EQ(r.linear_accuracy2(), 4e-24);
}

TEST(VZResolution, ConvergenceFactorFollowsTheGlobalResolution)
{
    VZ_resolution r;
    EXPECT_EQ(r.resabs_confactor(), 1e-7);
    r.global_resabs(1e-7);
    EXPECT_DOUBLE_EQ(r.resabs_confactor(), 1e-8);
}

TEST(VZResolution, UpdateScalesKeepingRatiosAndResetRestores)
{
    VZ_resolution r;
    r.surface_normal_res(0.001);
    r.update(1e-5);
    EXPECT_EQ(r.resabs(), 1e-5);
    EXPECT_DOUBLE_EQ(r.resnor(), 1e-8);
    EXPECT_DOUBLE_EQ(r.surface_normal_res(), 0.01);
    r.reset();
    EXPECT_EQ(r.resabs(), 1e-6);
    EXPECT_EQ(r.resnor(), 1e-9);
    EXPECT_EQ(r.surface_normal_res(), 0.001);
}

TEST(VZResolution, PredicatesCompareStrictly)
{
    const VZ_resolution r;
    EXPECT_EQ(r.length_sign(1e-6), 0);
    EXPECT_EQ(r.length_sign(-1e-6), 0);
    EXPECT_EQ(r.length_sign(2e-6), 1);
    EXPECT_EQ(r.length_sign(-2e-6), -1);
    EXPECT_FALSE(r.zero_length(1e-6));
    EXPECT_TRUE(r.zero_length(0.999e-6));
    EXPECT_FALSE(r.not_zero_length(1e-6));
    EXPECT_FALSE(r.zero_length(std::nan("")));
    EXPECT_EQ(r.angle_sign(2e-9), 1);
    EXPECT_EQ(VZ_resolution::length_sign_local(-0.5, 0.5), 0);

    EXPECT_TRUE(r.coincident(VZ_vec3(0, 0, 0), VZ_vec3(0.9e-6, 0, 0)));
    EXPECT_FALSE(r.coincident(VZ_vec3(0, 0, 0), VZ_vec3(1e-6, 0, 0)));
    EXPECT_TRUE(r.zero_length(VZ_vec3(0.5e-6, 0.5e-6, 0)));

    const VZ_vec3 x(1, 0, 0);
    EXPECT_TRUE(r.parallel(x, VZ_vec3(-1, 0.5e-9, 0)));
    EXPECT_FALSE(r.parallel(x, VZ_vec3(1, 2e-9, 0)));
    EXPECT_TRUE(r.roughly_parallel(x, VZ_vec3(1, 9e-9, 0)));
    EXPECT_TRUE(r.perpendicular(x, VZ_vec3(0.5e-9, 1, 0)));
    EXPECT_FALSE(r.perpendicular(x, VZ_vec3(1e-9, 1, 0)));
    EXPECT_TRUE(r.roughly_perpendicular(x, VZ_vec3(9e-9, 1, 0)));
    EXPECT_TRUE(r.not_perpendicular(x, VZ_vec3(2e-9, 1, 0)));
    EXPECT_TRUE(r.unit_vector(VZ_vec3(0, 1 + 0.5e-6, 0)));
    EXPECT_FALSE(r.unit_vector(VZ_vec2(0, 1 + 2e-6)));
}

TEST(VZResolution, DerivedValues)
{
    const VZ_resolution r;
    EXPECT_DOUBLE_EQ(r.ressize(), 1000.0);
    EXPECT_DOUBLE_EQ(r.rescurvature(), 1e-6);
    EXPECT_DOUBLE_EQ(r.res_svec_cvec(), 1e-4);
    EXPECT_EQ(r.min_resabs(), 1e-6);
    EXPECT_EQ(r.small_angle(true), 1e-15);
    EXPECT_EQ(r.small_angle(false), 1e-9);
    EXPECT_EQ(r.resmachine(), 1e-16);
    EXPECT_EQ(r.resabs_cucuconfactor(), 1e-12);
}

TEST(VZResolution, PrintsEveryWordOnItsOwnLine)
{
    const VZ_resolution r;
    testing::internal::CaptureStdout();
    r.print_all_members();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("RESOLUTION MEMBERS:\nglobal resabs:\t\t\t1.000000e-06\n", 0), 0u);
    EXPECT_NE(out.find("finfinity:\t\t\t\t1.000000e+06\n"), std::string::npos);
    EXPECT_NE(out.find("silres:\t\t\t\t1.000000e-09\n"), std::string::npos);
    EXPECT_NE(out.find("smallest_delta:\t\t1.000000e-15\nlinear accuracy:\t\t1.000000e-15\n"), std::string::npos);
    EXPECT_NE(out.find("old silres:\t\t\t1.000000e-09\nlocal mode:\t\t\t0\n"), std::string::npos);
    int lines = 0;
    for (char c : out) {
        lines += c == '\n';
    }
    EXPECT_EQ(lines, 18);
}

TEST(VZSafeTrigonometry, ClampsTheArgument)
{
    EXPECT_EQ(V6N_safe_acos(1.0000001), 0.0);
    EXPECT_EQ(V6N_safe_acos(-1.5), pi);
    EXPECT_EQ(V6N_safe_asin(-3.0), -pi / 2);
    EXPECT_EQ(V6N_safe_asin(0.5), std::asin(0.5));
}

}  // namespace

namespace {

TEST(VZIndexSort, AscendingValuesWithTheHigherIndexFirstOnTies)
{
    const double values[3] = {2.0, 1.0, 2.0};
    int order[3] = {-1, -1, -1};
    V6N_sort_indices_by_value(3, values, order);
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[1], 2);
    EXPECT_EQ(order[2], 0);

    int untouched[1] = {42};
    V6N_sort_indices_by_value(0, values, untouched);
    EXPECT_EQ(untouched[0], 42);

    const double many[6] = {5.0, -1.0, 3.5, -1.0, 0.0, 3.5};
    int o[6];
    V6N_sort_indices_by_value(6, many, o);
    const int expected[6] = {3, 1, 4, 5, 2, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(o[i], expected[i]) << i;
    }
}

}  // namespace
