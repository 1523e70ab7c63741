#include "kln3/base/globals.h"
#include "kln3/base/linear_solve.h"
#include "kln3/base/singular_value_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace mx = Orvane::kln3::matrix::v1;
using mx::dvector;
using mx::matrix;

namespace {

matrix diag(std::initializer_list<double> d)
{
    const int n = static_cast<int>(d.size());
    matrix m(n, n);
    int i = 0;
    for (double x : d) {
        m(i, i) = x;
        ++i;
    }
    return m;
}

struct RankTest : ::testing::Test {
    KLN3_kln_globals g{nullptr, nullptr}; // angular resolution 1e-11
};

} // namespace

TEST_F(RankTest, ZeroMatrixHasRankZeroAndIdentityNullSpaces)
{
    matrix zero(3, 3);
    matrix *right = nullptr, *left = nullptr;
    KLN3_row_dependence rows[3];
    double ratio = -1;
    int doubtful = -1;
    EXPECT_EQ(KLN3_matrix_rank(g, zero, rows, &ratio, &doubtful, &right, &left, false, nullptr), 0);
    std::unique_ptr<matrix> r(right), l(left);
    ASSERT_TRUE(r && l);
    EXPECT_EQ((*r)(2, 2), 1.0);
    EXPECT_EQ((*l)(0, 1), 0.0);
    EXPECT_EQ(rows[1], KLN3_ROW_DEPENDENT);
    EXPECT_EQ(ratio, 0.0);
    EXPECT_EQ(doubtful, 0);
}

TEST_F(RankTest, TinySingularValueIsCutAndItsRowsAreDependent)
{
    matrix *right = nullptr, *left = nullptr;
    KLN3_row_dependence rows[3];
    dvector sorted(3);
    const int rank = KLN3_matrix_rank(g, diag({1, 1e-12, 0}), rows, nullptr, nullptr, &right,
                                      &left, false, &sorted);
    std::unique_ptr<matrix> r(right), l(left);
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(rows[0], KLN3_ROW_INDEPENDENT);
    EXPECT_EQ(rows[1], KLN3_ROW_DEPENDENT);
    EXPECT_EQ(rows[2], KLN3_ROW_DEPENDENT);
    EXPECT_EQ(sorted[0], 1.0);
    EXPECT_EQ(sorted[2], 0.0);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->cols(), 2);
    // The right null space is spanned by e2 and e3.
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ((*r)(0, c), 0.0);
        EXPECT_NEAR(std::hypot((*r)(1, c), (*r)(2, c)), 1.0, 1e-15);
    }
    EXPECT_NEAR(std::fabs((*r)(1, 0) * (*r)(1, 1) + (*r)(2, 0) * (*r)(2, 1)), 0.0, 1e-15);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->cols(), 2);
}

TEST_F(RankTest, GapsAndDoubtfulBands)
{
    struct Case {
        const char* name;
        matrix a;
        bool strict;
        int rank;
        int doubtful;
    };
    const Case cases[] = {
        // M = 2: cut 10000, doubt 10; ratios 10 and 2 are not above doubt.
        {"diag(2, 1, 0.1)", diag({2, 1, 0.1}), false, 3, 0},
        // Ratio 1e5 above cut 5000 below 1: a rank gap.
        {"diag(1, 0.5, 5e-6)", diag({1, 0.5, 5e-6}), false, 2, 0},
        // Ratio 100 between doubt 5 and cut 5000: the last value is doubtful.
        {"diag(1, 0.5, 5e-3)", diag({1, 0.5, 5e-3}), false, 3, -1},
        // Values above 1 are never cut.
        {"diag(1e6, 2)", diag({1e6, 2}), false, 2, 0},
        {"strict diag(1, 1e-8)", diag({1, 1e-8}), true, 2, 0},
        {"strict diag(1, 1e-10)", diag({1, 1e-10}), true, 1, 0},
        {"not strict diag(1, 1e-8)", diag({1, 1e-8}), false, 1, 0},
    };
    for (const Case& c : cases) {
        int doubtful = 99;
        double ratio = 0;
        EXPECT_EQ(KLN3_matrix_rank(g, c.a, nullptr, &ratio, &doubtful, nullptr, nullptr, c.strict,
                                   nullptr),
                  c.rank)
            << c.name;
        EXPECT_EQ(doubtful, c.doubtful) << c.name;
        EXPECT_GT(ratio, 0.0) << c.name;
    }
}

TEST_F(RankTest, DoubtfulRowsAndBelowResolution)
{
    KLN3_row_dependence rows[3];
    matrix *left = nullptr;
    EXPECT_EQ(KLN3_matrix_rank(g, diag({1, 0.5, 5e-3}), rows, nullptr, nullptr, nullptr, &left,
                               false, nullptr),
              3);
    std::unique_ptr<matrix> l(left);
    EXPECT_EQ(rows[0], KLN3_ROW_INDEPENDENT);
    EXPECT_EQ(rows[2], KLN3_ROW_DOUBTFUL);
    ASSERT_TRUE(l) << "the doubtful direction is offered as a left null vector";
    EXPECT_EQ(l->cols(), 1);
    EXPECT_NEAR(std::fabs((*l)(2, 0)), 1.0, 1e-15);

    g.set_resolutions(1e-8, 1e-5); // model size 1e-5: angular resolution 1e-3
    EXPECT_EQ(KLN3_matrix_rank(g, diag({1e-4, 1e-5}), nullptr, nullptr, nullptr, nullptr, nullptr,
                               false, nullptr),
              0)
        << "largest singular value below the angular resolution";
}

TEST_F(RankTest, RankOfRandomLowRankProducts)
{
    std::mt19937 rng(99); // fixed seed
    std::normal_distribution<double> n01;
    for (int trial = 0; trial < 12; ++trial) {
        const int m = 4 + trial % 4, n = 3 + trial % 5, r = 1 + trial % 3;
        matrix p(m, r), q(r, n);
        for (int i = 0; i < m; ++i)
            for (int k = 0; k < r; ++k)
                p(i, k) = n01(rng);
        for (int k = 0; k < r; ++k)
            for (int j = 0; j < n; ++j)
                q(k, j) = n01(rng);
        matrix a = p * q;
        matrix* right = nullptr;
        const int rank = KLN3_matrix_rank(g, a, nullptr, nullptr, nullptr, &right, nullptr, false,
                                          nullptr);
        std::unique_ptr<matrix> rn(right);
        EXPECT_EQ(rank, std::min({m, n, r})) << trial;
        // A times each right null vector (restricted to A's columns) is 0.
        ASSERT_TRUE(rn);
        for (int c = 0; c < rn->cols(); ++c)
            for (int i = 0; i < m; ++i) {
                double s = 0;
                for (int j = 0; j < n; ++j)
                    s += a(i, j) * (*rn)(j, c);
                EXPECT_NEAR(s, 0.0, 1e-12) << trial;
            }
    }
}

TEST_F(RankTest, PseudoSolveGivesLeastSquaresCorrections)
{
    // Over-determined line fit y = c0 + c1 t through (0,1), (1,2), (2,4):
    // the least-squares solution of A c = y is (5/6, 3/2); the solve gives -c.
    matrix a(3, 2);
    for (int i = 0; i < 3; ++i) {
        a(i, 0) = 1;
        a(i, 1) = i;
    }
    dvector y(3), x(3); // x needs max(rows, cols) entries
    y[0] = 1;
    y[1] = 2;
    y[2] = 4;
    ASSERT_TRUE(g.svd_pseudo_solve(a, y, x, false));
    EXPECT_NEAR(x[0], -5.0 / 6, 1e-14);
    EXPECT_NEAR(x[1], -1.5, 1e-14);
    EXPECT_NEAR(x[2], 0.0, 1e-14) << "padded unknown";

    // A rank-deficient square system: the dependent direction is dropped.
    matrix s(2, 2);
    s(0, 0) = s(0, 1) = s(1, 0) = s(1, 1) = 1;
    dvector b(2), xs(2);
    b[0] = b[1] = 2;
    ASSERT_TRUE(g.svd_pseudo_solve(s, b, xs, true));
    EXPECT_NEAR(xs[0], -1.0, 1e-15);
    EXPECT_NEAR(xs[1], -1.0, 1e-15);

    dvector short_x(2);
    EXPECT_FALSE(g.svd_pseudo_solve(a, y, short_x, false));
    matrix wide(1, 2);
    wide(0, 0) = 1;
    EXPECT_FALSE(g.svd_pseudo_solve(wide, b, xs, false)) << "under-determined fails";
    EXPECT_FALSE(g.svd_pseudo_solve(matrix(2, 2), b, xs, false));
}

TEST_F(RankTest, DegenerateSolver)
{
    KLN3_svd_degenerate_solver solver;
    EXPECT_EQ(solver.max_abs(), -1.0);
    EXPECT_EQ(solver.rank_value(), -1);
    matrix ones(2, 2);
    ones(0, 0) = ones(0, 1) = ones(1, 0) = ones(1, 1) = 1;
    dvector b(2), x(2);
    b[0] = b[1] = 2;
    ASSERT_TRUE(solver.degenerate_solve(g, ones, b, x));
    EXPECT_NEAR(x[0], -1.0, 1e-15);
    EXPECT_NEAR(x[1], -1.0, 1e-15);
    EXPECT_EQ(solver.rank_value(), 1);
    EXPECT_NEAR(solver.singular_value(1), 2.0, 1e-15);
    EXPECT_EQ(solver.singular_value(2), 0.0);

    dvector b2(2);
    b2[0] = 4;
    b2[1] = 0;
    solver.back_substitute(b2); // least squares of x1 + x2 = -4 and 0
    EXPECT_NEAR(x[0], -1.0, 1e-15);

    EXPECT_EQ(solver.rank(g, diag({1, 1e-13})), 1);
    EXPECT_EQ(solver.rank(g, diag({1, 1e-11})), 2);
    EXPECT_EQ(solver.rank(g, matrix(2, 2)), 0);

    // More rows than columns: the least-squares solution padded with a zero.
    matrix tall(3, 2);
    tall(0, 0) = 1;
    tall(1, 1) = 1;
    tall(2, 0) = 1;
    dvector bt(3), xt(3);
    bt[0] = 1;
    bt[1] = 2;
    bt[2] = 3;
    ASSERT_TRUE(solver.degenerate_solve(g, tall, bt, xt));
    EXPECT_NEAR(xt[0], -2.0, 1e-14);
    EXPECT_NEAR(xt[1], -2.0, 1e-14);
    EXPECT_NEAR(xt[2], 0.0, 1e-14);

    // More columns than rows: the solution does not fit x; x is left alone.
    matrix wide(1, 2);
    wide(0, 0) = wide(0, 1) = 1;
    dvector bw(1), xw(1);
    bw[0] = 2;
    xw[0] = 42;
    EXPECT_TRUE(solver.degenerate_solve(g, wide, bw, xw));
    EXPECT_EQ(xw[0], 42.0);
}
