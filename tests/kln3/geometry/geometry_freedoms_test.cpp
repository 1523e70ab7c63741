#include <gtest/gtest.h>

#include <vector>

#include "kln3/geometry/geometry.h"
#include "kln3/geometry/temp_apply_transforms.h"

#include "shape_fakes.h"

namespace {

using alias_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_alias_type, 128>;

struct count_case {
    int type;
    int dof, positional, angular, parameters, internal, move_eval;
};

// The freedoms of every kind seen as itself.
const count_case count_cases[] = {
    {0, 3, 3, 0, 0, 0, 0},   {1, 4, 2, 2, 0, 0, 0},   {2, 5, 3, 2, 0, 1, 1},   {3, 6, 3, 3, 1, 0, 2},
    {4, 3, 1, 2, 0, 0, 0},   {5, 4, 2, 2, 0, 1, 1},   {6, 3, 3, 0, 0, 1, 1},   {7, 5, 3, 2, 2, 2, 2},
    {8, 5, 3, 2, 2, 1, 2},   {9, 6, 3, 3, 1, 0, 0},   {10, 6, 3, 3, 1, 0, 0},  {12, 5, 2, 3, 1, 0, 0},
    {13, 5, 3, 2, 2, 0, 0},  {14, 6, 3, 3, 2, 0, 0},  {15, 6, 3, 3, 2, 0, 0},  {16, 5, 2, 3, 1, 0, 0},
    {17, 6, 3, 3, 0, 0, 0},  {19, 6, 3, 3, 0, 0, 0},  {20, 2, 0, 2, 0, 1, 1},  {21, 4, 2, 2, 0, 1, 1},
    {22, 1, 0, 0, 0, 0, 0},  {23, 3, 0, 0, 0, 0, 0},  {27, 0, 0, 0, 0, 0, 0},
};

TEST(GeometryFreedoms, CountsOfEachKindSeenAsItself)
{
    for (const count_case& c : count_cases) {
        shape_geometry g(static_cast<KLN3_geometry_type>(c.type), KLN3_vec_3d(0, 0, 0));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(g.degrees_of_freedom(), c.dof);
        EXPECT_EQ(g.n_positional_dofs(KLN3_ALIAS_NONE), c.positional);
        EXPECT_EQ(g.n_angular_dofs(KLN3_ALIAS_NONE), c.angular);
        EXPECT_EQ(g.n_parameters(KLN3_ALIAS_NONE), c.parameters);
        EXPECT_EQ(g.n_internal_dof(), c.internal);
        EXPECT_EQ(g.n_internal_dof_move_eval(), c.move_eval);
    }
}

TEST(GeometryFreedoms, CountsUnderAliasesFollowTheAliasedKind)
{
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 0));
    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0));
    // The centre of a sphere is a point, of a circle its axis line.
    EXPECT_EQ(sphere.n_positional_dofs(KLN3_ALIAS_CENTRE), 3);
    EXPECT_EQ(sphere.n_angular_dofs(KLN3_ALIAS_CENTRE), 0);
    EXPECT_EQ(circle.n_positional_dofs(KLN3_ALIAS_CENTRE), 2);
    EXPECT_EQ(circle.n_angular_dofs(KLN3_ALIAS_CENTRE), 2);
    // The plane of a circle has one positional freedom; a circle itself has
    // no curve parameter.
    EXPECT_EQ(circle.n_positional_dofs(KLN3_ALIAS_PLANE), 1);
    EXPECT_EQ(circle.n_parameters(KLN3_ALIAS_NONE), 0);
}

TEST(GeometryFreedoms, InternalFreedomTypesNumbersAndClasses)
{
    shape_geometry cone(KLN3_GT_CONE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 2.0, 0.0, 0.3);
    EXPECT_EQ(cone.internal_freedom_type(0), KLN3_HALF_ANGLE);
    EXPECT_EQ(cone.internal_freedom_type(1), KLN3_HALF_ANGLE);
    EXPECT_DOUBLE_EQ(cone.internal_freedom(0), 0.3);

    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 5.0, 1.0);
    EXPECT_EQ(torus.internal_freedom_type(0), KLN3_MAJOR_RADIUS);
    EXPECT_EQ(torus.internal_freedom_type(7), KLN3_MINOR_RADIUS);
    EXPECT_DOUBLE_EQ(torus.internal_freedom(0), 5.0);
    EXPECT_DOUBLE_EQ(torus.internal_freedom(1), 1.0);
    EXPECT_EQ(torus.internal_freedom_number(KLN3_MINOR_RADIUS), 1);
    EXPECT_EQ(torus.internal_freedom_number(KLN3_MAJOR_RADIUS), 0);

    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 3.0);
    EXPECT_EQ(circle.internal_freedom_number(KLN3_MINOR_RADIUS), 0);
    EXPECT_EQ(circle.internal_freedom_type(1), KLN3_RADIUS);
    shape_geometry point(KLN3_GT_POINT, KLN3_vec_3d(0, 0, 0));
    EXPECT_EQ(point.internal_freedom_type(0), KLN3_RADIUS);
    EXPECT_DOUBLE_EQ(point.internal_freedom(0), 0.0);

    torus.set_internal_freedom_class_number(KLN3_MINOR_RADIUS, 7);
    torus.set_internal_freedom_class_number(KLN3_RADIUS, 4);
    EXPECT_EQ(torus.internal_freedom_2_class(), 7);
    EXPECT_EQ(torus.internal_freedom_1_class(), 4);
    EXPECT_EQ(torus.internal_freedom_class_number(KLN3_MINOR_RADIUS), 7);
    EXPECT_EQ(torus.internal_freedom_class_number(KLN3_HALF_ANGLE), 4);
}

TEST(GeometryFreedoms, SettingAnInternalFreedomRecordsAnUndoableOffset)
{
    KLN3_temp_apply_transforms normal_copy(shape_globals(), KLN3_AT_NORMAL);
    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 5.0, 1.0);
    torus.set_internal_freedom(0, 6.5);
    torus.set_internal_freedom(1, 0.25);
    EXPECT_DOUBLE_EQ(torus.internal_freedom(0), 6.5);
    EXPECT_DOUBLE_EQ(torus.internal_freedom(1), 0.25);
    EXPECT_DOUBLE_EQ(torus.radius_, 5.0);  // the cached size itself is untouched
    ASSERT_NE(torus.intf_offset(0), nullptr);
    EXPECT_DOUBLE_EQ(*torus.intf_offset(0), 1.5);
    EXPECT_DOUBLE_EQ(*torus.intf_offset(1), -0.75);

    // Setting the same radius twice adds a zero second offset.
    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 3.0);
    circle.set_internal_freedom(0, 4.0);
    circle.set_internal_freedom(0, 4.0);
    EXPECT_DOUBLE_EQ(circle.internal_freedom(0), 4.0);

    // A pattern value replaces its offset rather than accumulating it.
    shape_geometry pattern(KLN3_GT_LINEAR_PATTERN, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), 10.0);
    pattern.set_internal_freedom(0, 12.0);
    pattern.set_internal_freedom(0, 12.0);
    EXPECT_DOUBLE_EQ(*pattern.intf_offset(0), 2.0);
}

TEST(GeometryFreedoms, EqualInternalFreedomsAreStrictWithinTheResolutions)
{
    const double L = shape_globals().resabs();
    const double A = shape_globals().resnor();
    struct equal_case {
        KLN3_geometry_type type;
        double r1, m1, a1, r2, m2, a2;
        bool equal;
    } cases[] = {
        {KLN3_GT_CYLINDER, 2.0, 0, 0, 2.0 + 0.5 * L, 0, 0, true},
        {KLN3_GT_CYLINDER, 2.0, 0, 0, 2.0 + 2.0 * L, 0, 0, false},
        {KLN3_GT_TORUS, 5.0, 1.0, 0, 5.0, 1.0 + 2.0 * L, 0, false},
        {KLN3_GT_TORUS, 5.0, 1.0, 0, 5.0, 1.0, 0, true},
        {KLN3_GT_CONE, 1.0, 0, 0.3, 7.0, 0, 0.3 + 0.5 * A, true},
        {KLN3_GT_CONE, 1.0, 0, 0.3, 1.0, 0, 0.3 + 2.0 * A, false},
        {KLN3_GT_CIRCULAR_PATTERN, 1.0, 0, 0, 1.0 + 2.0 * A, 0, 0, false},
        {KLN3_GT_LINEAR_PATTERN, 1.0, 0, 0, 1.0 + 2.0 * A, 0, 0, true},
        {KLN3_GT_POINT, 1.0, 0, 0, 9.0, 0, 0, true},
    };
    for (const equal_case& c : cases) {
        SCOPED_TRACE(c.type);
        shape_geometry a(c.type, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), c.r1, c.m1, c.a1);
        shape_geometry b(c.type, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir(), c.r2, c.m2, c.a2);
        EXPECT_EQ(a.equal_internal_freedoms(&b), c.equal);
    }
}

std::vector<KLN3_alias_type> aliases_of(KLN3_geometry_type t, bool* result, unsigned int extra_bits = 0)
{
    shape_geometry g(t, KLN3_vec_3d(0, 0, 0));
    if (extra_bits)
        g.set_type_bp(g.type_bp() | extra_bits);
    alias_stack s;
    *result = g.get_dimensionable_aliases_for_dof(s);
    std::vector<KLN3_alias_type> v(s.begin(), s.end());
    return std::vector<KLN3_alias_type>(v.rbegin(), v.rend());  // in the order appended
}

TEST(GeometryFreedoms, DimensionableAliasesInOrder)
{
    bool ok = false;
    using v = std::vector<KLN3_alias_type>;
    EXPECT_EQ(aliases_of(KLN3_GT_CIRCLE, &ok), (v{KLN3_ALIAS_CENTRE, KLN3_ALIAS_NONE, KLN3_ALIAS_PLANE}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(aliases_of(KLN3_GT_TORUS, &ok), (v{KLN3_ALIAS_CENTRE, KLN3_ALIAS_RIGID, KLN3_ALIAS_PLANE}));
    EXPECT_EQ(aliases_of(KLN3_GT_SPHERE, &ok), (v{KLN3_ALIAS_CENTRE}));
    EXPECT_EQ(aliases_of(KLN3_GT_CONE, &ok), (v{KLN3_ALIAS_CENTRE, KLN3_ALIAS_NONE}));
    EXPECT_EQ(aliases_of(KLN3_GT_SWEEP_SURFACE, &ok), (v{KLN3_ALIAS_NONE}));
    // A curve adds its plane only when it has one.
    EXPECT_EQ(aliases_of(KLN3_GT_PARAMETRIC_CURVE, &ok), (v{KLN3_ALIAS_NONE}));
    EXPECT_EQ(aliases_of(KLN3_GT_PARAMETRIC_CURVE, &ok, 0x10000u), (v{KLN3_ALIAS_NONE, KLN3_ALIAS_PLANE}));
    EXPECT_TRUE(aliases_of(KLN3_GT_SET, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_TRUE(aliases_of(static_cast<KLN3_geometry_type>(31), &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(GeometryFreedoms, UnderdefinedComponentsOfTwoStates)
{
    const double l = 1e-6;
    const double a = 1e-9;
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();
    struct state_case {
        const char* name;
        KLN3_geometry_type type;
        KLN3_vec_3d p1;
        KLN3_dir_3d d1;
        double r1;
        KLN3_vec_3d p2;
        KLN3_dir_3d d2;
        double r2;
        int bits;
    } cases[] = {
        {"point kept", KLN3_GT_POINT, {1, 2, 3}, z, 0, {1, 2, 3 + 0.5e-6}, z, 0, 0},
        {"point moved", KLN3_GT_POINT, {1, 2, 3}, z, 0, {1, 2, 3 + 2e-6}, z, 0, 0x2},
        {"line along itself", KLN3_GT_LINE, {0, 0, 0}, z, 0, {0, 0, 5}, z, 0, 0},
        {"line across", KLN3_GT_LINE, {0, 0, 0}, z, 0, {1, 0, 0}, z, 0, 0x2},
        {"line reversed", KLN3_GT_LINE, {0, 0, 0}, z, 0, {0, 0, 0}, -z, 0, 0x3},
        {"circle flipped", KLN3_GT_CIRCLE, {0, 0, 0}, z, 1, {0, 0, 0}, -z, 1, 0x7},
        {"circle flipped and resized", KLN3_GT_CIRCLE, {0, 0, 0}, z, 1, {0, 0, 0}, -z, 2, 0x27},
        {"circle lifted", KLN3_GT_CIRCLE, {0, 0, 0}, z, 1, {0, 0, 1}, z, 1, 0x4},
        {"plane slid in itself", KLN3_GT_PLANE, {0, 0, 0}, z, 0, {4, 5, 0}, z, 0, 0},
        {"plane lifted", KLN3_GT_PLANE, {0, 0, 0}, z, 0, {0, 0, 1}, z, 0, 0x4},
        {"sphere resized", KLN3_GT_SPHERE, {0, 0, 0}, z, 1, {0, 0, 0}, z, 1 + 2e-6, 0x20},
        {"sphere resized at the tolerance", KLN3_GT_SPHERE, {0, 0, 0}, z, 1, {0, 0, 0}, z, 1 + l, 0},
        {"cylinder turned", KLN3_GT_CYLINDER, {0, 0, 0}, z, 1, {0, 0, 0}, unit(1, 0, 1), 1, 0x3},
        {"sweep turned", KLN3_GT_SWEEP_SURFACE, {0, 0, 0}, z, 0, {3, 0, 0}, unit(0, 1, 1), 0, 0x18},
    };
    for (const state_case& c : cases) {
        SCOPED_TRACE(c.name);
        shape_geometry t(c.type, c.p1, c.d1, c.r1);
        shape_geometry o(c.type, c.p2, c.d2, c.r2);
        EXPECT_EQ(t.underdefined_components(&o, l, a), c.bits);
    }
}

TEST(GeometryFreedoms, UnderdefinedComponentsOfATorusAndPatterns)
{
    const KLN3_dir_3d z = KLN3_dir_3d::z_dir();
    shape_geometry t(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), z, 5.0, 1.0);
    shape_geometry o(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), z, 5.5, 1.5);
    EXPECT_EQ(t.underdefined_components(&o, 1e-6, 1e-9), 0x40 | 0x80);

    // A circular pattern's values compare modulo a full turn.
    shape_geometry p(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), z, 0.1);
    shape_geometry q(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), z, 0.1 + 6.283185307179586);
    EXPECT_EQ(p.underdefined_components(&q, 1e-6, 1e-9), 0);
    shape_geometry r(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), z, 0.2);
    EXPECT_EQ(p.underdefined_components(&r, 1e-6, 1e-9), 0x20);
}

}  // namespace
