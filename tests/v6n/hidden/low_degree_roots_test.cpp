#include "v6n/hidden/low_degree_roots.h"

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

void expect_roots(const double* roots, int n, std::vector<double> expected, double tol)
{
    ASSERT_EQ(n, static_cast<int>(expected.size()));
    std::sort(expected.begin(), expected.end());
    const std::vector<double> got = sorted(roots, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(got[i], expected[i], tol) << "root " << i;
    }
}

TEST(VZQuadraticRoots, DiscriminantAgainstTheTolerance)
{
    double roots[2];
    const double tol = 1e-6;
    // (x - 1)(x - 3)
    expect_roots(roots, VZ_quadratic_roots(roots, VZ_vec3(1, -4, 3), &tol), {1, 3}, 1e-15);
    // Discriminant 4e-13 is below tol^2: one root, reported once.
    ASSERT_EQ(VZ_quadratic_roots(roots, VZ_vec3(1, -2, 1 - 1e-13), &tol), 1);
    EXPECT_DOUBLE_EQ(roots[0], 1.0);
    // Slightly negative discriminant within tol^2 still counts as a touch.
    EXPECT_EQ(VZ_quadratic_roots(roots, VZ_vec3(1, -2, 1 + 1e-13), &tol), 1);
    EXPECT_EQ(VZ_quadratic_roots(roots, VZ_vec3(1, 0, 1), &tol), 0);
    // Small roots stay accurate through the c / q form.
    expect_roots(roots, VZ_quadratic_roots(roots, VZ_vec3(1, -1e8, 1), &tol), {1e-8, 1e8}, 1e-20);
    EXPECT_NEAR(sorted(roots, 2)[0], 1e-8, 1e-22);
}

TEST(VZCubicRoots, ThreeAndOneRealRoots)
{
    double roots[3];
    // (x - 1)(x - 2)(x + 3) = x^3 + 0 x^2 - 7 x + 6
    ASSERT_EQ(VZ_cubic_roots(roots, 0, -7, 6), 3);
    expect_roots(roots, 3, {1, 2, -3}, 1e-12);
    // (x - 2)(x^2 + 1) = x^3 - 2x^2 + x - 2
    ASSERT_EQ(VZ_cubic_roots(roots, -2, 1, -2), 1);
    EXPECT_NEAR(roots[0], 2.0, 1e-12);
    // (x - 1)^3: Q^3 = R^2 exactly takes the one-root branch.
    ASSERT_EQ(VZ_cubic_roots(roots, -3, 3, -1), 1);
    EXPECT_NEAR(roots[0], 1.0, 1e-12);
}

TEST(VZCubicRoots, RandomCubicsSatisfyTheirEquation)
{
    std::mt19937 rng(31337u);
    SCOPED_TRACE("seed 31337");
    std::uniform_real_distribution<double> u(-5, 5);
    for (int i = 0; i < 300; ++i) {
        const double a = u(rng), b = u(rng), c = u(rng);
        double roots[3];
        const int n = VZ_cubic_roots(roots, a, b, c);
        for (int k = 0; k < n; ++k) {
            const double x = roots[k];
            const double scale = 1 + std::fabs(x * x * x) + std::fabs(a * x * x) + std::fabs(b * x) + std::fabs(c);
            EXPECT_NEAR(((x + a) * x + b) * x + c, 0.0, 1e-10 * scale);
        }
    }
}

TEST(VZMonicQuarticRoots, Ferrari)
{
    double roots[4];
    // (x-1)(x-2)(x-3)(x-4) = x^4 - 10x^3 + 35x^2 - 50x + 24
    expect_roots(roots, VZ_monic_quartic_roots(roots, -10, 35, -50, 24), {1, 2, 3, 4}, 1e-9);
    // (x-1)^2 (x^2+1) = x^4 - 2x^3 + 2x^2 - 2x + 1: the double root of a factor is not reported.
    EXPECT_EQ(VZ_monic_quartic_roots(roots, -2, 2, -2, 1), 0);
    // (x^2+1)(x^2+4): no real root.
    EXPECT_EQ(VZ_monic_quartic_roots(roots, 0, 5, 0, 4), 0);
    // (x-0.5)(x+2)(x^2+1) = x^4 + 1.5x^3 + 0x^2 + 1.5x - 1
    expect_roots(roots, VZ_monic_quartic_roots(roots, 1.5, 0, 1.5, -1), {0.5, -2}, 1e-12);
}

TEST(VZQuarticRoots, ReversesWhenTheConstantTermIsLarge)
{
    double roots[4];
    // (x-1)(x+1)(x-2)(x+3) = x^4 + x^3 - 7x^2 - x + 6: constant 6, solved
    // through the reversed quartic.
    expect_roots(roots, VZ_quartic_roots(roots, 1, -7, -1, 6), {1, -1, 2, -3}, 1e-12);
    // x^4 - 1e30 goes through the reversed quartic s^4 - 1e-30.
    const int n = VZ_quartic_roots(roots, 0, 0, 0, -1e30);
    expect_roots(roots, n, {-std::pow(10.0, 7.5), std::pow(10.0, 7.5)}, 1e-3);
    // x^4 + 1e300 x^3 + 1e300: the reversed quartic s^4 + s + 1e-300 has the
    // roots -1 and about -1e-300; the second comes back as 1e10.
    const int m = VZ_quartic_roots(roots, 1e300, 0, 0, 1e300);
    expect_roots(roots, m, {-1, 1e10}, 1e-12);
}

struct MultipleCase {
    const char* name;
    double coefficients[5];  // a x^4 + b x^3 + c x^2 + d x + e
    std::vector<double> roots;
    std::vector<int> multiplicities;
};

TEST(VZQuarticRootsWithMultiplicities, ConstructedPolynomials)
{
    const MultipleCase cases[] = {
        {"(x-1.5)^4", {1, -6, 13.5, -13.5, 5.0625}, {1.5}, {4}},
        {"x^4", {1, 0, 0, 0, 0}, {}, {}},
        {"(x-2)^2 (x+1)^2", {1, -2, -3, 4, 4}, {-1, 2}, {2, 2}},
        {"(x-2)^2 (x+1)(x-3)", {1, -6, 9, 4, -12}, {-1, 2, 3}, {1, 2, 1}},
        {"(x-1)(x-2)(x-3)(x-4)", {1, -10, 35, -50, 24}, {1, 2, 3, 4}, {1, 1, 1, 1}},
        {"2 (x-0.5)^2 (x^2+1)", {2, -2, 2.5, -2, 0.5}, {0.5}, {2}},
    };
    for (const MultipleCase& c : cases) {
        SCOPED_TRACE(c.name);
        double roots[4];
        int mult[4];
        const double* k = c.coefficients;
        const int n = VZ_quartic_roots_with_multiplicities(roots, mult, k[0], k[1], k[2], k[3], k[4], 1e-8, 1e-8);
        ASSERT_EQ(n, static_cast<int>(c.roots.size()));
        std::vector<std::pair<double, int>> got;
        for (int i = 0; i < n; ++i) {
            got.emplace_back(roots[i], mult[i]);
        }
        std::sort(got.begin(), got.end());
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(got[i].first, c.roots[i], 1e-6);
            EXPECT_EQ(got[i].second, c.multiplicities[i]);
        }
    }
}

TEST(VZCubicRootsWithMultiplicities, BinomialForm)
{
    double roots[3];
    int mult[3];
    // (x - 1.5)^3 = x^3 - 4.5 x^2 + 6.75 x - 3.375: b = -1.5, c = 2.25
    ASSERT_EQ(VZ_cubic_roots_with_multiplicities(roots, mult, 1, -1.5, 2.25, -3.375, 1e-8, 1e-8), 1);
    EXPECT_NEAR(roots[0], 1.5, 1e-12);
    EXPECT_EQ(mult[0], 3);
    // (x - 2)^2 (x + 1) = x^3 - 3x^2 + 4: b = -1, c = 0, d = 4 (reversed since |d| > |a|)
    ASSERT_EQ(VZ_cubic_roots_with_multiplicities(roots, mult, 1, -1, 0, 4, 1e-8, 1e-8), 2);
    EXPECT_NEAR(roots[0], 2.0, 1e-12);
    EXPECT_EQ(mult[0], 2);
    EXPECT_NEAR(roots[1], -1.0, 1e-12);
    EXPECT_EQ(mult[1], 1);
    ASSERT_EQ(VZ_cubic_roots_with_multiplicities_direct(roots, mult, 1, -1, 0, 4, 1e-8, 1e-8), 2);
    EXPECT_NEAR(roots[0], 2.0, 1e-12);
    EXPECT_NEAR(roots[1], -1.0, 1e-12);
    // (x - 0.5)(x - 0.25)(x + 0.2): simple roots.
    // x^3 - 0.55 x^2 - 0.025 x + 0.025: b = -0.55/3, c = -0.025/3
    const int n = VZ_cubic_roots_with_multiplicities(roots, mult, 1, -0.55 / 3, -0.025 / 3, 0.025, 1e-10, 1e-10);
    expect_roots(roots, n, {0.5, 0.25, -0.2}, 1e-12);
    EXPECT_EQ(mult[0] + mult[1] + mult[2], 3);
}

}  // namespace
