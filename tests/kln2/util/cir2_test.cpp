#include "kln2/util/cir2.h"
#include "kln2/util/ell2.h"
#include "kln2/util/ray2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double pi = 3.14159265358979323846;
const QTW_resolution res(1e-8, 1e-11);

void expect_vec(const QTW_vec2& v, double x, double y, double tol = 1e-12)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

TEST(Cir2, ParameterRangeKeepsDirectionsJustBelowTheStartNegative)
{
    const QTW_cir2 c(QTW_vec2(0.0, 0.0), 1.0);
    const QTW_dir2 d0 = QTW_dir2::xaxis();
    EXPECT_DOUBLE_EQ(c.parameter(d0, QTW_dir2(0.0, -1.0, QTW_IS_NORMALISED), res), 1.5 * pi);
    const double small = 0.5 * c.parameter_resolution(res);
    const double t = c.parameter(d0, QTW_dir2(std::cos(-small), std::sin(-small), QTW_IS_NORMALISED), res);
    EXPECT_LT(t, 0.0);
    EXPECT_NEAR(t, -small, 1e-20);
    const double beyond = 2.0 * c.parameter_resolution(res);
    EXPECT_NEAR(c.parameter(d0, QTW_dir2(std::cos(-beyond), std::sin(-beyond), QTW_IS_NORMALISED), res),
                2 * pi - beyond, 1e-15);
    EXPECT_DOUBLE_EQ(c.parameter(QTW_vec2(0.0, 5.0), QTW_vec2(-3.0, 0.0), res), pi / 2);
    EXPECT_DOUBLE_EQ(c.parameter(d0, QTW_vec2(0.0, 2.0), res), pi / 2);
    EXPECT_EQ(QTW_cir2(QTW_vec2(0.0, 0.0), 0.0).parameter_resolution(res), 1e6);
    EXPECT_DOUBLE_EQ(QTW_cir2(QTW_vec2(0.0, 0.0), 4.0).parameter_resolution(res), 2.5e-9);
}

TEST(Cir2, PointsByParameterMatchDerivativesAndInvertParameter)
{
    const QTW_cir2 c(QTW_vec2(1.0, -2.0), 3.0);
    const QTW_vec2 ref(1.0, 5.0);  // start direction +y
    QTW_vec2 d[2];
    const double t = 0.7;
    const QTW_vec2 p = c.vec_from_parameter(ref, t, 2, d);
    expect_vec(p, 1.0 - 3.0 * std::sin(t), -2.0 + 3.0 * std::cos(t));
    const double h = 1e-6;
    const QTW_vec2 pp = c.vec_from_parameter(ref, t + h, 0, nullptr);
    const QTW_vec2 pm = c.vec_from_parameter(ref, t - h, 0, nullptr);
    expect_vec(d[0], (pp.x - pm.x) / (2 * h), (pp.y - pm.y) / (2 * h), 1e-8);
    expect_vec(d[1], (pp.x - 2 * p.x + pm.x) / (h * h), (pp.y - 2 * p.y + pm.y) / (h * h), 1e-3);
    EXPECT_NEAR(c.parameter(ref, p, res), t, 1e-14);
    EXPECT_TRUE(c.coincident(p, res));
    EXPECT_FALSE(c.coincident(p + 1e-7 * (p - c.centre), res));
}

struct CircleCase {
    const char* name;
    double x1, y1, r1, x2, y2, r2;
    int result;
};

TEST(Cir2, CircleCircleIntersections)
{
    const CircleCase cases[] = {
        {"touching outside", 0, 0, 1, 2, 0, 1, 1},
        {"two points", 0, 0, 1, 1, 0, 1, 2},
        {"same circle", 0, 0, 1, 0, 0, 1, -1},
        {"concentric", 0, 0, 1, 0, 0, 2, 0},
        {"apart", 0, 0, 1, 3, 0, 1, 0},
        {"one inside the other", 0, 0, 3, 0.5, 0, 1, 0},
        {"touching inside", 0, 0, 2, 1, 0, 1, 1},
    };
    for (const CircleCase& c : cases) {
        const QTW_cir2 a(QTW_vec2(c.x1, c.y1), c.r1);
        const QTW_cir2 b(QTW_vec2(c.x2, c.y2), c.r2);
        QTW_vec2 p1(99, 99), p2(99, 99);
        EXPECT_EQ(a.intersect_cir2(&p1, &p2, b, res), c.result) << c.name;
        // Every point written lies on both circles.
        if (c.result >= 1) {
            EXPECT_NEAR((p1 - a.centre).length(), c.r1, 1e-12) << c.name;
            EXPECT_NEAR((p1 - b.centre).length(), c.r2, 1e-12) << c.name;
        }
        if (c.result == 2) {
            EXPECT_NEAR((p2 - a.centre).length(), c.r1, 1e-12) << c.name;
            EXPECT_NEAR((p2 - b.centre).length(), c.r2, 1e-12) << c.name;
        }
    }
    QTW_vec2 p1, p2;
    QTW_cir2(QTW_vec2(0, 0), 1).intersect_cir2(&p1, &p2, QTW_cir2(QTW_vec2(1, 0), 1), res);
    // p1 lies to the left of the way from the other centre to this one.
    expect_vec(p1, 0.5, std::sqrt(0.75));
    expect_vec(p2, 0.5, -std::sqrt(0.75));
    QTW_cir2(QTW_vec2(0, 0), 1).intersect_cir2(&p1, nullptr, QTW_cir2(QTW_vec2(2, 0), 1), res);
    expect_vec(p1, 1.0, 0.0);
    EXPECT_EQ(QTW_cir2(QTW_vec2(0, 0), 1).intersect_cir2(nullptr, nullptr, QTW_cir2(QTW_vec2(1, 0), 1), res), 2);
}

TEST(Cir2, CircleLineIntersections)
{
    const QTW_cir2 c(QTW_vec2(0, 0), 1);
    QTW_vec2 p1, p2;
    EXPECT_EQ(c.intersect_ray(&p1, &p2, QTW_ray2(QTW_vec2(-5, 0), QTW_dir2::xaxis()), res), 2);
    expect_vec(p1, -1, 0);
    expect_vec(p2, 1, 0);
    EXPECT_EQ(c.intersect_ray(&p1, &p2, QTW_ray2(QTW_vec2(5, 0), QTW_dir2(-1, 0, QTW_IS_NORMALISED)), res), 2);
    expect_vec(p1, 1, 0);
    EXPECT_EQ(c.intersect_ray(&p1, nullptr, QTW_ray2(QTW_vec2(3, 1), QTW_dir2::xaxis()), res), 1);
    expect_vec(p1, 0, 1);
    EXPECT_EQ(c.intersect_ray(&p1, &p2, QTW_ray2(QTW_vec2(3, 1.5), QTW_dir2::xaxis()), res), 0);
}

TEST(Cir2, PointOnArc)
{
    const QTW_cir2 c(QTW_vec2(0, 0), 1);
    const QTW_vec2 s(1, 0), e(0, 1);
    const QTW_vec2 mid(std::sqrt(0.5), std::sqrt(0.5));
    EXPECT_TRUE(c.vec_in_seg(s, e, mid, res, 1));
    EXPECT_FALSE(c.vec_in_seg(s, e, mid, res, 0));
    EXPECT_TRUE(c.vec_in_seg(s, e, QTW_vec2(-1, 0), res, 0));
    EXPECT_TRUE(c.vec_in_seg(s, s, QTW_vec2(-1, 0), res, -1));
    EXPECT_FALSE(c.vec_in_seg(s, s, QTW_vec2(-1, 0), res, 1));
    // End points, and points on the chord line decided by parameter.
    EXPECT_TRUE(c.vec_in_seg(s, e, s, res, 1));
    EXPECT_TRUE(c.vec_in_seg(s, e, e, res, 0));
    const QTW_vec2 w(-1, 0);
    EXPECT_TRUE(c.vec_in_seg(QTW_vec2(0, 1), QTW_vec2(0, -1), w, res, 1));
    EXPECT_FALSE(c.vec_in_seg(QTW_vec2(0, 1), QTW_vec2(0, -1), QTW_vec2(1, 0), res, 1));
}

TEST(Ray2, LineLineIntersections)
{
    QTW_vec2 p;
    EXPECT_EQ(QTW_ray2(QTW_vec2(0, 0), QTW_dir2::xaxis()).intersect_ray(&p, QTW_ray2(QTW_vec2(3, 0), QTW_dir2::xaxis()), res), -1);
    expect_vec(p, 1.5, 0);
    EXPECT_EQ(QTW_ray2(QTW_vec2(0, 0), QTW_dir2::xaxis()).intersect_ray(&p, QTW_ray2(QTW_vec2(0, 1), QTW_dir2::xaxis()), res), 0);
    EXPECT_EQ(QTW_ray2(QTW_vec2(0, 0), QTW_dir2::xaxis()).intersect_ray(&p, QTW_ray2(QTW_vec2(1, -1), QTW_dir2::yaxis()), res), 1);
    expect_vec(p, 1, 0);
    const QTW_ray2 a(QTW_vec2(1, 2), QTW_dir2(1, 1, QTW_NORMALISE));
    const QTW_ray2 b(QTW_vec2(4, -1), QTW_dir2(-2, 1, QTW_NORMALISE));
    EXPECT_EQ(a.intersect_ray(&p, b, res), 1);
    EXPECT_TRUE(a.coincident(p, res));
    EXPECT_TRUE(b.coincident(p, res));
}

TEST(Ray2, ProjectionDistanceAndSegments)
{
    const QTW_ray2 r(QTW_vec2(1, 1), QTW_dir2::yaxis());
    expect_vec(r.evaluate(2), 1, 3);
    expect_vec(r.closest_vec(QTW_vec2(4, -2)), 1, -2);
    EXPECT_EQ(r.distance_to_vec(QTW_vec2(4, -2)), 3);
    EXPECT_EQ(r.parameter(QTW_vec2(1, 1), QTW_vec2(7, 4)), 3);
    QTW_vec2 d[2];
    expect_vec(r.vec_from_parameter(QTW_vec2(0, 0), 2, 2, d), 0, 2);
    expect_vec(d[0], 0, 1);
    expect_vec(d[1], 0, 0);
    EXPECT_FALSE(r.coincident(QTW_vec2(1 + 1.1e-8, 5), res));
    EXPECT_TRUE(r.coincident(QTW_vec2(1 + 0.9e-8, 5), res));
    const QTW_vec2 a(0, 0), b(1, 0);
    EXPECT_TRUE(r.vec_in_seg(a, b, QTW_vec2(0.5, 0.4), res));
    EXPECT_FALSE(r.vec_in_seg(a, b, QTW_vec2(0.5, 0.6), res));
    EXPECT_FALSE(r.vec_in_seg(a, b, QTW_vec2(2, 0), res));
    EXPECT_TRUE(r.vec_in_seg(a, a, QTW_vec2(0, 0.5e-8), res));
}

TEST(Ell2, PointsParametersAndDerivatives)
{
    const QTW_ell2 e(QTW_vec2(0, 0), QTW_dir2::xaxis(), 2, 1);
    QTW_vec2 d[3];
    expect_vec(e.vec_from_parameter(pi / 2, 0, d), 0, 1);
    EXPECT_DOUBLE_EQ(e.parameter(QTW_vec2(0, 1), res), pi / 2);
    EXPECT_DOUBLE_EQ(e.parameter(QTW_vec2(-2, 0), res), pi);
    // A rotated, moved ellipse: the parameter inverts the evaluation and the
    // derivatives match central differences.
    const QTW_ell2 f(QTW_vec2(1, -1), QTW_dir2(3, 4, QTW_NORMALISE), 3, 0.5);
    for (double t : {-2.5, -1.0, 0.3, 1.2, 2.9}) {
        const QTW_vec2 p = f.vec_from_parameter(t, 3, d);
        EXPECT_NEAR(f.parameter(p, res), t, 1e-12);
        EXPECT_TRUE(f.coincident(p, res));
        const double h = 1e-5;
        QTW_vec2 dp[3], dm[3];
        f.vec_from_parameter(t + h, 2, dp);
        f.vec_from_parameter(t - h, 2, dm);
        expect_vec(d[2], (dp[1].x - dm[1].x) / (2 * h), (dp[1].y - dm[1].y) / (2 * h), 1e-8);
        expect_vec(d[1], (dp[0].x - dm[0].x) / (2 * h), (dp[0].y - dm[0].y) / (2 * h), 1e-8);
    }
    EXPECT_FALSE(f.coincident(QTW_vec2(1, -1), res));
}

TEST(Ell2, DegenerateEllipsesAreSegments)
{
    const QTW_ell2 flat(QTW_vec2(0, 0), QTW_dir2::xaxis(), 2, 0);
    EXPECT_EQ(flat.parameter(QTW_vec2(2, 0), res), 0.0);
    EXPECT_DOUBLE_EQ(flat.parameter(QTW_vec2(1, 0), res), pi / 3);
    EXPECT_DOUBLE_EQ(flat.parameter(QTW_vec2(-3, 0), res), pi);
    const QTW_ell2 thin(QTW_vec2(0, 0), QTW_dir2::xaxis(), 0, 2);
    EXPECT_DOUBLE_EQ(thin.parameter(QTW_vec2(5, 1), res), pi / 6);
    EXPECT_DOUBLE_EQ(thin.parameter(QTW_vec2(0, -3), res), 1.5 * pi);
    EXPECT_EQ(QTW_ell2(QTW_vec2(0, 0), QTW_dir2::xaxis(), 0, 0).parameter(QTW_vec2(1, 1), res), 0.0);
}

TEST(Ell2, ParameterResolutionAndArcs)
{
    const QTW_ell2 e(QTW_vec2(0, 0), QTW_dir2::xaxis(), 2, 1);
    EXPECT_DOUBLE_EQ(e.parameter_resolution(0.0, res), 1e-8);   // speed b = 1
    EXPECT_DOUBLE_EQ(e.parameter_resolution(pi / 2, res), 5e-9);  // speed a = 2
    EXPECT_DOUBLE_EQ(e.parameter_resolution(0.0, QTW_resolution(10.0, 1e-3)), 0.06283185307179587);
    const QTW_vec2 s = e.vec_from_parameter(0.2, 0, nullptr);
    const QTW_vec2 t = e.vec_from_parameter(2.0, 0, nullptr);
    EXPECT_TRUE(e.vec_in_seg(s, t, e.vec_from_parameter(1.0, 0, nullptr), res));
    EXPECT_FALSE(e.vec_in_seg(s, t, e.vec_from_parameter(3.0, 0, nullptr), res));
    EXPECT_TRUE(e.vec_in_seg(t, s, e.vec_from_parameter(3.0, 0, nullptr), res));
    EXPECT_TRUE(e.vec_in_seg(s, t, t, res));
}

}  // namespace
