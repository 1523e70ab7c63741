#include "kln3/spline/interp_conditions.h"

#include "kln3/spline/solve_interpolation_conditions.h"
#include "kln3/spline/spline_wrapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SplineWrapper, KnotValuesEqualWithinTenEpsilonsOfTheLarger)
{
    EXPECT_TRUE(KLN3_spline_wrapper::equal_knot_values(0.0, 0.0));
    EXPECT_TRUE(KLN3_spline_wrapper::equal_knot_values(1.0, 1.0 + 1e-15));
    EXPECT_FALSE(KLN3_spline_wrapper::equal_knot_values(1.0, 1.0 + 1e-14));
    EXPECT_FALSE(KLN3_spline_wrapper::equal_knot_values(0.0, 1e-300));
}

TEST(InterpConditions, EquationsPerConditionType)
{
    const int expected[] = {3, 3, 3, 3, 1, 2, 1};
    for (int t = 0; t < 7; ++t)
        EXPECT_EQ(KLN3_n_dof(static_cast<KLN3_bs_itype>(t)), expected[t]) << t;
    EXPECT_EQ(KLN3_n_dof(static_cast<KLN3_bs_itype>(-1)), 0);
    EXPECT_EQ(KLN3_n_dof(static_cast<KLN3_bs_itype>(7)), 0);
}

TEST(InterpConditions, OneKnotPerBlockOfThreeEquationsAtEachParameter)
{
    // A point alone, a point with its first derivative (6 equations), a
    // point with a tangent direction and length (6), and a curvature alone.
    std::vector<double> parameters = {0.0, 0.5, 0.5, 1.0, 1.0, 1.0 + 1e-16, 2.0};
    std::vector<int> dofs = {3, 3, 3, 3, 2, 1, 1};
    std::vector<double> out(21, -1.0);
    int count = -1;
    KLN3_interp_conditions::calculate_knot_parameters_core(7, 7, false, dofs.data(), parameters.data(), out.data(),
                                                           count);
    ASSERT_EQ(count, 6);
    EXPECT_EQ(std::vector<double>(out.begin(), out.begin() + 6), (std::vector<double>{0.0, 0.5, 0.5, 1.0, 1.0, 2.0}));
    // Unsorted parameters are sorted with their equations.
    parameters = {1.0, 0.0, 1.0};
    dofs = {3, 3, 3};
    KLN3_interp_conditions::calculate_knot_parameters_core(3, 3, false, dofs.data(), parameters.data(), out.data(),
                                                           count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(out[0], 0.0);
    EXPECT_EQ(out[1], 1.0);
    EXPECT_EQ(out[2], 1.0);
    // Without parameters nothing is counted.
    KLN3_interp_conditions::calculate_knot_parameters_core(3, 0, false, dofs.data(), parameters.data(), out.data(),
                                                           count);
    EXPECT_EQ(count, 0);
}

} // namespace
