#include "kln2/util/linear_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvane::kln2::matrix::v1 {

namespace {

// Singularity tolerance of the small systems: 10 x 2^-52.
constexpr double eps10 = 2.220446049250313e-15;

} // namespace

bool linear_system_1x1::solve() {
    if (std::fabs(a_[0]) < eps10)
        return false;
    x_[0] = -(b_[0] / a_[0]);
    return true;
}

bool linear_system_2x2::solve() {
    const double a = a_[0], b = a_[1], c = a_[2], d = a_[3];
    det_ = a * d - b * c;
    const double largest = std::max(std::max(std::fabs(a), std::fabs(b)),
                                    std::max(std::fabs(c), std::fabs(d)));
    if (largest < eps10 || std::fabs(det_) <= largest * eps10) {
        det_ = 0.0;
        return false;
    }
    x_[0] = -((b_[0] * d - b_[1] * b) / det_);
    x_[1] = -((b_[1] * a - b_[0] * c) / det_);
    return true;
}

linear_system_nxn::linear_system_nxn(int n) : linear_system(n) {
    if (n <= inline_order) {
        lu_ = lu_buffer_;
        perm_ = perm_buffer_;
        scale_ = scale_buffer_;
    } else {
        lu_ = new double[static_cast<std::size_t>(n) * n];
        perm_ = new int[n];
        scale_ = new double[n];
    }
}

linear_system_nxn::~linear_system_nxn() {
    if (lu_ != lu_buffer_) {
        delete[] lu_;
        delete[] perm_;
        delete[] scale_;
    }
}

// LU decomposition with scaled partial pivoting, in place on the working copy.
bool linear_system_nxn::factorise() {
    const int n = n_;
    auto at = [this, n](int i, int j) -> double& { return lu_[i * n + j]; };
    std::copy(a_, a_ + static_cast<std::size_t>(n) * n, lu_);

    double largest = 0.0;
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            s = std::max(s, std::fabs(at(i, j)));
        scale_[i] = s;
        largest = std::max(largest, s);
    }
    if (largest < eps10)
        return false;
    for (int i = 0; i < n; ++i)
        if (scale_[i] <= largest * eps10)
            return false;  // a negligible row

    for (int j = 0; j + 1 < n; ++j) {
        // The pivot is compared by its scaled size against the running best,
        // which then keeps the unscaled size of the entry chosen.
        double best = -1.0;
        int p = j;
        for (int r = j; r < n; ++r) {
            if (std::fabs(at(r, j)) / scale_[r] > best) {
                best = std::fabs(at(r, j));
                p = r;
            }
        }
        if (scale_[p] < eps10 || std::fabs(at(p, j)) <= scale_[p] * eps10)
            return false;
        if (p != j) {
            for (int c = 0; c < n; ++c)
                std::swap(at(p, c), at(j, c));
            std::swap(scale_[p], scale_[j]);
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
    const double s = scale_[n - 1];
    if (s < eps10)
        return false;
    return std::fabs(at(n - 1, n - 1)) > s * eps10;
}

bool linear_system_nxn::solve() {
    const int n = n_;
    if (n <= 0)
        return true;
    singular_ = !factorise();
    changed_ = false;
    if (singular_)
        return false;

    auto at = [this, n](int i, int j) { return lu_[i * n + j]; };
    for (int i = 0; i < n; ++i)
        x_[i] = b_[i];
    for (int i = 0; i < n; ++i) {
        if (perm_[i] != i)
            std::swap(x_[i], x_[perm_[i]]);
        double s = x_[i];
        for (int k = 0; k < i; ++k)
            s -= at(i, k) * x_[k];
        x_[i] = s;
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = -x_[i];
        for (int k = i + 1; k < n; ++k)
            s -= at(i, k) * x_[k];
        x_[i] = s / at(i, i);
    }
    return true;
}

} // namespace Orvane::kln2::matrix::v1
