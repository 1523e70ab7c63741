#include "kln3/geometry/discontinuity_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"

namespace {

std::vector<double> extended(const KLN3_discontinuity_data& d)
{
    std::vector<double> v;
    for (int i = 0; i < d.extended_count(); ++i)
        v.push_back(d.extended_parameter(i));
    return v;
}

TEST(DiscontinuitySteps, PeriodicListsGainTheMissingLimit)
{
    const double at_low[] = {0.0, 0.5};
    const double inside[] = {0.25, 0.5};
    const double at_high[] = {0.5, 1.0};
    KLN3_discontinuity_data a(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, at_low, 1.0, 0.0, 1e-9);
    EXPECT_EQ(extended(a), (std::vector<double>{0.0, 0.5, 1.0}));
    KLN3_discontinuity_data b(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, inside, 1.0, 0.0, 1e-9);
    EXPECT_EQ(extended(b), (std::vector<double>{0.25, 0.5}));
    KLN3_discontinuity_data c(nullptr, KLN3_PARAMETRIC_PERIODIC, 2, at_high, 1.0, 0.0, 1e-9);
    EXPECT_EQ(extended(c), (std::vector<double>{0.0, 0.5, 1.0}));

    bool low = true, high = true;
    b.check_missing_periodic_data(low, high);
    EXPECT_FALSE(low);
    EXPECT_FALSE(high);
    a.check_missing_periodic_data(low, high);
    EXPECT_TRUE(low);
    EXPECT_FALSE(high);
    KLN3_discontinuity_data bounded(nullptr, KLN3_PARAMETRIC_BOUNDED, 2, at_low, 1.0, 0.0, 1e-9);
    bounded.check_missing_periodic_data(low, high);
    EXPECT_FALSE(low);
    EXPECT_FALSE(high);
}

TEST(DiscontinuitySteps, StepsThatReachADiscontinuity)
{
    KLN3_discontinuity_data none;
    int index = 42;
    EXPECT_EQ(none.find_discontinuity(0.2, 0.5, index), KLN3_DS_NO_DISCONTINUITY);
    EXPECT_EQ(index, 42);

    const double values[] = {0.5};
    KLN3_discontinuity_data d(nullptr, KLN3_PARAMETRIC_BOUNDED, 1, values, 1.0, 0.0, 1e-9);
    struct {
        double t, step;
        KLN3_discontinuity_side side;
        KLN3_discontinuity_side expected;
        int index;
    } cases[] = {
        {0.2, 0.2, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY, -1},
        {0.2, 0.5, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_UPPER, 0},
        {0.8, -0.5, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_LOWER, 0},
        {0.7, 0.2, KLN3_DS_NO_DISCONTINUITY, KLN3_DS_NO_DISCONTINUITY, -1},
    };
    for (const auto& c : cases) {
        index = 42;
        EXPECT_EQ(d.find_discontinuity(c.t, c.step, index, c.side), c.expected) << c.t << " " << c.step;
        EXPECT_EQ(index, c.index) << c.t << " " << c.step;
    }
    EXPECT_EQ(d.find_interval(0.7, 0.0, 1), 0);
    EXPECT_EQ(d.find_interval(0.2, 0.0, 1), -1);
    EXPECT_EQ(d.find_interval(0.2, 0.0, -1), 0);
    EXPECT_EQ(d.find_interval(0.7, 0.0, -1), 1);
    EXPECT_EQ(d.find_interval(0.7, 0.0, 0), 0);
}

TEST(DiscontinuitySteps, NegativeAccuracyTakesTheGeometrys)
{
    KLN3_kln_unshared_globals unshared;
    KLN3_g3_unshared_globals g3;
    KLN3_idimsys_g3_unshared_globals idimsys;
    KLN3_idimension_system* system = nullptr;
    KLN3_g3_globals g{&unshared, &g3, &idimsys, &system};
    KLN3_geometry spin(g, nullptr, nullptr, KLN3_GT_SPIN_SURFACE, nullptr);
    const double values[] = {0.5};
    KLN3_discontinuity_data d(&spin, KLN3_PARAMETRIC_BOUNDED, 1, values, 1.0, 0.0, -1.0);
    EXPECT_EQ(d.parametric_accuracy(), spin.parametric_accuracy());
    KLN3_geometry point(g, nullptr, nullptr, KLN3_GT_POINT, nullptr);
    KLN3_discontinuity_data e(&point, KLN3_PARAMETRIC_BOUNDED, 1, values, 1.0, 0.0, -1.0);
    EXPECT_EQ(e.parametric_accuracy(), -1.0);
}

} // namespace
