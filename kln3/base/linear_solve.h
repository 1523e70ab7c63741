#ifndef KLN3_BASE_LINEAR_SOLVE_H
#define KLN3_BASE_LINEAR_SOLVE_H

// Answers the solver needs from the matrix components: the Newton correction
// of a possibly non-square system, and the numerical rank of a Jacobian from
// its singular values with the classification of its rows and bases of its
// null spaces. Every solve returns x with A x = -b (exact for square systems,
// minimum-norm for under-determined ones). Failures are a false result or
// rank 0, never a message. None of these consults an abort phase or a timer.

#include "common/matrix/matrix.h"
#include "kln3_export.h"

class KLN3_kln_globals;

// How a row of a Jacobian stands with respect to its rank.
enum KLN3_row_dependence {
    KLN3_ROW_INDEPENDENT = 0,
    // The row depends on a singular direction whose value lies in the
    // doubtful band between a clear gap and full rank.
    KLN3_ROW_DOUBTFUL = 1,
    KLN3_ROW_DEPENDENT = 2
};

// Solves A x = -b for A m x n row-major; x receives n entries. Square
// systems by LU, others by the minimum-norm solution through A A^T (an
// over-determined system makes A A^T singular and fails).
KLN3_API bool KLN3_solve_general_linear(int m, int n, double* A, double* b, double* x);

// The same for the first m rows and n columns of a dense matrix; x must
// already have n entries. Large non-square sparse systems (from 10000
// entries on) go through the sparse Cholesky factorisation of A A^T.
KLN3_API bool KLN3_solve_general_linear(int m, int n, const Orvane::kln3::matrix::v1::matrix& A,
                                        const Orvane::kln3::matrix::v1::dvector& b,
                                        Orvane::kln3::matrix::v1::dvector& x);

// The numerical rank of A from the singular values of A padded to a square
// of order n = max(rows, cols). Every pointer is optional: rows (n entries)
// receives the classification of each row, ratio the smallest kept over the
// largest singular value, doubtful minus the number of doubtful values,
// right_null and left_null new bases of the null spaces (the caller deletes
// them), sorted the singular values in decreasing order. With strict only
// values at most 1e-9 are cut. Rank 0 for a matrix below resolution or a
// failed decomposition.
KLN3_API int KLN3_matrix_rank(KLN3_kln_globals& g, const Orvane::kln3::matrix::v1::matrix& A,
                              KLN3_row_dependence* rows, double* ratio, int* doubtful,
                              Orvane::kln3::matrix::v1::matrix** right_null,
                              Orvane::kln3::matrix::v1::matrix** left_null, bool strict,
                              Orvane::kln3::matrix::v1::dvector* sorted);

// The rank decision of KLN3_matrix_rank given a decomposition U diag(w) V^T
// of A padded to a square.
KLN3_API int KLN3_determine_rank(KLN3_kln_globals& g, const Orvane::kln3::matrix::v1::matrix& A,
                                 const Orvane::kln3::matrix::v1::matrix& U,
                                 const Orvane::kln3::matrix::v1::dvector& w,
                                 const Orvane::kln3::matrix::v1::matrix& V,
                                 KLN3_row_dependence* rows, double* ratio, int* doubtful,
                                 Orvane::kln3::matrix::v1::matrix** right_null,
                                 Orvane::kln3::matrix::v1::matrix** left_null, bool strict,
                                 Orvane::kln3::matrix::v1::dvector* sorted);

#endif
