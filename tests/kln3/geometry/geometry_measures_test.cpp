#include <gtest/gtest.h>

#include <cmath>

#include "kln3/include/kln3_types.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/help_point.h"
#include "kln3/base/pla_3d.h"

#include "shape_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;
const KLN3_vec_3d origin(0, 0, 0);

TEST(GeometryMeasures, PointDistancesAndTheirVector)
{
    shape_geometry a(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    shape_geometry b(KLN3_GT_POINT, KLN3_vec_3d(4, 6, 3));
    double d = -1.0;
    KLN3_vec_3d v;
    EXPECT_TRUE(a.measured_distance(&b, &d, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &v));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_DOUBLE_EQ(v.x(), -3.0);
    EXPECT_DOUBLE_EQ(a.measured_value(KLN3_DISTANCE, &b, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &d) ? d : -1.0, 5.0);
    EXPECT_EQ(a.measured_vector(&b).y(), 4.0);

    // Parametric families measure nothing and still write a distance of 0.
    shape_geometry surface(KLN3_GT_PARAMETRIC_SURFACE, origin);
    d = 7.0;
    EXPECT_FALSE(a.measured_distance(&surface, &d, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, nullptr));
    EXPECT_EQ(d, 0.0);
}

TEST(GeometryMeasures, WhichDistancesAreMeasurable)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry along(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2), unit(1, 0, 0));
    shape_geometry crossing(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2), unit(1, 0, 1));
    shape_geometry tilted(KLN3_GT_PLANE, origin, unit(0, 1, 1));
    shape_geometry cylinder(KLN3_GT_CYLINDER, origin, unit(0, 0, 1), 1.0);
    EXPECT_TRUE(along.can_measure_distance(&floor, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(floor.can_measure_distance(&crossing, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(floor.can_measure_distance(&tilted, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(floor.can_measure_distance(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_TRUE(floor.can_measure_distance(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_PLANE) ==
                floor.can_measure_distance(&floor, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
}

TEST(GeometryMeasures, EffectiveDistancesBetweenCentreElements)
{
    shape_geometry floor(KLN3_GT_PLANE, origin, unit(0, 0, 1));
    shape_geometry level(KLN3_GT_CIRCLE, KLN3_vec_3d(3, 3, 4), unit(0, 0, -1), 2.0);
    shape_geometry upright(KLN3_GT_CIRCLE, KLN3_vec_3d(3, 3, 4), unit(1, 0, 0), 2.0);
    shape_geometry leaning(KLN3_GT_CIRCLE, KLN3_vec_3d(3, 3, 4), unit(1, 0, 1), 2.0);
    double d = 0.0;
    // A circle parallel to the plane measures from its centre.
    EXPECT_TRUE(level.measured_effective_distance(nullptr, &floor, &d));
    EXPECT_DOUBLE_EQ(d, 4.0);
    // A tilted circle measures from its axis, valid only along the plane.
    EXPECT_TRUE(floor.measured_effective_distance(nullptr, &upright, &d));
    EXPECT_DOUBLE_EQ(d, 4.0);
    EXPECT_FALSE(leaning.measured_effective_distance(nullptr, &floor, &d));

    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 5, 0), unit(0, 0, 1), 1.0);
    shape_geometry axis(KLN3_GT_CYLINDER, origin, unit(0, 0, 1), 3.0);
    EXPECT_TRUE(sphere.measured_effective_distance(nullptr, &axis, &d));
    EXPECT_DOUBLE_EQ(d, 5.0);
    EXPECT_TRUE(sphere.measured_effective_value(nullptr, KLN3_DISTANCE, &floor, &d));
    EXPECT_DOUBLE_EQ(d, 0.0);
    EXPECT_DOUBLE_EQ(axis.measured_radius_diff(&sphere), 2.0);
    shape_geometry x(KLN3_GT_LINE, origin, unit(1, 0, 0));
    EXPECT_TRUE(axis.measured_effective_value(nullptr, KLN3_ANGLE, &x, &d));
    EXPECT_DOUBLE_EQ(d, pi / 2);
}

TEST(GeometryMeasures, SignedSeparations)
{
    shape_geometry z(KLN3_GT_LINE, origin, unit(0, 0, 1));
    shape_geometry p(KLN3_GT_POINT, KLN3_vec_3d(1, 2, 3));
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(4, 2, 7), unit(0, 0, 1), 1.0);
    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(4, 2, 7), unit(0, 0, 1), 5.0, 1.0);
    shape_geometry floor(KLN3_GT_PLANE, KLN3_vec_3d(0, 0, -1), unit(0, 0, 1));
    // A sphere measures from its centre.
    EXPECT_DOUBLE_EQ(p.projected_value(&sphere, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &z), 4.0);
    EXPECT_EQ(p.projected_value(&torus, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &z), -99.0);
    EXPECT_DOUBLE_EQ(p.projected_value(&floor, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &z), -4.0);
    EXPECT_DOUBLE_EQ(floor.projected_value(&p, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &z), 4.0);
    // Two skew lines: the offset between their nearest points.
    shape_geometry x(KLN3_GT_LINE, KLN3_vec_3d(0, 0, 2), unit(1, 0, 0));
    shape_geometry y(KLN3_GT_LINE, KLN3_vec_3d(5, 0, -1), unit(0, 1, 0));
    EXPECT_NEAR(x.projected_value(&y, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &z), -3.0, 1e-15);

    shape_geometry parallel_line(KLN3_GT_LINE, KLN3_vec_3d(3, 4, 9), unit(0, 0, -1));
    const KLN3_vec_3d v = z.measured_vector(&parallel_line);
    EXPECT_DOUBLE_EQ(v.x(), 3.0);
    EXPECT_DOUBLE_EQ(v.y(), 4.0);
    EXPECT_DOUBLE_EQ(v.z(), 0.0);
    const KLN3_vec_3d foot = z.projected_point(KLN3_vec_3d(7, 7, 5), KLN3_ALIAS_NONE);
    EXPECT_DOUBLE_EQ(foot.z(), 5.0);
    EXPECT_DOUBLE_EQ(foot.x(), 0.0);
}

TEST(GeometryMeasures, AxisParametersConvertBothWays)
{
    const KLN3_dir_3d x = unit(1, 0, 0), y = unit(0, 1, 0);
    const KLN3_dir_3d X = unit(0, 1, 0), Y = unit(-1, 0, 0);  // turned a quarter
    const KLN3_dir_3d Xm = unit(0, 1, 0), Ym = unit(1, 0, 0);  // turned and mirrored
    EXPECT_NEAR(KLN3_geometry::convert_axis_parameter(0.0, x, y, X, Y), pi / 2, 1e-15);
    EXPECT_NEAR(KLN3_geometry::convert_axis_parameter(0.5, x, y, Xm, Ym), pi / 2 - 0.5, 1e-15);
    for (double t : {0.0, 0.3, 2.0, 5.9})
        for (const KLN3_dir_3d* f : {&X, &Xm}) {
            const KLN3_dir_3d& g = f == &X ? Y : Ym;
            const double u = KLN3_geometry::convert_axis_parameter(t, x, y, *f, g);
            EXPECT_NEAR(KLN3_geometry::inverse_convert_axis_parameter(u, x, y, *f, g), t, 1e-14);
        }
}

struct tangency_case {
    const char* name;
    shape_geometry first;
    shape_geometry second;
    bool tangent;
    int equal_case;
    int sense;
};

TEST(GeometryTangency, SurfacesTouchingAlongACurve)
{
    const KLN3_dir_3d z = unit(0, 0, 1);
    const double alpha = 0.3;
    // A cone with its apex at the origin (reference circle of radius 0 there)
    // whose axis makes its half angle with the plane z = 0.
    const KLN3_dir_3d cone_axis = unit(std::cos(alpha), 0, std::sin(alpha));
    const KLN3_vec_3d cone_centre = origin;
    tangency_case cases[] = {
        {"parallel cylinders", {KLN3_GT_CYLINDER, origin, z, 1.0}, {KLN3_GT_CYLINDER, {9, 4, 0}, -z, 3.0}, true, 0, 0},
        {"skew cylinders", {KLN3_GT_CYLINDER, origin, z, 1.0}, {KLN3_GT_CYLINDER, {9, 4, 0}, unit(1, 0, 0), 3.0},
         false, 0, 0},
        {"sphere in cylinder", {KLN3_GT_SPHERE, {0, 0, 5}, z, 2.0}, {KLN3_GT_CYLINDER, origin, z, 2.0}, true, 1, 0},
        {"cylinder around sphere", {KLN3_GT_CYLINDER, origin, z, 2.0}, {KLN3_GT_SPHERE, {0, 0, 5}, z, 2.0}, true, 1,
         0},
        {"torus around inner cylinder", {KLN3_GT_TORUS, origin, z, 5.0, 1.0}, {KLN3_GT_CYLINDER, origin, z, 4.0},
         true, 0, -1},
        {"torus inside outer cylinder", {KLN3_GT_TORUS, origin, z, 5.0, 1.0}, {KLN3_GT_CYLINDER, origin, z, 6.0},
         true, 0, 1},
        {"torus and loose cylinder", {KLN3_GT_TORUS, origin, z, 5.0, 1.0}, {KLN3_GT_CYLINDER, origin, z, 5.0}, false,
         0, 0},
        {"cylinder through the tube", {KLN3_GT_CYLINDER, {5, -7, 0}, unit(0, 1, 0), 1.0},
         {KLN3_GT_TORUS, origin, z, 5.0, 1.0}, true, 3, 0},
        {"plane over torus", {KLN3_GT_PLANE, {0, 0, 1}, z}, {KLN3_GT_TORUS, {3, 3, 0}, -z, 5.0, 1.0}, true, 0, 1},
        {"plane under torus", {KLN3_GT_PLANE, {0, 0, -1}, z}, {KLN3_GT_TORUS, origin, z, 5.0, 1.0}, true, 0, -1},
        {"plane under cylinder", {KLN3_GT_PLANE, {0, 0, -2}, z}, {KLN3_GT_CYLINDER, origin, unit(1, 1, 0), 2.0}, true,
         0, -1},
        {"plane and cone along a line", {KLN3_GT_PLANE, origin, z}, {KLN3_GT_CONE, cone_centre, cone_axis, 0.0, 0, alpha},
         true, 0, 1},
        {"plane and steeper cone", {KLN3_GT_PLANE, origin, z},
         {KLN3_GT_CONE, cone_centre, cone_axis, 0.0, 0, alpha + 0.1}, false, 0, 0},
        {"cylinder and cone", {KLN3_GT_CYLINDER, origin, z, 1.0}, {KLN3_GT_CONE, origin, z, 1.0, 0, 0.2}, false, 0, 0},
        {"cone and cylinder", {KLN3_GT_CONE, origin, z, 1.0, 0, 0.2}, {KLN3_GT_CYLINDER, origin, z, 1.0}, false, 0, 0},
        {"equal coaxial tori touching", {KLN3_GT_TORUS, origin, z, 5.0, 1.0}, {KLN3_GT_TORUS, origin, z, 7.0, 1.0},
         true, 0, -1},
    };
    for (tangency_case& c : cases) {
        SCOPED_TRACE(c.name);
        KLN3_equal_radius_case found = KLN3_EQUAL_RADIUS_MINOR_RADII;
        int sense = 9;
        EXPECT_EQ(c.first.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &c.second, KLN3_ALIAS_NONE, &found, &sense),
                  c.tangent);
        EXPECT_EQ(static_cast<int>(found), c.equal_case);
        EXPECT_EQ(sense, c.sense);
        EXPECT_EQ(c.first.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &c.second, KLN3_ALIAS_NONE), c.tangent);
    }
}

TEST(GeometryTangency, SphereOnATorusAxisNeedsItsCentreOnlyWhenOutputsAreAsked)
{
    const KLN3_dir_3d z = unit(0, 0, 1);
    // R = 4, m = 1, centre offset h = 3: o = 5 = m + r for r = 4.
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 3), z, 4.0);
    shape_geometry torus(KLN3_GT_TORUS, origin, z, 4.0, 1.0);
    KLN3_equal_radius_case c;
    int sense = 0;
    EXPECT_TRUE(sphere.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE));
    EXPECT_FALSE(sphere.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE, &c, &sense));
    shape_geometry centred(KLN3_GT_SPHERE, origin, z, std::sqrt(16.0) - 1.0);
    EXPECT_TRUE(centred.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE, &c, &sense));
    EXPECT_EQ(sense, -1);
    shape_geometry around(KLN3_GT_SPHERE, origin, z, 5.0);
    EXPECT_TRUE(around.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE, &c, &sense));
    EXPECT_EQ(sense, 1);
    // A sphere centred on the core circle with the tube's radius.
    shape_geometry in_tube(KLN3_GT_SPHERE, KLN3_vec_3d(4, 0, 0), z, 1.0);
    EXPECT_TRUE(in_tube.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE, &c, &sense));
    EXPECT_EQ(c, KLN3_EQUAL_RADIUS_OTHER_MINOR_RADIUS);
    EXPECT_TRUE(torus.surfaces_tangent_at_curve(KLN3_ALIAS_NONE, &in_tube, KLN3_ALIAS_NONE, &c, &sense));
    EXPECT_EQ(c, KLN3_EQUAL_RADIUS_MINOR_RADIUS);
}

}  // namespace

namespace {

TEST(GeometryMeasures, TangentPlanes)
{
    KLN3_g3_globals& g = shape_globals();
    shape_geometry plane(KLN3_GT_PLANE, KLN3_vec_3d(1, 2, 3), unit(0, 1, 0));
    KLN3_pla_3d out;
    EXPECT_TRUE(plane.tangent_plane(nullptr, &out, KLN3_ALIAS_NONE));
    EXPECT_DOUBLE_EQ(out.base_point().y(), 2.0);
    EXPECT_DOUBLE_EQ(out.direction().y(), 1.0);

    shape_geometry cylinder(KLN3_GT_CYLINDER, origin, unit(0, 0, 1), 2.0);
    EXPECT_FALSE(cylinder.tangent_plane(nullptr, &out, KLN3_ALIAS_NONE));
    KLN3_help_point h(g, &cylinder, KLN3_ALIAS_NONE);
    h.set_value(KLN3_vec_3d(2, 0, 5));
    EXPECT_TRUE(cylinder.tangent_plane(&h, &out, KLN3_ALIAS_NONE));
    EXPECT_DOUBLE_EQ(out.base_point().z(), 5.0);
    EXPECT_NEAR(std::fabs(out.direction().x()), 1.0, 1e-14);
    // A cylinder seen as its plane alias answers as that plane.
    EXPECT_TRUE(cylinder.tangent_plane(nullptr, &out, KLN3_ALIAS_PLANE));

    shape_geometry curve(KLN3_GT_PARAMETRIC_CURVE, origin);
    EXPECT_FALSE(curve.tangent_plane(&h, &out, KLN3_ALIAS_NONE));
}

}  // namespace
