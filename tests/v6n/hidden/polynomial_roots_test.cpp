#include "v6n/hidden/polynomial_roots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

constexpr double pi = 3.14159265358979323846;

using complex = std::complex<double>;

// Ascending coefficients of the monic polynomial with the given roots
// (complex roots must come with their conjugates).
std::vector<double> from_roots(const std::vector<complex>& roots)
{
    std::vector<complex> c{complex(1.0)};
    for (const complex& r : roots) {
        std::vector<complex> next(c.size() + 1, complex(0.0));
        for (size_t k = 0; k < c.size(); ++k) {
            next[k + 1] += c[k];
            next[k] -= r * c[k];
        }
        c = next;
    }
    std::vector<double> out;
    for (const complex& x : c) {
        out.push_back(x.real());
    }
    return out;
}

void expect_same_roots(std::vector<complex> expected, const double* re, const double* im, int n, double tol)
{
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    std::vector<bool> used(expected.size(), false);
    for (int i = 0; i < n; ++i) {
        int best = -1;
        for (size_t j = 0; j < expected.size(); ++j) {
            if (!used[j] && std::abs(expected[j] - complex(re[i], im[i])) < tol) {
                best = static_cast<int>(j);
                break;
            }
        }
        EXPECT_GE(best, 0) << "unexpected root " << re[i] << " + " << im[i] << "i";
        if (best >= 0) {
            used[best] = true;
        }
    }
}

TEST(VZPolynomialRoots, ConstructedPolynomialsWithRealComplexAndMultipleRoots)
{
    const VZ_resolution res;
    const std::vector<std::vector<complex>> cases = {
        {1.0, 2.0, 3.0, 4.0, 5.0},
        {complex(1, 2), complex(1, -2), -3.0},
        {complex(0.5, 1), complex(0.5, -1), complex(-2, 0.25), complex(-2, -0.25), 0.75},
        {2.0, 2.0, -1.0, complex(0, 1), complex(0, -1)},
        {-1.5, 0.1, 0.2, 0.3, 7.0, -7.0, complex(3, 3), complex(3, -3)},
    };
    for (const auto& roots : cases) {
        const std::vector<double> c = from_roots(roots);
        const int degree = static_cast<int>(roots.size());
        double re[16], im[16];
        const int n = VZ_polynomial_roots(re, im, degree, c.data(), &res);
        // A double root is found only to about the square root of the
        // working precision.
        expect_same_roots(roots, re, im, n, 1e-6);
        for (int i = 1; i < n; ++i) {
            EXPECT_LE(re[i - 1], re[i]);
        }
    }
}

TEST(VZPolynomialRoots, LowDegreesUseTheExplicitFormulas)
{
    const VZ_resolution res;
    double re[2], im[2];
    const double linear[2] = {-3.0, 2.0};
    ASSERT_EQ(VZ_polynomial_roots(re, im, 1, linear, &res), 1);
    EXPECT_DOUBLE_EQ(re[0], 1.5);
    EXPECT_EQ(im[0], 0.0);
    const double quadratic[3] = {5.0, -2.0, 1.0};  // (x - 1)^2 + 4
    ASSERT_EQ(VZ_polynomial_roots(re, im, 2, quadratic, &res), 2);
    EXPECT_NEAR(re[0], 1.0, 1e-15);
    EXPECT_NEAR(re[1], 1.0, 1e-15);
    EXPECT_NEAR(std::fabs(im[0]), 2.0, 1e-15);
    EXPECT_EQ(im[0], -im[1]);
}

TEST(VZPolynomialRoots, RandomPolynomialsOfHigherDegree)
{
    const VZ_resolution res;
    std::mt19937 rng(4242u);
    SCOPED_TRACE("seed 4242");
    std::uniform_real_distribution<double> u(-3, 3);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<complex> roots;
        const int pairs = trial % 3;
        for (int k = 0; k < pairs; ++k) {
            const complex z(u(rng), std::fabs(u(rng)) + 0.1);
            roots.push_back(z);
            roots.push_back(std::conj(z));
        }
        // Clustered roots are ill-conditioned for a search to about the
        // square root of the working precision: keep them 0.2 apart.
        while (roots.size() < 8) {
            const double r = u(rng);
            bool apart = true;
            for (const complex& z : roots) {
                apart = apart && std::abs(z - r) > 0.2;
            }
            if (apart) {
                roots.push_back(r);
            }
        }
        const std::vector<double> c = from_roots(roots);
        double re[8], im[8];
        const int n = VZ_polynomial_roots(re, im, 8, c.data(), &res);
        expect_same_roots(roots, re, im, n, 1e-5);
    }
}

TEST(VZLaguerreRoot, ConvergesFromAnyStartOnASimpleRoot)
{
    const double c[4] = {-6.0, 11.0, -6.0, 1.0};  // (x-1)(x-2)(x-3)
    double re = 2.2;
    double im = 0.0;
    ASSERT_EQ(VZ_laguerre_root(&re, &im, c, 3, 1e-15), 1);
    EXPECT_NEAR(re, 2.0, 1e-13);
    EXPECT_EQ(im, 0.0);
    // From off the axis it comes back onto it.
    re = 2.9;
    im = 0.3;
    ASSERT_EQ(VZ_laguerre_root(&re, &im, c, 3, 1e-15), 1);
    EXPECT_NEAR(re, 3.0, 1e-12);
    EXPECT_EQ(im, 0.0);
}

double trig_value(const double* A, const double* B, double x)
{
    const double c = std::cos(x);
    double a = 0.0, b = 0.0, p = 1.0;
    for (int k = 0; k < 5; ++k) {
        a += A[k] * p;
        if (k < 4) {
            b += B[k] * p;
        }
        p *= c;
    }
    return a + std::sin(x) * b;
}

TEST(VZTrigonometricRoots, AgreeWithSignChangesOfDenseSampling)
{
    const VZ_resolution res;
    std::mt19937 rng(99u);
    SCOPED_TRACE("seed 99");
    std::uniform_real_distribution<double> u(-2, 2);
    for (int trial = 0; trial < 60; ++trial) {
        double A[5], B[4];
        for (double& a : A) a = u(rng);
        for (double& b : B) b = u(rng);
        double s[9], c[9];
        const int n = VZ_trigonometric_roots(s, c, A, B, &res);
        std::vector<double> angles;
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(s[i] * s[i] + c[i] * c[i], 1.0, 1e-12);
            const double x = std::atan2(s[i], c[i]);
            EXPECT_NEAR(trig_value(A, B, x), 0.0, 1e-8);
            angles.push_back(x);
        }
        // Every sign change of the sampled function has a solution nearby.
        const int samples = 4000;
        for (int k = 0; k < samples; ++k) {
            const double x0 = -pi + 2 * pi * k / samples;
            const double x1 = -pi + 2 * pi * (k + 1) / samples;
            if (trig_value(A, B, x0) * trig_value(A, B, x1) < 0.0) {
                bool found = false;
                for (double x : angles) {
                    double d = std::fabs(std::remainder(x - 0.5 * (x0 + x1), 2 * pi));
                    found = found || d < 2 * pi / samples;
                }
                EXPECT_TRUE(found) << "sign change near " << x0 << " in trial " << trial;
            }
        }
    }
}

TEST(VZTrigonometricRoots, VanishingLeadingCoefficientAddsTheAngleAtInfinity)
{
    const VZ_resolution res;
    double s[9], c[9];
    // All coefficients zero: degree -1 and the one added solution.
    const double zeroA[5] = {0, 0, 0, 0, 0};
    const double zeroB[4] = {0, 0, 0, 0};
    ASSERT_EQ(VZ_trigonometric_roots(s, c, zeroA, zeroB, &res), 1);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(std::fabs(c[0]), 1.0);

    // cos^2 x - 1 = 0: F(0) = F(pi) = 0, the solutions are 0 and pi; both
    // are found, the one at infinity of the half-angle variable included.
    const double A[5] = {-1, 0, 1, 0, 0};
    const int n = VZ_trigonometric_roots(s, c, A, zeroB, &res);
    bool at_zero = false, at_pi = false;
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(s[i], 0.0, 1e-6);
        at_zero = at_zero || c[i] > 0.999;
        at_pi = at_pi || c[i] < -0.999;
    }
    EXPECT_TRUE(at_zero);
    EXPECT_TRUE(at_pi);

    // sin x (1 + cos x) = 0 and cos x - 1 + sin x = 0 style equations with
    // exactly one of F(0), F(pi) zero keep degree 8.
    const double A2[5] = {1, 1, 0, 0, 0};  // 1 + cos x: F(pi) = 0, F(0) = 2
    const int m = VZ_trigonometric_roots(s, c, A2, zeroB, &res);
    ASSERT_GE(m, 1);
    for (int i = 0; i < m; ++i) {
        EXPECT_NEAR(1.0 + c[i], 0.0, 1e-6);
    }
}

}  // namespace
