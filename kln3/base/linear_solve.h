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

#endif
