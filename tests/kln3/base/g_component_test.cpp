#include "kln3/base/g_component.h"
#include "kln3/base/resolvable_component.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/base/geometry_fakes.h"
#include "kln3/base/vec_3d.h"
#include "kln3/base/dir_3d.h"

#include <gtest/gtest.h>

namespace {

TEST(GComponent, EmptyByDefaultAndValuesKeptAsGiven)
{
    EXPECT_EQ(KLN3_g_component().value(), 0);
    EXPECT_EQ(KLN3_g_component(0b101).value(), 0b101);
    EXPECT_EQ(KLN3_g_component(KLN3_GC_PLANE).value(), 128);
    EXPECT_EQ(KLN3_resolvable_component().value(), 0);
    EXPECT_EQ(KLN3_resolvable_component(KLN3_RC_PLANE).value(), 64);
}

TEST(GComponent, SetOperations)
{
    const KLN3_g_component all(0b111), middle(0b010), ends(0b101);
    EXPECT_EQ((all - middle).value(), 0b101);
    EXPECT_EQ((middle + ends).value(), 0b111);
    KLN3_g_component k = all;
    EXPECT_EQ(k.keep(middle).value(), 0b010);
    EXPECT_EQ(k.value(), 0b010);
    KLN3_g_component a = middle;
    a += ends;
    EXPECT_EQ(a.value(), 0b111);
    a -= ends;
    EXPECT_EQ(a.value(), 0b010);
    EXPECT_EQ(a.add(0b1000).remove(0b010).value(), 0b1000);
    EXPECT_EQ(all.common_components(0b110).value(), 0b110);
    EXPECT_TRUE(all.any_common_components(middle));
    EXPECT_FALSE(middle.any_common_components(ends));

    const KLN3_resolvable_component r(KLN3_RC_DIRECTION), c(KLN3_RC_CENTRE);
    EXPECT_EQ((r + c).value(), 3);
    EXPECT_EQ(((r + c) - r).value(), 2);
}

TEST(GComponent, SubComponents)
{
    struct Case {
        int mask, other;
        bool sub;
    } cases[] = {
        {0b101, 0b111, true},
        {0b101, 0b110, false},
        {0, 0, true},  // the empty set is in every set
        {0, 0b1, true},
        {195, 199, true},  // a circle is part of a torus
        {199, 195, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KLN3_g_component(c.mask).sub_component(c.other), c.sub) << c.mask << " " << c.other;
}

} // namespace

namespace {

// The counts by sort of the components of whole geometries.
TEST(GComponent, ConstraintCountsOfWholeGeometries)
{
    struct Row {
        int mask, angular, centre, plane, internal, identity, position;
    } rows[] = {
        {0xc3, 2, 2, 1, 1, 0, 4},      // circle
        {0x149, 2, 2, 0, 1, 1, 4},     // cone
        {0x20, 0, 3, 0, 0, 0, 3},      // point
        {0x41, 2, 2, 0, 0, 0, 2},      // line
        {0x881, 2, 0, 1, 0, 2, 3},     // curve in a plane
        {0x800, 0, 0, 0, 0, 3, 3},     // curve
        {0x201, 3, 0, 0, 0, 2, 2},     // sweep
        {0x8000, 3, 0, 0, 0, 3, 3},    // set
        {0xc7, 2, 2, 1, 2, 0, 5},      // torus
        {0x11, 2, 0, 0, 1, 0, 1},      // linear pattern
    };
    for (const Row& r : rows) {
        const KLN3_g_component c(r.mask);
        SCOPED_TRACE(r.mask);
        EXPECT_EQ(c.n_ang_con(), r.angular);
        EXPECT_EQ(c.n_cen_con(), r.centre);
        EXPECT_EQ(c.n_pla_con(), r.plane);
        EXPECT_EQ(c.n_if_con(), r.internal);
        EXPECT_EQ(c.n_iden_con(), r.identity);
        EXPECT_EQ(c.n_pos_con(), r.position);
    }
    EXPECT_EQ(KLN3_g_component(0xc3).n_bits(), 4);
    EXPECT_EQ(KLN3_g_component(0).n_bits(), 0);
}

TEST(GComponent, TypesAliasesAndCentres)
{
    struct Row {
        int mask, type, alias, centre;
    } rows[] = {
        {0x1, 4, 0, 0x1},   {0x20, 0, 1, 0x20},  {0x41, 1, 1, 0x41},  {0x81, 4, 2, 0x81},
        {0xc3, 2, 3, 0x41}, {0x149, 8, 4, 0x41}, {0x22, 6, 4, 0x20},  {0x100, 8, 4, 0},
        {0x43, 5, 4, 0x41}, {0x8000, 17, 4, 0x8000}, {0xc000, 19, 4, 0xc000}, {0x2, 26, 4, 0},
        {0x10c1, 3, 4, 0x10c1}, {0x441, 13, 4, 0x441}, {0x51, 21, 4, 0x41},
    };
    for (const Row& r : rows) {
        const KLN3_g_component c(r.mask);
        SCOPED_TRACE(r.mask);
        EXPECT_EQ(c.geometry_type(), r.type);
        EXPECT_EQ(c.alias(), r.alias);
        EXPECT_EQ(c.centre_comp().value(), r.centre);
    }
}

TEST(GComponent, AxisWithRadiusIsNoPartOfAPlaneHolder)
{
    EXPECT_FALSE(KLN3_g_component(0xc3).has_sub_component(0x43));
    EXPECT_FALSE(KLN3_g_component(0xc3).has_sub_component(0x42));
    EXPECT_TRUE(KLN3_g_component(0x43).has_sub_component(0x43));
    EXPECT_TRUE(KLN3_g_component(0xc3).has_sub_component(0x41));
}

TEST(GComponent, SizesOfDimensionTypesAndResolvability)
{
    EXPECT_EQ(KLN3_g_component(static_cast<dimension_type>(3)).value(), 0x2);
    EXPECT_EQ(KLN3_g_component(static_cast<dimension_type>(10)).value(), 0x2);
    EXPECT_EQ(KLN3_g_component(static_cast<dimension_type>(11)).value(), 0x4);
    EXPECT_EQ(KLN3_g_component(static_cast<dimension_type>(51)).value(), 0x8);
    EXPECT_EQ(KLN3_g_component(static_cast<dimension_type>(63)).value(), 0x10);
    EXPECT_EQ(KLN3_g_component(static_cast<dimension_type>(0)).value(), 0);
    EXPECT_EQ(KLN3_g_component(0x4).d_type(nullptr), 11);
    EXPECT_EQ(KLN3_g_component(0x20).d_type(nullptr), 0);

    EXPECT_TRUE(KLN3_g_component(0x41).position_only_resolvable());
    EXPECT_FALSE(KLN3_g_component(0x1).position_only_resolvable());
    EXPECT_TRUE(KLN3_g_component(0x22).non_centre_only_resolvable());
    EXPECT_FALSE(KLN3_g_component(0x41).non_centre_only_resolvable());
    EXPECT_TRUE(KLN3_g_component(0xc7).non_circle_only_resolvable());
    EXPECT_FALSE(KLN3_g_component(0xc3).non_circle_only_resolvable());
    EXPECT_TRUE(KLN3_g_component(0xc3).non_plane_only_resolvable());
    EXPECT_FALSE(KLN3_g_component(0x81).non_plane_only_resolvable());
}

} // namespace

namespace {

TEST(GComponent, OfAGeometryByTypeAndAlias)
{
    fake_geometry circle(KLN3_GT_CIRCLE, 0x4, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    EXPECT_EQ(KLN3_g_component(KLN3_ALIAS_DIRECTION, &circle).value(), 0x1);
    EXPECT_EQ(KLN3_g_component(KLN3_ALIAS_PLANE, &circle).value(), 0x81);
    EXPECT_EQ(KLN3_g_component(KLN3_ALIAS_NONE, &circle).value(), 0xc3);
    fake_geometry planar(KLN3_GT_PARAMETRIC_CURVE, 0x10000, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    fake_geometry spatial(KLN3_GT_PARAMETRIC_CURVE, 0x80, KLN3_vec_3d(0, 0, 0), KLN3_dir_3d::z_dir());
    EXPECT_EQ(KLN3_g_component(KLN3_GT_PARAMETRIC_CURVE, &planar).value(), 0x881);
    EXPECT_EQ(KLN3_g_component(KLN3_GT_PARAMETRIC_CURVE, &spatial).value(), 0x800);
    EXPECT_EQ(KLN3_g_component(static_cast<KLN3_geometry_type>(27), nullptr).value(), 0);
    EXPECT_EQ(KLN3_g_component(static_cast<KLN3_geometry_type>(29), nullptr).value(), 0x20000);
    EXPECT_EQ(KLN3_g_component(static_cast<KLN3_geometry_type>(11), nullptr).value(), 0x2);
}

} // namespace
