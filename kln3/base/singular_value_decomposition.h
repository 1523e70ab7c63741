#ifndef KLN3_BASE_SINGULAR_VALUE_DECOMPOSITION_H
#define KLN3_BASE_SINGULAR_VALUE_DECOMPOSITION_H

// Singular value decomposition A = U diag(w) V^T of an m x n matrix, m >= n,
// by Householder bidiagonalisation and implicitly shifted QR iterations,
// the basis of every rank decision and least-squares correction of the
// solver, and the degenerate solver through which the assembly-motion
// library solves rank-deficient systems.

#include "common/matrix/matrix.h"
#include "kln3_export.h"

// On success a holds U in its first n columns (only with want_u; otherwise
// Householder data), w[0 .. n-1] the singular values (unsorted, all >= 0) and
// v the n x n matrix V (only with want_v). False for m < n, a too short w or
// too small v, and when a value does not converge within 30 tests.
KLN3_API bool KLN3_singular_value_decomposition(Orvane::kln3::matrix::v1::matrix& a,
                                                Orvane::kln3::matrix::v1::dvector& w,
                                                Orvane::kln3::matrix::v1::matrix& v,
                                                bool want_u, bool want_v);

class KLN3_kln_globals;

// Solves degenerate (rank-deficient) systems and answers ranks and singular
// values through one kept decomposition, so that further right-hand sides
// and singular values can be asked afterwards. Owns every object it points
// to but the solution vector; never copied.
class KLN3_API KLN3_svd_degenerate_solver {
public:
    KLN3_svd_degenerate_solver() = default;
    ~KLN3_svd_degenerate_solver();
    KLN3_svd_degenerate_solver(const KLN3_svd_degenerate_solver&) = delete;
    KLN3_svd_degenerate_solver& operator=(const KLN3_svd_degenerate_solver&) = delete;

    void load_matrix(const Orvane::kln3::matrix::v1::matrix& a);
    void load_vector(const Orvane::kln3::matrix::v1::dvector& b);
    void load_solution_pointer(Orvane::kln3::matrix::v1::dvector* x) { x_ = x; }

    // Decomposes the loaded matrix padded with zeros to a square; false for a
    // matrix whose largest entry is below 10 x 2^-52.
    bool svd();
    // Cuts the singular values below 1e-12 of the largest entry; false when
    // the largest singular value is below the angular resolution.
    bool process_singular_values(KLN3_kln_globals& g);
    // The rank of a, or 0 when the decomposition or the cut fails.
    int rank(KLN3_kln_globals& g, const Orvane::kln3::matrix::v1::matrix& a);
    // Least-squares correction x = -V diag(1/w) U^T b. The solution is
    // written only into an x of a.rows() entries, and only when a has at
    // least as many rows as columns (it has a.cols() entries otherwise).
    bool degenerate_solve(KLN3_kln_globals& g, const Orvane::kln3::matrix::v1::matrix& a,
                          const Orvane::kln3::matrix::v1::dvector& b,
                          Orvane::kln3::matrix::v1::dvector& x);
    // The solution for another right-hand side into the stored x, reusing
    // the decomposition (under the same condition on x).
    void back_substitute(const Orvane::kln3::matrix::v1::dvector& b);
    // The same with the loaded right-hand side.
    void back_substitute();
    // The i-th largest singular value, counting from 1; 0 when there is none.
    double singular_value(int i) const;

    bool ok() const { return ok_; }
    int rank_value() const { return rank_value_; }
    double max_abs() const { return max_abs_; }

private:
    Orvane::kln3::matrix::v1::matrix* A_ = nullptr;
    Orvane::kln3::matrix::v1::dvector* b_ = nullptr;
    Orvane::kln3::matrix::v1::dvector* x_ = nullptr;
    Orvane::kln3::matrix::v1::matrix* U_ = nullptr;
    Orvane::kln3::matrix::v1::matrix* V_ = nullptr;
    Orvane::kln3::matrix::v1::dvector* w_ = nullptr;
    double max_abs_ = -1.0;
    int rank_value_ = -1;
    bool ok_ = false;
    Orvane::kln3::matrix::v1::dvector* sorted_ = nullptr;
};

#endif
