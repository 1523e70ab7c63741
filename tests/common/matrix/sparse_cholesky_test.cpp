#include "common/matrix/sparse_cholesky.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace mx = Orvane::ORVANE_LIB::matrix::v1;
using mx::dvector;
using mx::matrix;
using sparse = mx::sparse_col<double>;

namespace {

// The upper triangle (diagonal included) of a symmetric dense matrix.
sparse upper(const matrix& a)
{
    matrix u(a.rows(), a.cols());
    for (int j = 0; j < a.cols(); ++j)
        for (int i = 0; i <= j; ++i)
            u(i, j) = a(i, j);
    return sparse(u);
}

matrix from_rows(int r, int c, std::initializer_list<double> v)
{
    matrix m(r, c);
    auto it = v.begin();
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            m(i, j) = *it++;
    return m;
}

double l_entry(const mx::sparse_cholesky_factor& f, int i, int j)
{
    for (int p = f.column_starts()[j]; p < f.column_starts()[j + 1]; ++p)
        if (f.row_indices()[p] == i)
            return f.values()[p];
    return 0.0;
}

// A random sparse symmetric positive definite matrix: B B^T plus a diagonal.
matrix random_spd(std::mt19937& rng, int n, double density)
{
    std::uniform_real_distribution<double> u(0.0, 1.0), v(-1.0, 1.0);
    matrix b(n, n);
    for (int i = 0; i < n; ++i) {
        b(i, i) = 1.0 + u(rng);
        for (int j = 0; j < i; ++j)
            if (u(rng) < density)
                b(i, j) = v(rng);
    }
    return b * b.transpose();
}

} // namespace

TEST(SparseCholesky, FactorOfTwoByTwoAndSolve)
{
    sparse a = upper(from_rows(2, 2, {4, 2, 2, 3}));
    for (bool scaled : {false, true}) {
        mx::sparse_cholesky_factor f(a, scaled);
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(l_entry(f, 0, 0), 2.0);
        EXPECT_EQ(l_entry(f, 1, 0), 1.0);
        EXPECT_DOUBLE_EQ(l_entry(f, 1, 1), std::sqrt(2.0));
        EXPECT_EQ(f.row_indices()[f.column_starts()[1]], 1) << "diagonal first";
    }
    dvector b(2);
    b[0] = 2;
    b[1] = 1;
    ASSERT_TRUE(mx::sparse_cholesky_solve(a, b, true));
    EXPECT_DOUBLE_EQ(b[0], 0.5);
    EXPECT_NEAR(b[1], 0.0, 1e-16);
}

TEST(SparseCholesky, FailuresTellSingularFromNotPositive)
{
    struct Case {
        const char* name;
        matrix a;
        bool scaled;
        bool singular;
        bool not_positive;
    };
    const Case cases[] = {
        {"zero column, scaled", from_rows(2, 2, {1, 0, 0, 0}), true, true, false},
        {"indefinite", from_rows(2, 2, {1, 2, 2, 1}), false, false, true},
        {"indefinite, scaled", from_rows(2, 2, {1, 2, 2, 1}), true, false, true},
        {"rank one, scaled", from_rows(2, 2, {1, 1, 1, 1}), true, true, false},
    };
    for (const Case& c : cases) {
        sparse a = upper(c.a);
        mx::sparse_cholesky_factor f(a, c.scaled);
        EXPECT_EQ(f.singular(), c.singular) << c.name;
        EXPECT_EQ(f.not_positive(), c.not_positive) << c.name;
        dvector b(2);
        mx::sparse_cholesky_result r;
        r.singular = !c.singular;
        EXPECT_FALSE(mx::sparse_cholesky_solve(a, b, c.scaled, &r)) << c.name;
        EXPECT_EQ(r.singular, c.singular) << c.name;
    }
}

TEST(SparseCholesky, EliminationTreeAndCountsMatchDenseSymbolicFactor)
{
    std::mt19937 rng(314159); // fixed seed
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int trial = 0; trial < 30; ++trial) {
        const int n = 2 + trial % 13;
        // Symmetric pattern with a full diagonal.
        std::vector<std::vector<bool>> pat(n, std::vector<bool>(n, false));
        for (int i = 0; i < n; ++i) {
            pat[i][i] = true;
            for (int j = 0; j < i; ++j)
                if (u(rng) < 0.2)
                    pat[i][j] = pat[j][i] = true;
        }
        matrix a(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                a(i, j) = pat[i][j] ? 1.0 : 0.0;
        mx::sparse_elim_tree tree(upper(a));

        // Dense symbolic elimination: L's pattern, parents = first sub-diagonal row.
        auto l = pat;
        for (int k = 0; k < n; ++k)
            for (int i = k + 1; i < n; ++i)
                if (l[i][k])
                    for (int j = k + 1; j <= i; ++j)
                        if (l[j][k])
                            l[i][j] = l[j][i] = true;
        std::vector<bool> seen(n, false);
        for (int j = 0; j < n; ++j) {
            int count = 0, parent = -1;
            for (int i = j; i < n; ++i)
                if (l[i][j]) {
                    ++count;
                    if (i > j && parent == -1)
                        parent = i;
                }
            EXPECT_EQ(tree.colcount()[j], count) << "trial " << trial << " column " << j;
            EXPECT_EQ(tree.parent()[j], parent) << "trial " << trial << " column " << j;
            // Postorder: every node comes after its children.
            const int pos = static_cast<int>(
                std::find(tree.post(), tree.post() + n, j) - tree.post());
            ASSERT_LT(pos, n);
            EXPECT_FALSE(seen[j]);
            seen[j] = true;
            if (parent != -1) {
                const int ppos = static_cast<int>(
                    std::find(tree.post(), tree.post() + n, parent) - tree.post());
                EXPECT_LT(pos, ppos);
                EXPECT_LE(tree.first()[parent], tree.first()[j]);
            }
        }
    }
}

TEST(SparseCholesky, RandomSpdSystemsAgreeWithDenseSolve)
{
    std::mt19937 rng(8675309); // fixed seed
    for (int trial = 0; trial < 25; ++trial) {
        const int n = 5 + trial * 3;
        matrix a = random_spd(rng, n, 0.15);
        dvector b(n);
        std::uniform_real_distribution<double> v(-5.0, 5.0);
        for (int i = 0; i < n; ++i)
            b[i] = v(rng);
        dvector xs(b);
        ASSERT_TRUE(mx::sparse_cholesky_solve(upper(a), xs, trial % 2 == 0)) << trial;
        mx::lu_matrix lu(a);
        ASSERT_TRUE(lu.factorise());
        dvector xd(b);
        lu.solve(xd); // the dense solve gives -x
        double scale = 0;
        for (int i = 0; i < n; ++i)
            scale = std::max(scale, std::fabs(xd[i]));
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(xs[i], -xd[i], 1e-10 * scale) << "trial " << trial << " entry " << i;
    }
}

TEST(SparseCholesky, MinimumNormSolve)
{
    matrix row = from_rows(1, 2, {1, 1});
    sparse a(row);
    dvector b(1), x;
    b[0] = 2;
    bool singular = true;
    ASSERT_TRUE(a.solve_minimum_norm(b, x, true, &singular));
    EXPECT_FALSE(singular);
    ASSERT_EQ(x.size(), 2);
    EXPECT_DOUBLE_EQ(x[0], -1.0);
    EXPECT_DOUBLE_EQ(x[1], -1.0);

    // Two equal rows: the normal matrix is singular.
    sparse twice(from_rows(2, 2, {1, 1, 1, 1}));
    dvector b2(2);
    b2[0] = b2[1] = 1;
    sparse work_t, work_c;
    EXPECT_FALSE(twice.solve_minimum_norm(b2, x, true, &singular, &work_t, &work_c));
    EXPECT_TRUE(singular);
    EXPECT_EQ(work_t.rows(), 2) << "the given work matrices are used";
}
