#ifndef KLN2_UTIL_MATRIX_BANDED_H
#define KLN2_UTIL_MATRIX_BANDED_H

#include "common/matrix/matrix.h"
#include "common/utility/vector.h"

#include <memory>

class KLN2_small_int_array10;
class KLN2_small_array16;

// Banded matrices of the spline interpolation systems: a plain band,
// factorised by band LU decomposition with partial pivoting, and a cyclic
// band whose entries wrap around the corners (closed curves), solved through
// its band part with a Sherman-Morrison-Woodbury correction for the corners.
// Made with their sizes, filled entry by entry, factorised once, then solving
// any number of right-hand sides. `solve` replaces v by x with A x = -v.
class KLN2_matrix_banded {
public:
    using vector = Orvane::kln2::utility::v1::vector<double, 16>;

    virtual ~KLN2_matrix_banded();
    virtual double& operator()(int i, int j) = 0;
    virtual bool factorise() = 0;
    virtual void solve(vector& v) = 0;
    virtual void zero();

    int lower() const { return lower_; }
    int upper() const { return upper_; }
    int order() const { return n_; }
    int factorised_ok() const { return factorised_ok_; }

    KLN2_matrix_banded(const KLN2_matrix_banded&) = delete;
    KLN2_matrix_banded& operator=(const KLN2_matrix_banded&) = delete;

protected:
    KLN2_matrix_banded(int lower, int upper, int n);
    int width() const { return lower_ + upper_ + 1; }

    int lower_;          // sub-diagonals
    int upper_;          // super-diagonals
    int n_;              // order
    int factorised_ok_;  // 1 after construction and a successful factorisation
    double** rows_;      // row i: width() doubles of one block, starting at rows_[0]
};

class KLN2_matrix_non_cyclic_banded : public KLN2_matrix_banded {
public:
    KLN2_matrix_non_cyclic_banded(int lower, int upper, int n);
    ~KLN2_matrix_non_cyclic_banded() override;

    // Entry (i, j) of the band (|i - j| within the band widths).
    double& operator()(int i, int j) override { return rows_[i][lower_ + j - i]; }
    // In place: the rows then hold the upper factor. False, with the pivot
    // entry set to 1e-20, when a column has no non-zero pivot.
    bool factorise() override;
    void solve(vector& v) override;

private:
    Orvane::kln2::matrix::v1::matrix multipliers_;   // n x lower elimination factors
    std::unique_ptr<KLN2_small_int_array10> pivots_;  // row chosen at each step
};

class KLN2_matrix_cyclic_banded : public KLN2_matrix_banded {
public:
    KLN2_matrix_cyclic_banded(int lower, int upper, int n);
    ~KLN2_matrix_cyclic_banded() override;

    // Entry (i, j), the band wrapping around the corners.
    double& operator()(int i, int j) override;
    // Factorises the band part and prepares the corner correction; falls back
    // to a dense LU decomposition of the whole matrix when the band part is
    // singular.
    bool factorise() override;
    void solve(vector& v) override;

    int corner_columns() const { return k_; }
    bool uses_dense() const { return dense_ != nullptr; }

private:
    void release_factorisation();

    int k_ = 0;   // corner columns, lc + uc
    int lc_ = 0;  // corner columns from the sub-diagonals
    int uc_ = 0;  // corner columns from the super-diagonals
    std::unique_ptr<KLN2_matrix_non_cyclic_banded> band_;
    std::unique_ptr<KLN2_small_int_array10> corner_index_;
    std::unique_ptr<KLN2_small_array16> work_;
    std::unique_ptr<Orvane::kln2::matrix::v1::matrix> z_;          // band^-1 corner columns
    std::unique_ptr<Orvane::kln2::matrix::v1::matrix> h_inverse_;  // capacitance inverse
    std::unique_ptr<KLN2_small_array16> product_;
    std::unique_ptr<Orvane::kln2::matrix::v1::lu_matrix> dense_;
};

#endif
