#include "kln3/geometry/new_geo_3d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kln3/base/cir_3d.h"
#include "kln3/base/con_3d.h"
#include "kln3/base/cyl_3d.h"
#include "kln3/base/ray_3d.h"
#include "kln3/place/geo_3d.h"
#include "kln3/base/sph_3d.h"
#include "kln3/base/tor_3d.h"
#include "kln3/geometry/effective_type.h"

#include "kln3/base/geometry_fakes.h"

namespace {

TEST(NewGeo3d, DefaultsByType)
{
    geometry_system sys;
    for (int t = 0; t <= 30; ++t) {
        KLN3_geo_3d* p = KLN3_new_geo_3d(sys.globals, static_cast<KLN3_geometry_type>(t));
        const bool made = t == 0 || t == 1 || t == 2 || (t >= 4 && t <= 8);
        EXPECT_EQ(p != nullptr, made) << t;  // no default ellipse
        if (!p)
            continue;
        EXPECT_EQ(p->type(), t);
        // Each copies to its own kind.
        KLN3_geo_3d* copy = KLN3_new_geo_3d(*p);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, p);
        EXPECT_EQ(copy->type(), t);
        copy->erase();
        p->erase();
    }
    KLN3_geo_3d* cone = KLN3_new_geo_3d(sys.globals, KLN3_GT_CONE);
    EXPECT_NEAR(dynamic_cast<KLN3_con_3d*>(cone)->radius(), 1.0, 0.0);
    cone->erase();
    KLN3_geo_3d* torus = KLN3_new_geo_3d(sys.globals, KLN3_GT_TORUS);
    EXPECT_EQ(dynamic_cast<KLN3_tor_3d*>(torus)->minor_radius(), 0.5);
    torus->erase();
    KLN3_sph_3d s(KLN3_vec_3d(1, 2, 3), 4.0);
    KLN3_geo_3d* sc = KLN3_new_geo_3d(s);
    EXPECT_EQ(sc->vec()->z(), 3.0);
    EXPECT_EQ(sc->sph()->radius(), 4.0);
    sc->erase();
}

TEST(EffectiveType, Families)
{
    const int cases[][2] = {{0, 0},    {2, 0},    {6, 0},   {7, 0},    {53, 0},   {102, 0}, {116, 0},
                            {1, 1},    {4, 1},    {5, 1},   {130, 1},  {14, 14},  {114, 14}, {16, 16},
                            {62, 16},  {132, 16}, {25, 25}, {119, 25}, {50, 103}, {104, 103}, {57, 57},
                            {120, 57}, {121, 57}, {3, 3},   {115, 115}};
    for (const auto& c : cases)
        EXPECT_EQ(KLN3_effective_type(static_cast<dimension_type>(c[0])), c[1]) << c[0];
}

} // namespace

TEST(NewGeo3dViews, APrimitiveSeenAsAnotherKind)
{
    KLN3_sph_3d sphere(KLN3_vec_3d(1.0, 2.0, 3.0), 4.0);
    KLN3_geo_3d* centre = KLN3_new_geo_3d(sphere, KLN3_GT_POINT);
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->type(), KLN3_GT_POINT);
    EXPECT_EQ(centre->vec()->y(), 2.0);
    centre->erase();
    KLN3_cyl_3d cylinder(KLN3_ray_3d(KLN3_vec_3d(0.0, 0.0, 5.0), KLN3_dir_3d::x_dir()), 1.0);
    KLN3_geo_3d* axis = KLN3_new_geo_3d(cylinder, KLN3_GT_LINE);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->type(), KLN3_GT_LINE);
    EXPECT_EQ(axis->ray()->base_point().z(), 5.0);
    axis->erase();
    // No view of that kind, or no primitive of the type: null.
    EXPECT_EQ(KLN3_new_geo_3d(sphere, KLN3_GT_LINE), nullptr);
    EXPECT_EQ(KLN3_new_geo_3d(sphere, KLN3_GT_SET), nullptr);
}
