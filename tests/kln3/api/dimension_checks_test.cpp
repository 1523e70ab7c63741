#include <gtest/gtest.h>

#include "kln3/api/dimension_checks.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/p_node.h"

#include "kln3/base/system_fixture.h"

#include <map>

namespace {

namespace dc = KLN3_dimension_codes;

struct KindRules : ::testing::Test {
    test_system sys;
    KLN3_node_list list;
    std::map<int, KLN3_g_node*> nodes;
    int dimension = 0;

    ~KindRules() override { list.erase_list_members(); }

    KLN3_g_node* node(KLN3_geometry_type t, KLN3_geometry_type_bp bits = 0)
    {
        return new KLN3_g_node(sys.globals, &list, t, bits, nullptr);
    }
};

TEST_F(KindRules, CurvesOnSurfaces)
{
    KLN3_g_node* planar_pcurve = node(KLN3_GT_PARAMETRIC_CURVE, 0x80 | KLN3_planar_pcurve_bit);
    KLN3_g_node* pcurve = node(KLN3_GT_PARAMETRIC_CURVE, 0x80);
    KLN3_g_node* planar_spline = node(KLN3_GT_SPLINE_CURVE, 0x200 | KLN3_planar_spline_curve_bit);
    // A line lies on a cylinder, not on a sphere; a circle on a sphere.
    EXPECT_TRUE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_LINE, KLN3_GT_CYLINDER, nullptr));
    EXPECT_FALSE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_LINE, KLN3_GT_SPHERE, nullptr));
    EXPECT_TRUE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_CIRCLE, KLN3_GT_SPHERE, nullptr));
    EXPECT_TRUE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_CIRCULAR_PATTERN, KLN3_GT_SWEEP_SURFACE, nullptr));
    EXPECT_FALSE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_ELLIPSE, KLN3_GT_CYLINDER, nullptr));
    EXPECT_TRUE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_PARAMETRIC_CURVE, KLN3_GT_PLANE, planar_pcurve));
    EXPECT_FALSE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_PARAMETRIC_CURVE, KLN3_GT_PLANE, pcurve));
    EXPECT_TRUE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_SPLINE_CURVE, KLN3_GT_PLANE, planar_spline));
    EXPECT_FALSE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_SPLINE_CURVE, KLN3_GT_CYLINDER, planar_spline));
    EXPECT_FALSE(KLN3_coincident_curve_on_surface_valid(KLN3_GT_POINT, KLN3_GT_PLANE, nullptr));
}

TEST_F(KindRules, GroupsOfKinds)
{
    EXPECT_TRUE(KLN3_kind_dimensionable(KLN3_GT_CIRCULAR_PATTERN));
    EXPECT_FALSE(KLN3_kind_dimensionable(KLN3_GT_SET));
    EXPECT_FALSE(KLN3_kind_dimensionable(KLN3_GT_RELATIVE_TRANSFORM));
    EXPECT_FALSE(KLN3_kind_dimensionable(KLN3_GT_ISO_PARAMETRIC_CURVE));
    EXPECT_FALSE(KLN3_kind_directed(KLN3_GT_SPHERE, false));
    EXPECT_FALSE(KLN3_kind_directed(KLN3_GT_SPLINE_CURVE, false));
    EXPECT_TRUE(KLN3_kind_directed(KLN3_GT_SPLINE_CURVE, true));
    EXPECT_TRUE(KLN3_kind_centred(KLN3_GT_SPHERE));
    EXPECT_FALSE(KLN3_kind_centred(KLN3_GT_PLANE));
    EXPECT_TRUE(KLN3_kind_symmetric_capable(KLN3_GT_CIRCULAR_PATTERN));
    EXPECT_FALSE(KLN3_kind_symmetric_capable(KLN3_GT_LINEAR_PATTERN));
    EXPECT_FALSE(KLN3_kind_symmetric_capable(KLN3_GT_ELLIPSE));
    EXPECT_EQ(KLN3_end_kind(KLN3_GT_CONE, 6), KLN3_GT_POINT);
    EXPECT_EQ(KLN3_end_kind(KLN3_GT_TORUS, 5), KLN3_GT_CIRCLE);
    EXPECT_EQ(KLN3_end_kind(KLN3_GT_CYLINDER, 3), KLN3_GT_LINE);
    EXPECT_EQ(KLN3_end_kind(KLN3_GT_CYLINDER, -1), KLN3_GT_CYLINDER);
    EXPECT_EQ(KLN3_end_kind(KLN3_GT_CYLINDER, 1), KLN3_GT_CYLINDER);
}

TEST_F(KindRules, ThreeEndedDimensions)
{
    KLN3_g_node* p1 = node(KLN3_GT_POINT);
    KLN3_g_node* p2 = node(KLN3_GT_POINT);
    KLN3_g_node* p3 = node(KLN3_GT_POINT);
    KLN3_g_node* l1 = node(KLN3_GT_LINE);
    KLN3_g_node* l2 = node(KLN3_GT_LINE);
    KLN3_g_node* plane = node(KLN3_GT_PLANE);
    KLN3_g_node* e1 = node(KLN3_GT_ELLIPSE);
    KLN3_g_node* e2 = node(KLN3_GT_ELLIPSE);
    KLN3_g_node* s1 = node(KLN3_GT_SPLINE_CURVE);
    KLN3_g_node* s2 = node(KLN3_GT_SPLINE_CURVE);
    KLN3_g_node* pattern = node(KLN3_GT_LINEAR_PATTERN);
    KLN3_g_node* relative = node(KLN3_GT_RELATIVE_TRANSFORM);
    KLN3_g_node* sphere = node(KLN3_GT_SPHERE);
    auto* array = new KLN3_array_pattern_g_node(sys.globals, &list, KLN3_GT_PUBLIC_KIND_17, 0, nullptr);
    auto* p_node = new KLN3_p_node(sys.globals, &list, p1, nullptr);
    void* d = &dimension;

    struct row {
        KLN3_basic_g_node *g1, *g2, *third;
        int type;
        bool valid;
    };
    const row table[] = {
        {p1, p2, p3, dc::midpoint, true},
        {p1, l1, p3, dc::midpoint, false},
        {p1, p2, p_node, dc::midpoint, false},   // the third end is no geometry
        {p1, p1, p3, dc::midpoint, false},       // two ends the same node
        {p1, p2, p1, dc::midpoint, false},
        {l1, l2, plane, dc::symmetric, true},
        {e1, e2, plane, dc::symmetric, false},   // ellipses are not symmetric-capable
        {l1, p1, plane, dc::symmetric, false},
        {l1, l2, p3, dc::symmetric, false},
        {l1, plane, l2, dc::angle_planar, true},
        {l1, plane, p1, dc::angle_planar, false},
        {p1, p2, pattern, dc::patterned, true},
        {p1, p2, array, dc::patterned, true},
        {sphere, sphere, array, dc::patterned, false},
        {l1, l2, p3, dc::patterned, false},
        {l1, l2, pattern, dc::pattern_reference, true},
        {s1, s2, pattern, dc::pattern_reference, false},
        {l1, l2, relative, dc::relative_transform_reference, true},
        {l1, l2, pattern, dc::relative_transform_reference, false},
        {l1, l2, plane, dc::distance, false},
    };
    for (const row& r : table)
        EXPECT_EQ(KLN3_three_ended_dimension_valid(d, r.g1, r.g2, r.third, r.type), r.valid)
            << r.type << " " << r.g1->type() << " " << r.g2->type() << " " << r.third->type();
    EXPECT_FALSE(KLN3_three_ended_dimension_valid(nullptr, p1, p2, p3, dc::midpoint));
    EXPECT_FALSE(KLN3_three_ended_dimension_valid(d, p1, p2, nullptr, dc::midpoint));
}

} // namespace
