#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/internal_dimension.h"

#include "shape_fakes.h"

namespace {

dimension_type dt(int t) { return static_cast<dimension_type>(t); }
const KLN3_vec_3d origin(0, 0, 0);

struct DimensionPoints : ::testing::Test {
    KLN3_g3_globals& g = shape_globals();
    std::unique_ptr<KLN3_dimension_data> data(int type, double value = 0.0)
    {
        return std::make_unique<KLN3_dimension_data>(g, new KLN3_int_dim_tv(g, dt(type), value), KLN3_ALIAS_NONE,
                                                     KLN3_ALIAS_NONE);
    }
};

// Without help points the dimension points are the nearest points of the
// pair, and the measured distance is theirs.
TEST_F(DimensionPoints, WithoutHelpPointsTheNearestPoints)
{
    shape_geometry point(KLN3_GT_POINT, KLN3_vec_3d(3, 4, 2));
    shape_geometry cylinder(KLN3_GT_CYLINDER, origin, unit(0, 0, 1), 2.0);
    const auto d = data(0, 1.0);
    KLN3_help_point p1(g, &point, KLN3_ALIAS_NONE), p2(g, &cylinder, KLN3_ALIAS_NONE);
    d->best_dimension_points(&point, &cylinder, KLN3_croot(0), &p1, &p2, nullptr, false, 0.0);
    EXPECT_NEAR((p1.vector() - point.value()).length(), 0.0, 1e-12);
    EXPECT_NEAR((p2.vector() - KLN3_vec_3d(1.2, 1.6, 2)).length(), 0.0, 1e-12);

    double out = -1.0;
    KLN3_vec_3d dir;
    ASSERT_TRUE(d->measured_distance(&out, &point, &cylinder, KLN3_croot(0), false, 0.0, nullptr, nullptr, false,
                                     false, false, &dir, false));
    EXPECT_NEAR(out, 3.0, 1e-12);
    EXPECT_NEAR(dir.length(), 3.0, 1e-12);

    // A directed distance without help points measures 0.
    const auto directed = data(102, 4.0);
    out = -1.0;
    ASSERT_TRUE(directed->measured_distance(&out, &point, &cylinder, KLN3_croot(0), false, 0.0, nullptr, nullptr,
                                            false, false, false, nullptr, false));
    EXPECT_EQ(out, 0.0);
}

// Correcting to a value: the current distance answers 1, its negative -1
// between two geometries that are not round, anything else 0.
TEST_F(DimensionPoints, CorrectingPointsToAValue)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry point(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    const auto d = data(0, 3.0);
    struct row {
        double value;
        int answer;
    };
    for (const row r : {row{3.0, 1}, row{-3.0, -1}, row{5.0, 0}}) {
        KLN3_help_point p1(g, &floor, KLN3_ALIAS_NONE), p2(g, &point, KLN3_ALIAS_NONE);
        EXPECT_EQ(d->correct_dimension_points(&floor, &point, KLN3_croot(0), r.value, &p1, &p2, KLN3_ALIAS_NONE,
                                              KLN3_ALIAS_NONE),
                  r.answer)
            << r.value;
        if (r.answer != 0) {
            EXPECT_NEAR((p1.vector() - KLN3_vec_3d(1, 2, 0)).length(), 0.0, 1e-12);
        }
    }
    // Without help points there is nothing to correct from.
    KLN3_help_point p1(g, &floor, KLN3_ALIAS_NONE), p2(g, &point, KLN3_ALIAS_NONE);
    EXPECT_FALSE(KLN3_corrected_dimension_points(&floor, &point, d.get(), KLN3_croot(0), true, 3.0, &p1, &p2));
}

// The side of a plane on which the other geometry lies, and the orientation
// of two planes' normals at the dimension points.
TEST_F(DimensionPoints, HalfSpacesAndOrientation)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry above(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    shape_geometry below(KLN3_GT_POINT, KLN3_vec_3d(1, 2, -3));
    shape_geometry on(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 0));
    const auto d = data(0, 3.0);
    EXPECT_EQ(d->measure_half_space(&floor, &above, false, true, false, false), KLN3_HALF_SPACE_POSITIVE);
    EXPECT_EQ(d->measure_half_space(&floor, &below, false, true, false, false), KLN3_HALF_SPACE_NEGATIVE);
    EXPECT_EQ(d->measure_half_space(&floor, &on, false, true, false, false), KLN3_HALF_SPACE_NOT_SPECIFIED);
    // Measured from the second end: the point is not a surface.
    EXPECT_EQ(d->measure_half_space(&above, &floor, false, false, false, false), KLN3_HALF_SPACE_NOT_SPECIFIED);
    EXPECT_EQ(d->measure_half_space(&floor, &above, false, false, false, false), KLN3_HALF_SPACE_POSITIVE);

    shape_geometry roof(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), unit(0, 0, 1));
    shape_geometry ceiling(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), unit(0, 0, -1));
    EXPECT_NEAR(d->actual_surface_orientation(&floor, &roof, false, 5.0), 1.0, 1e-12);
    EXPECT_NEAR(d->actual_surface_orientation(&floor, &ceiling, false, 5.0), -1.0, 1e-12);
    EXPECT_EQ(d->actual_surface_orientation(&floor, &above, false, 3.0), 0.0);
}

// The circle root of a point against a cylinder: outside the cylinder the
// point sees the near side (code 10 + 3 + 9), inside it the far side
// (10 + 3 * 2).
TEST_F(DimensionPoints, CircleRootOfThePoints)
{
    shape_geometry cylinder(KLN3_GT_CYLINDER, origin, unit(0, 0, 1), 2.0);
    shape_geometry outside(KLN3_GT_POINT, KLN3_vec_3d(3, 4, 2));
    shape_geometry inside(KLN3_GT_POINT, KLN3_vec_3d(0.3, 0.4, 2));
    const auto d = data(0, 1.0);
    EXPECT_EQ(d->find_circle_root(&outside, &cylinder, false).croot(), 0);
    EXPECT_EQ(d->find_circle_root(&outside, &cylinder, true).croot(), 22);
    EXPECT_EQ(d->find_circle_root(&inside, &cylinder, true).croot(), 16);
    d->set_circle_root(&inside, &cylinder);
    EXPECT_EQ(d->circle_root().croot(), 16);
    EXPECT_EQ(d->basic_circle_root().croot(), 16);
    // Neither end round: no help vectors, code 0.
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    EXPECT_EQ(d->find_circle_root(&outside, &floor, true).croot(), 0);
}

// An intersection dimension without help points takes the meeting point
// of the two, and its boundary point is that point too.
TEST_F(DimensionPoints, IntersectionPoints)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry slant(KLN3_GT_LINE, KLN3_vec_3d(1, 1, 1), unit(1, 0, 1));
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 4), unit(0, 0, 1), 2.0);
    const auto d = data(100, 0.0);
    KLN3_help_point p1(g, &slant, KLN3_ALIAS_NONE), p2(g, &floor, KLN3_ALIAS_NONE);
    ASSERT_TRUE(d->intersect_points(&slant, &floor, &p1, &p2));
    EXPECT_NEAR((p1.vector() - KLN3_vec_3d(0, 1, 0)).length(), 0.0, 1e-12);
    EXPECT_NEAR((p2.vector() - KLN3_vec_3d(0, 1, 0)).length(), 0.0, 1e-12);
    KLN3_help_point q1(g, &slant, KLN3_ALIAS_NONE), q2(g, &floor, KLN3_ALIAS_NONE);
    d->best_dimension_points(&slant, &floor, KLN3_croot(0), &q1, &q2, nullptr, false, 0.0);
    EXPECT_NEAR((q1.vector() - p1.vector()).length(), 0.0, 1e-12);
    EXPECT_NEAR((d->get_boundary_point(&slant, &floor, true) - KLN3_vec_3d(0, 1, 0)).length(), 0.0, 1e-12);
    // A sphere clear of the plane gives its lowest point, not a meeting.
    KLN3_help_point s1(g, &sphere, KLN3_ALIAS_NONE), s2(g, &floor, KLN3_ALIAS_NONE);
    EXPECT_TRUE(d->intersect_points(&sphere, &floor, &s1, &s2));
    EXPECT_NEAR((s1.vector() - KLN3_vec_3d(0, 0, 2)).length(), 0.0, 1e-12);
}

TEST_F(DimensionPoints, IdenticalData)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry roof(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), unit(0, 0, 1));
    shape_geometry ceiling(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, 5), unit(0, 0, -1));
    const auto distance = data(0, 5.0);
    const auto other_distance = data(0, 5.0);
    const auto angle = data(1, 0.0);
    EXPECT_TRUE(distance->identical_data(other_distance.get(), &floor, &roof));
    EXPECT_FALSE(distance->identical_data(angle.get(), &floor, &roof));
    EXPECT_FALSE(distance->identical_data(nullptr, &floor, &roof));
    // An aligned parallelism is the same only while the normals agree.
    KLN3_dimension_data parallel(g, new KLN3_int_dim_tv(g, dt(4), 0.0), KLN3_ALIAS_NONE, KLN3_ALIAS_NONE);
    KLN3_dimension_data aligned(g, new KLN3_int_dim_tva(g, dt(4), KLN3_ALIGNMENT_ALIGN), KLN3_ALIAS_NONE,
                                KLN3_ALIAS_NONE);
    EXPECT_TRUE(parallel.identical_data(&aligned, &floor, &roof));
    EXPECT_FALSE(parallel.identical_data(&aligned, &floor, &ceiling));
}

}  // namespace
