#include "common/matrix/matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace mx = Orvane::ORVANE_LIB::matrix::v1;
using mx::dvector;
using mx::matrix;

namespace {

bool inline_storage(const matrix& m)
{
    const char* p = reinterpret_cast<const char*>(m.data());
    const char* o = reinterpret_cast<const char*>(&m);
    return p >= o && p < o + sizeof(m);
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

dvector vec(std::initializer_list<double> v)
{
    dvector r(static_cast<int>(v.size()));
    int i = 0;
    for (double x : v)
        r[i++] = x;
    return r;
}

matrix hilbert(int n)
{
    matrix h(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            h(i, j) = 1.0 / (i + j + 1);
    return h;
}

} // namespace

TEST(DenseMatrix, StorageInlineUpTo25EntriesAndResizeAcrossTheLimit)
{
    matrix m(5, 5);
    EXPECT_TRUE(inline_storage(m));
    EXPECT_EQ(m(4, 4), 0.0);
    matrix h(2, 13);
    EXPECT_FALSE(inline_storage(h));
    m.resize(2, 13);
    EXPECT_FALSE(inline_storage(m));
    m.zero();
    m(1, 12) = 3;
    EXPECT_EQ(m.data()[1 + 12 * 2], 3.0) << "column-major storage";
    m.resize(5, 5);
    EXPECT_TRUE(inline_storage(m));
    matrix copy(h);
    EXPECT_FALSE(inline_storage(copy));
    matrix empty;
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.max_absolute_value(), 0.0);
}

TEST(DenseMatrix, AssignmentAndBlocksRespectShapes)
{
    matrix a = from_rows(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    matrix b(3, 4);
    a = b;
    EXPECT_EQ(a(2, 2), 9.0) << "shape mismatch leaves the target alone";
    matrix c(3, 3);
    c = a;
    EXPECT_EQ(c(1, 2), 6.0);

    matrix target = from_rows(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
    target.copy_submatrix(matrix(4, 2));
    EXPECT_EQ(target(0, 0), 1.0) << "taller but narrower: nothing";
    target.copy_submatrix(from_rows(2, 2, {5, 6, 7, 8}));
    EXPECT_EQ(target(1, 1), 8.0);
    EXPECT_EQ(target(2, 2), 0.0) << "zero padded";
    matrix big = from_rows(4, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    target.copy_submatrix(big);
    EXPECT_EQ(target(2, 2), 11.0);

    matrix s(3, 3);
    s.add_submatrix(from_rows(2, 2, {1, 2, 3, 4}), 1, 1);
    s.sub_submatrix(from_rows(1, 1, {1}), 2, 2);
    EXPECT_EQ(s(1, 2), 2.0);
    EXPECT_EQ(s(2, 2), 3.0);
    s.add_submatrix(from_rows(2, 2, {1, 1, 1, 1}), 2, 2);
    EXPECT_EQ(s(2, 2), 3.0) << "does not fit: nothing";

    matrix id(2, 4);
    id.set_identity();
    double sum = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            sum += id(i, j);
    EXPECT_EQ(sum, 2.0);
    EXPECT_EQ(id(1, 1), 1.0);
}

TEST(DenseMatrix, ZeroRowThresholdAndScaling)
{
    matrix m = from_rows(2, 2, {2e-15, -2e-15, 3e-15, 0});
    EXPECT_TRUE(m.a_zero_row(0));
    EXPECT_FALSE(m.a_zero_row(1));
    EXPECT_TRUE(matrix(3, 0).a_zero_row(1));

    matrix p = from_rows(2, 2, {1, 2, 3, 4});
    p.premultiply_by(vec({2, 3}));
    EXPECT_EQ(p(1, 0), 9.0);
    p.premultiply_by(vec({2, 3, 4}));
    EXPECT_EQ(p(1, 0), 9.0) << "wrong size: nothing";
    EXPECT_EQ(p.max_absolute_value(), 12.0);
    matrix t = p.transpose();
    EXPECT_EQ(t(0, 1), p(1, 0));
    p /= 2;
    p *= 4;
    EXPECT_EQ(p(1, 1), 24.0);
}

TEST(DenseMatrix, ProductsWithMatricesAndVectors)
{
    matrix a = from_rows(2, 3, {1, 2, 3, 4, 5, 6});
    matrix b = from_rows(3, 2, {1, 0, 0, 1, 1, 1});
    matrix ab = a * b;
    ASSERT_EQ(ab.rows(), 2);
    ASSERT_EQ(ab.cols(), 2);
    EXPECT_EQ(ab(0, 0), 4.0);
    EXPECT_EQ(ab(1, 1), 11.0);
    EXPECT_EQ((a * 2.0)(1, 2), 12.0);
    EXPECT_EQ((a + a - a)(0, 1), 2.0);

    dvector v = vec({1, 1, 1});
    dvector av = a * v;
    EXPECT_EQ(av.size(), 2);
    EXPECT_EQ(av[1], 15.0);
    dvector out = vec({9, 9, 9});
    mx::mat_mul_m_v(a, v, out);
    EXPECT_EQ(out[0], 6.0);
    EXPECT_EQ(out[2], 0.0) << "every entry of out is cleared first";
    dvector outt(3);
    mx::mat_mul_mt_v(a, vec({1, 2}), outt);
    EXPECT_EQ(outt[2], 15.0);
}

TEST(DenseMatrix, RawCopiesRoundTrip)
{
    matrix a = from_rows(2, 3, {1, 2, 3, 4, 5, 6});
    mx::matrix_raw_column_major col(a);
    EXPECT_EQ(col.data[1], 4.0);
    EXPECT_EQ(col.get(1, 2), 6.0);
    matrix back;
    col.write_to_matrix(back);
    EXPECT_EQ(back(1, 2), 6.0);
    col.write_transpose_to_matrix(back);
    EXPECT_EQ(back.rows(), 3);
    EXPECT_EQ(back(2, 1), 6.0);
    mx::matrix_raw_row_major row(a);
    EXPECT_EQ(row.data[1], 2.0);
    matrix back2;
    row.write_to_matrix(back2);
    EXPECT_EQ(back2(1, 0), 4.0);
    mx::matrix_raw_column_major zeros(3, 2);
    EXPECT_EQ(zeros.get(2, 1), 0.0);
}

TEST(LuMatrix, SolveGivesTheNewtonCorrection)
{
    matrix id(2, 2);
    id.set_identity();
    mx::lu_matrix lu(id);
    dvector b = vec({1, 2});
    lu.solve(b);
    EXPECT_EQ(b[0], 1.0) << "unfactorised: nothing happens";
    ASSERT_TRUE(lu.factorise());
    lu.solve(b);
    EXPECT_EQ(b[0], -1.0);
    EXPECT_EQ(b[1], -2.0);

    matrix a = from_rows(3, 3, {0, 2, 1, 1, 1, 1, 4, 0, 3});
    mx::lu_matrix la(a);
    ASSERT_TRUE(la.factorise());
    dvector rhs = vec({3, 3, 6});
    dvector x(rhs);
    la.solve(x);
    dvector ax = a * x;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ax[i], -rhs[i], 1e-14);
}

TEST(DenseMatrix, InverseCases)
{
    matrix swap = from_rows(2, 2, {0, 1, 1, 0});
    matrix inv(2, 2);
    ASSERT_TRUE(swap.inverse(inv, true));
    EXPECT_EQ(inv(0, 1), 1.0);
    EXPECT_EQ(inv(0, 0), 0.0);

    matrix zero_row = from_rows(2, 2, {1, 2, 0, 0});
    inv(0, 0) = 42;
    EXPECT_FALSE(zero_row.inverse(inv, false));
    EXPECT_EQ(inv(0, 0), 42.0) << "result untouched on failure";

    // Hilbert matrix of order 13: condition number about 1e18, so the
    // pivots stay far above 1e-30 but the computed inverse cannot reproduce
    // the identity to 4.7e-8.
    matrix near = hilbert(13);
    matrix near_inv(13, 13);
    ASSERT_TRUE(near.inverse(near_inv, false));
    EXPECT_FALSE(near.inverse(near_inv, true));

    // Hilbert matrix of order 6: condition number about 1.5e7, so about
    // 7 of the 16 digits are lost; the product meets the identity to 1e-8.
    matrix h = hilbert(6);
    matrix hi(6, 6);
    ASSERT_TRUE(h.inverse(hi, true));
    EXPECT_NEAR(hi(0, 0), 36.0, 36.0 * 1e-8);
    EXPECT_NEAR(hi(5, 5), 698544.0, 698544.0 * 1e-8);
    EXPECT_NEAR(hi(3, 3), 3628800.0, 3628800.0 * 1e-8);
}

TEST(DenseMatrix, AAtSparseAndDensePathsAgree)
{
    std::mt19937 rng(20240511); // fixed seed
    std::uniform_real_distribution<double> value(-2.0, 2.0);
    for (int nonzeros : {10, 11, 40}) {
        const int m = 10, n = 10;
        std::vector<double> a(m * n, 0.0);
        std::vector<int> slots(m * n);
        for (int k = 0; k < m * n; ++k)
            slots[k] = k;
        std::shuffle(slots.begin(), slots.end(), rng);
        for (int k = 0; k < nonzeros; ++k)
            a[slots[k]] = value(rng);
        std::vector<double> s(m * m, -1), d(m * m, -1), auto_out(m * m, -1);
        mx::calculate_AAt_sparse(a.data(), m, n, s.data());
        mx::calculate_AAt_non_sparse(a.data(), m, n, d.data());
        mx::calculate_AAt(a.data(), m, n, auto_out.data());
        for (int k = 0; k < m * m; ++k) {
            // Both sum the same non-zero products in column order.
            EXPECT_EQ(s[k], d[k]) << nonzeros << " non-zeros, entry " << k;
            EXPECT_EQ(auto_out[k], d[k]);
        }
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < m; ++j)
                EXPECT_EQ(d[i * m + j], d[j * m + i]);
    }
}

TEST(DenseMatrix, AAtChoosesThePathByTheTenthRule)
{
    // A row-major 10 x 10 array with entries whose sparse and dense sums
    // round differently would be needed to tell the paths apart by value;
    // instead a NaN shows it: the dense path multiplies every pair of
    // entries (0 x NaN = NaN), the sparse path only stored ones.
    std::vector<double> a(100, 0.0);
    for (int k = 0; k < 9; ++k)
        a[k * 11] = 1.0; // diagonal entries 0..8
    a[9] = std::numeric_limits<double>::quiet_NaN(); // row 0, column 9
    std::vector<double> out(100);
    mx::calculate_AAt(a.data(), 10, 10, out.data()); // 10 non-zeros: sparse
    EXPECT_EQ(out[1 * 10 + 1], 1.0);
    EXPECT_EQ(out[9 * 10 + 1], 0.0) << "row 9 is empty: nothing meets the NaN";
    a[99] = 2.0; // 11 non-zeros: dense
    mx::calculate_AAt(a.data(), 10, 10, out.data());
    EXPECT_TRUE(std::isnan(out[1 * 10 + 0])) << "dense path: 0 x NaN enters row 1 . row 0";
}
