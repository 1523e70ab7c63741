#include <gtest/gtest.h>

#include <cmath>

#include "kln3/geometry/geometry.h"

#include "shape_fakes.h"

namespace {

constexpr double pi = 3.141592653589793;

double L() { return shape_globals().resabs(); }

shape_geometry point(double x, double y, double z) { return shape_geometry(KLN3_GT_POINT, KLN3_vec_3d(x, y, z)); }
shape_geometry line(const KLN3_vec_3d& p, const KLN3_dir_3d& d) { return shape_geometry(KLN3_GT_LINE, p, d); }
shape_geometry plane(const KLN3_vec_3d& p, const KLN3_dir_3d& n) { return shape_geometry(KLN3_GT_PLANE, p, n); }

TEST(GeometryPredicates, DirectionAliasesCompareOnlyDirections)
{
    shape_geometry a = line(KLN3_vec_3d(0, 0, 0), unit(1, 1, 0));
    shape_geometry b = line(KLN3_vec_3d(5, -3, 2), unit(-1, -1, 0));
    shape_geometry c = line(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    EXPECT_TRUE(a.coincident(KLN3_ALIAS_DIRECTION, &b, KLN3_ALIAS_DIRECTION));
    EXPECT_FALSE(a.coincident(KLN3_ALIAS_NONE, &b, KLN3_ALIAS_NONE));
    EXPECT_FALSE(a.coincident(KLN3_ALIAS_DIRECTION, &c, KLN3_ALIAS_DIRECTION));
    shape_geometry unknown(KLN3_GT_UNKNOWN, KLN3_vec_3d(0, 0, 0));
    EXPECT_FALSE(a.coincident(KLN3_ALIAS_DIRECTION, &unknown, KLN3_ALIAS_DIRECTION));
}

TEST(GeometryPredicates, PointsOnSurfacesAndAxes)
{
    shape_geometry cylinder(KLN3_GT_CYLINDER, KLN3_vec_3d(1, 0, 0), unit(0, 0, 1), 2.0);
    struct point_case {
        KLN3_vec_3d p;
        KLN3_alias_type b;
        bool on;
    } cases[] = {
        {{3 + 0.9 * L(), 0, 7}, KLN3_ALIAS_NONE, true},
        {{3 + 1.1 * L(), 0, 7}, KLN3_ALIAS_NONE, false},
        {{1, 0, -4}, KLN3_ALIAS_NONE, false},
        {{1, 0, -4}, KLN3_ALIAS_CENTRE, true},
        {{3, 0, 7}, KLN3_ALIAS_CENTRE, false},
    };
    for (const point_case& c : cases) {
        shape_geometry p(KLN3_GT_POINT, c.p);
        EXPECT_EQ(p.coincident(KLN3_ALIAS_NONE, &cylinder, c.b), c.on) << c.p.x() << " " << c.b;
    }

    shape_geometry torus(KLN3_GT_TORUS, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 5.0, 1.0);
    shape_geometry on_tube = point(5, 0, 1);
    shape_geometry outside = point(6.5, 0, 0);
    EXPECT_TRUE(on_tube.coincident(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE));
    EXPECT_TRUE(torus.coincident(KLN3_ALIAS_NONE, &on_tube, KLN3_ALIAS_NONE));
    EXPECT_FALSE(outside.coincident(KLN3_ALIAS_NONE, &torus, KLN3_ALIAS_NONE));

    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 2.0);
    shape_geometry latitude(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 1), unit(0, 0, 1), std::sqrt(3.0));
    shape_geometry wide(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 1), unit(0, 0, 1), 1.8);
    EXPECT_TRUE(latitude.coincident(KLN3_ALIAS_NONE, &sphere, KLN3_ALIAS_NONE));
    EXPECT_TRUE(sphere.coincident(KLN3_ALIAS_NONE, &latitude, KLN3_ALIAS_NONE));
    EXPECT_FALSE(wide.coincident(KLN3_ALIAS_NONE, &sphere, KLN3_ALIAS_NONE));
}

TEST(GeometryPredicates, CircularPatternsAreTheirAxes)
{
    shape_geometry pattern(KLN3_GT_CIRCULAR_PATTERN, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 0.5);
    shape_geometry cylinder(KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    shape_geometry axis = line(KLN3_vec_3d(0, 0, 3), unit(0, 0, -1));
    shape_geometry on_axis = point(0, 0, 9);
    shape_geometry through = plane(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    EXPECT_FALSE(cylinder.coincident(KLN3_ALIAS_NONE, &pattern, KLN3_ALIAS_NONE));
    EXPECT_TRUE(axis.coincident(KLN3_ALIAS_NONE, &pattern, KLN3_ALIAS_NONE));
    EXPECT_TRUE(on_axis.coincident(KLN3_ALIAS_NONE, &pattern, KLN3_ALIAS_NONE));
    EXPECT_TRUE(through.coincident(KLN3_ALIAS_NONE, &pattern, KLN3_ALIAS_NONE));
}

TEST(GeometryPredicates, PlanarCurveAndPlaneInBothOrders)
{
    shape_geometry curve(KLN3_GT_PARAMETRIC_CURVE, KLN3_vec_3d(4, 4, 2), unit(0, 0, 1));
    curve.set_type_bp(0x80u | 0x10000u);
    shape_geometry far_base = plane(KLN3_vec_3d(-100, 50, 2 + 0.5 * L()), unit(0, 0, -1));
    shape_geometry off = plane(KLN3_vec_3d(0, 0, 2 + 2 * L()), unit(0, 0, 1));
    EXPECT_TRUE(curve.coincident(KLN3_ALIAS_NONE, &far_base, KLN3_ALIAS_NONE));
    EXPECT_TRUE(far_base.coincident(KLN3_ALIAS_NONE, &curve, KLN3_ALIAS_NONE));
    EXPECT_FALSE(curve.coincident(KLN3_ALIAS_NONE, &off, KLN3_ALIAS_NONE));
    EXPECT_FALSE(off.coincident(KLN3_ALIAS_NONE, &curve, KLN3_ALIAS_NONE));
    // Without its planar bit the curve has no plane to compare.
    curve.set_type_bp(0x80u);
    EXPECT_FALSE(curve.coincident(KLN3_ALIAS_NONE, &far_base, KLN3_ALIAS_NONE));
}

TEST(GeometryPredicates, AccuracyDropsForAMatchWithinTheResolutionOnly)
{
    shape_geometry a = point(0, 0, 0);
    shape_geometry near = point(0.9 * L(), 0, 0);
    shape_geometry exact = point(1e-14, 0, 0);
    int level = KLN3_current_accuracy::full;
    EXPECT_TRUE(a.coincident(KLN3_ALIAS_NONE, &exact, KLN3_ALIAS_NONE, KLN3_current_accuracy(&level)));
    EXPECT_EQ(level, KLN3_current_accuracy::full);
    EXPECT_TRUE(a.coincident(KLN3_ALIAS_NONE, &near, KLN3_ALIAS_NONE, KLN3_current_accuracy(&level)));
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
    // A false answer never raises the level, a looser resolution accepts more.
    shape_geometry farther = point(3 * L(), 0, 0);
    EXPECT_FALSE(a.coincident(KLN3_ALIAS_NONE, &farther, KLN3_ALIAS_NONE));
    EXPECT_TRUE(a.coincident(KLN3_ALIAS_NONE, &farther, KLN3_ALIAS_NONE, 1e-6, 1e-9, KLN3_current_accuracy()));
    EXPECT_EQ(shape_globals().resabs(), 1e-8);  // restored

    shape_geometry x = line(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry tilted = line(KLN3_vec_3d(0, 0, 0), unit(1, 0.5e-11, 0));
    level = KLN3_current_accuracy::full;
    EXPECT_TRUE(x.parallel(&tilted, KLN3_current_accuracy(&level)));
    EXPECT_EQ(level, KLN3_current_accuracy::poor);
    shape_geometry p = point(1, 1, 1);
    EXPECT_FALSE(x.parallel(&p, KLN3_current_accuracy()));  // a point has no direction
}

TEST(GeometryPredicates, OrderAlongADirection)
{
    shape_geometry axis = line(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry high = point(0, 0, 5);
    shape_geometry low = point(0, 0, 1);
    shape_geometry level_with_low = point(0, 0, 1 + 0.5 * L());
    shape_geometry aside = point(3, 0, 1);
    EXPECT_EQ(axis.parallel(&high, &low), -1);
    EXPECT_EQ(axis.parallel(&low, &high), 1);
    EXPECT_EQ(axis.parallel(&low, &level_with_low), 2);
    EXPECT_EQ(axis.parallel(&aside, &high), 0);
    // A plane across the direction reduces the offset to its normal part.
    shape_geometry floor = plane(KLN3_vec_3d(7, 7, 0), unit(0, 0, 1));
    EXPECT_EQ(axis.parallel(&high, &floor), -1);
    // A line along the direction does not lie across it.
    shape_geometry along = line(KLN3_vec_3d(1, 1, 1), unit(0, 0, 1));
    EXPECT_EQ(axis.parallel(&along, &high), 0);
}

TEST(GeometryPredicates, SensesAndAngles)
{
    shape_geometry x = line(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry y = line(KLN3_vec_3d(0, 0, 0), unit(0, 1, 0));
    shape_geometry back = line(KLN3_vec_3d(0, 3, 0), unit(-1, 0, 0));
    shape_geometry up = plane(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry down = plane(KLN3_vec_3d(0, 0, 0), unit(0, 0, -1));
    EXPECT_TRUE(x.perpendicular(&y, KLN3_current_accuracy()));
    EXPECT_FALSE(x.aligned(&back));
    EXPECT_TRUE(x.is_aligned(&back, false));
    EXPECT_EQ(x.alignment(&back), 1);
    EXPECT_EQ(x.alignment(&y), 0);
    EXPECT_DOUBLE_EQ(x.cos_angle(&back), -1.0);
    EXPECT_DOUBLE_EQ(x.sin_angle(&y), 1.0);

    double angle = 0.0;
    EXPECT_TRUE(x.measured_angle(&y, &angle, nullptr));
    EXPECT_DOUBLE_EQ(angle, pi / 2);
    EXPECT_TRUE(x.measured_angle(&y, &angle, &up));
    EXPECT_DOUBLE_EQ(angle, pi / 2);
    EXPECT_TRUE(x.measured_angle(&y, &angle, &down));
    EXPECT_DOUBLE_EQ(angle, 3 * pi / 2);
    EXPECT_FALSE(x.measured_angle(&y, &angle, &back));  // not across both
    EXPECT_TRUE(x.measured_angle(&back, &angle));
    EXPECT_DOUBLE_EQ(angle, pi);

    shape_geometry p = point(0, 0, -1);
    EXPECT_TRUE(p.below(&up));
    EXPECT_EQ(up.half_space(&p), 1);
    EXPECT_EQ(down.half_space(&p), 0);
}

TEST(GeometryPredicates, ColinearCoplanarAndMeeting)
{
    shape_geometry a = point(0, 0, 0);
    shape_geometry b = point(1, 1, 1);
    shape_geometry c = point(-2, -2, -2);
    shape_geometry d = point(1, 1, 0);
    EXPECT_TRUE(a.colinear(&b, &c));
    EXPECT_FALSE(a.colinear(&b, &d));
    EXPECT_TRUE(a.colinear(&a, &d));  // a repeated point

    shape_geometry x = line(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry y = line(KLN3_vec_3d(2, -1, 0), unit(0, 1, 0));
    shape_geometry skew = line(KLN3_vec_3d(2, -1, 1), unit(0, 1, 0));
    EXPECT_TRUE(x.coplanar(KLN3_ALIAS_NONE, &y, KLN3_ALIAS_NONE));
    EXPECT_FALSE(x.coplanar(KLN3_ALIAS_NONE, &skew, KLN3_ALIAS_NONE));
    KLN3_vec_3d meet;
    EXPECT_TRUE(x.intersect(&y, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &meet));
    EXPECT_NEAR((meet - KLN3_vec_3d(2, 0, 0)).length(), 0.0, 1e-14);
    EXPECT_FALSE(x.intersect(&skew));
    EXPECT_TRUE(x.centres_intersect(&y));
    EXPECT_FALSE(x.centres_intersect(&skew));

    shape_geometry circle(KLN3_GT_CIRCLE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 2.0);
    shape_geometry chord = line(KLN3_vec_3d(2, 0, -5), unit(0, 0, 1));
    EXPECT_TRUE(circle.intersect(&chord, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE, &meet));
    EXPECT_NEAR((meet - KLN3_vec_3d(2, 0, 0)).length(), 0.0, 1e-14);
    EXPECT_TRUE(x.coplanar_directions(&y, &x));
    shape_geometry z = line(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    EXPECT_FALSE(x.coplanar_directions(&y, &z));
}

TEST(GeometryPredicates, EquivalenceAndSizes)
{
    shape_geometry s1(KLN3_GT_SPHERE, KLN3_vec_3d(1, 2, 3), unit(0, 0, 1), 2.0);
    shape_geometry s2(KLN3_GT_SPHERE, KLN3_vec_3d(1, 2, 3), unit(0, 0, 1), 2.0);
    shape_geometry s3(KLN3_GT_SPHERE, KLN3_vec_3d(1, 2, 3), unit(0, 0, 1), 3.0);
    EXPECT_FALSE(s1.equivalent(&s2, true));
    EXPECT_TRUE(s1.equivalent(&s3, true));
    EXPECT_TRUE(s1.equivalent(&s2, false));
    shape_geometry centre = point(1, 2, 3);
    EXPECT_TRUE(centre.equivalent(&s3, true));
    EXPECT_FALSE(centre.equivalent(&s3, false));
    EXPECT_TRUE(s1.equal_radius(&s2, 1e-9));
    EXPECT_FALSE(s1.equal_radius(&s3, 0.5));

    shape_geometry mid = point(0, 0, 0);
    shape_geometry end = point(2, 0, 0);
    shape_geometry probe = point(1, 5, 0);
    EXPECT_TRUE(mid.midpoint(&end, &probe));
    EXPECT_FALSE(mid.midpoint(&probe, &end));
}

TEST(GeometryPredicates, RankIsATotalOrder)
{
    shape_geometry p = point(1, 0, 0);
    shape_geometry q = point(2, 0, 0);
    shape_geometry l = line(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry set(KLN3_GT_SET, KLN3_vec_3d(0, 0, 0));
    EXPECT_EQ(p.relative_rank(&p), 0);
    EXPECT_EQ(p.relative_rank(&l), 1);
    EXPECT_EQ(l.relative_rank(&p), -1);
    EXPECT_EQ(q.relative_rank(&p), 1);  // larger x first
    EXPECT_EQ(p.relative_rank(&q), -1);
    EXPECT_EQ(l.relative_rank(&set), 1);
    shape_geometry x = line(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    EXPECT_EQ(x.relative_rank(&l), 1);  // larger |x| of the direction first
}

TEST(GeometryPredicates, TangencyPrecheck)
{
    shape_geometry p = point(0, 0, 0);
    shape_geometry x = line(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry z = line(KLN3_vec_3d(5, 0, 0), unit(0, 0, 1));
    shape_geometry cylinder(KLN3_GT_CYLINDER, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    shape_geometry wall = plane(KLN3_vec_3d(0, 0, 0), unit(1, 0, 0));
    shape_geometry floor = plane(KLN3_vec_3d(0, 0, 0), unit(0, 0, 1));
    shape_geometry sphere(KLN3_GT_SPHERE, KLN3_vec_3d(0, 0, 0), unit(0, 0, 1), 1.0);
    EXPECT_FALSE(p.can_be_tangent(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(x.can_be_tangent(&z, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_TRUE(x.can_be_tangent(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(z.can_be_tangent(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_TRUE(wall.can_be_tangent(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_FALSE(floor.can_be_tangent(&cylinder, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    EXPECT_TRUE(floor.can_be_tangent(&sphere, KLN3_ALIAS_NONE, KLN3_ALIAS_NONE));
    // A sphere seen as its centre is a point.
    EXPECT_FALSE(floor.can_be_tangent(&sphere, KLN3_ALIAS_NONE, KLN3_ALIAS_CENTRE));

    double measure = 0.0;
    EXPECT_TRUE(cylinder.independence_kind(&measure, true));
    EXPECT_EQ(measure, 2.0);
    shape_geometry sweep(KLN3_GT_SWEEP_SURFACE, KLN3_vec_3d(0, 0, 0));
    EXPECT_TRUE(sweep.independence_kind(&measure, false));
    EXPECT_FALSE(sweep.independence_kind(&measure, true));
    EXPECT_EQ(measure, -3.0);
    shape_geometry ellipse(KLN3_GT_ELLIPSE, KLN3_vec_3d(0, 0, 0));
    EXPECT_FALSE(ellipse.independence_kind(&measure, false));
    EXPECT_EQ(measure, 2.0);
}

}  // namespace

namespace {

TEST(GeometryPredicates, EllipsesAndRelativeTransforms)
{
    shape_geometry e1(KLN3_GT_ELLIPSE, KLN3_vec_3d(1, 2, 3), unit(0, 0, 1), 4.0, 2.0);
    shape_geometry e2(KLN3_GT_ELLIPSE, KLN3_vec_3d(1, 2, 3), unit(0, 0, -1), 4.0, 2.0);
    shape_geometry thinner(KLN3_GT_ELLIPSE, KLN3_vec_3d(1, 2, 3), unit(0, 0, 1), 4.0, 1.0);
    EXPECT_TRUE(e1.coincident(KLN3_ALIAS_NONE, &e2, KLN3_ALIAS_NONE));
    EXPECT_FALSE(e1.coincident(KLN3_ALIAS_NONE, &thinner, KLN3_ALIAS_NONE));

    shape_geometry r1(KLN3_GT_RELATIVE_TRANSFORM, KLN3_vec_3d(0, 0, 0));
    shape_geometry r2(KLN3_GT_RELATIVE_TRANSFORM, KLN3_vec_3d(5, 0, 0));
    EXPECT_TRUE(r1.coincident(KLN3_ALIAS_NONE, &r2, KLN3_ALIAS_NONE));
}

}  // namespace
