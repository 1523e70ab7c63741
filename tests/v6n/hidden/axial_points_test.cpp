#include <gtest/gtest.h>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/model/primitive_records.h"

namespace {

TEST(VZCircleRecord, MarksPointsOnTheAxisOrAtTheCentre)
{
    const VZ_resolution res;
    const VZ_cir3 c(VZ_vec3(1, 1, 1), VZ_vec3(0, 0, 1), 2);
    const VZ_vec3 points[4] = {VZ_vec3(1, 1, 5), VZ_vec3(1, 1, 1.0000005), VZ_vec3(1.1, 1, 5), VZ_vec3(1, 1 + 1e-12, -3)};
    int kinds[4] = {0, 7, 0, 0};
    c.mark_axial_points(4, points, kinds, &res);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], 1);
    EXPECT_EQ(kinds[2], 0);
    EXPECT_EQ(kinds[3], 1);
    c.mark_axial_points(0, points, kinds, &res);
}

}  // namespace
