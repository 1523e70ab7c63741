#include "kln3/base/linear_solve.h"

#include "common/matrix/sparse_matrix.h"
#include "kln3/base/globals.h"
#include "kln3/base/heap.h"
#include "kln3/base/linear_system.h"
#include "kln3/base/singular_value_decomposition.h"

#include <algorithm>
#include <cmath>
#include <vector>

using Orvane::kln3::matrix::v1::calculate_AAt;
using Orvane::kln3::matrix::v1::dvector;
using Orvane::kln3::matrix::v1::matrix;
using sparse = Orvane::kln3::matrix::v1::sparse_col<double>;

namespace {
// From this many matrix entries on, a non-square system may take the sparse path.
constexpr long long sparse_entries = 10000;
} // namespace

bool KLN3_solve_general_linear(int m, int n, double* A, double* b, double* x)
{
    if (m == n) {
        KLN3_LINEAR_SYSTEM_nxn system(n);
        system.set_up(A, b, x);
        return system.solve();
    }
    // Minimum-norm solution: (A A^T) y = -b, x = A^T y.
    std::vector<double> aat(static_cast<std::size_t>(m) * m);
    std::vector<double> y(m);
    calculate_AAt(A, m, n, aat.data());
    KLN3_LINEAR_SYSTEM_nxn system(m);
    system.set_up(aat.data(), b, y.data());
    if (!system.solve())
        return false;
    std::fill(x, x + n, 0.0);
    for (int i = 0; i < m; ++i) {
        const double* row = A + static_cast<long long>(i) * n;
        for (int j = 0; j < n; ++j)
            x[j] += y[i] * row[j];
    }
    return true;
}

namespace {

bool solve_dense(int m, int n, const matrix& A, const dvector& b, dvector& x)
{
    std::vector<double> a(static_cast<std::size_t>(m) * n);
    std::vector<double> rhs(b.cbegin(), b.cbegin() + m);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            a[static_cast<std::size_t>(i) * n + j] = A(i, j);
    return KLN3_solve_general_linear(m, n, a.data(), rhs.data(), x.dar());
}

} // namespace

bool KLN3_solve_general_linear(int m, int n, const matrix& A, const dvector& b, dvector& x)
{
    if (m == n || static_cast<long long>(m) * n < sparse_entries)
        return solve_dense(m, n, A, b, x);

    sparse s(A);
    // The sparse path needs every stored entry inside the m x n system.
    bool fits = s.rows() >= m && s.cols() >= n;
    if (fits) {
        int last_column = 0; // number of columns up to the last non-empty one
        for (int j = 0; j < s.cols(); ++j)
            if (s.column_starts()[j + 1] > s.column_starts()[j])
                last_column = j + 1;
        fits = last_column <= n;
        for (int p = 0; fits && p < s.nnz(); ++p)
            fits = s.row_indices()[p] < m;
    }
    if (!fits)
        return solve_dense(m, n, A, b, x);

    s.set_rows(m);
    s.resize_columns(n);
    dvector rhs(b.const_dar(), m);
    bool singular = false;
    if (s.solve_minimum_norm(rhs, x, true, &singular))
        return true;
    if (singular)
        return false;
    // A clearly negative pivot: rounding spoiled the normal matrix; the dense
    // method decides.
    return solve_dense(m, n, A, b, x);
}

// ---------------------------------------------------------------- rank

namespace {

// Below this an entry counts as exact: 10 x 2^-52.
constexpr double eps10 = 2.220446049250313e-15;
// Singular values at most this are always cut, and U entries at most this
// do not tie a row to a singular direction.
constexpr double negligible = 1e-9;
// A kept singular value's neighbours within this factor count as equal.
constexpr double keep_factor = 0.99;

dvector sorted_descending(const dvector& w)
{
    dvector s(w);
    KLN3_sort_doubles(s.end(), s.begin());
    return s;
}

matrix* identity(int n)
{
    matrix* m = new matrix(n, n);
    m->set_identity();
    return m;
}

} // namespace

int KLN3_matrix_rank(KLN3_kln_globals& g, const matrix& A, KLN3_row_dependence* rows, double* ratio,
                     int* doubtful, matrix** right_null, matrix** left_null, bool strict,
                     dvector* sorted)
{
    const int n = std::max(A.rows(), A.cols());
    matrix W(n, n);
    W.copy_submatrix(A);
    if (rows != nullptr)
        for (int i = 0; i < A.cols(); ++i)
            rows[i] = KLN3_ROW_DEPENDENT;
    if (ratio != nullptr)
        *ratio = 0.0;
    if (doubtful != nullptr)
        *doubtful = 0;

    if (A.max_absolute_value() < eps10) {
        if (right_null != nullptr)
            *right_null = identity(n);
        if (left_null != nullptr)
            *left_null = identity(n);
        return 0;
    }

    matrix V(right_null != nullptr ? n : 1, right_null != nullptr ? n : 1);
    dvector w(n);
    if (!KLN3_singular_value_decomposition(W, w, V, rows != nullptr || left_null != nullptr,
                                           right_null != nullptr))
        return 0;
    return KLN3_determine_rank(g, A, W, w, V, rows, ratio, doubtful, right_null, left_null, strict,
                               sorted);
}

int KLN3_determine_rank(KLN3_kln_globals& g, const matrix& A, const matrix& U, const dvector& w,
                        const matrix& V, KLN3_row_dependence* rows, double* ratio, int* doubtful,
                        matrix** right_null, matrix** left_null, bool strict, dvector* sorted)
{
    const int count = std::max(U.rows(), U.cols());
    const dvector s = sorted_descending(w);
    if (sorted != nullptr) {
        if (sorted->size() < s.size())
            sorted->resize(s.size());
        std::copy(s.begin(), s.end(), sorted->begin());
    }
    if (g.resnor() > s[0])
        return 0;
    const double big = A.max_absolute_value();
    if (big < eps10)
        return 0;

    // A ratio above cut between consecutive values is a rank gap; one
    // between doubt and cut makes the values between doubtful. Small
    // matrices get a hundred times more room.
    double cut = 5000 * big;
    double doubt = 5 * big;
    if (U.cols() < 3) {
        cut *= 100;
        doubt *= 100;
    }

    // Scan from the smallest value up; c is the value after the current one.
    // Values above 1 are never cut.
    int d = U.cols() - 1;
    int gap = 0;
    double c = 0.0;
    for (int i = count - 1; i >= 0; --i) {
        const double h = s[i];
        if (c <= negligible) {
            d = i;
        } else if (!strict) {
            if (h / c > cut && c < 1)
                d = i;
            else if (c < 1 && h / c > doubt)
                gap = i - d;
        }
        if (c > 1)
            break;
        c = h;
    }

    const int index = d + gap < 0 ? 0 : gap;
    if (doubtful != nullptr)
        *doubtful = index;
    const int rank = d + 1;
    if (ratio != nullptr)
        *ratio = s[d] / s[0];
    const double low = keep_factor * s[d];
    const double high = keep_factor * s[d + index];

    if (rows != nullptr) {
        for (int j = 0; j < count; ++j) {
            rows[j] = KLN3_ROW_INDEPENDENT;
            if (rank + index == count)
                continue;
            for (int k = 0; k < count; ++k) {
                if (std::fabs(U(j, k)) <= negligible)
                    continue;
                if (w[k] < low) {
                    rows[j] = KLN3_ROW_DEPENDENT;
                    break;
                }
                if (w[k] < high)
                    rows[j] = KLN3_ROW_DOUBTFUL;
            }
        }
    }

    if (right_null != nullptr || left_null != nullptr) {
        int nullity = 0;
        for (int k = 0; k < count; ++k)
            if (w[k] < low)
                ++nullity;
        if (right_null != nullptr && nullity > 0) {
            matrix* r = new matrix(count, nullity);
            int col = 0;
            for (int k = 0; k < count; ++k)
                if (w[k] < low) {
                    for (int i = 0; i < count; ++i)
                        (*r)(i, col) = V(i, k);
                    ++col;
                }
            *right_null = r;
        }
        const int left_cols = nullity - index;
        if (left_null != nullptr && left_cols > 0) {
            matrix* l = new matrix(count, left_cols);
            int col = 0;
            auto take = [&](auto wanted) {
                for (int k = 0; k < count && col < left_cols; ++k)
                    if (wanted(w[k])) {
                        for (int i = 0; i < count; ++i)
                            (*l)(i, col) = U(i, k);
                        ++col;
                    }
            };
            take([low](double v) { return v < low; });
            take([low, high](double v) { return v == low && v < high; });
            take([low, high](double v) { return low < v && v < high; });
            *left_null = l;
        }
    }
    return rank;
}

bool KLN3_kln_globals::svd_pseudo_solve(const matrix& A, const dvector& b, dvector& x,
                                        bool strict) const
{
    const int m = A.rows();
    const int N = std::max(m, A.cols());
    matrix W(m, N);
    W.copy_submatrix(A);
    const double big = A.max_absolute_value();
    if (x.size() < N || big < eps10)
        return false;
    matrix V(N, N);
    dvector w(N);
    if (!KLN3_singular_value_decomposition(W, w, V, true, true))
        return false;

    const dvector s = sorted_descending(w);
    double tol = resnor();
    double cut = 500 * big;
    if (m <= 4)
        cut *= 100;
    if (strict) {
        tol = negligible;
        cut = 5000 * big;
        if (m <= 2)
            cut *= 100;
    }
    if (tol > s[0])
        return false;

    int r = m - 1;
    double c = 0.0;
    for (int i = N - 1; i >= 0; --i) {
        if (c < tol || c == 0 || (s[i] / c > cut && c < 1))
            r = i;
        if (c > 1)
            break;
        c = s[i];
    }
    const double keep = keep_factor * s[r];
    for (int k = 0; k < N; ++k)
        if (w[k] < keep)
            w[k] = 0.0;
    W.svd_back_substitute(w, V, b, x);
    return true;
}
