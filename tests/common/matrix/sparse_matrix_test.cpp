#include "common/matrix/sparse_matrix.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace mx = Orvane::ORVANE_LIB::matrix::v1;
using mx::dvector;
using mx::matrix;
using sparse = mx::sparse_col<double>;

namespace {

std::vector<std::pair<int, double>> row_of(const mx::matrix_general_sparse& s, int r)
{
    std::vector<std::pair<int, double>> out;
    for (auto it = s.begin(r); it != s.end(r); ++it)
        out.emplace_back(it->column, it->value);
    return out;
}

double entry(const sparse& s, int i, int j)
{
    for (int p = s.column_starts()[j]; p < s.column_starts()[j + 1]; ++p)
        if (s.row_indices()[p] == i)
            return s.values()[p];
    return 0.0;
}

void expect_sorted_columns(const sparse& s)
{
    for (int j = 0; j < s.cols(); ++j)
        for (int p = s.column_starts()[j] + 1; p < s.column_starts()[j + 1]; ++p)
            EXPECT_LT(s.row_indices()[p - 1], s.row_indices()[p]) << "column " << j;
}

matrix random_sparse(std::mt19937& rng, int rows, int cols, double density)
{
    std::uniform_real_distribution<double> u(0.0, 1.0), v(-3.0, 3.0);
    matrix m(rows, cols);
    for (int j = 0; j < cols; ++j)
        for (int i = 0; i < rows; ++i)
            if (u(rng) < density)
                m(i, j) = v(rng);
    return m;
}

} // namespace

TEST(GeneralSparse, AddKeepsRowsSortedAndSumsRepeats)
{
    mx::matrix_general_sparse s(2, 10);
    s.add(0, 7, 1.0);
    s.add(0, 2, 2.0);
    s.add(0, 5, 3.0);
    s.add(0, 2, 0.5);
    s.add(0, 9, 0.0);
    s.add(1, 4, 0.0);
    const auto r0 = row_of(s, 0);
    ASSERT_EQ(r0.size(), 3u) << "a 0 adds no element";
    EXPECT_EQ(r0[0], std::make_pair(2, 2.5));
    EXPECT_EQ(r0[1].first, 5);
    EXPECT_EQ(r0[2].first, 7);
    EXPECT_TRUE(row_of(s, 1).empty());
    s.zero();
    const auto z = row_of(s, 0);
    ASSERT_EQ(z.size(), 3u) << "zero keeps the structure";
    EXPECT_EQ(z[0].second, 0.0);
}

TEST(GeneralSparse, ElementHeapAllocatesDoublingBlocks)
{
    mx::matrix_general_sparse s(1, 2000);
    for (int c = 0; c < 256 + 512 + 1; ++c)
        s.add(0, c, 1.0);
    EXPECT_EQ(s.heap().remaining(), 1023) << "the third block holds 1024 elements";
    EXPECT_EQ(s.heap().block_size(), 2048);
    int blocks = 0;
    for (auto* b = s.heap().blocks(); b != nullptr; b = b->next)
        ++blocks;
    EXPECT_EQ(blocks, 3);
}

TEST(CompressedColumn, FromDenseAndTransposeWithEmptyRowsAndColumns)
{
    matrix d(3, 4);
    d(0, 0) = 1;
    d(2, 0) = 2;
    d(2, 3) = 3; // column 1 and 2 empty, row 1 empty
    sparse s(d);
    EXPECT_EQ(s.rows(), 3);
    EXPECT_EQ(s.cols(), 4);
    EXPECT_EQ(s.nnz(), 3);
    EXPECT_EQ(s.column_starts()[1], 2);
    EXPECT_EQ(s.column_starts()[2], 2);
    EXPECT_EQ(s.column_starts()[4], 3);

    sparse t;
    s.transpose_to(t);
    EXPECT_EQ(t.rows(), 4);
    EXPECT_EQ(t.cols(), 3);
    const int expected_starts[] = {0, 1, 1, 3};
    for (int j = 0; j <= 3; ++j)
        EXPECT_EQ(t.column_starts()[j], expected_starts[j]);
    EXPECT_EQ(entry(t, 3, 2), 3.0);
    EXPECT_EQ(entry(t, 0, 2), 2.0);
    expect_sorted_columns(t);

    sparse empty;
    EXPECT_EQ(empty.cols(), 0);
    EXPECT_EQ(empty.column_starts()[0], 0);
    EXPECT_EQ(empty.saved_nnz(), -1);

    sparse copy;
    copy = s;
    EXPECT_EQ(copy.nnz(), 3);
    EXPECT_EQ(entry(copy, 2, 3), 3.0);
}

TEST(CompressedColumn, UpperProductAndVectorProductMatchDense)
{
    std::mt19937 rng(977); // fixed seed
    for (int trial = 0; trial < 20; ++trial) {
        const int m = 3 + trial % 7, n = 4 + trial % 5;
        matrix a = random_sparse(rng, m, n, 0.35);
        sparse s(a), t, c;
        s.transpose_to(t);
        mx::multiply_upper(c, s, t);
        ASSERT_EQ(c.rows(), m);
        ASSERT_EQ(c.cols(), m);
        expect_sorted_columns(c);
        matrix aat = a * a.transpose();
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i) {
                const double expected = i <= j ? aat(i, j) : 0.0;
                EXPECT_NEAR(entry(c, i, j), expected, 1e-13) << trial << ": " << i << "," << j;
            }

        dvector x(n);
        for (int k = 0; k < n; ++k)
            x[k] = k - 1.5;
        dvector y = s * x, yd = a * x;
        ASSERT_EQ(y.size(), m);
        for (int i = 0; i < m; ++i)
            EXPECT_NEAR(y[i], yd[i], 1e-13);
    }
}

TEST(CompressedColumn, SavedArraysSwapBack)
{
    matrix d(2, 2);
    d(0, 0) = 1;
    sparse s(d);
    EXPECT_FALSE(s.swap_saved());
    s.replace_arrays({0, 1, 2}, {0, 1}, {5.0, 6.0}, 2);
    EXPECT_EQ(s.nnz(), 2);
    EXPECT_EQ(s.saved_nnz(), 1);
    ASSERT_TRUE(s.swap_saved());
    EXPECT_EQ(s.nnz(), 1);
    EXPECT_EQ(s.values()[0], 1.0);
}
