#ifndef ORVANE_COMMON_MATRIX_SPARSE_CHOLESKY_H
#define ORVANE_COMMON_MATRIX_SPARSE_CHOLESKY_H

// Sparse Cholesky factorisation of a symmetric positive definite matrix given
// by its upper triangle, in natural order (no fill-reducing permutation):
// elimination tree and column counts, then an up-looking numeric phase into
// a factor whose pattern was computed exactly beforehand.

#include "common/common_export.h"
#include "common/matrix/sparse_matrix.h"

namespace Orvane::ORVANE_LIB::matrix::v1 {

// Elimination tree of a matrix given by its upper triangle with sorted rows:
// parent (-1 for a root), a postorder, the first postorder number among the
// descendants of each column, and the entry count of each factor column.
class ORVANE_COMMON_API sparse_elim_tree {
public:
    explicit sparse_elim_tree(const sparse_col<double>& a);
    virtual ~sparse_elim_tree();
    sparse_elim_tree(const sparse_elim_tree&) = delete;
    sparse_elim_tree& operator=(const sparse_elim_tree&) = delete;

    int n() const { return n_; }
    const int* parent() const { return parent_; }
    const int* post() const { return post_; }
    const int* first() const { return first_; }
    const int* colcount() const { return colcount_; }

private:
    int n_;
    int* parent_;
    int* post_;
    int* first_;
    int* colcount_;
};

// The factor L (lower triangular, the diagonal first in each column). The
// outcome is read from not_positive() and singular(); after either the
// factor is incomplete and must not be used.
class ORVANE_COMMON_API sparse_cholesky_factor : public sparse_col<double> {
public:
    sparse_cholesky_factor(const sparse_col<double>& a, bool scaled);
    ~sparse_cholesky_factor() override;

    double tolerance() const { return tolerance_; }
    bool scaled() const { return scaled_; }
    bool not_positive() const { return not_positive_; }
    bool singular() const { return singular_; }
    bool ok() const { return !not_positive_ && !singular_; }
    const sparse_elim_tree& tree() const { return tree_; }

    // Overwrites b (n entries) with the solution of A x = b; only after a
    // successful factorisation.
    void solve_in_place(utility::v1::vector<double, 16>& b) const;

private:
    void factorise(const sparse_col<double>& a);

    double tolerance_;
    bool scaled_;
    bool not_positive_ = false;
    bool singular_ = false;
    const sparse_col<double>* matrix_;
    sparse_elim_tree tree_;
};

class ORVANE_COMMON_API sparse_cholesky_decom {
public:
    sparse_cholesky_decom(const sparse_col<double>& a, bool scaled);
    virtual ~sparse_cholesky_decom();
    sparse_cholesky_decom(const sparse_cholesky_decom&) = delete;
    sparse_cholesky_decom& operator=(const sparse_cholesky_decom&) = delete;

    const sparse_cholesky_factor& factor() const { return factor_; }

private:
    const sparse_col<double>* matrix_;
    sparse_cholesky_factor factor_;
};

// What a failed sparse Cholesky solve reports.
struct ORVANE_COMMON_API sparse_cholesky_result {
    bool singular = false;
};

// Factorises A and, on success, overwrites b with the solution of A x = b.
// False when the factorisation fails; r (optional) then tells whether the
// matrix was singular rather than not positive definite.
ORVANE_COMMON_API bool sparse_cholesky_solve(const sparse_col<double>& a,
                                             utility::v1::vector<double, 16>& b, bool scaled,
                                             sparse_cholesky_result* r = nullptr);

} // namespace Orvane::ORVANE_LIB::matrix::v1

#endif
