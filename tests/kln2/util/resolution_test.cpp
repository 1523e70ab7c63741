#include "kln2/util/resolution.h"
#include "kln2/util/vec2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double nan_value = std::numeric_limits<double>::quiet_NaN();

TEST(Resolution, DerivedTolerancesOfTheDefaultModel)
{
    const QTW_resolution res(1e-8, 1e-11);
    EXPECT_DOUBLE_EQ(res.ressize(), 1000.0);
    EXPECT_DOUBLE_EQ(res.res_svec_cvec(), 1e-6);
    EXPECT_DOUBLE_EQ(res.rescurvature(), 1e-6);
    EXPECT_EQ(res.min_resabs(), 1e-8);
    EXPECT_EQ(res.respar(), 1e-8);
    EXPECT_EQ(res.tangent_length_res(), 1e-8);
    EXPECT_DOUBLE_EQ(res.resabs_confactor(), 1e-9);
    EXPECT_EQ(res.resabs_cucuconfactor(), 1e-8 * 1e-8);
    EXPECT_EQ(res.resmachine(), 1e-16);
}

TEST(Resolution, CoarseModelCapsParameterAndCoincidenceTolerances)
{
    const QTW_resolution res(1e-3, 1e-6);
    EXPECT_EQ(res.min_resabs(), 1e-6);
    EXPECT_EQ(res.respar(), 1e-6);
    EXPECT_EQ(res.tangent_length_res(), 1e-6);
    EXPECT_EQ(res.resabs_confactor(), 1e-7);
}

TEST(Resolution, SignsAreZeroUpToAndIncludingTheResolution)
{
    const QTW_resolution res(0.5, 0.25);
    EXPECT_EQ(res.length_sign(0.5), 0);
    EXPECT_EQ(res.length_sign(-0.5), 0);
    EXPECT_EQ(res.length_sign(std::nextafter(0.5, 1.0)), 1);
    EXPECT_EQ(res.length_sign(std::nextafter(-0.5, -1.0)), -1);
    EXPECT_EQ(res.angle_sign(0.25), 0);
    EXPECT_EQ(res.angle_sign(std::nextafter(0.25, 1.0)), 1);
    EXPECT_EQ(res.angle_sign(std::nextafter(-0.25, -1.0)), -1);
    EXPECT_EQ(res.length_sign(nan_value), 0);
    EXPECT_EQ(res.angle_sign(nan_value), 0);
}

TEST(Resolution, LengthPredicatesAreStrictAtTheResolution)
{
    const QTW_resolution res(0.5, 0.25);
    EXPECT_FALSE(res.zero_length(0.5));
    EXPECT_TRUE(res.zero_length(std::nextafter(0.5, 0.0)));
    EXPECT_FALSE(res.zero_length(QTW_vec2(0.0, -0.5)));  // |v|^2 = 0.25 exactly
    EXPECT_TRUE(res.zero_length(QTW_vec2(0.0, -0.49)));
    EXPECT_FALSE(res.zero_angle(0.25));
    EXPECT_TRUE(res.zero_angle(0.24));
    // Two points exactly resabs apart do not coincide; a little nearer do.
    EXPECT_FALSE(res.coincident(QTW_vec2(1.0, 1.0), QTW_vec2(1.5, 1.0)));
    EXPECT_TRUE(res.coincident(QTW_vec2(1.0, 1.0), QTW_vec2(1.49, 1.0)));
}

TEST(Resolution, MachineModeComparesTrueLengthsWithMachineAccuracy)
{
    const QTW_resolution res(1e-8, 1e-11);
    EXPECT_TRUE(res.zero_length(5e-17, true));
    EXPECT_FALSE(res.zero_length(1e-16, true));
    EXPECT_FALSE(res.zero_length(1e-9, true));
    EXPECT_TRUE(res.zero_length(1e-9, false));
    EXPECT_TRUE(res.zero_length(QTW_vec2(3e-17, 4e-17), true));   // length 5e-17
    EXPECT_FALSE(res.zero_length(QTW_vec2(0.0, 1e-16), true));
    EXPECT_TRUE(res.coincident(QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 0.0), true));
    EXPECT_FALSE(res.coincident(QTW_vec2(0.0, 0.0), QTW_vec2(1e-12, 0.0), true));
    EXPECT_TRUE(res.zero_angle(0.0, true));
}

TEST(Resolution, ParallelUsesSquaredAngularResolutionPerpendicularDoesNot)
{
    const QTW_resolution res(1e-8, 1e-11);
    const QTW_vec2 a(1.0, 0.0);
    const QTW_vec2 b(std::cos(1e-9), std::sin(1e-9));
    EXPECT_FALSE(res.parallel(a, b));  // 1e-9 is far above 1e-22
    EXPECT_FALSE(res.perpendicular(a, b));
    EXPECT_TRUE(res.parallel(a, QTW_vec2(-1.0, 1e-23)));
    const QTW_vec2 c(std::sin(1e-12), std::cos(1e-12));
    EXPECT_TRUE(res.perpendicular(a, c));
    EXPECT_FALSE(res.parallel(a, c));
    // An angle between resnor^2 and resnor from perpendicular is perpendicular;
    // the same distance from parallel is not parallel.
    const QTW_vec2 d(std::sin(1e-15), std::cos(1e-15));
    EXPECT_TRUE(res.perpendicular(a, d));
    EXPECT_FALSE(res.parallel(a, QTW_vec2(std::cos(1e-15), std::sin(1e-15))));
}

TEST(Resolution, NaNMakesEveryPredicateFalse)
{
    const QTW_resolution res(1e-8, 1e-11);
    const QTW_vec2 n(nan_value, 0.0);
    for (bool machine : {false, true}) {
        EXPECT_FALSE(res.zero_length(nan_value, machine));
        EXPECT_FALSE(res.zero_length(n, machine));
        EXPECT_FALSE(res.zero_angle(nan_value, machine));
        EXPECT_FALSE(res.coincident(n, QTW_vec2(0.0, 0.0), machine));
        EXPECT_FALSE(res.parallel(n, QTW_vec2(1.0, 0.0), machine));
        EXPECT_FALSE(res.perpendicular(n, QTW_vec2(1.0, 0.0), machine));
    }
}

TEST(Resolution, SettersAndCopiesKeepTheSquaresInStep)
{
    QTW_resolution res(1e-8, 1e-11);
    res.set_resabs(0.25);
    res.set_resnor(0.5);
    EXPECT_EQ(res.resabs_squared(), 0.0625);
    EXPECT_EQ(res.resnor_squared(), 0.25);
    QTW_resolution other(1.0, 1.0);
    other = res;
    EXPECT_EQ(other.resabs(), 0.25);
    EXPECT_EQ(other.resnor(), 0.5);
    EXPECT_EQ(other.resabs_squared(), 0.0625);
    EXPECT_EQ(other.resnor_squared(), 0.25);
}

}  // namespace
