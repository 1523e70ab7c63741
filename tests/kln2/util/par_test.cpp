#include "kln2/util/par.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double pi = 3.14159265358979323846;
const double two_pi = 2 * pi;

TEST(Par, MapPeriodic)
{
    EXPECT_DOUBLE_EQ(QTW_par::map_periodic(7.0, 0.0, two_pi), 7.0 - two_pi);
    EXPECT_DOUBLE_EQ(QTW_par::map_periodic(-0.1, 0.0, two_pi), two_pi - 0.1);
    EXPECT_EQ(QTW_par::map_periodic(0.0, 0.0, two_pi), 0.0);
    EXPECT_DOUBLE_EQ(QTW_par::map_periodic(1.0 + 3 * two_pi, 1.0, two_pi), 1.0);
    // A negative period maps into (start + period, start].
    EXPECT_DOUBLE_EQ(QTW_par::map_periodic(0.5, 0.0, -two_pi), 0.5 - two_pi);
}

TEST(Par, MapPeriodicWithToleranceKeepsValuesJustBelowTheStart)
{
    EXPECT_EQ(QTW_par::map_periodic(-1e-9, 0.0, two_pi, 1e-8), -1e-9);
    EXPECT_EQ(QTW_par::map_periodic(two_pi - 1e-9, 0.0, two_pi, 1e-8), 0.0);
    EXPECT_DOUBLE_EQ(QTW_par::map_periodic(-0.1, 0.0, two_pi, 1e-8), two_pi - 0.1);
    EXPECT_DOUBLE_EQ(QTW_par::map_periodic(7.0, 0.0, two_pi, 1e-8), 7.0 - two_pi);
}

TEST(Par, MapNearestPeriodic)
{
    EXPECT_DOUBLE_EQ(QTW_par::map_nearest_periodic(3.5, 0.0, two_pi), 3.5 - two_pi);
    EXPECT_DOUBLE_EQ(QTW_par::map_nearest_periodic(pi, 0.0, two_pi), -pi);
    EXPECT_DOUBLE_EQ(QTW_par::map_nearest_periodic(-pi, 0.0, two_pi), -pi);
    EXPECT_DOUBLE_EQ(QTW_par::map_nearest_periodic(10.0, 10.5, two_pi), 10.0);
    EXPECT_DOUBLE_EQ(QTW_par::map_nearest_periodic(pi, 0.0, -two_pi), pi);
}

TEST(Par, MapOpenAndMapParameter)
{
    EXPECT_EQ(QTW_par::map_open(5.0, 0.0, 1.0), 1.0);
    EXPECT_EQ(QTW_par::map_open(-1.0, 0.0, 1.0), 0.0);
    EXPECT_EQ(QTW_par::map_open(0.25, 0.0, 1.0), 0.25);
    EXPECT_EQ(QTW_par::map_open(0.5, 1.0, 0.0), 0.5);
    EXPECT_EQ(QTW_par::map_parameter(1.5, 0.0, 1.0, false), 1.0);
    EXPECT_DOUBLE_EQ(QTW_par::map_parameter(1.5, 0.0, 1.0, true), 0.5);
}

TEST(Par, PeriodicEquality)
{
    EXPECT_TRUE(QTW_par::is_periodic_equal(0.1, two_pi + 0.1, two_pi, 1e-9));
    EXPECT_FALSE(QTW_par::is_periodic_equal(0.0, pi, two_pi, 0.1));
    EXPECT_TRUE(QTW_par::is_periodic_equal(1e-10, two_pi - 1e-10, two_pi, 1e-9));
}

}  // namespace
