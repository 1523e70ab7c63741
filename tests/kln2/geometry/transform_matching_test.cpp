#include "kln2/geometry/transform_matching.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/jiggle.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace kln2_geometry_test;

class Matching : public GeometryTest {
protected:
    Matching() {
        set_status(1);
        g2.size_tolerance = 1e-13;
    }
    // Applies T to a and answers whether a then coincides with b.
    bool carries(KLN2_geometry& a, const KLN2_geometry& b, const KLN2_transform_2d& t) {
        a.transform(t, false);
        return a.is_identical_to(&b, 1e-9, 1e-9, false);
    }
};

TEST_F(Matching, TheFoundTransformCarriesOneGeometryOntoTheOther) {
    KLN2_point p(QTW_vec2(1.0, 2.0), &g2, &mg);
    KLN2_point q(QTW_vec2(-3.0, 0.5), &g2, &mg);
    KLN2_transform_2d t;
    EXPECT_TRUE(KLN2_match_transform(t, &p, &q, nullptr, nullptr, true));
    EXPECT_TRUE(carries(p, q, t));

    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line m(QTW_vec2(3.0, 5.0), QTW_vec2(0.6, 0.8), &g2, &mg);
    KLN2_transform_2d tl;
    EXPECT_TRUE(KLN2_match_transform(tl, &l, &m, nullptr, nullptr, true));
    EXPECT_TRUE(carries(l, m, tl));
    EXPECT_GT(l.line_direction(true, true) % m.line_direction(true, true), 0.0);

    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_circle d(QTW_vec2(2.0, 2.0), 1.0, &g2, &mg);
    KLN2_transform_2d tc;
    EXPECT_TRUE(KLN2_match_transform(tc, &c, &d, nullptr, nullptr, false));
    EXPECT_TRUE(carries(c, d, tc));
}

TEST_F(Matching, EllipsesOfOtherRadiiAreMovedButNotExact) {
    test_ellipse a(&g2, &mg, QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), 3.0, 1.0);
    test_ellipse b(&g2, &mg, QTW_vec2(1.0, 1.0), QTW_vec2(0.0, 1.0), 4.0, 1.0);
    KLN2_transform_2d t;
    EXPECT_FALSE(KLN2_match_transform(t, &a, &b, nullptr, nullptr, true));
    a.transform(t, false);
    EXPECT_VEC_NEAR(a.ellipse_centre(true), QTW_vec2(1.0, 1.0), 1e-15);
    EXPECT_VEC_NEAR(a.ellipse_direction(true, true), QTW_vec2(0.0, 1.0), 1e-15);
    // Anti-parallel curves without the sense kept: true and no rotation.
    test_curve k1(&g2, &mg, false);
    test_curve k2(&g2, &mg, false);
    k2.transforms[0] = rotation(pi, 1.0, 0.0);
    KLN2_transform_2d u;
    EXPECT_TRUE(KLN2_match_transform(u, &k1, &k2, nullptr, nullptr, false));
    EXPECT_EQ(u.sinang, 0.0);
    EXPECT_EQ(u.cosang, 1.0);
}

TEST_F(Matching, ReferencePairsComeToCoincideToo) {
    // A point with a reference point: a rigid motion about the point.
    KLN2_point a(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point b(QTW_vec2(5.0, 5.0), &g2, &mg);
    KLN2_point c(QTW_vec2(2.0, 0.0), &g2, &mg);
    KLN2_point d(QTW_vec2(5.0, 7.0), &g2, &mg);
    KLN2_transform_2d t;
    EXPECT_TRUE(KLN2_match_transform(t, &a, &b, &c, &d, true));
    EXPECT_VEC_NEAR(mapped(t, QTW_vec2(2.0, 0.0)), QTW_vec2(5.0, 7.0), 1e-14);
    // Out of reach: the reference cannot come to coincide.
    KLN2_point e(QTW_vec2(5.0, 9.0), &g2, &mg);
    KLN2_transform_2d te;
    EXPECT_FALSE(KLN2_match_transform(te, &a, &b, &c, &e, true));

    // A line with a crossing reference line.
    KLN2_line l1(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line l3(QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_line l2(QTW_vec2(4.0, 4.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_line l4(QTW_vec2(3.0, 5.0), QTW_vec2(-1.0, 0.0), &g2, &mg);
    KLN2_transform_2d tl;
    EXPECT_TRUE(KLN2_match_transform(tl, &l1, &l2, &l3, &l4, true));
    EXPECT_TRUE(carries(l1, l2, tl));
    EXPECT_TRUE(carries(l3, l4, tl));

    // A line with a reference point; a point with a reference line.
    KLN2_line m1(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line m2(QTW_vec2(0.0, 3.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_point r1(QTW_vec2(2.0, 0.0), &g2, &mg);
    KLN2_point r2(QTW_vec2(7.0, 3.0), &g2, &mg);
    KLN2_transform_2d tm;
    EXPECT_TRUE(KLN2_match_transform(tm, &m1, &m2, &r1, &r2, true));
    EXPECT_VEC_NEAR(mapped(tm, QTW_vec2(2.0, 0.0)), QTW_vec2(7.0, 3.0), 1e-14);
    KLN2_transform_2d tp;
    KLN2_line axis(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line target(QTW_vec2(3.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_point p0(QTW_vec2(0.0, 0.0), &g2, &mg);
    KLN2_point p1(QTW_vec2(4.0, 0.0), &g2, &mg);
    EXPECT_TRUE(KLN2_match_transform(tp, &p0, &p1, &axis, &target, true));
    EXPECT_VEC_NEAR(mapped(tp, QTW_vec2(0.0, 0.0)), QTW_vec2(4.0, 0.0), 1e-14);
}

TEST_F(Matching, LinesAlmostParallelToTheirReferencesFallBackToANormalShift) {
    // Each line crosses its reference at an angle below the angular
    // resolution: no intersection is used, a (parallel to b) is shifted
    // along b's normal only.
    ASSERT_GT(mg.res_angular, 1e-13);
    const double tilt = 1e-13;
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(0.0, 2.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line c(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, tilt), &g2, &mg);
    KLN2_line d(QTW_vec2(0.0, 5.0), QTW_vec2(1.0, tilt), &g2, &mg);
    KLN2_transform_2d t;
    EXPECT_FALSE(KLN2_match_line_with_reference_line(t, &a, &b, &c, &d, true));
    EXPECT_VEC_NEAR(mapped(t, QTW_vec2(0.0, 0.0)), QTW_vec2(0.0, 2.0), 1e-12);
    EXPECT_VEC_NEAR(mapped(t, QTW_vec2(1.0, 0.0)), QTW_vec2(1.0, 2.0), 1e-12);

    // Without references: the shift goes along b's normal, never along b.
    KLN2_line e(QTW_vec2(7.0, -3.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_transform_2d u;
    EXPECT_TRUE(KLN2_match_line(u, &e, &b, true));
    EXPECT_VEC_NEAR(mapped(u, QTW_vec2(7.0, -3.0)), QTW_vec2(7.0, 2.0), 1e-12);
    KLN2_point p(QTW_vec2(1.0, 1.0), &g2, &mg);
    KLN2_point q(QTW_vec2(-2.0, 4.0), &g2, &mg);
    KLN2_transform_2d v;
    EXPECT_TRUE(KLN2_match_positions(v, &p, &q));
    EXPECT_TRUE(KLN2_match_positions(v, &p, &q));
    EXPECT_VEC_NEAR(v.translation, QTW_vec2(-6.0, 6.0), 0.0);
}

TEST_F(Matching, MovesToCoincide) {
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(10.0, 2.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    KLN2_geometry_move_to_coincide(&a, &b, true);
    EXPECT_TRUE(a.is_identical_to(&b, 1e-12, 1e-12, false));
    // Only as far as needed: the line point goes to its nearest point.
    EXPECT_VEC_NEAR(a.line_point(true), QTW_vec2(10.0, 0.0), 1e-14);

    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_circle d(QTW_vec2(2.0, 1.0), 3.0, &g2, &mg);
    KLN2_geometry_move_to_coincide(&c, &d, true);
    EXPECT_TRUE(c.is_identical_to(&d, 1e-12, 1e-12, false));

    KLN2_line e(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line f(QTW_vec2(0.0, 1.0), QTW_vec2(-1.0, 0.2).normalised(), &g2, &mg);
    e.move_onto(&f);
    EXPECT_TRUE(e.is_identical_to(&f, 1e-12, 1e-12, false));
    // The nearest sense: less than a quarter turn.
    EXPECT_LT(e.line_direction(true, true) % f.line_direction(true, true), 0.0);
}

TEST_F(Matching, RotationsThatMakeDirectionsRelate) {
    KLN2_line a(QTW_vec2(1.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    a.rotate_with_alignment(&b, 1, true);
    // Equal directions: a clockwise quarter turn, or with the other sense an
    // anticlockwise one.
    EXPECT_VEC_NEAR(a.line_direction(true, true), QTW_vec2(0.0, -1.0), 1e-15);
    EXPECT_VEC_NEAR(a.line_point(true), QTW_vec2(1.0, 1.0), 1e-15);
    KLN2_line other(QTW_vec2(1.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    other.rotate_with_alignment(&b, 1, false);
    EXPECT_VEC_NEAR(other.line_direction(true, true), QTW_vec2(0.0, 1.0), 1e-15);
    KLN2_line c(QTW_vec2(0.0, 0.0), QTW_vec2(0.6, 0.8), &g2, &mg);
    c.rotate_perpendicular_to(&b);
    EXPECT_NEAR(c.line_direction(true, true) % b.line_direction(true, true), 0.0, 1e-15);
    KLN2_line d(QTW_vec2(0.0, 0.0), QTW_vec2(0.6, 0.8), &g2, &mg);
    d.rotate_to_match_direction(&b, false);
    EXPECT_VEC_NEAR(d.line_direction(true, true), QTW_vec2(-1.0, 0.0), 1e-15);
}

TEST_F(Matching, ReflectingTwiceComesBack) {
    KLN2_line axis(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    KLN2_line l(QTW_vec2(3.0, 0.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    const KLN2_line mirror(l, axis, &g2, &mg);
    l.reflect_about(&axis);
    EXPECT_TRUE(l.is_identical_to(&mirror, 1e-12, 1e-12, false));
    l.reflect_about(&axis);
    EXPECT_VEC_NEAR(l.line_point(true), QTW_vec2(3.0, 0.0), 1e-14);
    EXPECT_VEC_NEAR(l.line_direction(true, true), QTW_vec2(0.0, 1.0), 1e-14);
    KLN2_point p(QTW_vec2(2.0, 0.0), &g2, &mg);
    p.reflect_about(&axis);
    EXPECT_VEC_NEAR(p.point_position(true), QTW_vec2(-1.0, 3.0), 1e-14);
}

TEST_F(Matching, FreedomSteps) {
    KLN2_circle c(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    KLN2_freedom_step_context context;
    context.geometry = &c;
    context.angular_scale = 2.0;
    const double steps[5] = {0.5, -0.25, 0.125, 0.0, 0.0};
    KLN2_apply_freedom_steps(context, steps, 2);
    EXPECT_VEC_NEAR(c.circle_centre(true), QTW_vec2(0.5, -0.25), 0.0);
    EXPECT_EQ(c.circle_radius(true), 1.0);
    KLN2_apply_freedom_steps(context, steps, 3);
    EXPECT_EQ(c.circle_radius(true), 1.125);
    EXPECT_VEC_NEAR(context.centre, QTW_vec2(0.0, 0.0), 0.0);

    // The rotation centre moves with an ellipse.
    test_ellipse e(&g2, &mg, QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 0.0), 2.0, 1.0);
    KLN2_freedom_step_context ce;
    ce.geometry = &e;
    ce.centre = QTW_vec2(1.0, 0.0);
    ce.angular_scale = 1.0;
    const double turn[5] = {1.0, 0.0, pi / 2, 0.5, 0.25};
    KLN2_apply_freedom_steps(ce, turn, 5);
    EXPECT_VEC_NEAR(ce.centre, QTW_vec2(2.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(e.ellipse_centre(true), QTW_vec2(2.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(e.ellipse_direction(true, true), QTW_vec2(0.0, -1.0), 1e-15);
    EXPECT_EQ(e.ellipse_major_radius(true), 2.5);
    EXPECT_EQ(e.ellipse_minor_radius(true), 1.25);

    // A line steps across its normal and turns.
    KLN2_line l(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_freedom_step_context cl;
    cl.geometry = &l;
    cl.angular_scale = 1.0;
    const double line_steps[2] = {1.0, 0.0};
    KLN2_apply_freedom_steps(cl, line_steps, 2);
    EXPECT_VEC_NEAR(l.line_point(true), QTW_vec2(0.0, 1.0), 0.0);
}

TEST_F(Matching, ScalingsAndAffineMaps) {
    KLN2_scale_data s;
    s.factor = 2.0;
    s.centre = QTW_vec2(1.0, 1.0);
    KLN2_circle c(QTW_vec2(2.0, 1.0), 1.5, &g2, &mg);
    s.scale_geometry(&c, false);
    EXPECT_VEC_NEAR(c.circle_centre(true), QTW_vec2(3.0, 1.0), 0.0);
    EXPECT_EQ(c.circle_radius(true), 3.0);
    KLN2_geometry offset(16, &g2, &mg);
    s.scale_geometry(&offset, false);
    EXPECT_TRUE(offset.transforms[0].is_near_identity(1e-15, 1e-15));

    KLN2_affine_data map;
    map.m[0][0] = 2.0;
    map.m[1][1] = 1.0;
    map.shift = QTW_vec2(0.0, 1.0);
    KLN2_line l(QTW_vec2(1.0, 0.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    map.move_geometry(&l, false);
    EXPECT_VEC_NEAR(l.line_point(true), QTW_vec2(2.0, 1.0), 1e-15);
    EXPECT_VEC_NEAR(l.line_direction(true, true), QTW_vec2(2.0, 1.0).normalised(), 1e-15);
}

TEST_F(Matching, JigglesAreDeterministic) {
    KLN2_jiggle j;
    j.manager = &mg;
    j.g2_globals = &g2;
    EXPECT_TRUE(j.jiggle_transform_about_origin(0.3).is_identity(1e-15, 1e-15));
    j.rotate = true;
    j.translate = true;
    const KLN2_transform_2d t = j.jiggle_transform_about_origin(0.0);
    EXPECT_NEAR(t.rotation_angle(0.0), 1.192837465 / 21959.04834, 1e-18);
    EXPECT_NEAR(std::atan2(t.sinang, t.cosang), 5.4321e-5, 1e-9);
    const double a = std::sqrt(1e-8 * 1e-13 / mg.precision);
    EXPECT_VEC_NEAR(t.translation, a * QTW_vec2(1.23456789, 2.0 * 1.87654321), 1e-18);
    // A geometry jiggled the same way twice lands in the same place.
    KLN2_circle c1(QTW_vec2(1.0, 1.0), 1.0, &g2, &mg);
    KLN2_circle c2(QTW_vec2(1.0, 1.0), 1.0, &g2, &mg);
    c1.set_transform_parameters(0.4, 1.0, 0);
    c2.set_transform_parameters(0.4, 1.0, 0);
    EXPECT_EQ(c1.circle_radius(true), c2.circle_radius(true));
    EXPECT_GT(c1.circle_radius(true), 1.0);
    EXPECT_VEC_NEAR(c1.circle_centre(true), c2.circle_centre(true), 0.0);
}

} // namespace
