#include <gtest/gtest.h>

#include <memory>

#include "kln3/geometry/cached_dimension_data.h"
#include "tests/kln3/null_frustum.h"

#include "shape_fakes.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }

KLN3_application_dimension* dimension() { return reinterpret_cast<KLN3_application_dimension*>(0x7100); }

// A host that gives every end one planar half space and asks for every
// dimension point.
struct planar_host : null_frustum {
    KLN3_half_space planar = KLN3_HALF_SPACE_POSITIVE;
    KLN3_help_points kind = KLN3_DIM_TO_HELP_POINT;
    KLN3_half_space dimension_planar_half_space(KLN3_application_dimension*, KLN3_application_geometry*,
                                                KLN3_application_geometry*, KLN3_application_geometry*) override
    {
        return planar;
    }
    KLN3_help_points dimension_point(KLN3_vec_3d* p, KLN3_application_dimension*, KLN3_application_geometry*) override
    {
        *p = KLN3_vec_3d(0, 0, 0);
        return kind;
    }
};

struct CachedPlanar : ::testing::Test {
    KLN3_g3_globals& g = shape_globals();
    planar_host host;
    // The plane z = 0 that the planar half spaces are given against.
    shape_geometry plane{KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1)};
    CachedPlanar() { plane.set_external_pointer(reinterpret_cast<void*>(0x7200)); }
    std::unique_ptr<KLN3_cached_dimension_data> make(int type, shape_geometry* g1, shape_geometry* g2)
    {
        g1->set_external_pointer(reinterpret_cast<void*>(0x7300));
        g2->set_external_pointer(reinterpret_cast<void*>(0x7400));
        auto d = std::make_unique<KLN3_cached_dimension_data>(g, dimension(), dt(type), nullptr, &host, g1, g2, 1, 1,
                                                              false);
        d->initialise();
        return d;
    }
};

// Two coplanar circles of radii 1 and 3 with their axes along the plane's
// normal: the signed radii follow the planar half spaces.
TEST_F(CachedPlanar, CircleSignsAndSignedRadii)
{
    shape_geometry small(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    shape_geometry big(KLN3_GT_CIRCLE, KLN3_vec_3d(5, 0, 0), unit(0, 0, 1), 3.0);
    auto d = make(0, &small, &big);
    EXPECT_FALSE(d->planar_half_space_case());
    d->cache_planar_half_spaces(&plane);
    ASSERT_TRUE(d->specified_planar_half_space_case());
    // Aligned with the plane and POSITIVE: the first end -1, the second +1.
    EXPECT_EQ(d->circle_root_sign(true), -1);
    EXPECT_EQ(d->circle_root_sign(false), 1);
    double out = 0.0;
    ASSERT_TRUE(d->measured_distance(&out, &small, &big, KLN3_croot(0), false, 0.0, nullptr, nullptr, false, false,
                                     false, nullptr, false));
    EXPECT_DOUBLE_EQ(out, -1.0 * 1.0 - 1.0 * 3.0);

    host.planar = KLN3_HALF_SPACE_NEGATIVE;
    d->cache_planar_half_spaces(&plane);
    EXPECT_EQ(d->circle_root_sign(true), 1);
    EXPECT_EQ(d->circle_root_sign(false), -1);
    ASSERT_TRUE(d->measured_distance(&out, &small, &big, KLN3_croot(0), false, 0.0, nullptr, nullptr, false, false,
                                     false, nullptr, false));
    EXPECT_DOUBLE_EQ(out, 1.0 + 3.0);

    // The planar root: 1 for an aligned end on its positive side, 2 on the
    // negative side, the other way round when g2 opposes the plane.
    shape_geometry flipped(KLN3_GT_CIRCLE, KLN3_vec_3d(5, 0, 0), unit(0, 0, -1), 3.0);
    host.planar = KLN3_HALF_SPACE_POSITIVE;
    d->cache_planar_half_spaces(&plane);
    EXPECT_EQ(d->numerical_planar_distance_root(&small, &big), 1);
    EXPECT_EQ(d->numerical_planar_distance_root(&small, &flipped), 2);
    host.planar = KLN3_HALF_SPACE_NEGATIVE;
    d->cache_planar_half_spaces(&plane);
    EXPECT_EQ(d->numerical_planar_distance_root(&small, &big), 2);
}

// Two parallel lines 4 apart in the plane: the distance is signed by the
// positive planar direction of the second end.
TEST_F(CachedPlanar, SignedDistanceOfLines)
{
    shape_geometry a(KLN3_GT_LINE, KLN3_vec_3d(0, 4, 0), unit(1, 0, 0));
    shape_geometry b(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    auto d = make(0, &a, &b);
    d->cache_planar_half_spaces(&plane);
    // The common normal of x and z is -y; with a POSITIVE half space it
    // stays: a lies on the negative side.
    EXPECT_NEAR((d->planar_positive_direction(false, &plane).vec_3d() - KLN3_vec_3d(0, -1, 0)).length(), 0.0,
                1e-15);
    double out = 0.0;
    ASSERT_TRUE(d->measured_distance(&out, &a, &b, KLN3_croot(0), false, 0.0, nullptr, nullptr, false, false, false,
                                     nullptr, false));
    EXPECT_NEAR(out, -4.0, 1e-12);
    host.planar = KLN3_HALF_SPACE_NEGATIVE;
    d->cache_planar_half_spaces(&plane);
    ASSERT_TRUE(d->measured_distance(&out, &a, &b, KLN3_croot(0), false, 0.0, nullptr, nullptr, false, false, false,
                                     nullptr, false));
    EXPECT_NEAR(out, 4.0, 1e-12);
}

// Which ends may keep a help point of the solver's own.
TEST_F(CachedPlanar, InternalHelpPointsByKind)
{
    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    shape_geometry point(KLN3_GT_POINT, KLN3_vec_3d(4, 4, 4));
    struct row {
        int type;
        shape_geometry* g1;
        shape_geometry* g2;
        bool allowed;
        bool internal;
    };
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 9), unit(0, 0, 1), 2.0);
    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(0, 9, 0), unit(0, 0, 1), 3.0, 1.0);
    // A round end facing a point, or a sphere or torus facing a circle, may;
    // an end whose point the host does not place, or an angle, may not.
    const row rows[] = {
        {0, &circle, &point, true, true},  {6, &circle, &point, true, true}, {6, &sphere, &circle, true, true},
        {6, &torus, &circle, true, true},  {6, &circle, &sphere, false, false}, {1, &circle, &point, false, false},
    };
    for (const row& r : rows) {
        auto d = make(r.type, r.g1, r.g2);
        bool internal = false;
        EXPECT_EQ(d->internal_help_point_allowed(true, &internal), r.allowed) << r.type;
        EXPECT_EQ(internal, r.internal) << r.type;
    }
}

}  // namespace
