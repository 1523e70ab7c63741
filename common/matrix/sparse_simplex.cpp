#include "common/matrix/sparse_simplex.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Orvane::ORVANE_LIB::matrix::v1 {

namespace {

// Below this (10 x 2^-52) a value or a relative change counts as zero.
constexpr double eps10 = 2.220446049250313e-15;
// A negative reduced cost above this relative size (-1000 x 2^-52) is
// rounding noise, not a direction of descent.
constexpr double cost_noise = -2.220446049250313e-13;
// Relative size below which a pivot result is dropped.
constexpr double drop_tolerance = 1e-32;

// Euclidean norm computed as max |v| times the norm of v / max, safe against
// overflow.
double scaled_norm(const double* v, int n)
{
    double big = 0.0;
    for (int k = 0; k < n; ++k)
        big = std::max(big, std::fabs(v[k]));
    if (big == 0.0)
        return 0.0;
    double s = 0.0;
    for (int k = 0; k < n; ++k) {
        const double r = v[k] / big;
        s += r * r;
    }
    return big * std::sqrt(s);
}

double plain_norm(const double* v, int n)
{
    double s = 0.0;
    for (int k = 0; k < n; ++k)
        s += v[k] * v[k];
    return std::sqrt(s);
}

} // namespace

sparse_col_pair::sparse_col_pair(const sparse_col<double>& s) : columns(s), current(true)
{
    columns.transpose_to(rows);
}

sparse_col_pair::~sparse_col_pair() = default;

sparse_simplex::sparse_simplex(const matrix& a, const dvector& b, const dvector& c, const dvector& d,
                               void* caller, accept_function accept, dvector& x)
    : a_(&a), b_(&b), c_(&c), d_(&d), x_(&x), caller_(caller), accept_(accept)
{
}

sparse_simplex::~sparse_simplex() = default;

// ---------------------------------------------------------------- tableau access

double sparse_simplex::entry(int i, int j) const
{
    const sparse_col<double>& r = tableau_.rows;
    const int* first = r.row_indices() + r.column_starts()[i];
    const int* last = r.row_indices() + r.column_starts()[i + 1];
    const int* it = std::lower_bound(first, last, j);
    if (it == last || *it != j)
        return 0.0;
    return r.values()[it - r.row_indices()];
}

double sparse_simplex::rhs(int i) const
{
    return entry(i, rhs_column());
}

void sparse_simplex::clear_rhs(int i)
{
    sparse_col<double>& r = tableau_.rows;
    const int end = r.column_starts()[i + 1];
    if (end > r.column_starts()[i] && r.row_indices()[end - 1] == rhs_column()) {
        r.values()[end - 1] = 0.0;
        column_copy_current_ = false;
    }
}

double sparse_simplex::basic_value(int k, const ivector& column_row) const
{
    const int r = column_row[k];
    return r < 0 ? 0.0 : rhs(r);
}

void sparse_simplex::set_tableau(const matrix& t)
{
    sparse_col<double> s(t);
    tableau_.columns = s;
    s.transpose_to(tableau_.rows);
    tableau_.current = true;
    column_copy_current_ = true;
}

matrix sparse_simplex::dense_tableau() const
{
    matrix t(tableau_rows(), tableau_cols());
    const sparse_col<double>& r = tableau_.rows;
    for (int i = 0; i < tableau_rows(); ++i)
        for (int p = r.column_starts()[i]; p < r.column_starts()[i + 1]; ++p)
            t(i, r.row_indices()[p]) = r.values()[p];
    return t;
}

void sparse_simplex::rebuild_columns()
{
    tableau_.rows.transpose_to(tableau_.columns);
    tableau_.current = true;
    column_copy_current_ = true;
}

// ---------------------------------------------------------------- phases

int sparse_simplex::solve()
{
    phase_ = 1;
    build_phase_one();
    early_ = false;
    if (!iterate())
        return phase_one_failed;
    if (!accept_artificials(false))
        return phase_one_failed;

    build_phase_two();
    phase_ = 2;
    if (!iterate())
        return phase_two_failed;

    build_phase_three();
    phase_ = 3;
    iterate();
    extract();
    return early_ ? early_success : success;
}

void sparse_simplex::build_phase_one()
{
    const matrix& a = *a_;
    const dvector& b = *b_;
    const int m = a.rows();
    const int n = a.cols();
    const int last = n + m + 1;
    matrix t(m + 1, n + m + 2);
    t(0, 0) = 1.0;
    for (int i = 0; i < m; ++i)
        t(0, n + 1 + i) = 1.0;
    for (int i = 0; i < m; ++i) {
        // An equation with a negative right-hand side enters with its signs toggled.
        const bool flip = b[i] < 0;
        for (int j = 0; j < n; ++j)
            t(i + 1, j + 1) = flip ? -a(i, j) : a(i, j);
        t(i + 1, n + 1 + i) = 1.0;
        t(i + 1, last) = flip ? -b[i] : b[i];
    }
    // Price out the artificials: their costs become 0 and row 0's
    // right-hand side minus the sum of |b|.
    for (int i = 1; i <= m; ++i)
        for (int j = 0; j <= last; ++j)
            t(0, j) -= t(i, j);

    row_basis_ = ivector(m + 1);
    row_basis_.non_zero(-1);
    column_row_ = ivector(n + m + 2);
    column_row_.non_zero(-1);
    row_basis_[0] = 0;
    column_row_[0] = 0;
    for (int i = 1; i <= m; ++i) {
        row_basis_[i] = n + i;
        column_row_[n + i] = i;
    }
    set_tableau(t);
}

void sparse_simplex::build_phase_two()
{
    const int m = a_->rows();
    const int n = a_->cols();
    const matrix old = dense_tableau();
    const int old_last = old.cols() - 1;
    matrix t(m + 1, n + 2);
    for (int i = 1; i <= m; ++i) {
        if (row_basis_[i] > n) {
            // Still an artificial: the row is dropped.
            column_row_[row_basis_[i]] = -1;
            row_basis_[i] = -1;
            continue;
        }
        for (int j = 1; j <= n; ++j)
            t(i, j) = old(i, j);
        t(i, n + 1) = old(i, old_last);
    }
    t(0, 0) = 1.0;
    for (int j = 0; j < n; ++j)
        t(0, j + 1) = (*c_)[j];
    column_row_.resize(n + 2);
    column_row_[n + 1] = -1;
    // Price out the basic variables.
    for (int j = 1; j <= n; ++j) {
        const double f = t(0, j);
        const int r = column_row_[j];
        if (f == 0.0 || r < 0)
            continue;
        for (int k = 0; k <= n + 1; ++k)
            t(0, k) -= f * t(r, k);
    }
    set_tableau(t);
}

void sparse_simplex::build_phase_three()
{
    const int m = a_->rows();
    const int n = a_->cols();
    const dvector& c = *c_;
    int extra = 0;
    for (int k = 0; k < n; ++k)
        if (c[k] != 0.0)
            ++extra;
    const matrix old = dense_tableau();
    const int last = n + 1;
    matrix t(m + 1 + extra, n + 2);
    for (int i = 1; i <= m; ++i)
        for (int j = 0; j <= last; ++j)
            t(i, j) = old(i, j);
    row_basis_.resize(m + 1 + extra);

    // One row per costed variable fixes it at its phase-two value.
    std::vector<int> fixed;
    int row = m + 1;
    for (int k = 1; k <= n; ++k) {
        if (c[k - 1] == 0.0)
            continue;
        const int i = row++;
        fixed.push_back(k);
        t(i, k) = 1.0;
        const int r = column_row_[k];
        if (r >= 0) {
            t(i, last) = t(r, last);
            t(r, last) = 0.0;
            t(r, k) = 0.0;
            row_basis_[r] = -1;
            // Another non-basic column takes over row r: the largest absolute
            // entry, a later column winning a tie.
            int best = -1;
            double best_abs = 0.0;
            for (int j = 1; j <= n; ++j)
                if (column_row_[j] < 0 && j != k && t(r, j) != 0.0 &&
                    std::fabs(t(r, j)) >= best_abs) {
                    best = j;
                    best_abs = std::fabs(t(r, j));
                }
            if (best >= 0) {
                const double f = t(r, best);
                for (int j = 0; j <= last; ++j)
                    t(r, j) /= f;
                for (int q = 1; q < i; ++q) {
                    if (q == r || t(q, best) == 0.0)
                        continue;
                    const double g = t(q, best);
                    for (int j = 0; j <= last; ++j)
                        t(q, j) -= g * t(r, j);
                }
                row_basis_[r] = best;
                column_row_[best] = r;
            }
        }
        row_basis_[i] = k;
        column_row_[k] = i;
    }

    t(0, 0) = 1.0;
    for (int j = 0; j < n; ++j)
        t(0, j + 1) = (*d_)[j];
    t(0, last) = 0.0;
    // Eliminate each fixed column from every other row.
    for (int k : fixed) {
        const int i = column_row_[k];
        for (int q = 0; q < t.rows(); ++q) {
            if (q == i || t(q, k) == 0.0)
                continue;
            const double g = t(q, k);
            for (int j = 0; j <= last; ++j)
                t(q, j) -= g * t(i, j);
        }
    }
    // Price out the basic variables.
    for (int j = 1; j <= n; ++j) {
        const double f = t(0, j);
        const int r = column_row_[j];
        if (f == 0.0 || r < 0)
            continue;
        for (int k = 0; k <= last; ++k)
            t(0, k) -= f * t(r, k);
    }
    set_tableau(t);
}

void sparse_simplex::extract()
{
    dvector& x = *x_;
    x.zero();
    for (int k = 0; k < x.size() && k + 1 < column_row_.size(); ++k)
        x[k] = basic_value(k + 1, column_row_);
}

// ---------------------------------------------------------------- iteration

bool sparse_simplex::iterate()
{
    const int limit = 2 * tableau_cols();
    for (int step = 0; step < limit; ++step) {
        if (phase_ == 1) {
            if (accept_artificials(true)) {
                early_ = true;
                return true;
            }
        } else if (std::fabs(rhs(0)) < eps10) {
            return true; // the objective cannot fall further
        }
        candidate best;
        if (!choose_pivot(best))
            return true;
        const ivector saved_rows(row_basis_);
        const ivector saved_columns(column_row_);
        const double before = rhs(0);
        if (!pivot(best.row, best.column, best.value)) {
            row_basis_ = saved_rows;
            column_row_ = saved_columns;
            return true;
        }
        if (step > 0 && phase_ > 1 && rhs(0) < before) {
            // The objective grew: undo the step.
            if (tableau_.rows.swap_saved())
                rebuild_columns();
            row_basis_ = saved_rows;
            column_row_ = saved_columns;
            return true;
        }
    }
    return false;
}

bool sparse_simplex::accept_artificials(bool loose)
{
    const int m = a_->rows();
    const int n = a_->cols();
    const bool has_artificials = tableau_cols() == n + m + 2;
    dvector v(m);
    if (has_artificials)
        for (int i = 0; i < m; ++i)
            v[i] = basic_value(n + 1 + i, column_row_);
    if (!accept_(caller_, loose, v))
        return false;
    if (!has_artificials)
        return true;

    // Drive the artificials out of the basis.
    for (int i = 0; i < m; ++i) {
        const int r = column_row_[n + 1 + i];
        if (r < 0)
            continue;
        clear_rhs(r);
        sparse_col<double>& rows = tableau_.rows;
        const int begin = rows.column_starts()[r];
        const int end = rows.column_starts()[r + 1];
        int* cols = rows.row_indices();
        double* vals = rows.values();
        const double tol = eps10 * plain_norm(vals + begin, end - begin);
        int chosen = -1;
        for (int p = begin; p < end && cols[p] <= n; ++p) {
            if (std::fabs(vals[p]) <= tol) {
                vals[p] = 0.0;
                column_copy_current_ = false;
                continue;
            }
            if (chosen < 0 || vals[p] > vals[chosen])
                chosen = p;
        }
        if (chosen < 0) {
            for (int p = begin; p < end && cols[p] <= n; ++p)
                if (vals[p] < -eps10 && (chosen < 0 || std::fabs(vals[p]) > std::fabs(vals[chosen])))
                    chosen = p;
        }
        if (chosen >= 0)
            pivot(r, cols[chosen], vals[chosen]);
    }
    return true;
}

bool sparse_simplex::choose_pivot(candidate& best)
{
    if (!column_copy_current_)
        rebuild_columns();
    sparse_col<double>& rows = tableau_.rows;
    const sparse_col<double>& columns = tableau_.columns;
    const int begin0 = rows.column_starts()[0];
    const int end0 = rows.column_starts()[1];
    const double norm0 = scaled_norm(rows.values() + begin0, end0 - begin0);
    bool found = false;

    for (int p0 = begin0; p0 < end0; ++p0) {
        const int j = rows.row_indices()[p0];
        if (j >= rhs_column())
            break;
        if (j == 0)
            continue;
        double& rj = rows.values()[p0];
        if (rj >= 0)
            continue;
        if (rj / norm0 >= cost_noise) {
            rj = 0.0;
            column_copy_current_ = false;
            continue;
        }

        // Ratio test down column j.
        const int cb = columns.column_starts()[j];
        const int ce = columns.column_starts()[j + 1];
        const double small = eps10 * plain_norm(columns.values() + cb, ce - cb);
        int p = -1;
        double t = 0.0, q_best = 0.0, rhs_best = 0.0;
        for (int q = cb; q < ce; ++q) {
            const int i = columns.row_indices()[q];
            const double v = columns.values()[q];
            if (i == 0 || !(v > 0))
                continue;
            if (v < small) {
                tableau_.columns.values()[q] = 0.0;
                continue;
            }
            const double ri = rhs(i);
            const double ratio = ri / v;
            if (p < 0 || ratio < q_best || (ratio == q_best && ri < rhs_best)) {
                p = i;
                t = v;
                q_best = ratio;
                rhs_best = ri;
            }
        }
        if (p < 0)
            continue; // unbounded direction

        double objective = 0.0;
        if (!evaluate_candidate(p, j, t, &objective))
            continue;
        const bool better = !found || (std::fabs(t - best.value) >= eps10 && t > best.value) ||
                            (std::fabs(t - best.value) < eps10 && objective > best.objective + eps10);
        if (better) {
            best.row = p;
            best.column = j;
            best.value = t;
            best.objective = objective;
            found = true;
        }
    }
    return found;
}

bool sparse_simplex::evaluate_candidate(int p, int j, double t, double* objective)
{
    const sparse_col<double>& columns = tableau_.columns;
    const double step = rhs(p) / t;

    // The would-be basis.
    ivector rows_after(row_basis_);
    ivector cols_after(column_row_);
    const int leaving = row_basis_[p];
    if (leaving >= 0)
        cols_after[leaving] = -1;
    rows_after[p] = j;
    cols_after[j] = p;

    // The would-be value of every basic column.
    dvector value(tableau_cols());
    value[j] = step;
    for (int i = 0; i < tableau_rows(); ++i) {
        if (i == p || row_basis_[i] < 0)
            continue;
        double tij = 0.0;
        const int cb = columns.column_starts()[j];
        const int ce = columns.column_starts()[j + 1];
        const int* it = std::lower_bound(columns.row_indices() + cb, columns.row_indices() + ce, i);
        if (it != columns.row_indices() + ce && *it == i)
            tij = columns.values()[it - columns.row_indices()];
        value[row_basis_[i]] = tij == 0.0 ? rhs(i) : rhs(i) - tij * step;
    }
    if (leaving >= 0 && leaving != j)
        value[leaving] = 0.0;

    *objective = value[0];
    if (*objective < rhs(0))
        return false;

    const matrix& a = *a_;
    const dvector& b = *b_;
    const int m = a.rows();
    const int n = a.cols();
    dvector x(n);
    for (int k = 0; k < n; ++k)
        x[k] = cols_after[k + 1] >= 0 ? value[k + 1] : 0.0;
    dvector r(m);
    for (int i = 0; i < m; ++i) {
        double s = 0.0;
        for (int k = 0; k < n; ++k)
            s += a(i, k) * x[k];
        r[i] = s - b[i];
    }
    if (phase_ == 1)
        for (int i = 0; i < m; ++i) {
            const int col = n + 1 + i;
            const double art = cols_after[col] >= 0 ? value[col] : 0.0;
            r[i] += b[i] < 0 ? -art : art;
        }
    return accept_(caller_, false, r);
}

bool sparse_simplex::pivot(int p, int j, double t)
{
    const int leaving = row_basis_[p];
    if (leaving >= 0)
        column_row_[leaving] = -1;
    if (column_row_[j] >= 0 && column_row_[j] != p)
        row_basis_[column_row_[j]] = -1; // eliminated from its old row
    row_basis_[p] = j;
    column_row_[j] = p;
    // Clamp drift: no equation row keeps a negative right-hand side.
    for (int i = 1; i < tableau_rows(); ++i)
        if (rhs(i) < 0)
            clear_rhs(i);
    return pivot_tableau(p, j, t);
}

bool sparse_simplex::pivot_tableau(int p, int j, double t)
{
    if (t == 0.0)
        return false;
    if (!column_copy_current_)
        rebuild_columns();
    sparse_col<double>& rows = tableau_.rows;
    const sparse_col<double>& columns = tableau_.columns;
    const int nrows = tableau_rows();
    const int* rs = rows.column_starts();
    const int* rc = rows.row_indices();
    const double* rv = rows.values();

    // Row p divided by the pivot value.
    std::vector<int> pivot_cols;
    std::vector<double> pivot_vals;
    for (int q = rs[p]; q < rs[p + 1]; ++q) {
        const double v = rv[q] / t;
        if (v != 0.0) {
            pivot_cols.push_back(rc[q]);
            pivot_vals.push_back(v);
        }
    }

    // Rows with an entry in column j (by the column copy) are combined.
    std::vector<double> factor(nrows, 0.0);
    for (int q = columns.column_starts()[j]; q < columns.column_starts()[j + 1]; ++q) {
        const int i = columns.row_indices()[q];
        if (i != p)
            factor[i] = entry(i, j);
    }

    std::vector<int> starts(nrows + 1);
    std::vector<int> cols;
    std::vector<double> vals;
    cols.reserve(rows.nnz() + pivot_cols.size());
    vals.reserve(rows.nnz() + pivot_cols.size());
    auto keep = [&](int col, double v, double magnitude) {
        if (v != 0.0 && !(std::fabs(v) < (magnitude + 1.0) * drop_tolerance)) {
            cols.push_back(col);
            vals.push_back(v);
        }
    };
    for (int i = 0; i < nrows; ++i) {
        starts[i] = static_cast<int>(cols.size());
        if (i == p) {
            for (std::size_t k = 0; k < pivot_cols.size(); ++k)
                keep(pivot_cols[k], pivot_vals[k], std::fabs(pivot_vals[k]));
            continue;
        }
        const double f = factor[i];
        if (f == 0.0) {
            for (int q = rs[i]; q < rs[i + 1]; ++q)
                if (rv[q] != 0.0) {
                    cols.push_back(rc[q]);
                    vals.push_back(rv[q]);
                }
            continue;
        }
        // Row i - f x row p, merged in column order; column j becomes exactly 0.
        int q = rs[i];
        std::size_t k = 0;
        while (q < rs[i + 1] || k < pivot_cols.size()) {
            const int ci = q < rs[i + 1] ? rc[q] : -1;
            const int ck = k < pivot_cols.size() ? pivot_cols[k] : -1;
            if (ck < 0 || (ci >= 0 && ci < ck)) {
                keep(ci, rv[q], std::fabs(rv[q]));
                ++q;
            } else if (ci < 0 || ck < ci) {
                const double v = -f * pivot_vals[k];
                if (ck != j)
                    keep(ck, v, std::fabs(v));
                ++k;
            } else {
                const double second = f * pivot_vals[k];
                if (ci != j)
                    keep(ci, rv[q] - second, std::fabs(rv[q]) + std::fabs(second));
                ++q;
                ++k;
            }
        }
    }
    starts[nrows] = static_cast<int>(cols.size());
    const int nnz = static_cast<int>(cols.size());
    rows.replace_arrays(std::move(starts), std::move(cols), std::move(vals), nnz);
    rebuild_columns();
    ++pivots_;
    return true;
}

} // namespace Orvane::ORVANE_LIB::matrix::v1
