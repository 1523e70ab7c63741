#include "kln2/util/polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

double conic_value(const double* c, double x, double y) {
    return c[0] * x * x + c[1] * y * y + 2.0 * c[2] * x * y + 2.0 * c[3] * x +
           2.0 * c[4] * y + c[5];
}

TEST(QtwPolynomialMultiple, CubicTripleDoubleAndSimple) {
    double roots[3];
    int mult[3];
    // (x - 1)^3 = x^3 + 3(-1)x^2 + 3(1)x - 1.
    ASSERT_EQ(QTW_polynomial::solve_cubic_m(roots, mult, 1.0, -1.0, 1.0, -1.0, 1e-12, 1e-12), 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
    EXPECT_EQ(mult[0], 3);

    // (x - 1)^2 (x + 2) = x^3 - 3x + 2: the double root first.
    ASSERT_EQ(QTW_polynomial::solve_cubic_m(roots, mult, 1.0, 0.0, -1.0, 2.0, 1e-12, 1e-12), 2);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
    EXPECT_EQ(mult[0], 2);
    EXPECT_NEAR(roots[1], -2.0, 1e-12);
    EXPECT_EQ(mult[1], 1);

    // (x - 0.5)(x - 0.25)(x + 0.75): three simple roots.
    const double t[3] = {0.5, 0.25, -0.75};
    const double s1 = t[0] + t[1] + t[2], s2 = t[0] * t[1] + t[0] * t[2] + t[1] * t[2],
                 s3 = t[0] * t[1] * t[2];
    const int n = QTW_polynomial::solve_cubic_m(roots, mult, 1.0, -s1 / 3.0, s2 / 3.0, -s3,
                                                1e-12, 1e-12);
    ASSERT_EQ(n, 3);
    std::sort(roots, roots + 3);
    EXPECT_NEAR(roots[0], -0.75, 1e-13);
    EXPECT_NEAR(roots[1], 0.25, 1e-13);
    EXPECT_NEAR(roots[2], 0.5, 1e-13);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mult[i], 1);
}

TEST(QtwPolynomialMultiple, CubicNearlyDoubleRootMergesWithinTolerance) {
    // (x - 1)(x - 1 - h)(x + 2): with h far below the tolerance the two close
    // roots are one double root; with tight tolerances they stay apart.
    const double h = 1e-9;
    const double t[3] = {1.0, 1.0 + h, -2.0};
    const double s1 = t[0] + t[1] + t[2], s2 = t[0] * t[1] + t[0] * t[2] + t[1] * t[2],
                 s3 = t[0] * t[1] * t[2];
    double roots[3];
    int mult[3];
    ASSERT_EQ(QTW_polynomial::solve_cubic_m(roots, mult, 1.0, -s1 / 3.0, s2 / 3.0, -s3, 1e-6,
                                            1e-6),
              2);
    EXPECT_NEAR(roots[0], 1.0, 1e-6);
    EXPECT_EQ(mult[0], 2);
    EXPECT_NEAR(roots[1], -2.0, 1e-6);
}

TEST(QtwPolynomialMultiple, QuarticMultiplicities) {
    double roots[4];
    int mult[4];
    // (x - 2)^4.
    ASSERT_EQ(QTW_polynomial::solve_quartic_m(roots, mult, 1.0, -8.0, 24.0, -32.0, 16.0, 1e-12,
                                              1e-12),
              1);
    EXPECT_NEAR(roots[0], 2.0, 1e-12);
    EXPECT_EQ(mult[0], 4);

    // (x - 1)^2 (x - 2)^2 = x^4 - 6x^3 + 13x^2 - 12x + 4: two double roots.
    ASSERT_EQ(QTW_polynomial::solve_quartic_m(roots, mult, 1.0, -6.0, 13.0, -12.0, 4.0, 1e-12,
                                              1e-12),
              2);
    std::sort(roots, roots + 2);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
    EXPECT_NEAR(roots[1], 2.0, 1e-12);
    EXPECT_EQ(mult[0], 2);
    EXPECT_EQ(mult[1], 2);

    // (x - 0.5)(x + 0.5)(x - 0.25)(x + 0.8): four simple roots.
    const double t[4] = {0.5, -0.5, 0.25, -0.8};
    double c[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k >= 1; --k)
            c[k] -= t[i] * c[k - 1];
    const int n = QTW_polynomial::solve_quartic_m(roots, mult, c[0], c[1], c[2], c[3], c[4],
                                                  1e-14, 1e-14);
    ASSERT_EQ(n, 4);
    std::sort(roots, roots + 4);
    EXPECT_NEAR(roots[0], -0.8, 1e-12);
    EXPECT_NEAR(roots[1], -0.5, 1e-12);
    EXPECT_NEAR(roots[2], 0.25, 1e-12);
    EXPECT_NEAR(roots[3], 0.5, 1e-12);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mult[i], 1);
}

TEST(QtwPolynomialMultiple, QuarticOneDoubleRootAndTwoSimple) {
    // (x - 0.5)^2 (x - 0.2)(x + 0.7): the double root first with
    // multiplicity 2, then the two simple roots.
    const double t[4] = {0.5, 0.5, 0.2, -0.7};
    double c[5] = {1.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 4; ++i)
        for (int k = i + 1; k >= 1; --k)
            c[k] -= t[i] * c[k - 1];
    double roots[4];
    int mult[4];
    const int n = QTW_polynomial::solve_quartic_m(roots, mult, c[0], c[1], c[2], c[3], c[4],
                                                  1e-12, 1e-12);
    ASSERT_EQ(n, 3);
    EXPECT_NEAR(roots[0], 0.5, 1e-9);
    EXPECT_EQ(mult[0], 2);
    double simple[2] = {roots[1], roots[2]};
    std::sort(simple, simple + 2);
    EXPECT_NEAR(simple[0], -0.7, 1e-9);
    EXPECT_NEAR(simple[1], 0.2, 1e-9);
    EXPECT_EQ(mult[1], 1);
    EXPECT_EQ(mult[2], 1);
}

TEST(QtwPolynomialMultiple, LineAndConic) {
    const double circle[6] = {1.0, 1.0, 0.0, 0.0, 0.0, -1.0};
    double xs[2], ys[2];
    int mult[2];
    // y = 0.5 cuts the unit circle twice.
    const double cut[3] = {0.0, 1.0, -0.5};
    ASSERT_EQ(QTW_polynomial::solve_linear_and_quadratic(xs, ys, mult, cut, circle, 1e-9), 2);
    double x_sorted[2] = {xs[0], xs[1]};
    std::sort(x_sorted, x_sorted + 2);
    EXPECT_NEAR(x_sorted[0], -std::sqrt(3.0) / 2.0, 1e-14);
    EXPECT_NEAR(x_sorted[1], std::sqrt(3.0) / 2.0, 1e-14);
    EXPECT_NEAR(ys[0], 0.5, 1e-15);
    EXPECT_EQ(mult[0], 1);
    EXPECT_EQ(mult[1], 1);

    // y = 1 touches it.
    const double touch[3] = {0.0, 1.0, -1.0};
    ASSERT_EQ(QTW_polynomial::solve_linear_and_quadratic(xs, ys, mult, touch, circle, 1e-9), 1);
    EXPECT_NEAR(xs[0], 0.0, 1e-15);
    EXPECT_NEAR(ys[0], 1.0, 1e-15);
    EXPECT_EQ(mult[0], 2);

    // y = 2 misses it; a zero line is no line.
    const double miss[3] = {0.0, 1.0, -2.0};
    EXPECT_EQ(QTW_polynomial::solve_linear_and_quadratic(xs, ys, mult, miss, circle, 1e-9), 0);
    const double no_line[3] = {0.0, 0.0, 1.0};
    EXPECT_EQ(QTW_polynomial::solve_linear_and_quadratic(xs, ys, mult, no_line, circle, 1e-9), 0);

    // x + y - 2.5 = 0 and the hyperbola x y = 1.
    const double hyperbola[6] = {0.0, 0.0, 0.5, 0.0, 0.0, -1.0};
    const double diagonal[3] = {1.0, 1.0, -2.5};
    ASSERT_EQ(
        QTW_polynomial::solve_linear_and_quadratic(xs, ys, mult, diagonal, hyperbola, 1e-9), 2);
    const bool first_order = std::fabs(xs[0] - 2.0) < 1e-12;
    EXPECT_NEAR(xs[first_order ? 0 : 1], 2.0, 1e-12);
    EXPECT_NEAR(ys[first_order ? 0 : 1], 0.5, 1e-12);
    EXPECT_NEAR(xs[first_order ? 1 : 0], 0.5, 1e-12);
    EXPECT_NEAR(ys[first_order ? 1 : 0], 2.0, 1e-12);

    // A line along the asymptote x = 0 of x y = 1 meets it nowhere.
    const double asymptote[3] = {1.0, 0.0, 0.0};
    EXPECT_EQ(
        QTW_polynomial::solve_linear_and_quadratic(xs, ys, mult, asymptote, hyperbola, 1e-9), 0);
}

TEST(QtwPolynomialMultiple, TouchingCirclesReportOnePointTwice) {
    const double a[6] = {1.0, 1.0, 0.0, 0.0, 0.0, -1.0};   // unit circle at 0
    const double b[6] = {1.0, 1.0, 0.0, -2.0, 0.0, 3.0};   // unit circle at (2, 0)
    double xs[4], ys[4];
    int mult[4];
    ASSERT_EQ(QTW_polynomial::solve_simultaneous_quadratics(xs, ys, mult, a, b, 1e-9), 1);
    EXPECT_NEAR(xs[0], 1.0, 1e-9);
    EXPECT_NEAR(ys[0], 0.0, 1e-9);
    EXPECT_EQ(mult[0], 2);
}

TEST(QtwPolynomialMultiple, CircleAndEllipseFourPoints) {
    // x^2 + y^2 = 1 and x^2 / 4 + 4 y^2 = 1 cross in four points.
    const double a[6] = {1.0, 1.0, 0.0, 0.0, 0.0, -1.0};
    const double b[6] = {0.25, 4.0, 0.0, 0.0, 0.0, -1.0};
    double xs[4], ys[4];
    int mult[4];
    const int n = QTW_polynomial::solve_simultaneous_quadratics(xs, ys, mult, a, b, 1e-9);
    ASSERT_EQ(n, 4);
    // x^2 = 4 (1 - 4y^2) ... : y^2 = 1/5, x^2 = 4/5.
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(xs[i] * xs[i], 0.8, 1e-12);
        EXPECT_NEAR(ys[i] * ys[i], 0.2, 1e-12);
        EXPECT_EQ(mult[i], 1);
    }
}

TEST(QtwPolynomialMultiple, RandomEllipsePairsPointsLieOnBoth) {
    // Random pairs of ellipses that cross transversally: every reported point
    // lies on both conics, and the multiplicities add up to at most 4.
    std::mt19937 rng(314159);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int with_points = 0;
    for (int trial = 0; trial < 100; ++trial) {
        double conics[2][6];
        for (auto& c : conics) {
            const double ra = 1.0 + 0.5 * (u(rng) + 1.0), rb = 0.5 + 0.25 * (u(rng) + 1.0);
            const double phi = 3.0 * u(rng), cx = 0.5 * u(rng), cy = 0.5 * u(rng);
            const double cs = std::cos(phi), sn = std::sin(phi);
            // Q = R diag(1/ra^2, 1/rb^2) R^T, centred at (cx, cy).
            const double p = 1.0 / (ra * ra), q = 1.0 / (rb * rb);
            const double q00 = p * cs * cs + q * sn * sn;
            const double q11 = p * sn * sn + q * cs * cs;
            const double q01 = (p - q) * cs * sn;
            c[0] = q00;
            c[1] = q11;
            c[2] = q01;
            c[3] = -(q00 * cx + q01 * cy);
            c[4] = -(q01 * cx + q11 * cy);
            c[5] = q00 * cx * cx + 2.0 * q01 * cx * cy + q11 * cy * cy - 1.0;
        }
        double xs[4], ys[4];
        int mult[4];
        const int n =
            QTW_polynomial::solve_simultaneous_quadratics(xs, ys, mult, conics[0], conics[1], 1e-12);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 4);
        int total = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(conic_value(conics[0], xs[i], ys[i]), 0.0, 1e-8) << "trial " << trial;
            EXPECT_NEAR(conic_value(conics[1], xs[i], ys[i]), 0.0, 1e-8) << "trial " << trial;
            total += mult[i];
        }
        EXPECT_LE(total, 4);
        with_points += n > 0;
    }
    EXPECT_GT(with_points, 50);
}

} // namespace
