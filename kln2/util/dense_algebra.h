#ifndef KLN2_UTIL_DENSE_ALGEBRA_H
#define KLN2_UTIL_DENSE_ALGEBRA_H

#include "common/matrix/matrix.h"
#include "common/utility/vector.h"

struct KLN_maths_frustum_functions;

// The dense linear algebra of the 2D solver: the general solve of systems with
// fewer than 128 rows or columns, the singular value decomposition and the
// back-substitution through it. Problems whose smaller dimension exceeds the
// host threshold go to the host's linear-algebra routines when the host has
// registered all three. Every solve gives x with A x = -b.

// True when min(rows, cols) of A exceeds the threshold (100 when negative)
// and the table holds all three routines.
bool KLN2_uses_host_maths(const Orvane::kln2::matrix::v1::matrix& a,
                          const KLN_maths_frustum_functions* table, int threshold);

// Solves A x = -b: exactly for a square A, with the minimum-norm solution for
// fewer rows than columns; x must already hold A's column count of entries
// and is left unchanged on failure. used_host (when not null) receives
// whether the host's routines were chosen.
bool KLN2_solve_general_linear(const Orvane::kln2::matrix::v1::matrix& a,
                               const Orvane::kln2::utility::v1::vector<double, 16>& b,
                               Orvane::kln2::utility::v1::vector<double, 16>& x,
                               bool* used_host, const KLN_maths_frustum_functions* table,
                               int threshold);

// A = U diag(w) V^T. U and V are produced only when their addresses are not
// null. The host route needs w to hold min(m, n) entries, the built-in one n.
// The singular values are not sorted.
bool KLN2_form_nr_svd(const Orvane::kln2::matrix::v1::matrix& a,
                      Orvane::kln2::utility::v1::vector<double, 16>& w,
                      Orvane::kln2::matrix::v1::matrix* u, Orvane::kln2::matrix::v1::matrix* v,
                      bool* used_host, const KLN_maths_frustum_functions* table, int threshold);

// x = -V diag(w+) U^T b, where a singular value of exactly 0 contributes
// nothing; x receives V's row count of entries.
void KLN2_svd_back_substitute(const Orvane::kln2::utility::v1::vector<double, 16>& w,
                              const Orvane::kln2::matrix::v1::matrix& u,
                              const Orvane::kln2::matrix::v1::matrix& v,
                              const Orvane::kln2::utility::v1::vector<double, 16>& b,
                              Orvane::kln2::utility::v1::vector<double, 16>& x);

#endif
