#include "kln2/util/matrix_banded.h"

#include "kln2/geometry/small_array.h"
#include "kln2/nodes/small_array16.h"
#include "kln2/numeric/vector_helpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

using Orvane::kln2::matrix::v1::lu_matrix;
using Orvane::kln2::matrix::v1::matrix;

namespace {

// Stands in for a zero pivot so that a later solve divides by something.
constexpr double zero_pivot_stand_in = 1e-20;

} // namespace

KLN2_matrix_banded::KLN2_matrix_banded(int lower, int upper, int n)
    : lower_(lower), upper_(upper), n_(n), factorised_ok_(1) {
    const int w = width();
    rows_ = new double*[n > 0 ? n : 1];
    double* block = new double[static_cast<std::size_t>(n > 0 ? n : 1) * w]();
    rows_[0] = block;
    for (int i = 1; i < n; ++i)
        rows_[i] = block + static_cast<std::size_t>(i) * w;
}

KLN2_matrix_banded::~KLN2_matrix_banded() {
    delete[] rows_[0];
    delete[] rows_;
}

void KLN2_matrix_banded::zero() {
    std::fill(rows_[0], rows_[0] + static_cast<std::size_t>(n_) * width(), 0.0);
}

KLN2_matrix_non_cyclic_banded::KLN2_matrix_non_cyclic_banded(int lower, int upper, int n)
    : KLN2_matrix_banded(lower, upper, n), multipliers_(n, lower),
      pivots_(std::make_unique<KLN2_small_int_array10>(n)) {}

KLN2_matrix_non_cyclic_banded::~KLN2_matrix_non_cyclic_banded() = default;

bool KLN2_matrix_non_cyclic_banded::factorise() {
    factorised_ok_ = 1;
    const int w = width();

    // Shift the first rows left so that every row starts at its first band
    // entry; the places vacated at the right end are zeroed.
    for (int i = 0; i < lower_ && i < n_; ++i) {
        const int shift = lower_ - i;
        double* row = rows_[i];
        for (int c = shift; c < w; ++c)
            row[c - shift] = row[c];
        for (int c = w - shift; c < w; ++c)
            row[c] = 0.0;
    }

    int l = lower_;
    for (int s = 0; s < n_; ++s) {
        if (l < n_)
            ++l;
        int pivot = s;
        double largest = std::fabs(rows_[s][0]);
        for (int r = s + 1; r < l; ++r) {
            if (std::fabs(rows_[r][0]) > largest) {
                largest = std::fabs(rows_[r][0]);
                pivot = r;
            }
        }
        (*pivots_)[s] = pivot;
        if (largest == 0.0) {
            rows_[s][0] = zero_pivot_stand_in;
            factorised_ok_ = 0;
            return false;
        }
        if (pivot != s)
            std::swap_ranges(rows_[s], rows_[s] + w, rows_[pivot]);
        for (int r = s + 1; r < l; ++r) {
            const double f = rows_[r][0] / rows_[s][0];
            multipliers_(s, r - s - 1) = f;
            for (int c = 1; c < w; ++c)
                rows_[r][c - 1] = rows_[r][c] - f * rows_[s][c];
            rows_[r][w - 1] = 0.0;
        }
    }
    return true;
}

void KLN2_matrix_non_cyclic_banded::solve(vector& v) {
    for (int i = 0; i < n_; ++i)
        v[i] = -v[i];

    int l = lower_;
    for (int s = 0; s < n_; ++s) {
        const int p = (*pivots_)[s];
        if (p != s)
            std::swap(v[s], v[p]);
        if (l < n_)
            ++l;
        for (int r = s + 1; r < l; ++r)
            v[r] -= multipliers_(s, r - s - 1) * v[s];
    }

    const int w = width();
    l = 1;
    for (int i = n_ - 1; i >= 0; --i) {
        double sum = v[i];
        for (int c = 1; c < l; ++c)
            sum -= rows_[i][c] * v[i + c];
        v[i] = sum / rows_[i][0];
        if (l < w)
            ++l;
    }
}

KLN2_matrix_cyclic_banded::KLN2_matrix_cyclic_banded(int lower, int upper, int n)
    : KLN2_matrix_banded(lower, upper, n) {}

KLN2_matrix_cyclic_banded::~KLN2_matrix_cyclic_banded() { release_factorisation(); }

double& KLN2_matrix_cyclic_banded::operator()(int i, int j) {
    int o = lower_ + j - i;
    if (o < 0)
        o += n_;
    else if (o > lower_ + upper_)
        o -= n_;
    return rows_[i][o];
}

void KLN2_matrix_cyclic_banded::release_factorisation() {
    band_.reset();
    corner_index_.reset();
    work_.reset();
    z_.reset();
    h_inverse_.reset();
    product_.reset();
    dense_.reset();
    k_ = lc_ = uc_ = 0;
}

bool KLN2_matrix_cyclic_banded::factorise() {
    release_factorisation();
    factorised_ok_ = 1;

    band_ = std::make_unique<KLN2_matrix_non_cyclic_banded>(lower_, upper_, n_);
    for (int i = 0; i < n_; ++i) {
        const int first = std::max(0, i - lower_);
        const int last = std::min(n_ - 1, i + upper_);
        for (int j = first; j <= last; ++j)
            (*band_)(i, j) = (*this)(i, j);
    }

    if (band_->factorise()) {
        uc_ = std::min(upper_, n_ - lower_ - 1);
        lc_ = std::min(lower_, n_ - upper_ - 1);
        k_ = uc_ + lc_;
        if (k_ < 1)
            return true;

        corner_index_ = std::make_unique<KLN2_small_int_array10>(k_);
        for (int j = 0; j < k_; ++j)
            (*corner_index_)[j] = j < uc_ ? j : n_ - k_ + j;

        // Z = band^-1 times the corner columns: the entries of each corner
        // column that the band part lacks.
        z_ = std::make_unique<matrix>(n_, k_);
        for (int j = 0; j < k_; ++j) {
            const int c = (*corner_index_)[j];
            const int first = j < uc_ ? n_ - uc_ + j : 0;
            const int last = j < uc_ ? n_ - 1 : j - uc_;
            vector u(n_);
            for (int i = first; i <= last; ++i)
                u[i] = -(*this)(i, c);
            band_->solve(u);
            for (int i = 0; i < n_; ++i)
                (*z_)(i, j) = u[i];
        }

        // The capacitance matrix H = I + (Z restricted to the corner rows).
        matrix h(k_, k_);
        for (int j = 0; j < k_; ++j)
            for (int m = 0; m < k_; ++m)
                h(j, m) = (*z_)((*corner_index_)[j], m) + (j == m ? 1.0 : 0.0);
        h_inverse_ = std::make_unique<matrix>(k_, k_);
        if (!h.inverse(*h_inverse_, false)) {
            factorised_ok_ = 0;
            return false;
        }
        work_ = std::make_unique<KLN2_small_array16>(k_);
        product_ = std::make_unique<KLN2_small_array16>(k_);
        return true;
    }

    // The band part is singular: decompose the whole matrix instead.
    band_.reset();
    matrix full(n_, n_);
    for (int i = 0; i < n_; ++i)
        for (int j = i - lower_; j <= i + upper_; ++j) {
            const int jm = ((j % n_) + n_) % n_;
            full(i, jm) = (*this)(i, jm);
        }
    dense_ = std::make_unique<lu_matrix>(full);
    if (!dense_->factorise()) {
        dense_.reset();
        factorised_ok_ = 0;
        return false;
    }
    return true;
}

void KLN2_matrix_cyclic_banded::solve(vector& v) {
    if (dense_) {
        dense_->solve(v);
        return;
    }
    if (!band_)
        return;
    band_->solve(v);
    if (k_ >= 1) {
        for (int j = 0; j < k_; ++j)
            (*work_)[j] = -v[(*corner_index_)[j]];
        KLN2_multiply_matrix_vector(*product_, *h_inverse_, *work_);
        for (int i = 0; i < n_; ++i) {
            double sum = 0.0;
            for (int m = 0; m < k_; ++m)
                sum += (*z_)(i, m) * (*product_)[m];
            v[i] += sum;
        }
    }
}
