#include "kln3/base/linear_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Entries, determinants and pivots below this relative size (10 x 2^-52)
// count as zero.
constexpr double eps10 = 2.220446049250313e-15;
} // namespace

KLN3_LINEAR_SYSTEM::KLN3_LINEAR_SYSTEM(int n) : n_(n) {}

KLN3_LINEAR_SYSTEM::~KLN3_LINEAR_SYSTEM() = default;

KLN3_LINEAR_SYSTEM* KLN3_LINEAR_SYSTEM::construct_linear_system(int n)
{
    if (n == 1)
        return new KLN3_LINEAR_SYSTEM_1x1;
    if (n == 2)
        return new KLN3_LINEAR_SYSTEM_2x2;
    return new KLN3_LINEAR_SYSTEM_nxn(n);
}

void KLN3_LINEAR_SYSTEM::set_up(double* a, double* b, double* x)
{
    a_ = a;
    b_ = b;
    x_ = x;
    new_lhs_ = true;
}

void KLN3_LINEAR_SYSTEM::set_up_rhs_only(double* b, double* x)
{
    b_ = b;
    x_ = x;
}

bool KLN3_LINEAR_SYSTEM_1x1::solve()
{
    const double* a0 = a();
    if (std::fabs(a0[0]) < eps10)
        return false;
    x()[0] = -(b()[0] / a0[0]);
    return true;
}

bool KLN3_LINEAR_SYSTEM_2x2::solve()
{
    const double* a = this->a();
    if (new_lhs()) {
        det_ = a[3] * a[0] - a[2] * a[1];
        const double m = std::max({std::fabs(a[0]), std::fabs(a[1]), std::fabs(a[2]),
                                   std::fabs(a[3])});
        if (m < eps10 || std::fabs(det_) <= m * eps10)
            det_ = 0.0;
        reset_new_lhs();
    }
    if (det() == 0.0)
        return false;
    const double* b = this->b();
    double* x = this->x();
    const double x0 = -((b[0] * a[3] - b[1] * a[1]) / det_);
    const double x1 = -((b[1] * a[0] - b[0] * a[2]) / det_);
    x[0] = x0;
    x[1] = x1;
    return true;
}

KLN3_LINEAR_SYSTEM_nxn::KLN3_LINEAR_SYSTEM_nxn(int n) : KLN3_LINEAR_SYSTEM(n)
{
    if (n <= inline_order) {
        lu_ = lu_buffer_;
        perm_ = perm_buffer_;
        size_ = size_buffer_;
    } else {
        lu_ = new double[static_cast<long long>(n) * n];
        perm_ = new int[n];
        size_ = new double[n];
    }
}

KLN3_LINEAR_SYSTEM_nxn::~KLN3_LINEAR_SYSTEM_nxn()
{
    if (lu_ != lu_buffer_) {
        delete[] lu_;
        delete[] perm_;
        delete[] size_;
    }
}

void KLN3_LINEAR_SYSTEM_nxn::plu_factorise()
{
    const int n = this->n();
    std::copy(a(), a() + n * n, lu_);
    singular_ = !factorise();
}

bool KLN3_LINEAR_SYSTEM_nxn::factorise()
{
    const int n = this->n();
    if (n == 0)
        return true;
    double* lu = lu_;
    auto at = [lu, n](int i, int j) -> double& { return lu[i * n + j]; };

    // Row scales; a negligible row makes the matrix singular.
    double big = 0.0;
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            s = std::max(s, std::fabs(at(i, j)));
        size_[i] = s;
        big = std::max(big, s);
    }
    if (big < eps10)
        return false;
    for (int i = 0; i < n; ++i)
        if (size_[i] <= big * eps10)
            return false;

    for (int j = 0; j < n - 1; ++j) {
        // A row wins when its scaled entry beats the running value, which
        // then holds the winner's absolute entry; ties keep the earlier row.
        double best = -1.0;
        int p = -1;
        for (int r = j; r < n; ++r)
            if (std::fabs(at(r, j)) / size_[r] > best) {
                best = std::fabs(at(r, j));
                p = r;
            }
        if (p < 0 || size_[p] < eps10 || best <= size_[p] * eps10)
            return false;
        if (p != j) {
            for (int c = 0; c < n; ++c)
                std::swap(at(p, c), at(j, c));
            std::swap(size_[p], size_[j]);
        }
        perm_[j] = p;
        for (int r = j + 1; r < n; ++r) {
            const double f = at(r, j) / at(j, j);
            for (int c = j + 1; c < n; ++c)
                at(r, c) -= f * at(j, c);
            at(r, j) = f;
        }
    }
    perm_[n - 1] = n - 1;
    const double s = size_[n - 1];
    if (s < eps10)
        return false;
    return std::fabs(at(n - 1, n - 1)) > s * eps10;
}

bool KLN3_LINEAR_SYSTEM_nxn::solve()
{
    if (new_lhs()) {
        plu_factorise();
        reset_new_lhs();
    }
    if (singular_)
        return false;
    const int n = this->n();
    const double* lu = lu_;
    const double* b = this->b();
    double* x = this->x();
    if (x != b)
        std::copy(b, b + n, x);
    for (int i = 0; i < n; ++i) {
        if (perm_[i] != i)
            std::swap(x[i], x[perm_[i]]);
        double sum = 0.0;
        for (int k = 0; k < i; ++k)
            sum += lu[i * n + k] * x[k];
        x[i] -= sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = 0.0;
        for (int k = i + 1; k < n; ++k)
            sum += lu[i * n + k] * x[k];
        x[i] = (-x[i] - sum) / lu[i * n + i];
    }
    return true;
}
