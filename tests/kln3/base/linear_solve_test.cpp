#include "kln3/base/linear_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace mx = Orvane::kln3::matrix::v1;
using mx::dvector;
using mx::matrix;

namespace {

matrix random_sparse(std::mt19937& rng, int m, int n, double density)
{
    std::uniform_real_distribution<double> u(0.0, 1.0), v(-1.0, 1.0);
    matrix a(m, n);
    for (int i = 0; i < m; ++i) {
        a(i, i) = 2.0 + u(rng); // full row rank
        for (int j = 0; j < n; ++j)
            if (j != i && u(rng) < density)
                a(i, j) = v(rng);
    }
    return a;
}

// max |A x + b| over the first m rows and n columns.
double residual(const matrix& a, int m, int n, const dvector& x, const dvector& b)
{
    double r = 0;
    for (int i = 0; i < m; ++i) {
        double s = b[i];
        for (int j = 0; j < n; ++j)
            s += a(i, j) * x[j];
        r = std::max(r, std::fabs(s));
    }
    return r;
}

} // namespace

TEST(GeneralLinearSolve, SquareUnderdeterminedAndSingularInBothForms)
{
    double a[4] = {1, 2, 3, 4}, b[2] = {1, 1}, x[2];
    ASSERT_TRUE(KLN3_solve_general_linear(2, 2, a, b, x));
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], -1.0);

    double row[2] = {1, 1}, rhs[1] = {2}, xr[2];
    ASSERT_TRUE(KLN3_solve_general_linear(1, 2, row, rhs, xr));
    EXPECT_DOUBLE_EQ(xr[0], -1.0);
    EXPECT_DOUBLE_EQ(xr[1], -1.0);

    double equal[4] = {1, 1, 1, 1};
    EXPECT_FALSE(KLN3_solve_general_linear(2, 2, equal, b, x));
    double tall[2] = {1, 2}; // two equations in one unknown
    EXPECT_FALSE(KLN3_solve_general_linear(2, 1, tall, b, x)) << "over-determined fails";

    // Matrix form on the leading block of a larger matrix.
    matrix big(3, 3);
    big(0, 0) = 1;
    big(0, 1) = 1;
    big(2, 2) = 99;
    dvector bb(3), xv(2);
    bb[0] = 2;
    bb[2] = 5;
    ASSERT_TRUE(KLN3_solve_general_linear(1, 2, big, bb, xv));
    EXPECT_DOUBLE_EQ(xv[0], -1.0);
    EXPECT_DOUBLE_EQ(xv[1], -1.0);
}

TEST(GeneralLinearSolve, MinimumNormOfARandomUnderdeterminedSystem)
{
    std::mt19937 rng(55); // fixed seed
    matrix a = random_sparse(rng, 6, 11, 0.5);
    dvector b(6), x(11);
    for (int i = 0; i < 6; ++i)
        b[i] = i - 2.5;
    ASSERT_TRUE(KLN3_solve_general_linear(6, 11, a, b, x));
    EXPECT_LT(residual(a, 6, 11, x, b), 1e-13);
    // Minimum norm: x lies in the row space, so it is orthogonal to any
    // null vector; perturbing along a null direction only lengthens it.
    // Check by projecting x onto the rows: x = A^T y for the least-squares y.
    matrix aat = a * a.transpose(), inv(6, 6);
    ASSERT_TRUE(aat.inverse(inv, true));
    dvector ax = a * x, y = inv * ax;
    dvector back(11);
    mx::mat_mul_mt_v(a, y, back);
    for (int j = 0; j < 11; ++j)
        EXPECT_NEAR(back[j], x[j], 1e-12);
}

TEST(GeneralLinearSolve, SparsePathAgreesWithTheDenseMethod)
{
    std::mt19937 rng(100200); // fixed seed
    matrix a = random_sparse(rng, 100, 200, 0.03);
    dvector b(100), xs(200);
    for (int i = 0; i < 100; ++i)
        b[i] = std::sin(i + 1.0);
    ASSERT_TRUE(KLN3_solve_general_linear(100, 200, a, b, xs)); // 20000 entries: sparse
    std::vector<double> raw(100 * 200), rb(b.cbegin(), b.cend()), xd(200);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 200; ++j)
            raw[i * 200 + j] = a(i, j);
    ASSERT_TRUE(KLN3_solve_general_linear(100, 200, raw.data(), rb.data(), xd.data()));
    for (int j = 0; j < 200; ++j)
        EXPECT_NEAR(xs[j], xd[j], 1e-12) << j;
    EXPECT_LT(residual(a, 100, 200, xs, b), 1e-12);
}

TEST(GeneralLinearSolve, EntriesOutsideTheSystemSendTheSolveToTheDensePath)
{
    std::mt19937 rng(7); // fixed seed
    matrix a = random_sparse(rng, 110, 250, 0.03);
    for (int i = 0; i < 110; ++i)
        a(i, 240) = 50.0; // beyond column 199 and in rows beyond 99
    dvector b(110), x(200);
    for (int i = 0; i < 100; ++i)
        b[i] = 1.0;
    ASSERT_TRUE(KLN3_solve_general_linear(100, 200, a, b, x));
    EXPECT_LT(residual(a, 100, 200, x, b), 1e-12) << "only the 100 x 200 block counts";
}
