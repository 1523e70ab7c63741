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

#include <memory>

#include "dimension_fakes.h"
#include "kln3/geometry/dimension_data.h"

namespace {

TEST(DimensionEnd, HelpPointStatusByTypesAndDimension)
{
    struct row {
        int own, d, other, status;
    } rows[] = {
        {2, 0, 2, 7},    {2, 7, 2, 6},    {2, 6, 2, 16},   {2, 6, 0, 6},   {0, 6, 2, 1},   {3, 0, 0, 4},
        {7, 0, 0, 6},    {9, 112, 0, 8},  {12, 0, 0, 10},  {4, 0, 2, 1},   {5, 61, 0, 6},  {9, 61, 0, 8},
        {2, 1, 2, 1},    {2, 50, 2, 16},  {2, 108, 2, 16}, {2, 124, 2, 16}, {3, 19, 0, 4}, {2, 19, 0, 1},
        {2, 52, 7, 16},  {7, 52, 2, 6},   {2, 100, 1, 6},  {3, 100, 1, 6}, {5, 100, 1, 7}, {0, 115, 9, 1},
        {9, 115, 0, 16}, {5, 6, 1, 6},    {5, 6, 4, 1},    {5, 6, 3, 16},  {3, 6, 0, 4},   {3, 6, 1, 1},
        {3, 6, 20, 4},   {3, 6, -1, 4},   {3, 6, 26, 1},   {3, 6, 30, 4},  {3, 10, 0, 1},  {3, 10, 8, 16},
        {13, 6, 2, 8},   {14, 6, 10, 8},  {14, 6, 12, 1},  {12, 6, 1, 10}, {12, 6, 9, 16}, {11, 6, 0, 1},
        {17, 6, 0, 1},   {7, 6, 2, 6},    {7, 8, 7, 16},
    };
    for (const row& r : rows)
        EXPECT_EQ(KLN3_help_point_status(gt(r.own), dt(r.d), gt(r.other)), r.status)
            << r.own << " " << r.d << " " << r.other;
}

TEST(DimensionEnd, EndAliases)
{
    struct row {
        int own, component, d, other, alias;
    } rows[] = {
        {4, 1, 0, 0, 2},  {0, 1, 6, 4, 1},  {1, 3, 0, 0, 1},  {5, 1, 0, 0, 4},  {5, 3, 0, 0, 1},  {6, 2, 6, 0, 1},
        {7, 4, 0, 0, 2},  {7, 5, 0, 2, 3},  {7, 5, 6, 2, 3},  {7, 5, 6, 4, 2},  {2, 1, 6, 4, 2},  {2, 1, 6, 2, 4},
        {2, 1, 1, 2, 1},  {2, 1, 3, 2, 4},  {3, 1, 19, 3, 4}, {2, 1, 19, 2, 1}, {2, 1, 53, 7, 2}, {2, 1, 100, 1, 4},
        {5, 1, 100, 1, 1}, {21, 1, 16, 0, 4}, {21, 1, 0, 0, 1}, {8, 6, 0, 0, 1}, {9, 0, 6, 4, 2}, {9, 0, 6, 9, 4},
    };
    for (const row& r : rows)
        EXPECT_EQ(KLN3_end_alias_type(gt(r.own), r.component, dt(r.d), gt(r.other)), r.alias)
            << r.own << " " << r.component << " " << r.d << " " << r.other;
}

TEST(DimensionEnd, HelpPointsWithoutTheHostAndHalfSpaceRelations)
{
    EXPECT_TRUE(KLN3_end_has_help_point(gt(3), dt(0), gt(0)));
    EXPECT_TRUE(KLN3_end_has_help_point(gt(14), dt(6), gt(0)));
    EXPECT_FALSE(KLN3_end_has_help_point(gt(9), dt(6), gt(9)));
    EXPECT_FALSE(KLN3_end_has_help_point(gt(9), dt(25), gt(0)));
    EXPECT_FALSE(KLN3_end_has_help_point(gt(2), dt(0), gt(0)));
    EXPECT_FALSE(KLN3_end_has_help_point(gt(11), dt(0), gt(0)));
    EXPECT_EQ(KLN3_half_space_relation(1, 2), 1);
    EXPECT_EQ(KLN3_half_space_relation(2, 2), 2);
    EXPECT_EQ(KLN3_half_space_relation(1, 1), 2);
    EXPECT_EQ(KLN3_half_space_relation(2, 0), 0);
    EXPECT_EQ(KLN3_half_space_relation(3, 1), 0);
}

struct DimensionFlags : ::testing::Test {
    KLN3_g3_globals& g = bare_geometry_globals();
    std::unique_ptr<test_geometry> geometry(int t)
    {
        return std::make_unique<test_geometry>(gt(t), KLN3_geometry_type_bit(gt(t)));
    }
    int flags(int type, KLN3_alias_type a1, KLN3_alias_type a2, int t1, int t2, int* new_type)
    {
        KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(type), 0.0), a1, a2);
        auto g1 = geometry(t1);
        auto g2 = geometry(t2);
        dimension_type out = dt(-1);
        const int w = KLN3_dimension_flags(g1.get(), &d, g2.get(), &out);
        *new_type = out;
        return w;
    }
};

TEST_F(DimensionFlags, WordsByTypeAndEnds)
{
    const KLN3_alias_type C = KLN3_ALIAS_CENTRE;
    const KLN3_alias_type N = KLN3_ALIAS_NONE;
    const KLN3_alias_type P = KLN3_ALIAS_PLANE;
    struct row {
        int type;
        KLN3_alias_type a1, a2;
        int t1, t2, word, new_type;
    } rows[] = {
        // Coincident points: the identity without end bits.
        {6, N, N, 0, 0, 0x283, 6},
        // Coincident planes: orientable too.
        {6, N, N, 4, 4, 0x220387, 6},
        // Coincident spheres are not orientable (same kind, not planes).
        {6, N, N, 6, 6, 0x220651, 6},
        // Concentric points become a coincidence.
        {2, C, C, 0, 0, 0x83, 6},
        {2, C, C, 5, 5, 0x6, 2},
        {2, C, C, 6, 0, 0x2, 2},
        {2, C, C, 0, 1, 0x80, 6},
        // A coincidence of two centres is a concentricity.
        {6, C, C, 6, 6, 0x2, 2},
        // Distances: end bits, planes and the line-plane rule.
        {0, N, N, 1, 4, 0x320008, 0},
        {0, N, N, 4, 4, 0x330104, 0},
        {0, C, C, 0, 0, 0x0, 0},
        // Tangency: no end bits for points and lines.
        {7, N, N, 1, 5, 0x200000, 7},
        {7, N, N, 4, 6, 0x220100, 7},
        // Coincidence words between kinds.
        {6, N, N, 0, 1, 0x80, 6},
        {6, N, P, 2, 4, 0x110004, 6},
        {6, N, N, 2, 2, 0x220000 | 0x34 | 0x1 | 0x200, 6},
        {6, N, N, 1, 4, 0x300088, 6},
        {6, N, N, 1, 12, 0x200084, 6},
        {6, P, N, 4, 9, 0x110004, 6},
        // Fixed words.
        {52, N, N, 2, 7, 0x220428, 52},
        {53, N, N, 2, 7, 0x110034, 53},
        {14, N, N, 0, 0, 0x770000, 14},
        {1, N, N, 1, 1, 0, 1},
        {8, N, N, 1, 1, 0x220000, 8},
        {115, N, N, 10, 0, 0x70000, 115},
        {115, N, N, 0, 10, 0x700000, 115},
        {61, N, N, 14, 1, 0x20000, 61},
        {61, N, N, 1, 12, 0x200008, 61},
        {100, N, N, 2, 4, 0x40000, 100},
        {112, N, N, 4, 4, 0x100, 112},
        {19, N, N, 3, 1, 0x20000, 19},
    };
    for (const row& r : rows) {
        int new_type = -1;
        EXPECT_EQ(flags(r.type, r.a1, r.a2, r.t1, r.t2, &new_type), r.word)
            << r.type << " " << r.t1 << " " << r.t2;
        EXPECT_EQ(new_type, r.new_type) << r.type << " " << r.t1 << " " << r.t2;
    }
}

TEST_F(DimensionFlags, SurfaceOrientation)
{
    const KLN3_alias_type N = KLN3_ALIAS_NONE;
    struct row {
        int type, t1, t2;
        bool orientable;
    } rows[] = {
        {0, 4, 6, true}, {7, 5, 4, true}, {6, 4, 4, true}, {6, 6, 6, false}, {6, 6, 5, true},
        {1, 4, 4, false}, {0, 0, 4, false}, {0, 2, 4, false},
    };
    for (const row& r : rows) {
        KLN3_dimension_data d(g, new KLN3_int_dim_tv(g, dt(r.type), 0.0), N, N);
        auto g1 = geometry(r.t1);
        auto g2 = geometry(r.t2);
        EXPECT_EQ(d.surface_orientable(g1.get(), g2.get()), r.orientable) << r.type << " " << r.t1 << " " << r.t2;
    }
}

}  // namespace
