#include "kln2/geometry/point_queries.h"

#include "geometry_fixture.h"
#include "kln2/geometry/circle.h"
#include "kln2/geometry/help_pair_list.h"
#include "kln2/geometry/help_point.h"
#include "kln2/geometry/line.h"
#include "kln2/geometry/point.h"
#include "kln2/util/box2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace kln2_geometry_test;

class PointQueries : public GeometryTest {
protected:
    PointQueries() { set_status(1); }
    std::unique_ptr<KLN2_help_point> help(KLN2_geometry& g) {
        return std::make_unique<KLN2_help_point>(&g, false, &mg.flag_pool());
    }
    QTW_vec2 at(const KLN2_help_point& h) {
        QTW_vec2 p(0.0, 0.0);
        h.position(p, &g2, true);
        return p;
    }
    // An ellipse: centre (1, 1), major axis along (0, 1), radii 3 and 1.
    test_ellipse ellipse{&g2, &mg, QTW_vec2(1.0, 1.0), QTW_vec2(0.0, 1.0), 3.0, 1.0};
};

TEST_F(PointQueries, DistancesAndNearestPoints) {
    KLN2_point p(QTW_vec2(1.0, 2.0), &g2, &mg);
    KLN2_line l(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    const QTW_vec2 q(4.0, 6.0);
    EXPECT_DOUBLE_EQ(KLN2_geometry_distance_from_point(q, &p), 5.0);
    EXPECT_DOUBLE_EQ(KLN2_geometry_distance_from_point(q, &l), 5.0);
    EXPECT_NEAR(KLN2_geometry_distance_from_point(q, &c), std::sqrt(52.0) - 2.0, 1e-15);
    // An ellipse: the point 2 beyond the end of the major axis.
    EXPECT_NEAR(KLN2_geometry_distance_from_point(QTW_vec2(1.0, 6.0), &ellipse), 2.0, 1e-12);
    EXPECT_NEAR(KLN2_geometry_distance_from_point(QTW_vec2(3.0, 1.0), &ellipse), 1.0, 1e-12);
    KLN2_geometry set(9, &g2, &mg);
    EXPECT_EQ(KLN2_geometry_distance_from_point(q, &set), 0.0);

    QTW_vec2 out(9.0, 9.0);
    bool failed = true;
    KLN2_geometry_nearest_point(out, q, &l, &failed);
    EXPECT_FALSE(failed);
    EXPECT_VEC_NEAR(out, QTW_vec2(4.0, 1.0), 0.0);
    // The centre of a circle counts as lying along (1, 0).
    KLN2_geometry_nearest_point(out, QTW_vec2(0.0, 0.0), &c, &failed);
    EXPECT_VEC_NEAR(out, QTW_vec2(2.0, 0.0), 0.0);
    KLN2_geometry_nearest_point(out, q, &set, &failed);
    EXPECT_TRUE(failed);
    EXPECT_VEC_NEAR(out, QTW_vec2(0.0, 0.0), 0.0);
    // The nearest point of an ellipse lies on it, along its normal.
    KLN2_geometry_nearest_point(out, QTW_vec2(4.0, 3.0), &ellipse, &failed);
    EXPECT_FALSE(failed);
    const QTW_vec2 local = out - QTW_vec2(1.0, 1.0);
    EXPECT_NEAR(local.y * local.y / 9.0 + local.x * local.x, 1.0, 1e-12);
    QTW_vec2 tangent(0.0, 0.0);
    KLN2_geometry_tangent_at(tangent, out, &ellipse);
    EXPECT_NEAR((QTW_vec2(4.0, 3.0) - out) % tangent, 0.0, 1e-10);
}

TEST_F(PointQueries, MirrorsTangentsAndDegreesOfFreedom) {
    KLN2_line l(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 1.0).normalised(), &g2, &mg);
    QTW_vec2 out(0.0, 0.0);
    KLN2_line_mirror_point(out, QTW_vec2(0.0, 0.0), &l);
    EXPECT_VEC_NEAR(out, QTW_vec2(-1.0, 1.0), 1e-15);
    KLN2_line_mirror_vector(out, QTW_vec2(1.0, 0.0), &l);
    EXPECT_VEC_NEAR(out, QTW_vec2(0.0, 1.0), 1e-15);

    KLN2_circle c(QTW_vec2(1.0, 1.0), 2.0, &g2, &mg);
    KLN2_geometry_tangent_at(out, QTW_vec2(3.0, 1.0), &c);
    EXPECT_VEC_NEAR(out, QTW_vec2(0.0, 1.0), 1e-15);
    KLN2_geometry_tangent_at(out, QTW_vec2(1.0, 1.0), &c);
    EXPECT_VEC_NEAR(out, QTW_vec2(1.0, 0.0), 0.0);
    // At the end of the ellipse's major axis the tangent is across it.
    KLN2_geometry_tangent_at(out, QTW_vec2(1.0, 4.0), &ellipse);
    EXPECT_VEC_NEAR(out, QTW_vec2(-1.0, 0.0), 1e-15);

    struct row {
        int type;
        int dof;
    };
    for (const row& r : {row{0, 2}, row{1, 2}, row{2, 3}, row{3, 5}, row{7, 4}, row{9, 3}, row{11, 1}, row{16, 1},
                         row{18, 0}, row{21, 4}, row{22, 3}}) {
        KLN2_geometry g(r.type, &g2, &mg);
        EXPECT_EQ(KLN2_geometry_type_dof(&g), r.dof) << r.type;
    }
}

// Closest points are substituted back: each lies on its geometry and the
// segment between them is normal to both.
TEST_F(PointQueries, ClosestPointsLieOnBothAndAlongTheNormals) {
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_line through(QTW_vec2(-5.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    QTW_vec2 on_circle(0.0, 0.0);
    QTW_vec2 on_line(0.0, 0.0);
    bool failed = true;
    KLN2_circle_closest_points(on_circle, on_line, &through, &c, &failed);
    // A line through the centre: c + r rot(d).
    EXPECT_VEC_NEAR(on_circle, QTW_vec2(0.0, -2.0), 0.0);
    EXPECT_VEC_NEAR(on_line, QTW_vec2(0.0, 0.0), 0.0);

    // Two equal circles each through the other's centre: the centres.
    KLN2_circle d(QTW_vec2(2.0, 0.0), 2.0, &g2, &mg);
    QTW_vec2 p(0.0, 0.0);
    QTW_vec2 q(0.0, 0.0);
    KLN2_circle_closest_points(p, q, &d, &c, nullptr);
    EXPECT_VEC_NEAR(p, QTW_vec2(2.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(q, QTW_vec2(0.0, 0.0), 0.0);

    // Separate circles, a line and a circle, a point and an ellipse.
    KLN2_circle e(QTW_vec2(6.0, 8.0), 1.0, &g2, &mg);
    KLN2_geometry_closest_points(p, q, &c, &e, &failed);
    EXPECT_FALSE(failed);
    EXPECT_NEAR((p - QTW_vec2(6.0, 8.0)).length(), 1.0, 1e-14);
    EXPECT_NEAR(q.length(), 2.0, 1e-14);
    EXPECT_NEAR((p - q).length(), 7.0, 1e-14);
    KLN2_line l(QTW_vec2(0.0, 5.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_geometry_closest_points(p, q, &l, &c, &failed);
    EXPECT_VEC_NEAR(p, QTW_vec2(0.0, 2.0), 1e-15);
    EXPECT_VEC_NEAR(q, QTW_vec2(0.0, 5.0), 1e-15);
    KLN2_point pt(QTW_vec2(6.0, 1.0), &g2, &mg);
    KLN2_geometry_closest_points(p, q, &pt, &ellipse, &failed);
    EXPECT_FALSE(failed);
    EXPECT_VEC_NEAR(q, QTW_vec2(6.0, 1.0), 0.0);
    EXPECT_VEC_NEAR(p, QTW_vec2(2.0, 1.0), 1e-9);
    // A type without closest points fails with the default points.
    KLN2_geometry set(9, &g2, &mg);
    KLN2_geometry_closest_points(p, q, &c, &set, &failed);
    EXPECT_TRUE(failed);
    EXPECT_VEC_NEAR(p, QTW_vec2(1.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(q, QTW_vec2(0.0, 1.0), 0.0);
}

TEST_F(PointQueries, LineIntersectionsAtTheAngularTolerance) {
    KLN2_line a(QTW_vec2(0.0, 0.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line b(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.5e-11), &g2, &mg);
    KLN2_line c(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, -2e-11), &g2, &mg);
    QTW_vec2 x(0.0, 0.0);
    EXPECT_FALSE(a.line_intersection(&b, &x));
    EXPECT_TRUE(a.line_intersection(&c, &x));
    EXPECT_NEAR(x.x, 5e10, 1e3);
    KLN2_line d(QTW_vec2(2.0, -1.0), QTW_vec2(0.0, 1.0), &g2, &mg);
    QTW_vec2 bisector(0.0, 0.0);
    EXPECT_TRUE(a.intersection_and_bisector(&d, 1, &x, &bisector));
    EXPECT_VEC_NEAR(x, QTW_vec2(2.0, 0.0), 1e-15);
    EXPECT_VEC_NEAR(bisector, QTW_vec2(1.0, 1.0).normalised(), 1e-15);
    x = QTW_vec2(0.0, 0.0);
    EXPECT_FALSE(a.intersection_and_bisector(&d, 3, &x, &bisector));
    EXPECT_VEC_NEAR(x, QTW_vec2(2.0, 0.0), 1e-15);
}

TEST_F(PointQueries, CircleIntersections) {
    KLN2_circle a(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_circle touching(QTW_vec2(3.0, 0.0), 1.0 + 0.5e-8, &g2, &mg);
    KLN2_help_pair_list list(&a, &touching);
    std::unique_ptr<KLN2_help_point> o1 = help(a);
    std::unique_ptr<KLN2_help_point> o2 = help(touching);
    EXPECT_TRUE(KLN2_circle_circle_intersections(&a, &touching, nullptr, o1.get(), o2.get(), &list));
    EXPECT_EQ(list.count, 1);
    EXPECT_VEC_NEAR(at(*o1), QTW_vec2(2.0, 0.0), 1e-8);
    EXPECT_VEC_NEAR(at(*o2), at(*o1), 0.0);

    KLN2_circle crossing(QTW_vec2(2.0, 0.0), 2.0, &g2, &mg);
    KLN2_help_pair_list two(&a, &crossing);
    std::unique_ptr<KLN2_help_point> ref = help(a);
    ref->reposition(QTW_vec2(1.0, -5.0), &g2);
    EXPECT_TRUE(KLN2_circle_circle_intersections(&a, &crossing, ref.get(), o1.get(), o2.get(), &two));
    ASSERT_EQ(two.count, 2);
    const double h = std::sqrt(3.0);
    QTW_vec2 first(0.0, 0.0);
    two.first_entities[0]->position(first, &g2, true);
    EXPECT_VEC_NEAR(first, QTW_vec2(1.0, h), 1e-14);
    EXPECT_VEC_NEAR(at(*o1), QTW_vec2(1.0, -h), 1e-14);
    KLN2_circle apart(QTW_vec2(5.0, 0.0), 1.0, &g2, &mg);
    EXPECT_FALSE(KLN2_circle_circle_intersections(&a, &apart, nullptr, nullptr, nullptr, nullptr));
    KLN2_circle concentric(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    EXPECT_FALSE(KLN2_circle_circle_intersections(&a, &concentric, nullptr, nullptr, nullptr, nullptr));

    KLN2_line l(QTW_vec2(-5.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    ref->reposition(QTW_vec2(-3.0, 0.0), &g2);
    KLN2_help_pair_list meets(&a, &l);
    EXPECT_TRUE(KLN2_circle_line_intersections(&a, &l, ref.get(), o1.get(), nullptr, &meets));
    EXPECT_EQ(meets.count, 2);
    EXPECT_VEC_NEAR(at(*o1), QTW_vec2(-h, 1.0), 1e-14);
    KLN2_line tangent(QTW_vec2(-5.0, 2.0 - 0.5e-8), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(KLN2_circle_line_intersections(&a, &tangent, nullptr, o1.get(), nullptr, nullptr));
    EXPECT_VEC_NEAR(at(*o1), QTW_vec2(0.0, 2.0 - 0.5e-8), 1e-15);
}

TEST_F(PointQueries, CirclePlacements) {
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_point p(QTW_vec2(5.0, 0.0), &g2, &mg);
    std::unique_ptr<KLN2_help_point> hc = help(c);
    std::unique_ptr<KLN2_help_point> hp = help(p);
    EXPECT_TRUE(KLN2_geometry_pair_place_points(&p, &c, hp.get(), hc.get()));
    EXPECT_VEC_NEAR(at(*hc), QTW_vec2(2.0, 0.0), 0.0);
    EXPECT_VEC_NEAR(at(*hp), QTW_vec2(5.0, 0.0), 0.0);
    // The dimension placement keeps the side where the help point lies.
    hc->reposition(QTW_vec2(-1.0, 0.5), &g2);
    std::unique_ptr<KLN2_help_point> oc = help(c);
    std::unique_ptr<KLN2_help_point> op = help(p);
    EXPECT_TRUE(KLN2_geometry_pair_dimension_help_points(&c, hc.get(), &p, hp.get(), oc.get(), op.get(), nullptr));
    EXPECT_VEC_NEAR(at(*oc), QTW_vec2(-2.0, 0.0), 0.0);

    // Concentric circles in the tangent placement keep the side of the
    // larger circle's help point; at right angles the factor is 0.
    KLN2_circle inner(QTW_vec2(0.0, 0.0), 1.0, &g2, &mg);
    std::unique_ptr<KLN2_help_point> hi = help(inner);
    std::unique_ptr<KLN2_help_point> oi = help(inner);
    hc->reposition(QTW_vec2(0.0, 2.0), &g2);
    hi->reposition(QTW_vec2(0.0, -1.0), &g2);
    EXPECT_TRUE(
        KLN2_geometry_pair_tangent_help_points(&c, hc.get(), &inner, hi.get(), oc.get(), oi.get(), nullptr));
    EXPECT_VEC_NEAR(at(*oc), QTW_vec2(0.0, 2.0), 1e-15);
    EXPECT_VEC_NEAR(at(*oi), QTW_vec2(0.0, -1.0), 1e-15);
    hi->reposition(QTW_vec2(1.0, 0.0), &g2);
    EXPECT_TRUE(
        KLN2_geometry_pair_tangent_help_points(&c, hc.get(), &inner, hi.get(), oc.get(), oi.get(), nullptr));
    EXPECT_VEC_NEAR(at(*oi), QTW_vec2(0.0, 0.0), 1e-15);

    // Two separate circles: the help points end at a stationary distance.
    KLN2_circle far(QTW_vec2(6.0, 8.0), 1.0, &g2, &mg);
    std::unique_ptr<KLN2_help_point> hf = help(far);
    EXPECT_TRUE(KLN2_geometry_pair_place_points(&c, &far, hc.get(), hf.get()));
    EXPECT_NEAR((at(*hc) - at(*hf)).length(), 7.0, 1e-9);

    // A line and a circle meet where the tangency places them.
    KLN2_line l(QTW_vec2(-5.0, 1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    std::unique_ptr<KLN2_help_point> hl = help(l);
    std::unique_ptr<KLN2_help_point> ol = help(l);
    hc->reposition(QTW_vec2(2.0, 1.0), &g2);
    EXPECT_TRUE(l.place_help_points_with(hl.get(), &c, hc.get(), ol.get(), oc.get(), nullptr));
    EXPECT_VEC_NEAR(at(*oc), QTW_vec2(std::sqrt(3.0), 1.0), 1e-14);
    EXPECT_VEC_NEAR(at(*ol), at(*oc), 0.0);
    KLN2_point point(QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_FALSE(point.place_help_points_with(hp.get(), &c, hc.get(), op.get(), oc.get(), nullptr));
}

TEST_F(PointQueries, CurvePlacementsSolveForTheParameters) {
    test_curve parabola(&g2, &mg, true, -3.0, 3.0);
    KLN2_point p(QTW_vec2(0.0, 5.0), &g2, &mg);
    std::unique_ptr<KLN2_help_point> hk = help(parabola);
    std::unique_ptr<KLN2_help_point> hp = help(p);
    ASSERT_TRUE(hk->is_help_parameter());
    EXPECT_TRUE(KLN2_geometry_pair_place_points(&parabola, &p, hk.get(), hp.get()));
    // The feet of the normals from (0, 5) to y = x^2 / 2 lie at x = +-sqrt(8).
    const double t = hk->parameter(&g2, true);
    EXPECT_NEAR(std::fabs(t), std::sqrt(8.0), 1e-9);
    // The parabola and a line y = 2 meet at x = +-2, the one nearer the help
    // point first.
    KLN2_line l(QTW_vec2(0.0, 2.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    std::unique_ptr<KLN2_help_point> hl = help(l);
    hk->set_bounded_parameter(1.5);
    hl->reposition(QTW_vec2(1.5, 2.0), &g2);
    std::unique_ptr<KLN2_help_point> ok = help(parabola);
    std::unique_ptr<KLN2_help_point> ol = help(l);
    EXPECT_TRUE(parabola.place_help_points_with(hk.get(), &l, hl.get(), ok.get(), ol.get(), nullptr));
    EXPECT_NEAR(ok->parameter(&g2, true), 2.0, 1e-12);
    EXPECT_VEC_NEAR(at(*ol), QTW_vec2(2.0, 2.0), 1e-12);
    // A line that misses the parabola has no meeting.
    KLN2_line below(QTW_vec2(0.0, -1.0), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_FALSE(parabola.place_help_points_with(hk.get(), &below, hl.get(), ok.get(), ol.get(), nullptr));
}

TEST_F(PointQueries, ClearOfACircleAndTheBoxOfAGeometry) {
    KLN2_circle c(QTW_vec2(0.0, 0.0), 2.0, &g2, &mg);
    KLN2_line out(QTW_vec2(0.0, 2.0 - 0.5e-8), QTW_vec2(1.0, 0.0), &g2, &mg);
    KLN2_line in(QTW_vec2(0.0, 2.0 - 2e-8), QTW_vec2(1.0, 0.0), &g2, &mg);
    EXPECT_TRUE(c.clear_of_circle(&out, nullptr, nullptr));
    EXPECT_FALSE(in.clear_of_circle(&c, nullptr, nullptr));
    KLN2_point p(QTW_vec2(0.0, 0.0), &g2, &mg);
    EXPECT_FALSE(p.clear_of_circle(&out, nullptr, nullptr));

    QTW_box2 box;
    box.reset();
    c.add_to_box(box, false);
    test_curve parabola(&g2, &mg, true, -2.0, 2.0);
    parabola.add_to_box(box, false);
    EXPECT_TRUE(box.valid());
    EXPECT_EQ(box.x_min(), -2.0);
    EXPECT_EQ(box.y_max(), 2.0);
    EXPECT_EQ(box.y_min(), -2.0);
}

} // namespace
