#include <gtest/gtest.h>

#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"

#include "shape_fakes.h"

namespace {

TEST(GeometryTurning, TurningPointOfTwoPoints)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry a(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    shape_geometry b(KLN3_GT_POINT, KLN3_vec_3d(4, 6, 3));
    KLN3_help_point out1(g, &a, KLN3_ALIAS_NONE);
    KLN3_help_point out2(g, &b, KLN3_ALIAS_NONE);
    ASSERT_TRUE(a.turning_point(nullptr, &b, nullptr, &out1, &out2, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr));
    EXPECT_DOUBLE_EQ((out1.vector() - out2.vector()).length(), 5.0);
    EXPECT_DOUBLE_EQ(out1.vector().x(), 1.0);
    EXPECT_FALSE(a.turning_point(nullptr, nullptr, nullptr, &out1, &out2, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr));
}

TEST(GeometryTurning, TangencyPrechecks)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry q(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    shape_geometry pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0), 1.0);
    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    EXPECT_FALSE(p.tangent(&q));  // points are never tangent
    EXPECT_FALSE(circle.tangent(&pattern, false));
    EXPECT_FALSE(circle.tangent(&circle));  // curved kinds are left to the other forms
    EXPECT_FALSE(p.tangent(&q, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(p.tangent(&q, 1e-3, 1e-6));
    EXPECT_EQ(g.resabs(), 1e-8);  // the temporary resolutions are put back
    EXPECT_EQ(g.resnor(), 1e-11);
}

}  // namespace
