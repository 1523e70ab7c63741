#include "kln3/nodes/equivalence_bonds.h"

#include "kln3/nodes/relation_fixture.h"

#include <gtest/gtest.h>

namespace {

using rel::graph;

struct component_row {
    KLN3_geometry_type type;
    int whole, rigid, internal, centre;
};

TEST(GNodeComponents, WholeRigidInternalAndCentreComponentsByType)
{
    const component_row rows[] = {
        {KLN3_GT_POINT, 32, 32, 0, 32},       {KLN3_GT_LINE, 65, 65, 0, 65},
        {KLN3_GT_CIRCLE, 195, 193, 2, 65},    {KLN3_GT_PLANE, 129, 129, 0, 129},
        {KLN3_GT_CYLINDER, 67, 65, 2, 65},    {KLN3_GT_SPHERE, 34, 32, 2, 32},
        {KLN3_GT_TORUS, 199, 193, 6, 65},     {KLN3_GT_CONE, 329, 321, 8, 65},
        {KLN3_GT_ELLIPSE, 4289, 4289 & ~30, 0, 65},
        {KLN3_GT_LINEAR_PATTERN, 17, 1, 16, 17}, {KLN3_GT_CIRCULAR_PATTERN, 81, 65, 16, 65},
    };
    graph g;
    for (const component_row& r : rows) {
        rel::node* n = g.add(r.type);
        SCOPED_TRACE(static_cast<int>(r.type));
        EXPECT_EQ(n->g_comp(), r.whole);
        EXPECT_EQ(n->g_comp_active(), r.whole);
        EXPECT_EQ(n->g_comp_rigid(), r.rigid);
        EXPECT_EQ(n->g_comp_if(), r.internal);
        EXPECT_EQ(n->g_comp_centre(), r.centre);
        EXPECT_EQ(n->g_comp_centre_equiv(), r.centre & ~1);
    }
    // Curves carry their plane when they are known to lie in one.
    rel::node* curve = g.add(KLN3_GT_PARAMETRIC_CURVE);
    EXPECT_EQ(curve->g_comp(), 2048);
    curve->geom()->add_bits(0x10000);
    EXPECT_EQ(curve->g_comp(), 2177);
    EXPECT_EQ(g.add(KLN3_GT_RELATIVE_TRANSFORM)->g_comp(), 0xc000);
    // A kind without a whole component of its own stands for its size.
    EXPECT_EQ(g.add(KLN3_GT_UNKNOWN)->g_comp(), 0x2);
    // By alias: the direction is 1, the plane alias a plane.
    rel::node* circle = g.circle();
    EXPECT_EQ(circle->g_comp(KLN3_ALIAS_DIRECTION), 1);
    EXPECT_EQ(circle->g_comp(KLN3_ALIAS_PLANE), 129);
    EXPECT_EQ(circle->g_comp(KLN3_ALIAS_NONE), 195);
}

TEST(GNodeComponents, AliasOfAComponent)
{
    graph g;
    rel::node* circle = g.circle();
    const struct {
        int code, alias;
    } rows[] = {{1, 0}, {32, 1}, {64, 1}, {65, 1}, {128, 2}, {129, 2}, {192, 3}, {195, 3}, {2, 4},
                {67, 4}, {329, 4}, {2048, 4}, {0xc000, 4},
                // Codes without an alias of their own: none outside the
                // component, else the sub class that holds them.
                {4, 4}, {3, 3}, {130, 3}};
    for (const auto& r : rows)
        EXPECT_EQ(circle->g_comp_what_alias(r.code), r.alias) << r.code;
    rel::node* point = g.point();
    EXPECT_EQ(point->g_comp_what_alias(3), 4);
}

TEST(GNodeComponents, SubClassOfAComponent)
{
    graph g;
    rel::node* circle = g.circle();
    rel::node* torus = g.add(KLN3_GT_TORUS);
    rel::node* cone = g.add(KLN3_GT_CONE);
    EXPECT_EQ(circle->sub_class_g_comp(2), 195);
    EXPECT_EQ(circle->sub_class_g_comp(64), 65);
    EXPECT_EQ(circle->sub_class_g_comp(192), 195);
    EXPECT_EQ(torus->sub_class_g_comp(193), 199);
    EXPECT_EQ(cone->sub_class_g_comp(193), 329);
    EXPECT_EQ(cone->sub_class_g_comp(128), 329);
    EXPECT_EQ(circle->sub_class_g_comp(128), 129);
    EXPECT_EQ(circle->sub_class_g_comp(2176), 2048);
    EXPECT_EQ(circle->sub_class_g_comp(195), 195);
    EXPECT_EQ(circle->sub_class_g_comp(12345), 12345);
}

TEST(GNodeComponents, AliasIntersection)
{
    EXPECT_EQ(KLN3_alias_intersection(KLN3_ALIAS_CENTRE, KLN3_ALIAS_PLANE), KLN3_ALIAS_PLANE);
    EXPECT_EQ(KLN3_alias_intersection(KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE), KLN3_ALIAS_CENTRE);
    EXPECT_EQ(KLN3_alias_intersection(KLN3_ALIAS_RIGID, KLN3_ALIAS_NONE), KLN3_ALIAS_RIGID);
    EXPECT_EQ(KLN3_alias_intersection(KLN3_ALIAS_DIRECTION, KLN3_ALIAS_NONE), KLN3_ALIAS_NONE);
}

TEST(GNodeComponents, ConstrainedComponentOfACircle)
{
    graph g;
    rel::node* circle = g.circle();
    rel::node* p = g.point();
    rel::dimension* centre = g.dim(0, circle, p);
    centre->aliases[circle] = KLN3_ALIAS_CENTRE;
    circle->update_constrained_component();
    EXPECT_EQ(circle->g_comp_constrained(), circle->g_comp_centre());
    // An angle keeps the centre; a bond on the whole circle makes it rigid.
    g.dim(1, circle, g.line());
    EXPECT_EQ(circle->constrained_component(), circle->g_comp_centre());
    g.dim(0, circle, g.point());
    EXPECT_EQ(circle->constrained_component(), 193);
    // In a set, and for kinds outside the analytic ones.
    rel::node* q = g.point();
    g.rigid_set({q});
    EXPECT_EQ(q->constrained_component(), 32);
    EXPECT_EQ(g.add(KLN3_GT_RELATIVE_TRANSFORM)->constrained_component(), 0xc000);
}

TEST(GNodeComponents, CanonicalAliasType)
{
    graph g;
    EXPECT_EQ(g.plane()->canonical_alias_type(), KLN3_ALIAS_PLANE);
    EXPECT_EQ(g.point()->canonical_alias_type(), KLN3_ALIAS_RIGID);
    EXPECT_EQ(g.line()->canonical_alias_type(), KLN3_ALIAS_RIGID);
    EXPECT_EQ(g.circle()->canonical_alias_type(), KLN3_ALIAS_NONE);
    EXPECT_EQ(g.add(KLN3_GT_UNKNOWN)->canonical_alias_type(), KLN3_ALIAS_NONE);
}

TEST(GNodeComponents, EquivalenceValidBetween)
{
    graph g;
    rel::node* c1 = g.add(KLN3_GT_CYLINDER);
    rel::node* c2 = g.add(KLN3_GT_CYLINDER);
    rel::node* sphere = g.add(KLN3_GT_SPHERE);
    rel::node* point = g.point();
    rel::node* circle = g.circle();
    rel::node* torus = g.add(KLN3_GT_TORUS);
    rel::node* curve = g.add(KLN3_GT_PARAMETRIC_CURVE);
    int t = 2;
    // A concentricity of two whole cylinders becomes a coincidence.
    EXPECT_TRUE(KLN3_equivalence_valid_between(c1, 67, c2, 67, &t));
    EXPECT_EQ(t, 6);
    t = 2;
    EXPECT_TRUE(KLN3_equivalence_valid_between(c1, 65, c2, 65, &t));
    EXPECT_EQ(t, 2);
    t = 2;
    EXPECT_FALSE(KLN3_equivalence_valid_between(c1, 65, curve, 2048, &t));
    // A coincidence of the centres of a sphere and a point becomes a
    // concentricity.
    t = 6;
    EXPECT_TRUE(KLN3_equivalence_valid_between(sphere, 32, point, 32, &t));
    EXPECT_EQ(t, 2);
    t = 6;
    EXPECT_FALSE(KLN3_equivalence_valid_between(sphere, 2, point, 32, &t));
    t = 0;
    EXPECT_TRUE(KLN3_equivalence_valid_between(sphere, 34, point, 32, &t));
    EXPECT_FALSE(KLN3_equivalence_valid_between(sphere, 32, point, 32, &t));
    t = 4;
    EXPECT_TRUE(KLN3_equivalence_valid_between(c1, 1, curve, 2048, &t));
    t = 101;
    EXPECT_TRUE(KLN3_equivalence_valid_between(c1, 65, circle, 195, &t));
    EXPECT_FALSE(KLN3_equivalence_valid_between(c1, 65, point, 32, &t));
    t = 100;
    EXPECT_TRUE(KLN3_equivalence_valid_between(circle, 195, c1, 67, &t));
    EXPECT_FALSE(KLN3_equivalence_valid_between(circle, 195, c1, 65, &t));
    t = 52;
    EXPECT_TRUE(KLN3_equivalence_valid_between(circle, 195, torus, 199, &t));
    EXPECT_FALSE(KLN3_equivalence_valid_between(circle, 195, c1, 67, &t));
    t = 3;
    EXPECT_FALSE(KLN3_equivalence_valid_between(circle, 195, circle, 195, &t));
}

} // namespace
