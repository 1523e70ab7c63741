#include "kln2/util/polynomial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

std::vector<double> sorted(const double* v, int n) {
    std::vector<double> out(v, v + n);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(QtwPolynomialQuadratic, DoubleRootAndRootOrder) {
    double roots[2];
    const double double_root[3] = {1.0, -2.0, 1.0};
    ASSERT_EQ(QTW_polynomial::solve_quadratic(roots, double_root, 1e-9), 1);
    EXPECT_EQ(roots[0], 1.0);

    // First q / c[0], then c[2] / q.
    const double simple[3] = {1.0, -3.0, 2.0};
    ASSERT_EQ(QTW_polynomial::solve_quadratic(roots, simple, 1e-9), 2);
    EXPECT_DOUBLE_EQ(roots[0], 2.0);
    EXPECT_DOUBLE_EQ(roots[1], 1.0);

    const double none[3] = {1.0, 0.0, 1.0};
    EXPECT_EQ(QTW_polynomial::solve_quadratic(roots, none, 1e-9), 0);
}

TEST(QtwPolynomialQuadratic, NearDegenerateKeepsSmallRootAccurate) {
    // x^2 - 1e8 x + 1: the textbook formula loses the small root 1e-8 to
    // cancellation; the stable pair keeps full relative accuracy.
    double roots[2];
    const double c[3] = {1.0, -1e8, 1.0};
    ASSERT_EQ(QTW_polynomial::solve_quadratic(roots, c, 1e-9), 2);
    EXPECT_NEAR(roots[0], 1e8, 1e-6);
    EXPECT_NEAR(roots[1] / 1e-8, 1.0, 1e-15);

    // A discriminant within tol^2 of zero counts as a double root; just beyond
    // it, two roots; below -tol^2, none.
    const double tol = 1e-4;
    const double just_inside[3] = {1.0, 0.0, -0.25e-8};  // D = 1e-8 = tol^2 - 0
    EXPECT_EQ(QTW_polynomial::solve_quadratic(roots, just_inside, tol), 2);
    const double inside[3] = {1.0, 0.0, -0.2e-8};  // D = 0.8e-8 < tol^2
    EXPECT_EQ(QTW_polynomial::solve_quadratic(roots, inside, tol), 1);
    const double negative[3] = {1.0, 0.0, 0.3e-8};  // D = -1.2e-8 < -tol^2
    EXPECT_EQ(QTW_polynomial::solve_quadratic(roots, negative, tol), 0);
}

TEST(QtwPolynomialCubic, MonicThreeRealRootsInOrder) {
    double roots[3];
    ASSERT_EQ(QTW_polynomial::solve_cubic(roots, -6.0, 11.0, -6.0), 3);
    EXPECT_NEAR(roots[0], 1.0, 1e-14);
    EXPECT_NEAR(roots[1], 3.0, 1e-14);
    EXPECT_NEAR(roots[2], 2.0, 1e-14);
}

TEST(QtwPolynomialCubic, MonicOneRealRootAndDoubleRoot) {
    double roots[3];
    // x^3 - 1: one real root.
    ASSERT_EQ(QTW_polynomial::solve_cubic(roots, 0.0, 0.0, -1.0), 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-15);
    // x^2 (x - 3) = x^3 - 3x^2: Q^3 = R^2 exactly, so one root is returned.
    ASSERT_EQ(QTW_polynomial::solve_cubic(roots, -3.0, 0.0, 0.0), 1);
    EXPECT_NEAR(roots[0], 3.0, 1e-14);
}

TEST(QtwPolynomialCubic, GeneralForms) {
    double roots[3];
    const double all_small[4] = {0.0, 0.0, 0.0, 1e-12};
    EXPECT_EQ(QTW_polynomial::solve_cubic(roots, all_small, 1e-9), -1);

    // 2 (x - 1)(x - 2)(x - 3) through the direct route.
    const double direct[4] = {2.0, -12.0, 22.0, -12.0};
    ASSERT_EQ(QTW_polynomial::solve_cubic(roots, direct, 1e-12), 3);
    auto r = sorted(roots, 3);
    EXPECT_NEAR(r[0], 1.0, 1e-13);
    EXPECT_NEAR(r[1], 2.0, 1e-13);
    EXPECT_NEAR(r[2], 3.0, 1e-13);

    // Tiny leading coefficient: the reciprocal route keeps the finite roots.
    // 1e-3 x^3 + ... with roots 0.5, 0.25 and a large one.
    const double k = 1e-3;
    const double far = -4000.0;  // third root
    // k (x - 0.5)(x - 0.25)(x - far)
    const double s1 = 0.5 + 0.25 + far, s2 = 0.5 * 0.25 + 0.5 * far + 0.25 * far,
                 s3 = 0.5 * 0.25 * far;
    const double reciprocal[4] = {k, -k * s1, k * s2, -k * s3};
    ASSERT_EQ(QTW_polynomial::solve_cubic(roots, reciprocal, 1e-15), 3);
    r = sorted(roots, 3);
    EXPECT_NEAR(r[0] / far, 1.0, 1e-10);
    EXPECT_NEAR(r[1], 0.25, 1e-13);
    EXPECT_NEAR(r[2], 0.5, 1e-13);

    // Both end coefficients negligible: x^2 - 2x with c0 = c3 = 0. The
    // shifted route finds 0 and 2; the root at infinity of the missing cubic
    // term comes back as a huge value, the reciprocal of a rounding-level y.
    const double shifted[4] = {0.0, 1.0, -2.0, 0.0};
    const int n = QTW_polynomial::solve_cubic(roots, shifted, 1e-12);
    ASSERT_GE(n, 2);
    r = sorted(roots, n);
    int finite = 0;
    for (double v : r) {
        if (std::fabs(v) < 1e6) {
            EXPECT_NEAR(v, finite == 0 ? 0.0 : 2.0, 1e-14);
            ++finite;
        }
    }
    EXPECT_EQ(finite, 2);
}

TEST(QtwPolynomialCubic, RandomThreeRealRootsRecovered) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<double> u(-5.0, 5.0);
    for (int trial = 0; trial < 200; ++trial) {
        double t[3] = {u(rng), u(rng), u(rng)};
        std::sort(t, t + 3);
        if (t[1] - t[0] < 0.1 || t[2] - t[1] < 0.1)
            continue;
        const double a = -(t[0] + t[1] + t[2]);
        const double b = t[0] * t[1] + t[0] * t[2] + t[1] * t[2];
        const double c = -t[0] * t[1] * t[2];
        double roots[3];
        ASSERT_EQ(QTW_polynomial::solve_cubic(roots, a, b, c), 3) << "trial " << trial;
        auto r = sorted(roots, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(r[i], t[i], 1e-9) << "trial " << trial;
    }
}

TEST(QtwPolynomialQuartic, RealAndComplexPairs) {
    double roots[4];
    // (x^2 - 1)(x^2 - 4) = x^4 - 5x^2 + 4: |d| > 1, the reciprocal route.
    // The first resolvent root makes h a rounding-level value, so the roots
    // carry an error of about sqrt(eps).
    ASSERT_EQ(QTW_polynomial::solve_quartic(roots, 0.0, -5.0, 0.0, 4.0), 4);
    auto r = sorted(roots, 4);
    EXPECT_NEAR(r[0], -2.0, 1e-7);
    EXPECT_NEAR(r[1], -1.0, 1e-7);
    EXPECT_NEAR(r[2], 1.0, 1e-7);
    EXPECT_NEAR(r[3], 2.0, 1e-7);

    // Well separated roots through the direct route are accurate:
    // (x - 0.2)(x + 0.3)(x - 0.7)(x + 0.9).
    {
        const double t[4] = {0.2, -0.3, 0.7, -0.9};
        double c[5] = {1.0, 0.0, 0.0, 0.0, 0.0};  // highest power first
        for (int i = 0; i < 4; ++i)
            for (int k = i + 1; k >= 1; --k)
                c[k] -= t[i] * c[k - 1];
        ASSERT_EQ(QTW_polynomial::solve_quartic(roots, c[1], c[2], c[3], c[4]), 4);
        r = sorted(roots, 4);
        EXPECT_NEAR(r[0], -0.9, 1e-12);
        EXPECT_NEAR(r[1], -0.3, 1e-12);
        EXPECT_NEAR(r[2], 0.2, 1e-12);
        EXPECT_NEAR(r[3], 0.7, 1e-12);
    }

    // (x^2 + 1)(x^2 + 4): no real root.
    EXPECT_EQ(QTW_polynomial::solve_quartic(roots, 0.0, 5.0, 0.0, 4.0), 0);

    // (x - 0.5)(x + 0.5)(x^2 + 1) = x^4 + 0.75 x^2 - 0.25, direct route.
    ASSERT_EQ(QTW_polynomial::solve_quartic(roots, 0.0, 0.75, 0.0, -0.25), 2);
    r = sorted(roots, 2);
    EXPECT_NEAR(r[0], -0.5, 1e-14);
    EXPECT_NEAR(r[1], 0.5, 1e-14);
}

TEST(QtwPolynomialQuartic, DoubleRootPairIsLost) {
    // (x - 0.5)^2 (x - 0.2)(x + 0.3): the factor holding the double root has
    // a zero discriminant and contributes nothing.
    const double r1 = 0.5, r2 = 0.2, r3 = -0.3;
    // Expand (x - r1)^2 (x - r2)(x - r3).
    const double p1 = -2.0 * r1, q1 = r1 * r1;
    const double p2 = -(r2 + r3), q2 = r2 * r3;
    const double a = p1 + p2, b = q1 + q2 + p1 * p2, c = p1 * q2 + p2 * q1, d = q1 * q2;
    double roots[4];
    const int n = QTW_polynomial::solve_quartic(roots, a, b, c, d);
    ASSERT_EQ(n, 2);
    auto r = sorted(roots, n);
    EXPECT_NEAR(r[0], r3, 1e-12);
    EXPECT_NEAR(r[1], r2, 1e-12);
}

TEST(QtwPolynomialGeneral, CubeRootsOfUnity) {
    double re[3], im[3];
    const double c[4] = {-1.0, 0.0, 0.0, 1.0};
    ASSERT_EQ(QTW_polynomial::polynomial_roots(re, im, 3, c), 3);
    const double h = std::sqrt(3.0) / 2.0;
    // The pair, the root found first and then its conjugate, and then 1.
    EXPECT_NEAR(re[0], -0.5, 1e-14);
    EXPECT_NEAR(im[0], h, 1e-14);
    EXPECT_NEAR(re[1], -0.5, 1e-14);
    EXPECT_NEAR(im[1], -h, 1e-14);
    EXPECT_NEAR(re[2], 1.0, 1e-14);
    EXPECT_EQ(im[2], 0.0);
}

TEST(QtwPolynomialGeneral, RandomRealRootsSortedAndAccurate) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(-3.0, 3.0);
    for (int trial = 0; trial < 50; ++trial) {
        const int degree = 3 + trial % 6;
        std::vector<double> t(degree);
        for (double& v : t)
            v = u(rng);
        std::sort(t.begin(), t.end());
        bool separated = true;
        for (int i = 1; i < degree; ++i)
            separated = separated && t[i] - t[i - 1] > 0.2;
        if (!separated)
            continue;
        // Coefficients, constant first, of the product of (x - t_i).
        std::vector<double> c(degree + 1, 0.0);
        c[0] = 1.0;
        for (int i = 0; i < degree; ++i) {
            for (int k = i + 1; k >= 1; --k)
                c[k] = c[k - 1] - t[i] * c[k];
            c[0] = -t[i] * c[0];
        }
        double re[100], im[100];
        ASSERT_EQ(QTW_polynomial::polynomial_roots(re, im, degree, c.data()), degree);
        for (int i = 0; i < degree; ++i) {
            EXPECT_NEAR(re[i], t[i], 1e-9) << "trial " << trial;
            EXPECT_NEAR(im[i], 0.0, 1e-9) << "trial " << trial;
        }
    }
}

TEST(QtwPolynomialGeneral, ComplexRootsSatisfyPolynomial) {
    // (x^2 + 2x + 5)(x^2 + 1)(x - 3): roots -1 +- 2i, +-i, 3.
    const double c[6] = {-15.0, -1.0, -16.0, 0.0, -1.0, 1.0};
    double re[5], im[5];
    ASSERT_EQ(QTW_polynomial::polynomial_roots(re, im, 5, c), 5);
    for (int i = 0; i < 5; ++i) {
        std::complex<double> x(re[i], im[i]), p = 0.0;
        for (int k = 5; k >= 0; --k)
            p = p * x + c[k];
        EXPECT_LT(std::abs(p), 1e-12) << i;
        if (i > 0) {
            EXPECT_LE(re[i - 1], re[i]);
        }
    }
    EXPECT_NEAR(re[0], -1.0, 1e-13);
    EXPECT_NEAR(std::fabs(im[0]), 2.0, 1e-13);
    EXPECT_NEAR(re[4], 3.0, 1e-13);
}

TEST(QtwPolynomialSinCos, SolutionsSatisfyEquation) {
    // cos(theta) = 0.5 and sin(theta) = C: p = (-0.5, 1), q = 0 gives the two
    // solutions C = 0.5, S = +-sqrt(3)/2 (each a double root in t, both real).
    const double p[5] = {-0.5, 1.0, 0.0, 0.0, 0.0};
    const double q[4] = {0.0, 0.0, 0.0, 0.0};
    double s[8], c[8];
    const int n = QTW_polynomial::solve_sin_cos_4(s, c, p, q, 1e-6);
    ASSERT_GE(n, 2);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(c[i], 0.5, 1e-6);
        EXPECT_NEAR(std::fabs(s[i]), std::sqrt(3.0) / 2.0, 1e-6);
    }

    // S + C - 1 = 0 on the unit circle: (S, C) = (1, 0) or (0, 1).
    const double p2[5] = {-1.0, 1.0, 0.0, 0.0, 0.0};
    const double q2[4] = {1.0, 0.0, 0.0, 0.0};
    const int n2 = QTW_polynomial::solve_sin_cos_4(s, c, p2, q2, 1e-9);
    ASSERT_GE(n2, 2);
    for (int i = 0; i < n2; ++i) {
        EXPECT_NEAR(s[i] + c[i], 1.0, 1e-9);
        EXPECT_NEAR(s[i] * s[i] + c[i] * c[i], 1.0, 1e-12);
    }
}

TEST(QtwPolynomialSinCos, SolutionAtPiComesFromReversedPolynomial) {
    // 1 + C = 0 holds at theta = pi: the t^8 coefficient vanishes, so the
    // polynomial in cot(theta / 2) is solved and t = 0 gives S = 0, C = -1.
    const double p[5] = {1.0, 1.0, 0.0, 0.0, 0.0};
    const double q[4] = {0.0, 0.0, 0.0, 0.0};
    double s[8], c[8];
    const int n = QTW_polynomial::solve_sin_cos_4(s, c, p, q, 1e-9);
    ASSERT_GE(n, 1);
    bool found = false;
    for (int i = 0; i < n; ++i)
        found = found || (std::fabs(s[i]) < 1e-12 && std::fabs(c[i] + 1.0) < 1e-12);
    EXPECT_TRUE(found);
}

} // namespace
