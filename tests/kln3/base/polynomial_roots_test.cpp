#include "kln3/base/polynomial_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<double> sorted(const double* roots, int n)
{
    std::vector<double> v(roots, roots + n);
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Quartic, KnownRootSets)
{
    struct Case {
        double a, b, c, d;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {0, -5, 0, 4, {-2, -1, 1, 2}},                    // (x^2 - 1)(x^2 - 4)
        {0, 0, 0, 1, {}},                                   // x^4 + 1
        {-6, 13, -12, 4, {}},                               // (x-1)^2 (x-2)^2: zero discriminants
        {-10, 35, -50, 24, {1, 2, 3, 4}},                   // (x-1)(x-2)(x-3)(x-4)
        {2, -13, -14, 24, {-4, -2, 1, 3}},                  // (x+4)(x+2)(x-1)(x-3)
        {0, -1, 0, -2, {-std::sqrt(2.0), std::sqrt(2.0)}},  // (x^2 - 2)(x^2 + 1)
    };
    for (const Case& c : cases) {
        double roots[4];
        const int n = KLN3_solve_quartic(roots, c.a, c.b, c.c, c.d);
        ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c << " " << c.d;
        const std::vector<double> got = sorted(roots, n);
        // A resolvent root at which a^2/4 + y - b vanishes (the first case)
        // leaves its square root with half the digits: about 1e-8.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(got[i], c.roots[i], 1e-7);
    }
}

TEST(Quartic, ScaledSolverWorksOnTheReversedPolynomial)
{
    // (x - 1)(x + 2)(x - 2)(x + 4): d = 16 > 1.
    double direct[4], scaled[4];
    const int n1 = KLN3_solve_quartic(direct, 3, -8, -12, 16);
    const int n2 = KLN3_solve_quartic_scaled(scaled, 3, -8, -12, 16);
    ASSERT_EQ(n1, 4);
    ASSERT_EQ(n2, 4);
    const std::vector<double> a = sorted(direct, 4), b = sorted(scaled, 4);
    const double expected[] = {-4, -2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(a[i], expected[i], 1e-7);
        EXPECT_NEAR(b[i], expected[i], 1e-7);
    }
    // |d| <= 1 goes straight through.
    double small[4];
    EXPECT_EQ(KLN3_solve_quartic_scaled(small, 0, -5, 0, 1), KLN3_solve_quartic(direct, 0, -5, 0, 1));
}

TEST(Quartic, RandomRealRootsAreFound)
{
    std::mt19937 rng(31337);
    std::uniform_real_distribution<double> dist(-10, 10);
    for (int trial = 0; trial < 200; ++trial) {
        double r[4];
        for (double& x : r)
            x = dist(rng);
        std::sort(r, r + 4);
        if (r[1] - r[0] < 0.1 || r[2] - r[1] < 0.1 || r[3] - r[2] < 0.1)
            continue;  // near-double roots are a matter of tolerance, not of this test
        const double a = -(r[0] + r[1] + r[2] + r[3]);
        const double b = r[0] * r[1] + r[0] * r[2] + r[0] * r[3] + r[1] * r[2] + r[1] * r[3] + r[2] * r[3];
        const double c = -(r[0] * r[1] * r[2] + r[0] * r[1] * r[3] + r[0] * r[2] * r[3] + r[1] * r[2] * r[3]);
        const double d = r[0] * r[1] * r[2] * r[3];
        double roots[4];
        const int n = KLN3_solve_quartic_scaled(roots, a, b, c, d);
        ASSERT_EQ(n, 4) << "trial " << trial;
        const std::vector<double> got = sorted(roots, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], r[i], 1e-6 * (1 + std::fabs(r[i]))) << "trial " << trial;
    }
}

TEST(PolynomialRoots, QuadraticAndCubicByHand)
{
    double re[8], im[8];
    const double x2_plus_1[] = {1, 0, 1};
    ASSERT_EQ(KLN3_polynomial_roots(re, im, 2, x2_plus_1), 2);
    EXPECT_EQ(re[0], 0);
    EXPECT_EQ(im[0], 1);
    EXPECT_EQ(re[1], 0);
    EXPECT_EQ(im[1], -1);

    const double x3_minus_x[] = {0, -1, 0, 1};
    ASSERT_EQ(KLN3_polynomial_roots(re, im, 3, x3_minus_x), 3);
    const double expected[] = {-1, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(re[i], expected[i], 1e-14);
        EXPECT_EQ(im[i], 0);
    }

    const double x_squared[] = {0, 0, 1};
    ASSERT_EQ(KLN3_polynomial_roots(re, im, 2, x_squared), 2);
    EXPECT_EQ(re[0], 0);
    EXPECT_EQ(re[1], 0);

    const double linear[] = {3, 2};
    ASSERT_EQ(KLN3_polynomial_roots(re, im, 1, linear), 1);
    EXPECT_EQ(re[0], -1.5);
}

// Every returned root makes the polynomial small, and complex roots come in
// conjugate pairs.
TEST(PolynomialRoots, RandomPolynomialsOfDegreeEight)
{
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> dist(-3, 3);
    for (int trial = 0; trial < 100; ++trial) {
        double coef[9];
        for (double& c : coef)
            c = dist(rng);
        double re[8], im[8];
        const int n = KLN3_polynomial_roots(re, im, 8, coef);
        ASSERT_EQ(n, 8) << "trial " << trial;
        for (int i = 0; i < n; ++i) {
            // |P(z)| against the rounding bound of its evaluation.
            double pr = coef[8], pi = 0, bound = std::fabs(coef[8]);
            const double mod = std::hypot(re[i], im[i]);
            for (int k = 7; k >= 0; --k) {
                const double t = pr * re[i] - pi * im[i] + coef[k];
                pi = pr * im[i] + pi * re[i];
                pr = t;
                bound = bound * mod + std::fabs(coef[k]);
            }
            EXPECT_LE(std::hypot(pr, pi), 1e-10 * bound) << "trial " << trial << " root " << i;
            if (i > 0) {
                EXPECT_LE(re[i - 1], re[i]) << "sorted by real part";
            }
        }
        double imag_sum = 0;
        for (int i = 0; i < n; ++i)
            imag_sum += im[i];
        EXPECT_NEAR(imag_sum, 0, 1e-8);
    }
}

TEST(LaguerreRoot, ConvergesFromANearbyGuessAndMakesNearRealRootsReal)
{
    const double cubic[] = {-6, 11, -6, 1};  // (x-1)(x-2)(x-3)
    double re = 2.2, im = 0;
    EXPECT_EQ(KLN3_laguerre_root(&re, &im, cubic, 3), 1);
    EXPECT_NEAR(re, 2, 1e-12);
    re = 2.9;
    im = 1e-9;  // a complex start near a real root
    EXPECT_EQ(KLN3_laguerre_root(&re, &im, cubic, 3), 1);
    EXPECT_NEAR(re, 3, 1e-9);
    EXPECT_EQ(im, 0);
    const double x2_plus_4[] = {4, 0, 1};
    re = 0;
    im = 0;
    EXPECT_EQ(KLN3_laguerre_root(&re, &im, x2_plus_4, 2), 1);
    EXPECT_NEAR(re, 0, 1e-12);
    EXPECT_NEAR(std::fabs(im), 2, 1e-12);
}

// F(t) = sum p_k cos^k t + sin t sum q_k cos^k t.
double octic_function(const double p[5], const double q[4], double s, double c)
{
    double f = 0, g = 0, ck = 1;
    for (int k = 0; k < 5; ++k) {
        f += p[k] * ck;
        if (k < 4)
            g += q[k] * ck;
        ck *= c;
    }
    return f + s * g;
}

TEST(HalfAngleOctic, FindsEveryAngleThatSamplingBrackets)
{
    std::mt19937 rng(777);
    std::uniform_real_distribution<double> dist(-1, 1);
    for (int trial = 0; trial < 100; ++trial) {
        double p[5], q[4];
        for (double& x : p)
            x = dist(rng);
        for (double& x : q)
            x = dist(rng);
        double s[8], c[8];
        const int n = KLN3_half_angle_octic_roots(s, c, p, q);
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(s[i] * s[i] + c[i] * c[i], 1, 1e-12);
            EXPECT_NEAR(octic_function(p, q, s[i], c[i]), 0, 1e-8) << "trial " << trial;
        }
        // Sign changes over a fine sampling of the circle, each a root.
        int changes = 0;
        const int samples = 20000;
        double prev = octic_function(p, q, 0, 1);
        for (int k = 1; k <= samples; ++k) {
            const double t = 6.283185307179586 * k / samples;
            const double f = octic_function(p, q, std::sin(t), std::cos(t));
            if ((f < 0) != (prev < 0))
                ++changes;
            prev = f;
        }
        EXPECT_GE(n, changes) << "trial " << trial;
        EXPECT_EQ(n % 2, changes % 2) << "trial " << trial;
    }
}

TEST(HalfAngleOctic, CosineOfTwoAnglesByHand)
{
    // cos t (1 - 2 cos t) = 0... as p: cos t - 2 cos^2 t: roots cos t = 0 and 1/2.
    const double p[5] = {0, 1, -2, 0, 0};
    const double q[4] = {0, 0, 0, 0};
    double s[8], c[8];
    const int n = KLN3_half_angle_octic_roots(s, c, p, q);
    ASSERT_EQ(n, 4);
    int at_zero = 0, at_half = 0;
    for (int i = 0; i < n; ++i) {
        at_zero += std::fabs(c[i]) < 1e-9;
        at_half += std::fabs(c[i] - 0.5) < 1e-9;
    }
    EXPECT_EQ(at_zero, 2);
    EXPECT_EQ(at_half, 2);
}

} // namespace
