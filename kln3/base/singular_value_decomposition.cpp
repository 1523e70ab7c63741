#include "kln3/base/singular_value_decomposition.h"

#include "kln3/base/globals.h"
#include "kln3/base/heap.h"

#include <algorithm>
#include <cmath>

namespace {

using Orvane::kln3::matrix::v1::dvector;
using Orvane::kln3::matrix::v1::matrix;

// Relative size (10 x 2^-52) below which a superdiagonal or diagonal value
// counts as negligible against the norm of the bidiagonal matrix.
constexpr double eps10 = 2.220446049250313e-15;
// Convergence tests allowed for one singular value.
constexpr int max_tests = 30;

// sqrt(a^2 + b^2) without destructive underflow or overflow.
double pythag(double a, double b)
{
    const double fa = std::fabs(a);
    const double fb = std::fabs(b);
    const double big = std::max(fa, fb);
    if (big == 0.0)
        return 0.0;
    const double r = std::min(fa, fb) / big;
    return big * std::sqrt(1.0 + r * r);
}

// |a| with the sign of b (a zero b counts as positive).
double with_sign(double a, double b)
{
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

// Rotation of columns p and q of m over its first rows:
// (p, q) <- (p c + q s, q c - p s).
void rotate_columns(matrix& m, int rows, int p, int q, double c, double s)
{
    for (int r = 0; r < rows; ++r) {
        const double y = m(r, p);
        const double z = m(r, q);
        m(r, p) = y * c + z * s;
        m(r, q) = z * c - y * s;
    }
}

} // namespace

bool KLN3_singular_value_decomposition(matrix& a, dvector& w, matrix& v, bool want_u, bool want_v)
{
    const int m = a.rows();
    const int n = a.cols();
    if (m < n || w.size() < n || (want_v && (v.rows() < n || v.cols() < n)))
        return false;

    bool all_zero = true;
    for (int j = 0; j < n && all_zero; ++j)
        for (int i = 0; i < m && all_zero; ++i)
            all_zero = a(i, j) == 0.0;
    if (all_zero) {
        w.zero();
        if (want_v)
            v.zero();
        return true;
    }

    // Householder reduction to bidiagonal form: w the diagonal, e the
    // superdiagonal (e[0] stays 0).
    dvector e(n);
    double g = 0.0, scale = 0.0, anorm = 0.0;
    for (int i = 0; i < n; ++i) {
        const int l = i + 1;
        e[i] = scale * g;
        g = 0.0;
        scale = 0.0;
        for (int k = i; k < m; ++k)
            scale += std::fabs(a(k, i));
        if (scale != 0.0) {
            double s = 0.0;
            for (int k = i; k < m; ++k) {
                a(k, i) /= scale;
                s += a(k, i) * a(k, i);
            }
            const double f = a(i, i);
            g = -with_sign(std::sqrt(s), f);
            const double h = f * g - s;
            a(i, i) = f - g;
            for (int j = l; j < n; ++j) {
                double dot = 0.0;
                for (int k = i; k < m; ++k)
                    dot += a(k, i) * a(k, j);
                const double t = dot / h;
                for (int k = i; k < m; ++k)
                    a(k, j) += t * a(k, i);
            }
            for (int k = i; k < m; ++k)
                a(k, i) *= scale;
        }
        w[i] = scale * g;

        g = 0.0;
        scale = 0.0;
        if (i < m && i != n - 1) {
            for (int k = l; k < n; ++k)
                scale += std::fabs(a(i, k));
            if (scale != 0.0) {
                double s = 0.0;
                for (int k = l; k < n; ++k) {
                    a(i, k) /= scale;
                    s += a(i, k) * a(i, k);
                }
                const double f = a(i, l);
                g = -with_sign(std::sqrt(s), f);
                const double h = f * g - s;
                a(i, l) = f - g;
                for (int k = l; k < n; ++k)
                    e[k] = a(i, k) / h;
                for (int j = l; j < m; ++j) {
                    double dot = 0.0;
                    for (int k = l; k < n; ++k)
                        dot += a(j, k) * a(i, k);
                    for (int k = l; k < n; ++k)
                        a(j, k) += dot * e[k];
                }
                for (int k = l; k < n; ++k)
                    a(i, k) *= scale;
            }
        }
        anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(e[i]));
    }

    // Right-hand transformations accumulated into v.
    if (want_v) {
        for (int i = n - 1; i >= 0; --i) {
            const int l = i + 1;
            if (i < n - 1) {
                const double gi = e[i + 1];
                if (gi != 0.0) {
                    // Two divisions, against underflow.
                    for (int j = l; j < n; ++j)
                        v(j, i) = (a(i, j) / a(i, l)) / gi;
                    for (int j = l; j < n; ++j) {
                        double s = 0.0;
                        for (int k = l; k < n; ++k)
                            s += a(i, k) * v(k, j);
                        for (int k = l; k < n; ++k)
                            v(k, j) += s * v(k, i);
                    }
                }
                for (int j = l; j < n; ++j) {
                    v(i, j) = 0.0;
                    v(j, i) = 0.0;
                }
            }
            v(i, i) = 1.0;
        }
    }

    // Left-hand transformations accumulated into a.
    if (want_u) {
        for (int i = std::min(m, n) - 1; i >= 0; --i) {
            const int l = i + 1;
            for (int j = l; j < n; ++j)
                a(i, j) = 0.0;
            if (w[i] != 0.0) {
                const double gi = 1.0 / w[i];
                for (int j = l; j < n; ++j) {
                    double s = 0.0;
                    for (int k = l; k < m; ++k)
                        s += a(k, i) * a(k, j);
                    const double f = (s / a(i, i)) * gi;
                    for (int k = i; k < m; ++k)
                        a(k, j) += f * a(k, i);
                }
                for (int k = i; k < m; ++k)
                    a(k, i) *= gi;
            } else {
                for (int k = i; k < m; ++k)
                    a(k, i) = 0.0;
            }
            a(i, i) += 1.0;
        }
    }

    // Diagonalisation of the bidiagonal form by implicitly shifted QR.
    for (int k = n - 1; k >= 0; --k) {
        for (int test = 1;; ++test) {
            bool cancel = true;
            int l = k;
            for (; l >= 0; --l) {
                if (l == 0 || std::fabs(e[l]) / anorm < eps10) { // e[0] is always 0
                    cancel = false;
                    break;
                }
                if (std::fabs(w[l - 1]) / anorm < eps10)
                    break;
            }
            if (cancel) {
                // w[l-1] is negligible: chase e[l] out by rotations.
                double c = 0.0, s = 1.0;
                for (int i = l; i <= k; ++i) {
                    const double f = s * e[i];
                    e[i] = c * e[i];
                    if (std::fabs(f) / anorm < eps10)
                        break;
                    const double gi = w[i];
                    const double h = pythag(f, gi);
                    w[i] = h;
                    c = gi / h;
                    s = -f / h;
                    if (want_u)
                        rotate_columns(a, m, l - 1, i, c, s);
                }
            }
            const double z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < 0.0) {
                    w[k] = -z;
                    if (want_v)
                        for (int j = 0; j < n; ++j)
                            v(j, k) = -v(j, k);
                }
                break;
            }
            if (test == max_tests)
                return false;

            // Shift from the bottom 2 x 2 minor.
            double x = w[l];
            double y = w[k - 1];
            double gk = e[k - 1];
            double h = e[k];
            double f = ((y - z) * (y + z) + (gk - h) * (gk + h)) / (2.0 * h * y);
            gk = pythag(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + with_sign(gk, f))) - h)) / x;

            // One QR sweep.
            double c = 1.0, s = 1.0;
            for (int j = l; j <= k - 1; ++j) {
                const int i = j + 1;
                gk = e[i];
                y = w[i];
                h = s * gk;
                gk = c * gk;
                double zz = pythag(f, h);
                e[j] = zz;
                c = f / zz;
                s = h / zz;
                f = x * c + gk * s;
                gk = gk * c - x * s;
                h = y * s;
                y = y * c;
                if (want_v)
                    rotate_columns(v, n, j, i, c, s);
                zz = pythag(f, h);
                w[j] = zz;
                if (zz != 0.0) {
                    c = f / zz;
                    s = h / zz;
                }
                f = c * gk + s * y;
                x = c * y - s * gk;
                if (want_u)
                    rotate_columns(a, m, j, i, c, s);
            }
            e[l] = 0.0;
            e[k] = f;
            w[k] = x;
        }
    }
    return true;
}

// ---------------------------------------------------------------- degenerate solver

namespace {
// Singular values below this fraction of the largest entry are dropped.
constexpr double degenerate_cut = 1e-12;
constexpr double keep_factor = 0.99;
} // namespace

KLN3_svd_degenerate_solver::~KLN3_svd_degenerate_solver()
{
    delete A_;
    delete b_;
    delete U_;
    delete V_;
    delete w_;
    delete sorted_;
}

void KLN3_svd_degenerate_solver::load_matrix(const matrix& a)
{
    matrix* copy = new matrix(a);
    delete A_;
    A_ = copy;
}

void KLN3_svd_degenerate_solver::load_vector(const dvector& b)
{
    dvector* copy = new dvector(b);
    delete b_;
    b_ = copy;
}

bool KLN3_svd_degenerate_solver::svd()
{
    if (A_ == nullptr)
        return false;
    const int N = std::max(A_->rows(), A_->cols());
    rank_value_ = 0;
    matrix* u = new matrix(N, N);
    u->copy_submatrix(*A_);
    delete U_;
    U_ = u;
    max_abs_ = A_->max_absolute_value();
    if (max_abs_ < eps10)
        return false;
    matrix* v = new matrix(N, N);
    delete V_;
    V_ = v;
    dvector* w = new dvector(N);
    delete w_;
    w_ = w;
    ok_ = KLN3_singular_value_decomposition(*U_, *w_, *V_, true, true);
    return ok_;
}

bool KLN3_svd_degenerate_solver::process_singular_values(KLN3_kln_globals& g)
{
    if (w_ == nullptr)
        return false;
    dvector* sorted = new dvector(*w_);
    KLN3_sort_doubles(sorted->end(), sorted->begin());
    delete sorted_;
    sorted_ = sorted;
    const dvector& s = *sorted_;
    if (g.resnor() > s[0]) {
        ok_ = false;
        return false;
    }
    // No gap test here: only values below 1e-12 of the largest entry go.
    const double tol = max_abs_ * degenerate_cut;
    const int N = s.size();
    int r = A_->rows() - 1;
    double c = 0.0;
    for (int i = N - 1; i >= 0; --i) {
        if (c < tol || c == 0)
            r = i;
        if (c > 1)
            break;
        c = s[i];
    }
    rank_value_ = r + 1;
    const double keep = keep_factor * s[r];
    for (int k = 0; k < N; ++k)
        if ((*w_)[k] < keep)
            (*w_)[k] = 0.0;
    return true;
}

int KLN3_svd_degenerate_solver::rank(KLN3_kln_globals& g, const matrix& a)
{
    load_matrix(a);
    if (!svd() || !process_singular_values(g))
        return 0;
    return rank_value_;
}

bool KLN3_svd_degenerate_solver::degenerate_solve(KLN3_kln_globals& g, const matrix& a,
                                                  const dvector& b, dvector& x)
{
    load_matrix(a);
    load_vector(b);
    ok_ = svd() && process_singular_values(g);
    if (!ok_)
        return false;
    load_solution_pointer(&x);
    back_substitute();
    return ok_;
}

void KLN3_svd_degenerate_solver::back_substitute(const dvector& b)
{
    if (x_ == nullptr || U_ == nullptr || A_ == nullptr)
        return;
    // The solution has as many entries as the decomposed square; it fits an
    // x of A.rows() entries only when A has no more columns than rows.
    const int N = U_->rows();
    if (x_->size() != A_->rows() || N != A_->rows())
        return;
    // The padded equations have right-hand side 0.
    dvector padded(b, N);
    U_->svd_back_substitute(*w_, *V_, padded, *x_);
}

void KLN3_svd_degenerate_solver::back_substitute()
{
    if (b_ != nullptr)
        back_substitute(*b_);
}

double KLN3_svd_degenerate_solver::singular_value(int i) const
{
    if (sorted_ == nullptr || i < 1 || i > sorted_->size())
        return 0.0;
    return (*sorted_)[i - 1];
}
