#include "kln2/util/vec2.h"

#include "common/matrix/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

const double pi = 3.14159265358979323846;

void expect_vec(const QTW_vec2& v, double x, double y, double tol = 1e-14)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

TEST(Vec2, ScaledLengthIsExactForSmallTriplesAndFiniteForHugeVectors)
{
    EXPECT_EQ(QTW_vec2(3.0, 4.0).length(), 5.0);
    EXPECT_EQ(QTW_vec2(0.0, 0.0).length(), 0.0);
    const double huge = QTW_vec2(1e200, 1e200).length();
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_NEAR(huge / 1e200, std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(QTW_vec2(1e-200, 1e-200).length() / 1e-200, std::sqrt(2.0), 1e-15);
    EXPECT_TRUE(std::isnan(QTW_vec2(std::nan(""), 1.0).length()));
    EXPECT_EQ(QTW_root_of_sum_squares(-5.0, 12.0), 13.0);
    EXPECT_EQ(QTW_vec2(1.0, 2.0).distance_to_vec(QTW_vec2(4.0, 6.0)), 5.0);
    EXPECT_EQ(QTW_vec2(3.0, 4.0).length_squared(), 25.0);
    EXPECT_EQ(QTW_vec2(0.0, 0.0).argument(), 0.0);
    EXPECT_DOUBLE_EQ(QTW_vec2(0.0, -2.0).argument(), -pi / 2);
}

TEST(Vec2, NormalisationRulesForZeroAndOrdinaryVectors)
{
    QTW_vec2 z(0.0, 0.0);
    EXPECT_FALSE(z.normalise());
    expect_vec(z, 1.0, 0.0, 0.0);
    QTW_vec2 v(3.0, 4.0);
    EXPECT_TRUE(v.normalise());
    expect_vec(v, 0.6, 0.8);
    expect_vec(QTW_normalise(QTW_vec2(0.0, 0.0)), 1.0, 0.0, 0.0);
    expect_vec(QTW_vec2(0.0, -7.0).normalised(), 0.0, -1.0, 0.0);

    QTW_dir2 d(0.0, 1.0, QTW_IS_NORMALISED);
    EXPECT_EQ(QTW_normalise(QTW_vec2(0.0, 0.0), &d), 0.0);
    EXPECT_EQ(d.x(), 0.0);
    EXPECT_EQ(d.y(), 1.0);
    EXPECT_EQ(QTW_normalise(QTW_vec2(3.0, 4.0), &d), 5.0);
    EXPECT_NEAR(d.x(), 0.6, 1e-15);

    const QTW_dir2 from_zero(QTW_vec2(0.0, 0.0), QTW_NORMALISE);
    EXPECT_EQ(from_zero.x(), 1.0);
    EXPECT_EQ(from_zero.y(), 0.0);
    const QTW_dir2 e(0.0, -1.0, QTW_IS_NORMALISED);
    const QTW_dir2 with_fallback(QTW_vec2(0.0, 0.0), e);
    EXPECT_EQ(with_fallback.y(), -1.0);
    const QTW_dir2 kept(3.0, 4.0, QTW_IS_NORMALISED);
    EXPECT_EQ(kept.x(), 3.0);
    EXPECT_EQ(kept.y(), 4.0);
    const QTW_dir2 made_unit(3.0, 4.0, QTW_NORMALISE);
    EXPECT_NEAR(made_unit.x(), 0.6, 1e-15);
    EXPECT_NEAR(made_unit.y(), 0.8, 1e-15);
    QTW_dir2 set;
    set.set_coord(0.0, 0.0, QTW_NORMALISE);
    EXPECT_EQ(set.x(), 1.0);
    EXPECT_EQ(QTW_dir2().x(), 1.0);
    EXPECT_EQ(QTW_dir2::yaxis().y(), 1.0);
}

TEST(Vec2, ProductsAndQuarterTurns)
{
    const QTW_vec2 u(1.0, 2.0);
    expect_vec(!u, 2.0, -1.0, 0.0);
    expect_vec(u.rotated_minus_pi_by_2(), 2.0, -1.0, 0.0);
    expect_vec(u.rotated_plus_pi_by_2(), -2.0, 1.0, 0.0);
    QTW_vec2 w(u);
    w.rotate_plus_pi_by_2();
    w.rotate_minus_pi_by_2();
    expect_vec(w, 1.0, 2.0, 0.0);
    EXPECT_EQ(u * QTW_vec2(3.0, 5.0), 1.0 * 5.0 - 2.0 * 3.0);
    EXPECT_EQ(u % QTW_vec2(3.0, 5.0), 13.0);

    const QTW_dir2 ex = QTW_dir2::xaxis();
    const QTW_dir2 ey = QTW_dir2::yaxis();
    EXPECT_EQ(ex * ey, 1.0);
    EXPECT_EQ(ex % ey, 0.0);
    EXPECT_EQ(u * ex, -2.0);
    EXPECT_EQ(u % ey, 2.0);
    EXPECT_EQ(ey * u, -1.0);
    EXPECT_DOUBLE_EQ(QTW_angle_between(QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0)), pi / 2);
    EXPECT_DOUBLE_EQ(QTW_angle_between(QTW_vec2(0.0, 1.0), QTW_vec2(1.0, 0.0)), -pi / 2);
    EXPECT_DOUBLE_EQ(ex.angle(ey), pi / 2);
    EXPECT_DOUBLE_EQ(QTW_angle_between(QTW_vec2(1.0, 0.0), QTW_vec2(-1.0, 0.0)), pi);
    expect_vec((!ex).as_vec2(), 0.0, -1.0, 0.0);
    expect_vec((-ey).as_vec2(), 0.0, -1.0, 0.0);
    expect_vec(2.0 * ey, 0.0, 2.0, 0.0);
    expect_vec(ey / 2.0, 0.0, 0.5, 0.0);
    expect_vec(2.0 * u - u / 2.0 + (-u), 0.5, 1.0, 0.0);
}

TEST(Vec2, RotationsTurnCounterClockwise)
{
    QTW_dir2 d;
    d.rotate(1.0, 0.0);  // sin 1, cos 0
    EXPECT_EQ(d.x(), 0.0);
    EXPECT_EQ(d.y(), 1.0);
    expect_vec(QTW_vec2(2.0, 0.0).rotated(pi / 2), 0.0, 2.0);
    const QTW_dir2 r = QTW_dir2::xaxis().rotated(pi / 4);
    EXPECT_NEAR(r.x(), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(r.y(), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(r.argument(), pi / 4, 1e-15);
}

TEST(Vec2, ReflectionsAndScaling)
{
    QTW_vec2 p(1.0, 1.0);
    p.reflect_pos(QTW_vec2(0.0, 0.0), QTW_dir2::xaxis());
    expect_vec(p, 1.0, -1.0);
    QTW_vec2 q(1.0, 1.0);
    q.reflect_dir(QTW_dir2::yaxis());
    expect_vec(q, -1.0, 1.0);
    // Mirror in the line through (0, 2) along (1, 1)/sqrt 2: (0, 0) -> (-2, 2).
    QTW_vec2 o(0.0, 0.0);
    o.reflect_pos(QTW_vec2(0.0, 2.0), QTW_dir2(1.0, 1.0, QTW_NORMALISE));
    expect_vec(o, -2.0, 2.0);
    QTW_dir2 d(1.0, 0.0, QTW_IS_NORMALISED);
    d.reflect(QTW_vec2(0.0, 5.0));  // normalised first
    EXPECT_NEAR(d.x(), -1.0, 1e-15);
    EXPECT_NEAR(d.y(), 0.0, 1e-15);
    QTW_vec2 s(3.0, 1.0);
    s.scale(2.0, QTW_vec2(1.0, 1.0));
    expect_vec(s, 5.0, 1.0);
}

TEST(Vec2, ToleranceOfVectorAndDirectionPredicates)
{
    const QTW_resolution res(0.5, 0.25);
    EXPECT_FALSE(QTW_vec2(1.0, 0.0).coincident(QTW_vec2(1.5, 0.0), res));
    EXPECT_TRUE(QTW_vec2(1.0, 0.0).coincident(QTW_vec2(1.49, 0.0), res));
    EXPECT_TRUE(QTW_vec2(1.0, 0.0).coincident(QTW_vec2(1.0, 0.0), res, true));
    EXPECT_FALSE(QTW_vec2(1.0, 0.0).coincident(QTW_vec2(1.0, 1e-15), res, true));
    EXPECT_FALSE(QTW_vec2(0.5, 0.0).zero_length(res));
    EXPECT_TRUE(QTW_vec2(0.49, 0.0).zero_length(res));
    EXPECT_TRUE(QTW_vec2(1.4, 0.0).unit_vector(res));
    EXPECT_FALSE(QTW_vec2(1.5, 0.0).unit_vector(res));
    EXPECT_FALSE(QTW_vec2(0.0, 0.0).unit_vector(res));
    EXPECT_TRUE(QTW_vec2(0.0, 0.0).unit_vector(QTW_resolution(1.5, 0.1)));

    const QTW_resolution fine(1e-8, 1e-6);
    const QTW_dir2 ex = QTW_dir2::xaxis();
    const QTW_dir2 back(-1.0, 0.0, QTW_IS_NORMALISED);
    EXPECT_TRUE(ex.is_opposite(back, fine));
    EXPECT_FALSE(ex.is_opposite(ex, fine));
    EXPECT_TRUE(ex.is_parallel(back, fine));
    EXPECT_TRUE(ex.is_parallel(ex, fine));
    // The direction relations compare squares non-strictly: exactly at the
    // resolution still counts (sin = 0.5 with resnor 0.5).
    const QTW_resolution half(1e-8, 0.5);
    const QTW_dir2 at30(std::sqrt(0.75), 0.5, QTW_IS_NORMALISED);
    EXPECT_TRUE(ex.is_parallel(at30, half));
    EXPECT_TRUE(QTW_dir2::yaxis().is_normal(at30, half));
    EXPECT_FALSE(ex.is_normal(at30, half));
    // Direction coincidence is strict against resnor squared.
    const QTW_dir2 near(std::cos(0.9e-6), std::sin(0.9e-6), QTW_IS_NORMALISED);
    const QTW_dir2 far(std::cos(1.1e-6), std::sin(1.1e-6), QTW_IS_NORMALISED);
    EXPECT_TRUE(ex.coincident(near, fine));
    EXPECT_FALSE(ex.coincident(far, fine));
    EXPECT_FALSE(ex.coincident(near, fine, true));
    EXPECT_TRUE(ex.coincident(ex, fine, true));
}

TEST(Vec2, ClosestEquivalentAngle)
{
    const double two_pi = 2 * pi;
    EXPECT_NEAR(QTW_closest_equivalent_angle(7.0, 0.0, 0.0), 7.0 - two_pi, 1e-15);
    EXPECT_NEAR(QTW_closest_equivalent_angle(3.2, 0.0, 0.0), 3.2 - two_pi, 1e-15);
    EXPECT_EQ(QTW_closest_equivalent_angle(3.2, 0.0, 0.1), 3.2);
    EXPECT_NEAR(QTW_closest_equivalent_angle(-7.0, 0.0, 0.0), -7.0 + two_pi, 1e-15);
    EXPECT_NEAR(QTW_closest_equivalent_angle(1.0, 20.0, 0.0), 1.0 + 3 * two_pi, 1e-13);
    // Randomised: with c = 0 the result is within pi of b and differs from a
    // by whole turns.
    std::mt19937 gen(20240611u);
    std::uniform_real_distribution<double> dist(-100.0, 100.0);
    for (int i = 0; i < 200; ++i) {
        const double a = dist(gen);
        const double b = dist(gen);
        const double r = QTW_closest_equivalent_angle(a, b, 0.0);
        EXPECT_LE(std::fabs(r - b), pi + 1e-12);
        const double turns = (a - r) / two_pi;
        EXPECT_NEAR(turns, std::round(turns), 1e-12);
    }
    EXPECT_NEAR(QTW_closest_equivalent_angle(QTW_vec2(1.0, 0.0), QTW_vec2(0.0, 1.0), 1.0),
                1.0 + pi / 2, 1e-15);
}

TEST(Vec2, UpperLeftBlockOfADenseMatrixTimesAVector)
{
    Orvane::kln2::matrix::v1::matrix m(3, 4);
    m(0, 0) = 1;
    m(0, 1) = 2;
    m(1, 0) = 3;
    m(1, 1) = 4;
    m(2, 0) = 100;  // outside the block: not read
    m(0, 2) = 100;
    expect_vec(m * QTW_vec2(5, 6), 17, 39, 0.0);
}

struct PseudoCase {
    double x, y, p;
};

TEST(Vec2, PseudoAnglesOfTheCompassPoints)
{
    const PseudoCase cases[] = {
        {1.0, 0.0, 0.0}, {1.0, 1.0, 1.0}, {0.0, 1.0, 2.0}, {-1.0, 1.0, 3.0},
        {-1.0, 0.0, 4.0}, {-1.0, -1.0, 5.0}, {0.0, -1.0, 6.0}, {1.0, -1.0, 7.0},
        {1.0, -0.5, 7.5}, {2.0, 1.0, 0.5}, {-3.0, 1.5, 3.5},
    };
    for (const PseudoCase& c : cases) {
        EXPECT_DOUBLE_EQ(QTW_pseudo_angle_atan2(c.x, c.y), c.p) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(QTW_pseudo_angle_of_vec2(QTW_vec2(c.x, c.y)), c.p);
        EXPECT_DOUBLE_EQ(QTW_pseudo_angle_of_dir2(QTW_dir2(c.x, c.y, QTW_NORMALISE)), c.p);
    }
    double x = 0.0, y = 0.0;
    QTW_pseudo_angle_tan(x, y, 7.5);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, -0.5);
    QTW_pseudo_angle_tan(x, y, -0.5);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, -0.5);
    QTW_pseudo_angle_tan(x, y, 2.5);
    EXPECT_EQ(x, -0.5);
    EXPECT_EQ(y, 1.0);
    double p = 7.5;
    QTW_pseudo_angle_pull_into_range(0.0, p);
    EXPECT_EQ(p, -0.5);
    p = -12.0;
    QTW_pseudo_angle_pull_into_range(0.0, p);
    EXPECT_EQ(p, -4.0);
    p = 4.0;
    QTW_pseudo_angle_pull_into_range(0.0, p);
    EXPECT_EQ(p, -4.0);
}

TEST(Vec2, PseudoAngleOrdersLikeThePolarAngleAndInvertsThroughTheSquare)
{
    double previous = -1.0;
    for (int i = 0; i < 720; ++i) {
        const double angle = 2 * pi * (i + 0.5) / 720.0;
        const double p = QTW_pseudo_angle_atan2(std::cos(angle), std::sin(angle));
        EXPECT_GT(p, previous);
        EXPECT_GE(p, 0.0);
        EXPECT_LT(p, 8.0);
        previous = p;
        double c = 0.0, s = 0.0;
        QTW_pseudo_angle_cos_sin(c, s, p);
        EXPECT_NEAR(c, std::cos(angle), 1e-12);
        EXPECT_NEAR(s, std::sin(angle), 1e-12);
    }
}

}  // namespace
