#include "kln2/util/matrix_banded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using vec = KLN2_matrix_banded::vector;
using dense = std::vector<std::vector<double>>;

// max |A x + v| over the rows: the banded solves give A x = -v.
double residual(const dense& a, const vec& x, const std::vector<double>& v) {
    double worst = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        double s = v[i];
        for (std::size_t j = 0; j < a.size(); ++j)
            s += a[i][j] * x[static_cast<int>(j)];
        worst = std::fmax(worst, std::fabs(s));
    }
    return worst;
}

vec to_vec(const std::vector<double>& v) { return vec(v.data(), static_cast<int>(v.size())); }

TEST(Kln2MatrixBanded, TridiagonalSolve) {
    const int n = 6;
    KLN2_matrix_non_cyclic_banded m(1, 1, n);
    dense a(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
        m(i, i) = a[i][i] = 4.0;
        if (i > 0)
            m(i, i - 1) = a[i][i - 1] = 1.0;
        if (i + 1 < n)
            m(i, i + 1) = a[i][i + 1] = 1.0;
    }
    ASSERT_TRUE(m.factorise());
    EXPECT_EQ(m.factorised_ok(), 1);
    const std::vector<double> rhs(n, 1.0);
    vec v = to_vec(rhs);
    m.solve(v);
    EXPECT_LT(residual(a, v, rhs), 1e-15);
    // Symmetric system: the solution is symmetric too, and negative.
    EXPECT_NEAR(v[0], v[n - 1], 1e-15);
    EXPECT_LT(v[0], 0.0);

    // A second right-hand side against the same factors.
    std::vector<double> rhs2 = {1.0, -2.0, 3.0, 0.5, 0.0, 7.0};
    vec v2 = to_vec(rhs2);
    m.solve(v2);
    EXPECT_LT(residual(a, v2, rhs2), 1e-14);
}

TEST(Kln2MatrixBanded, ZeroLeadingDiagonalIsPivoted) {
    // The first diagonal entry is 0 and the entry below it is not: the pivot
    // search swaps the rows.
    const int n = 4;
    KLN2_matrix_non_cyclic_banded m(1, 1, n);
    const dense a = {{0.0, 2.0, 0.0, 0.0}, {3.0, 1.0, 1.0, 0.0}, {0.0, 1.0, 5.0, 1.0},
                     {0.0, 0.0, 2.0, 6.0}};
    for (int i = 0; i < n; ++i)
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j)
            m(i, j) = a[i][j];
    ASSERT_TRUE(m.factorise());
    const std::vector<double> rhs = {2.0, 4.0, -1.0, 3.0};
    vec v = to_vec(rhs);
    m.solve(v);
    EXPECT_LT(residual(a, v, rhs), 1e-15);
}

TEST(Kln2MatrixBanded, SingularBandFails) {
    KLN2_matrix_non_cyclic_banded m(1, 1, 3);
    // Column 0 is zero.
    m(0, 1) = 1.0;
    m(1, 1) = 2.0;
    m(1, 2) = 1.0;
    m(2, 2) = 1.0;
    EXPECT_FALSE(m.factorise());
    EXPECT_EQ(m.factorised_ok(), 0);
}

TEST(Kln2MatrixBanded, RandomBandsAgainstDenseResidual) {
    std::mt19937 rng(4242);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int shapes[][3] = {{2, 1, 9}, {1, 3, 12}, {3, 3, 20}, {0, 2, 7}, {2, 0, 7}};
    for (const auto& shape : shapes) {
        const int lower = shape[0], upper = shape[1], n = shape[2];
        KLN2_matrix_non_cyclic_banded m(lower, upper, n);
        dense a(n, std::vector<double>(n, 0.0));
        for (int i = 0; i < n; ++i)
            for (int j = std::max(0, i - lower); j <= std::min(n - 1, i + upper); ++j)
                m(i, j) = a[i][j] = u(rng) + (i == j ? 0.2 : 0.0);
        ASSERT_TRUE(m.factorise());
        std::vector<double> rhs(n);
        for (double& r : rhs)
            r = u(rng);
        vec v = to_vec(rhs);
        m.solve(v);
        EXPECT_LT(residual(a, v, rhs), 1e-11) << lower << " " << upper << " " << n;
    }
}

TEST(Kln2MatrixBanded, ZeroAfterFactorisationAllowsRefill) {
    const int n = 5;
    KLN2_matrix_non_cyclic_banded m(1, 1, n);
    for (int i = 0; i < n; ++i)
        m(i, i) = 3.0;
    ASSERT_TRUE(m.factorise());
    m.zero();
    dense a(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
        m(i, i) = a[i][i] = 2.0 + i;
        if (i + 1 < n)
            m(i, i + 1) = a[i][i + 1] = -1.0;
    }
    ASSERT_TRUE(m.factorise());
    const std::vector<double> rhs = {1.0, 2.0, 3.0, 4.0, 5.0};
    vec v = to_vec(rhs);
    m.solve(v);
    EXPECT_LT(residual(a, v, rhs), 1e-14);
}

// Fills a cyclic band and the dense matrix with the same entries.
void fill_cyclic(KLN2_matrix_cyclic_banded& m, dense& a, int lower, int upper, int n,
                 std::mt19937& rng) {
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    a.assign(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i)
        for (int d = -lower; d <= upper; ++d) {
            const int j = ((i + d) % n + n) % n;
            const double value = d == 0 ? 4.0 + u(rng) : u(rng);
            m(i, j) = value;
            a[i][j] = value;
        }
}

TEST(Kln2MatrixBanded, CyclicTridiagonalMatchesDense) {
    const int n = 5;
    KLN2_matrix_cyclic_banded m(1, 1, n);
    dense a(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) {
        m(i, i) = a[i][i] = 4.0;
        m(i, (i + 1) % n) = a[i][(i + 1) % n] = 1.0;
        m(i, (i + n - 1) % n) = a[i][(i + n - 1) % n] = 2.0;
    }
    ASSERT_TRUE(m.factorise());
    EXPECT_EQ(m.corner_columns(), 2);
    EXPECT_FALSE(m.uses_dense());
    const std::vector<double> rhs = {1.0, -1.0, 2.0, 0.0, 3.0};
    vec v = to_vec(rhs);
    m.solve(v);
    EXPECT_LT(residual(a, v, rhs), 1e-14);
}

TEST(Kln2MatrixBanded, CyclicWiderBandsMatchDense) {
    std::mt19937 rng(99);
    const int shapes[][3] = {{2, 1, 8}, {1, 2, 9}, {2, 2, 11}, {3, 1, 10}};
    for (const auto& shape : shapes) {
        const int lower = shape[0], upper = shape[1], n = shape[2];
        KLN2_matrix_cyclic_banded m(lower, upper, n);
        dense a;
        fill_cyclic(m, a, lower, upper, n, rng);
        ASSERT_TRUE(m.factorise());
        EXPECT_EQ(m.corner_columns(), lower + upper);
        std::vector<double> rhs(n);
        std::uniform_real_distribution<double> u(-2.0, 2.0);
        for (double& r : rhs)
            r = u(rng);
        vec v = to_vec(rhs);
        m.solve(v);
        EXPECT_LT(residual(a, v, rhs), 1e-12) << lower << " " << upper << " " << n;

        // Factorising again releases the earlier corner data and agrees.
        ASSERT_TRUE(m.factorise());
        vec v2 = to_vec(rhs);
        m.solve(v2);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(v2[i], v[i], 1e-14);
    }
}

TEST(Kln2MatrixBanded, CyclicWithSingularBandUsesDense) {
    // The band part has two equal pairs of rows, but the corner entries make
    // the whole matrix regular.
    const int n = 4;
    KLN2_matrix_cyclic_banded m(1, 1, n);
    const dense a = {{1.0, 1.0, 0.0, 1.0}, {1.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 1.0},
                     {-1.0, 0.0, 1.0, 1.0}};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (a[i][j] != 0.0)
                m(i, j) = a[i][j];
    ASSERT_TRUE(m.factorise());
    EXPECT_TRUE(m.uses_dense());
    const std::vector<double> rhs = {1.0, 2.0, 3.0, 4.0};
    vec v = to_vec(rhs);
    m.solve(v);
    EXPECT_LT(residual(a, v, rhs), 1e-14);
}

TEST(Kln2MatrixBanded, CyclicSingularFails) {
    const int n = 4;
    KLN2_matrix_cyclic_banded m(1, 1, n);
    // The circulant (1, 2, 1): its band part is regular, but the whole matrix
    // has (1, -1, 1, -1) in its null space, so the capacitance matrix of the
    // corner correction is singular.
    for (int i = 0; i < n; ++i) {
        m(i, i) = 2.0;
        m(i, (i + 1) % n) = 1.0;
        m(i, (i + n - 1) % n) = 1.0;
    }
    EXPECT_FALSE(m.factorise());
    EXPECT_EQ(m.factorised_ok(), 0);
}

} // namespace
