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

#endif
