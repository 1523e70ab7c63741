#include "kln2/util/dense_algebra.h"

#include "kln2/api/maths_frustum.h"
#include "kln2/util/linear_system.h"
#include "kln2/util/vec2.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Orvane::kln2::matrix::v1::calculate_AAt;
using Orvane::kln2::matrix::v1::linear_system;
using Orvane::kln2::matrix::v1::linear_system_1x1;
using Orvane::kln2::matrix::v1::linear_system_2x2;
using Orvane::kln2::matrix::v1::linear_system_nxn;
using Orvane::kln2::matrix::v1::matrix;
using dvector = Orvane::kln2::utility::v1::vector<double, 16>;

namespace {

// A negative host threshold stands for this one.
constexpr int default_host_threshold = 100;

// Built-in decomposition: a column or row whose absolute sum is at most this
// is left unreduced; an entry below eps10 relative to the bidiagonal's norm is
// negligible; each singular value may take this many convergence tests.
constexpr double householder_skip = 1e-30;
constexpr double eps10 = 2.220446049250313e-15;
constexpr int svd_max_tests = 30;

std::unique_ptr<linear_system> make_system(int n) {
    if (n == 1)
        return std::make_unique<linear_system_1x1>();
    if (n == 2)
        return std::make_unique<linear_system_2x2>();
    return std::make_unique<linear_system_nxn>(n);
}

// The host's workspace query answers a size as a double.
int workspace_size(double answer) {
    const double rounded = std::nearbyint(answer);
    return rounded < 1.0 ? 1 : static_cast<int>(rounded);
}

bool host_solve(const matrix& a, const dvector& b, dvector& x,
                const KLN_maths_frustum_functions& table) {
    int m = a.rows(), n = a.cols();
    if (m > n)
        return false;
    std::vector<double> copy(a.data(), a.data() + static_cast<std::size_t>(m) * n);
    int nrhs = 1;
    int info = 0;
    if (m == n) {
        std::vector<double> rhs(n);
        for (int i = 0; i < n; ++i)
            rhs[i] = -b[i];
        std::vector<int> pivots(n);
        int lda = n, ldb = n;
        table.dgesv(&n, &nrhs, copy.data(), &lda, pivots.data(), rhs.data(), &ldb, &info);
        if (info != 0)
            return false;
        for (int i = 0; i < n; ++i)
            x[i] = rhs[i];
        return true;
    }
    // Fewer rows than columns: the minimum-norm solution.
    const int ldb_value = std::max(m, n);
    std::vector<double> rhs(ldb_value, 0.0);
    for (int i = 0; i < m; ++i)
        rhs[i] = -b[i];
    char trans = 'N';
    int lda = m, ldb = ldb_value;
    int lwork = -1;
    double query = 0.0;
    table.dgels(&trans, &m, &n, &nrhs, copy.data(), &lda, rhs.data(), &ldb, &query, &lwork,
                &info);
    if (info != 0)
        return false;
    lwork = workspace_size(query);
    std::vector<double> work(lwork);
    table.dgels(&trans, &m, &n, &nrhs, copy.data(), &lda, rhs.data(), &ldb, work.data(), &lwork,
                &info);
    if (info != 0)
        return false;
    for (int i = 0; i < n; ++i)
        x[i] = rhs[i];
    return true;
}

bool host_svd(const matrix& a, dvector& w, matrix* u, matrix* v,
              const KLN_maths_frustum_functions& table) {
    int m = a.rows(), n = a.cols();
    const int k = std::min(m, n);
    std::vector<double> copy(a.data(), a.data() + static_cast<std::size_t>(m) * n);
    const bool vectors = u != nullptr || v != nullptr;
    char jobz = vectors ? 'A' : 'N';
    int lda = std::max(1, m);
    int ldu = std::max(1, m), ldvt = std::max(1, n);
    std::vector<double> left(vectors ? static_cast<std::size_t>(m) * m : 1);
    std::vector<double> right_t(vectors ? static_cast<std::size_t>(n) * n : 1);
    std::vector<int> iwork(static_cast<std::size_t>(std::max(1, 8 * k)));
    int lwork = -1, info = 0;
    double query = 0.0;
    table.dgesdd(&jobz, &m, &n, copy.data(), &lda, w.dar(), left.data(), &ldu, right_t.data(),
                 &ldvt, &query, &lwork, iwork.data(), &info);
    if (info != 0)
        return false;
    lwork = workspace_size(query);
    std::vector<double> work(lwork);
    table.dgesdd(&jobz, &m, &n, copy.data(), &lda, w.dar(), left.data(), &ldu, right_t.data(),
                 &ldvt, work.data(), &lwork, iwork.data(), &info);
    if (info != 0)
        return false;
    if (u != nullptr) {
        u->resize(m, m);
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i)
                (*u)(i, j) = left[i + static_cast<std::size_t>(j) * m];
    }
    if (v != nullptr) {
        v->resize(n, n);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                (*v)(i, j) = right_t[j + static_cast<std::size_t>(i) * n];
    }
    return true;
}

// The Golub-Reinsch decomposition: Householder reduction of a (m x n) to
// bidiagonal form, accumulation of the right-hand and left-hand
// transformations, then implicitly shifted QR sweeps on the bidiagonal
// matrix. On success a holds U (when want_u), w the n singular values (all
// non-negative, not sorted) and v the n x n matrix V (when given).
bool golub_reinsch(matrix& a, double* w, matrix* v, bool want_u) {
    const int m = a.rows(), n = a.cols();
    if (n == 0)
        return true;
    std::vector<double> e(n, 0.0);
    auto sign_of = [](double magnitude, double f) { return f >= 0.0 ? magnitude : -magnitude; };

    double g = 0.0, scale = 0.0, anorm = 0.0;
    for (int i = 0; i < n; ++i) {
        const int l = i + 1;
        e[i] = scale * g;
        g = scale = 0.0;
        if (i < m) {
            // Column part: zero column i below the diagonal.
            for (int k = i; k < m; ++k)
                scale += std::fabs(a(k, i));
            if (scale > householder_skip) {
                double s = 0.0;
                for (int k = i; k < m; ++k) {
                    a(k, i) /= scale;
                    s += a(k, i) * a(k, i);
                }
                const double f = a(i, i);
                g = -sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                a(i, i) = f - g;
                for (int j = l; j < n; ++j) {
                    double t = 0.0;
                    for (int k = i; k < m; ++k)
                        t += a(k, i) * a(k, j);
                    t /= h;
                    for (int k = i; k < m; ++k)
                        a(k, j) += t * a(k, i);
                }
                for (int k = i; k < m; ++k)
                    a(k, i) *= scale;
            } else {
                scale = 0.0;
            }
        }
        w[i] = scale * g;
        g = scale = 0.0;
        if (i < m && i != n - 1) {
            // Row part: zero row i beyond the superdiagonal.
            for (int k = l; k < n; ++k)
                scale += std::fabs(a(i, k));
            if (scale > householder_skip) {
                double s = 0.0;
                for (int k = l; k < n; ++k) {
                    a(i, k) /= scale;
                    s += a(i, k) * a(i, k);
                }
                const double f = a(i, l);
                g = -sign_of(std::sqrt(s), f);
                const double h = f * g - s;
                a(i, l) = f - g;
                for (int k = l; k < n; ++k)
                    e[k] = a(i, k) / h;
                for (int j = l; j < m; ++j) {
                    double t = 0.0;
                    for (int k = l; k < n; ++k)
                        t += a(j, k) * a(i, k);
                    for (int k = l; k < n; ++k)
                        a(j, k) += t * e[k];
                }
                for (int k = l; k < n; ++k)
                    a(i, k) *= scale;
            } else {
                scale = 0.0;
            }
        }
        anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(e[i]));
    }

    if (v != nullptr) {
        matrix& vv = *v;
        int l = n;
        for (int i = n - 1; i >= 0; --i) {
            if (i < n - 1) {
                if (g != 0.0) {
                    // Two divisions, against underflow.
                    for (int j = l; j < n; ++j)
                        vv(j, i) = (a(i, j) / a(i, l)) / g;
                    for (int j = l; j < n; ++j) {
                        double s = 0.0;
                        for (int k = l; k < n; ++k)
                            s += a(i, k) * vv(k, j);
                        for (int k = l; k < n; ++k)
                            vv(k, j) += s * vv(k, i);
                    }
                }
                for (int j = l; j < n; ++j)
                    vv(i, j) = vv(j, i) = 0.0;
            }
            vv(i, i) = 1.0;
            g = e[i];
            l = i;
        }
    }

    if (want_u) {
        for (int i = std::min(m, n) - 1; i >= 0; --i) {
            const int l = i + 1;
            g = w[i];
            for (int j = l; j < n; ++j)
                a(i, j) = 0.0;
            if (g != 0.0) {
                g = 1.0 / g;
                for (int j = l; j < n; ++j) {
                    double s = 0.0;
                    for (int k = l; k < m; ++k)
                        s += a(k, i) * a(k, j);
                    const double f = (s / a(i, i)) * g;
                    for (int k = i; k < m; ++k)
                        a(k, j) += f * a(k, i);
                }
                for (int j = i; j < m; ++j)
                    a(j, i) *= g;
            } else {
                for (int j = i; j < m; ++j)
                    a(j, i) = 0.0;
            }
            a(i, i) += 1.0;
        }
    }

    // An entry is negligible against the norm of the bidiagonal matrix; exact
    // zeros always are (so a zero matrix, whose norm is 0, converges at once).
    auto negligible = [anorm](double x) { return x == 0.0 || std::fabs(x) / anorm < eps10; };
    auto rotate = [](matrix& mat, int rows, int p, int q, double c, double s) {
        for (int r = 0; r < rows; ++r) {
            const double y = mat(r, p), z = mat(r, q);
            mat(r, p) = y * c + z * s;
            mat(r, q) = z * c - y * s;
        }
    };

    for (int k = n - 1; k >= 0; --k) {
        for (int test = 1;; ++test) {
            bool cancel = true;
            int l = k;
            for (; l >= 0; --l) {
                if (l == 0 || negligible(e[l])) {
                    cancel = false;
                    break;
                }
                if (negligible(w[l - 1]))
                    break;
            }
            if (cancel) {
                // w[l - 1] is negligible: chase e[l] off the matrix.
                double c = 0.0, s = 1.0;
                for (int i = l; i <= k; ++i) {
                    const double f = s * e[i];
                    e[i] = c * e[i];
                    if (negligible(f))
                        break;
                    const double gg = w[i];
                    const double h = QTW_root_of_sum_squares(f, gg);
                    w[i] = h;
                    c = gg / h;
                    s = -f / h;
                    if (want_u)
                        rotate(a, m, l - 1, i, c, s);
                }
            }
            double z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < 0.0) {
                    w[k] = -z;
                    if (v != nullptr)
                        for (int r = 0; r < n; ++r)
                            (*v)(r, k) = -(*v)(r, k);
                }
                break;
            }
            if (test == svd_max_tests)
                return false;

            // Shift from the bottom 2 x 2 minor.
            double x = w[l];
            double y = w[k - 1];
            double gg = e[k - 1];
            double h = e[k];
            double f = ((y - z) * (y + z) + (gg - h) * (gg + h)) / (2.0 * h * y);
            gg = QTW_root_of_sum_squares(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + sign_of(gg, f))) - h)) / x;

            // One QR sweep.
            double c = 1.0, s = 1.0;
            for (int j = l; j < k; ++j) {
                const int i = j + 1;
                gg = e[i];
                y = w[i];
                h = s * gg;
                gg = c * gg;
                z = QTW_root_of_sum_squares(f, h);
                e[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + gg * s;
                gg = gg * c - x * s;
                h = y * s;
                y *= c;
                if (v != nullptr)
                    rotate(*v, n, j, i, c, s);
                z = QTW_root_of_sum_squares(f, h);
                w[j] = z;
                if (z != 0.0) {
                    c = f / z;
                    s = h / z;
                }
                f = c * gg + s * y;
                x = c * y - s * gg;
                if (want_u)
                    rotate(a, m, j, i, c, s);
            }
            e[l] = 0.0;
            e[k] = f;
            w[k] = x;
        }
    }
    return true;
}

} // namespace

bool KLN2_uses_host_maths(const matrix& a, const KLN_maths_frustum_functions* table,
                          int threshold) {
    if (table == nullptr || table->dgels == nullptr || table->dgesdd == nullptr ||
        table->dgesv == nullptr)
        return false;
    const int limit = threshold < 0 ? default_host_threshold : threshold;
    return std::min(a.rows(), a.cols()) > limit;
}

bool KLN2_solve_general_linear(const matrix& a, const dvector& b, dvector& x, bool* used_host,
                               const KLN_maths_frustum_functions* table, int threshold) {
    const bool host = KLN2_uses_host_maths(a, table, threshold);
    if (used_host != nullptr)
        *used_host = host;
    const int m = a.rows(), n = a.cols();
    if (b.size() < m || x.size() < n)
        return false;
    if (host)
        return host_solve(a, b, x, *table);

    // The matrix with its rows stored one after another.
    std::vector<double> rows(static_cast<std::size_t>(m) * n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            rows[static_cast<std::size_t>(i) * n + j] = a(i, j);

    if (m == n) {
        if (n == 0)
            return true;
        std::unique_ptr<linear_system> system = make_system(n);
        system->set_up(rows.data(), b.const_dar(), x.dar());
        return system->solve();
    }

    // Minimum-norm solution through (A A^T) y = -b and x = A^T y; a singular
    // A A^T (always so for more rows than columns) fails.
    if (m == 0)
        return false;
    std::vector<double> aat(static_cast<std::size_t>(m) * m);
    calculate_AAt(rows.data(), m, n, aat.data());
    std::vector<double> y(m);
    std::unique_ptr<linear_system> system = make_system(m);
    system->set_up(aat.data(), b.const_dar(), y.data());
    if (!system->solve())
        return false;
    for (int j = 0; j < n; ++j) {
        double s = 0.0;
        for (int i = 0; i < m; ++i)
            s += rows[static_cast<std::size_t>(i) * n + j] * y[i];
        x[j] = s;
    }
    return true;
}

bool KLN2_form_nr_svd(const matrix& a, dvector& w, matrix* u, matrix* v, bool* used_host,
                      const KLN_maths_frustum_functions* table, int threshold) {
    const bool host = KLN2_uses_host_maths(a, table, threshold);
    if (used_host != nullptr)
        *used_host = host;
    const int n = a.cols();
    if (host)
        return w.size() >= std::min(a.rows(), n) && host_svd(a, w, u, v, *table);
    if (w.size() < n)
        return false;

    matrix work(a);
    matrix right;
    if (v != nullptr)
        right.resize(n, n);
    if (!golub_reinsch(work, w.dar(), v != nullptr ? &right : nullptr, u != nullptr))
        return false;
    if (u != nullptr) {
        u->resize(a.rows(), n);
        *u = work;
    }
    if (v != nullptr) {
        v->resize(n, n);
        *v = right;
    }
    return true;
}

void KLN2_svd_back_substitute(const dvector& w, const matrix& u, const matrix& v,
                              const dvector& b, dvector& x) {
    x.resize(v.rows());
    u.svd_back_substitute(w, v, b, x);
}
