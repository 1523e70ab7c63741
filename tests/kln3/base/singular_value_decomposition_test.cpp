#include "kln3/base/singular_value_decomposition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace mx = Orvane::kln3::matrix::v1;
using mx::dvector;
using mx::matrix;

namespace {

// Checks A = U diag(w) V^T, U^T U = I, V^T V = I and w >= 0 to tol x max|A|.
void expect_valid_svd(const matrix& a, const matrix& u, const dvector& w, const matrix& v,
                      double tol, const char* what)
{
    const int m = a.rows(), n = a.cols();
    const double scale = std::max(a.max_absolute_value(), 1e-300);
    for (int k = 0; k < n; ++k)
        EXPECT_GE(w[k], 0.0) << what;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0;
            for (int k = 0; k < n; ++k)
                s += u(i, k) * w[k] * v(j, k);
            EXPECT_NEAR(s, a(i, j), tol * scale) << what << " entry " << i << "," << j;
        }
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q) {
            double uu = 0, vv = 0;
            for (int i = 0; i < m; ++i)
                uu += u(i, p) * u(i, q);
            for (int i = 0; i < n; ++i)
                vv += v(i, p) * v(i, q);
            // A column of U for a zero singular value is 0 or a unit vector.
            if (w[p] != 0.0 && w[q] != 0.0) {
                EXPECT_NEAR(uu, p == q ? 1.0 : 0.0, tol) << what << " U " << p << "," << q;
            }
            EXPECT_NEAR(vv, p == q ? 1.0 : 0.0, tol) << what << " V " << p << "," << q;
        }
}

} // namespace

TEST(SingularValueDecomposition, ScaledColumns)
{
    matrix a(3, 2);
    a(0, 0) = 3;
    a(1, 1) = 4;
    matrix u(a), v(2, 2);
    dvector w(2);
    ASSERT_TRUE(KLN3_singular_value_decomposition(u, w, v, true, true));
    dvector sorted(w);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(sorted[0], 3.0, 1e-15);
    EXPECT_NEAR(sorted[1], 4.0, 1e-15);
    expect_valid_svd(a, u, w, v, 1e-15, "columns (3,0,0), (0,4,0)");
}

TEST(SingularValueDecomposition, RefusalsAndTheZeroMatrix)
{
    matrix wide(2, 3), v(3, 3);
    dvector w(3);
    EXPECT_FALSE(KLN3_singular_value_decomposition(wide, w, v, true, true));
    matrix sq(2, 2), small_v(1, 1);
    sq(0, 0) = 1;
    dvector w2(2), short_w(1);
    EXPECT_FALSE(KLN3_singular_value_decomposition(sq, w2, small_v, true, true));
    EXPECT_FALSE(KLN3_singular_value_decomposition(sq, short_w, small_v, true, false));
    EXPECT_TRUE(KLN3_singular_value_decomposition(sq, w2, small_v, true, false))
        << "no V wanted: its size does not matter";

    matrix zero(2, 2), vz(2, 2);
    vz(1, 0) = 5;
    w2[0] = w2[1] = 9;
    ASSERT_TRUE(KLN3_singular_value_decomposition(zero, w2, vz, true, true));
    EXPECT_EQ(w2[0], 0.0);
    EXPECT_EQ(w2[1], 0.0);
    EXPECT_EQ(vz(1, 0), 0.0);
}

TEST(SingularValueDecomposition, RandomMatricesReconstruct)
{
    std::mt19937 rng(1357); // fixed seed
    std::uniform_real_distribution<double> val(-10.0, 10.0);
    for (int trial = 0; trial < 40; ++trial) {
        const int n = 1 + trial % 7;
        const int m = n + (trial / 7) % 4;
        matrix a(m, n);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                a(i, j) = val(rng);
        if (trial % 5 == 0 && n > 2) // rank deficient: a column repeated
            for (int i = 0; i < m; ++i)
                a(i, n - 1) = a(i, 0);
        matrix u(a), v(n, n);
        dvector w(n);
        ASSERT_TRUE(KLN3_singular_value_decomposition(u, w, v, true, true)) << trial;
        expect_valid_svd(a, u, w, v, 1e-13, "random");

        // Without U or V the singular values are the same.
        matrix a2(a), v2(1, 1);
        dvector w2(n);
        ASSERT_TRUE(KLN3_singular_value_decomposition(a2, w2, v2, false, false));
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(w2[k], w[k], 1e-13 * a.max_absolute_value());
        if (trial % 5 == 0 && n > 2) {
            const double smallest = *std::min_element(w.begin(), w.end());
            EXPECT_LT(smallest, 1e-13 * a.max_absolute_value()) << "repeated column";
        }
    }
}

TEST(SingularValueDecomposition, HilbertMatrixIsIllConditionedButExact)
{
    // Hilbert matrix of order 10: condition number 1.6e13. The factors are
    // backward stable, so A is reconstructed to a few units of rounding of
    // its largest entry even though the smallest singular value (about
    // 1.1e-13) carries only a few correct digits.
    const int n = 10;
    matrix h(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            h(i, j) = 1.0 / (i + j + 1);
    matrix u(h), v(n, n);
    dvector w(n);
    ASSERT_TRUE(KLN3_singular_value_decomposition(u, w, v, true, true));
    expect_valid_svd(h, u, w, v, 1e-14, "hilbert");
    std::sort(w.begin(), w.end());
    EXPECT_NEAR(w[n - 1], 1.7519196702651776, 1e-14) << "largest singular value";
    EXPECT_NEAR(w[n - 1] / w[0], 1.6e13, 0.1e13);
}
