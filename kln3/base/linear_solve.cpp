#include "kln3/base/linear_solve.h"

#include "common/matrix/sparse_matrix.h"
#include "kln3/base/linear_system.h"

#include <algorithm>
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
