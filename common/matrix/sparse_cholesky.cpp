#include "common/matrix/sparse_cholesky.h"

#include "common/stl/stack.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvane::ORVANE_LIB::matrix::v1 {

using dvector = utility::v1::vector<double, 16>;
using int_stack = zq_stl::v1::X1::stack<int, 128>;

namespace {
// Pivot tolerance relative to the column scale in scaled mode (10 x 2^-52),
// and the absolute one otherwise.
constexpr double scaled_tolerance = 2.220446049250313e-15;
constexpr double unscaled_tolerance = 4.93038065763132e-24;
} // namespace

// ---------------------------------------------------------------- elimination tree

sparse_elim_tree::sparse_elim_tree(const sparse_col<double>& a)
    : n_(a.cols()), parent_(new int[n_ > 0 ? n_ : 1]), post_(new int[n_ > 0 ? n_ : 1]),
      first_(new int[n_ > 0 ? n_ : 1]), colcount_(new int[n_ > 0 ? n_ : 1])
{
    const int n = n_;
    const int* ap = a.column_starts();
    const int* ai = a.row_indices();
    std::vector<int> ancestor(n, -1);
    std::fill(parent_, parent_ + n, -1);
    std::fill(first_, first_ + n, -1);
    std::fill(post_, post_ + n, 0);
    std::fill(colcount_, colcount_ + n, 0);

    // Parents, with path compression through the ancestor array.
    for (int k = 1; k < n; ++k)
        for (int p = ap[k]; p < ap[k + 1] && ai[p] < k; ++p) {
            int i = ai[p];
            while (i != -1 && i < k) {
                const int next = ancestor[i];
                ancestor[i] = k;
                if (next == -1)
                    parent_[i] = k;
                i = next;
            }
        }

    // Postorder by an explicit depth-first walk; child lists in increasing order.
    std::vector<int> head(n, -1), next(n, -1);
    for (int j = n - 1; j >= 0; --j)
        if (parent_[j] != -1) {
            next[j] = head[parent_[j]];
            head[parent_[j]] = j;
        }
    int k = 0;
    int_stack walk;
    for (int root = 0; root < n; ++root) {
        if (parent_[root] != -1)
            continue;
        walk.push(root);
        while (!walk.empty()) {
            const int p = walk.top();
            const int child = head[p];
            if (child == -1) {
                walk.pop(nullptr);
                post_[k++] = p;
            } else {
                head[p] = next[child];
                walk.push(child);
            }
        }
    }

    // First descendants; leaves start their count at 1.
    for (k = 0; k < n; ++k) {
        int j = post_[k];
        if (first_[j] == -1)
            colcount_[j] = 1;
        for (; j != -1 && first_[j] == -1; j = parent_[j])
            first_[j] = k;
    }

    // Column counts from the leaves of the row subtrees.
    sparse_col<double> at;
    a.transpose_to(at);
    const int* tp = at.column_starts();
    const int* ti = at.row_indices();
    std::vector<int> maxfirst(n, -1), prevleaf(n, -1);
    for (int i = 0; i < n; ++i)
        ancestor[i] = i;
    for (k = 0; k < n; ++k) {
        const int j = post_[k];
        if (parent_[j] != -1)
            --colcount_[parent_[j]];
        for (int p = tp[j]; p < tp[j + 1]; ++p) {
            const int i = ti[p];
            if (!(j < i && first_[j] > maxfirst[i]))
                continue;
            maxfirst[i] = first_[j];
            ++colcount_[j];
            const int jprev = prevleaf[i];
            prevleaf[i] = j;
            if (jprev != -1) {
                int q = jprev;
                while (q != ancestor[q])
                    q = ancestor[q];
                for (int s = jprev; s != q;) {
                    const int up = ancestor[s];
                    ancestor[s] = q;
                    s = up;
                }
                --colcount_[q];
            }
        }
        if (parent_[j] != -1)
            ancestor[j] = parent_[j];
    }
    for (int j = 0; j < n; ++j)
        if (parent_[j] != -1)
            colcount_[parent_[j]] += colcount_[j];
}

sparse_elim_tree::~sparse_elim_tree()
{
    delete[] parent_;
    delete[] post_;
    delete[] first_;
    delete[] colcount_;
}

// ---------------------------------------------------------------- factor

sparse_cholesky_factor::sparse_cholesky_factor(const sparse_col<double>& a, bool scaled)
    : tolerance_(scaled ? scaled_tolerance : unscaled_tolerance), scaled_(scaled), matrix_(&a),
      tree_(a)
{
    factorise(a);
}

sparse_cholesky_factor::~sparse_cholesky_factor() = default;

void sparse_cholesky_factor::factorise(const sparse_col<double>& a)
{
    const int n = a.cols();
    const int* ap = a.column_starts();
    const int* ai = a.row_indices();
    const double* ax = a.values();
    const int* parent = tree_.parent();

    std::vector<double> colmax;
    if (scaled_) {
        colmax.assign(n, 0.0);
        for (int k = 0; k < n; ++k) {
            for (int p = ap[k]; p < ap[k + 1]; ++p)
                colmax[k] = std::max(colmax[k], std::fabs(ax[p]));
            if (colmax[k] < tolerance_) {
                singular_ = true;
                return;
            }
        }
    }

    // The factor's pattern is known: allocate it once.
    set_rows(n);
    resize_columns(n);
    int* lp = column_starts();
    int total = 0;
    for (int j = 0; j < n; ++j) {
        lp[j] = total;
        total += tree_.colcount()[j];
    }
    lp[n] = total;
    resize_entries(total);
    int* li = row_indices();
    double* lx = values();
    std::vector<int> c(lp, lp + n);
    std::vector<double> x(n, 0.0);
    std::vector<bool> marked(n, false);
    int_stack path, out;
    path.reserve(static_cast<std::size_t>(n));
    out.reserve(static_cast<std::size_t>(n));

    for (int k = 0; k < n; ++k) {
        // Pattern of row k of L: the tree paths from the entries above the
        // diagonal of column k, each path popped from its start upwards.
        for (int p = ap[k]; p < ap[k + 1] && ai[p] <= k; ++p) {
            const int i = ai[p];
            if (i < k) {
                for (int j = i; j < k && !marked[j]; j = parent[j]) {
                    path.push(j);
                    marked[j] = true;
                    if (parent[j] == -1)
                        break;
                }
                int j;
                while (path.pop(&j))
                    out.push(j);
            }
            x[i] = ax[p];
        }

        double d = x[k];
        x[k] = 0.0;
        double t = 0.0;
        int j;
        while (out.pop(&j)) {
            marked[j] = false;
            double l = x[j];
            x[j] = 0.0;
            const int p = lp[j];
            if (scaled_)
                t += 1.0 / (lx[p] * lx[p]);
            l = l / lx[p];
            for (int q = p + 1; q < c[j]; ++q)
                x[li[q]] -= lx[q] * l;
            d -= l * l;
            li[c[j]] = k;
            lx[c[j]] = l;
            ++c[j];
        }

        double w = tolerance_;
        if (scaled_ && t > 1.0)
            w = w * std::sqrt(t);
        if (scaled_)
            w = w * colmax[k];
        if (w > std::fabs(d)) {
            singular_ = true;
            return;
        }
        if (d < 0.0) {
            not_positive_ = true;
            return;
        }
        li[c[k]] = k;
        lx[c[k]] = std::sqrt(d);
        ++c[k];
    }
}

void sparse_cholesky_factor::solve_in_place(dvector& b) const
{
    const int n = cols();
    const int* lp = column_starts();
    const int* li = row_indices();
    const double* lx = values();
    for (int i = 0; i < n; ++i) {
        b[i] /= lx[lp[i]];
        for (int p = lp[i] + 1; p < lp[i + 1]; ++p)
            b[li[p]] -= lx[p] * b[i];
    }
    for (int i = n - 1; i >= 0; --i) {
        for (int p = lp[i] + 1; p < lp[i + 1]; ++p)
            b[i] -= b[li[p]] * lx[p];
        b[i] /= lx[lp[i]];
    }
}

// ---------------------------------------------------------------- decomposition

sparse_cholesky_decom::sparse_cholesky_decom(const sparse_col<double>& a, bool scaled)
    : matrix_(&a), factor_(a, scaled)
{
}

sparse_cholesky_decom::~sparse_cholesky_decom() = default;

bool sparse_cholesky_solve(const sparse_col<double>& a, dvector& b, bool scaled,
                           sparse_cholesky_result* r)
{
    sparse_cholesky_decom decom(a, scaled);
    const sparse_cholesky_factor& f = decom.factor();
    if (!f.ok()) {
        if (r != nullptr)
            r->singular = f.singular();
        return false;
    }
    f.solve_in_place(b);
    return true;
}

} // namespace Orvane::ORVANE_LIB::matrix::v1
