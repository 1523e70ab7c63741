#include <gtest/gtest.h>

#include "kln3/geometry/dimension_end.h"

namespace {

KLN3_geometry_type gt(int t) { return static_cast<KLN3_geometry_type>(t); }
dimension_type dt(int d) { return static_cast<dimension_type>(d); }

TEST(DimensionEnd, DimensionPointStatusByTypesAndDimension)
{
    struct row {
        int own, d, other, expected;
    };
    const row table[] = {
        {5, 6, 1, 3},   // cylinder coincident with a line: on the surface
        {5, 6, 2, 0},   // cylinder coincident with a circle: not asked
        {2, 6, 2, 0},   // same types
        {2, 6, 0, 3},   // circle with a point
        {3, 6, 0, 4},   // ellipse with a point keeps its base
        {12, 6, 1, 3},  // sweep with a line
        {8, 6, 2, 3},   // cone with a circle
        {0, 0, 2, 0},   // points are never asked
        {2, 0, 4, 2},   // distance keeps the base
        {2, 7, 4, 3},   // tangent raises 2 to 3
        {3, 7, 4, 4},
        {3, 19, 4, 4},
        {2, 19, 4, 0},
        {2, 20, 3, 0},
        {6, 20, 3, 2},
        {2, 52, 7, 0},
        {7, 52, 2, 3},
        {2, 100, 1, 3},
        {6, 1, 6, 0},   // any other dimension
    };
    for (const row& r : table)
        EXPECT_EQ(KLN3_dimension_point_status(gt(r.own), dt(r.d), gt(r.other)), r.expected)
            << r.own << " " << r.d << " " << r.other;
}

TEST(DimensionEnd, DefaultComponentsAndWhenTheHostIsAsked)
{
    int c = 0;
    // Concentric between two spheres: the centre, without asking.
    EXPECT_TRUE(KLN3_default_constrained_component(dt(2), KLN3_GT_SPHERE, &c));
    EXPECT_EQ(c, 2);
    EXPECT_TRUE(KLN3_default_constrained_component(dt(2), KLN3_GT_PLANE, &c));
    EXPECT_EQ(c, 1);
    EXPECT_TRUE(KLN3_default_constrained_component(dt(2), KLN3_GT_CONE, &c));
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(KLN3_default_constrained_component(dt(0), KLN3_GT_CIRCULAR_PATTERN, &c));
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(KLN3_default_constrained_component(dt(0), KLN3_GT_CYLINDER, &c));
    EXPECT_EQ(c, 1);
    EXPECT_FALSE(KLN3_default_constrained_component(dt(6), KLN3_GT_SPLINE_CURVE, &c));
    EXPECT_TRUE(KLN3_default_constrained_component(dt(53), KLN3_GT_TORUS, &c));
    EXPECT_EQ(c, 5);
    EXPECT_FALSE(KLN3_default_constrained_component(dt(61), KLN3_GT_SPHERE, &c));
    EXPECT_TRUE(KLN3_default_constrained_component(dt(61), KLN3_GT_TORUS, &c));
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(KLN3_default_constrained_component(dt(1), KLN3_GT_CYLINDER, &c));
    EXPECT_EQ(c, 1);

    EXPECT_TRUE(KLN3_component_asked_for_type(KLN3_GT_SPIN_SURFACE));
    EXPECT_FALSE(KLN3_component_asked_for_type(KLN3_GT_ELLIPSE));
}

TEST(DimensionEnd, AcceptableComponents)
{
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_POINT, 1));
    EXPECT_FALSE(KLN3_component_valid_for_type(KLN3_GT_LINE, 0));
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_CIRCLE, 4));
    EXPECT_FALSE(KLN3_component_valid_for_type(KLN3_GT_CIRCLE, 5));
    EXPECT_FALSE(KLN3_component_valid_for_type(KLN3_GT_ELLIPSE, 9));
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_CYLINDER, 3));
    EXPECT_FALSE(KLN3_component_valid_for_type(KLN3_GT_CYLINDER, 2));
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_CYLINDER, 9));
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_SPHERE, 2));
    EXPECT_FALSE(KLN3_component_valid_for_type(KLN3_GT_SPHERE, 3));
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_TORUS, 5));
    EXPECT_FALSE(KLN3_component_valid_for_type(KLN3_GT_TORUS, 6));
    EXPECT_TRUE(KLN3_component_valid_for_type(KLN3_GT_CONE, 6));

    EXPECT_TRUE(KLN3_component_valid_for_dimension(dt(1), KLN3_GT_CIRCLE, 3));
    EXPECT_TRUE(KLN3_component_valid_for_dimension(dt(7), KLN3_GT_TORUS, 5));
    EXPECT_FALSE(KLN3_component_valid_for_dimension(dt(1), KLN3_GT_TORUS, 5));
    EXPECT_TRUE(KLN3_component_valid_for_dimension(dt(6), KLN3_GT_SPHERE, 2));
    EXPECT_FALSE(KLN3_component_valid_for_dimension(dt(7), KLN3_GT_SPHERE, 2));
    EXPECT_FALSE(KLN3_component_valid_for_dimension(dt(0), KLN3_GT_CIRCLE, 2));
    EXPECT_FALSE(KLN3_component_valid_for_dimension(dt(0), KLN3_GT_CONE, 6));

    EXPECT_EQ(KLN3_constrained_component_type(6, KLN3_GT_CONE), KLN3_GT_POINT);
    EXPECT_EQ(KLN3_constrained_component_type(3, KLN3_GT_CYLINDER), KLN3_GT_LINE);
    EXPECT_EQ(KLN3_constrained_component_type(5, KLN3_GT_TORUS), KLN3_GT_CIRCLE);
    EXPECT_EQ(KLN3_constrained_component_type(1, KLN3_GT_TORUS), KLN3_GT_TORUS);
    EXPECT_EQ(KLN3_constrained_component_type(-1, KLN3_GT_SPHERE), KLN3_GT_SPHERE);
}

} // namespace
