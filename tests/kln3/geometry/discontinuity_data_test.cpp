#include "kln3/geometry/discontinuity_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DiscontinuityData, WithoutValuesThereAreNoDiscontinuities)
{
    const KLN3_discontinuity_data none;
    EXPECT_FALSE(none.has_discontinuities());
    EXPECT_EQ(none.num_discons(), 0);
    const KLN3_discontinuity_data empty(nullptr, KLN3_PARAMETRIC_PERIODIC, 0, nullptr, 1.0, 0.0, 1e-9);
    EXPECT_FALSE(empty.has_discontinuities());
    int index = -5;
    EXPECT_FALSE(empty.discontinuity_at_parameter(0.5, index));
    EXPECT_EQ(index, 0);
}

TEST(DiscontinuityData, APeriodicRangeGainsTheMissingLimit)
{
    const double at_low[] = {0.0, 0.4};
    const KLN3_discontinuity_data a(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, at_low, 1.0, 0.0, 1e-9);
    ASSERT_EQ(a.extended_count(), 3);
    EXPECT_EQ(a.extended_parameter(2), 1.0);

    const double at_high[] = {0.4, 1.0};
    const KLN3_discontinuity_data b(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, at_high, 1.0, 0.0, 1e-9);
    ASSERT_EQ(b.extended_count(), 3);
    EXPECT_EQ(b.extended_parameter(0), 0.0);
    EXPECT_EQ(b.extended_parameter(1), 0.4);

    const double inside[] = {0.4};
    const KLN3_discontinuity_data c(nullptr, KLN3_PARAMETRIC_PERIODIC, 1, inside, 1.0, 0.0, 1e-9);
    EXPECT_EQ(c.extended_count(), 1);
    // A bounded range never does.
    const KLN3_discontinuity_data d(nullptr, KLN3_PARAMETRIC_BOUNDED, 2, at_low, 1.0, 0.0, 1e-9);
    EXPECT_EQ(d.extended_count(), 2);
}

TEST(DiscontinuityData, PeriodicParametersAreMappedBeforeTheyAreMatched)
{
    const double values[] = {0.25, 0.75};
    const KLN3_discontinuity_data data(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, values, 1.0, 0.0, 1e-9);
    int index = -1;
    EXPECT_TRUE(data.discontinuity_at_parameter(2.75, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(data.parameter_value_match_at_discontinuity(2.75, index));
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(data.parameter_value_match_at_discontinuity(0.25 + 5e-10, index));
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(data.discontinuity_at_parameter(0.25 + 2e-9, index));
}

TEST(DiscontinuityData, CopiesOwnTheirArrays)
{
    const double values[] = {0.0, 0.5};
    auto source = std::make_unique<KLN3_discontinuity_data>(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, values, 1.0,
                                                            0.0, 1e-9);
    KLN3_discontinuity_data copy(*source);
    KLN3_discontinuity_data assigned;
    assigned = *source;
    assigned = assigned;
    source.reset();
    // Both outlive the source: their arrays are their own.
    EXPECT_EQ(copy.discon_parameter(1), 0.5);
    EXPECT_EQ(copy.extended_count(), 3);
    EXPECT_EQ(assigned.discon_parameter(1), 0.5);
    EXPECT_EQ(assigned.extended_parameter(2), 1.0);
}

} // namespace
