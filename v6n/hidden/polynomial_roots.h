#ifndef V6N_HIDDEN_POLYNOMIAL_ROOTS_H
#define V6N_HIDDEN_POLYNOMIAL_ROOTS_H

// All complex roots of a real polynomial by Laguerre iteration with
// deflation, and the angles that solve the trigonometric equations of the
// distance and intersection predicates between circles and other curves:
//
//   A0 + A1 cos x + ... + A4 cos^4 x + sin x (B0 + B1 cos x + ... + B3 cos^3 x) = 0.

#include "v6n_export.h"

class VZ_resolution;

// The solutions of the trigonometric equation (the trigonometric quartic of
// the circle extrema and intersections) as (sine, cosine) pairs, at most 8
// of each. Coefficients and imaginary parts within the resolution's
// resnor count as zero. Returns the number of solutions written.
V6N_API int VZ_trigonometric_roots(double* sines, double* cosines, const double* A, const double* B,
                                   const VZ_resolution* res);

// The complex roots of c0 + c1 x + ... + c_degree x^degree (degree at most
// 99), sorted by real part. Returns the number found, fewer than the degree
// when an iteration failed.
V6N_API int VZ_polynomial_roots(double* real_parts, double* imaginary_parts, int degree, const double* coefficients,
                                const VZ_resolution* res);

// One root by Laguerre's method from the estimate (*re, *im) of the
// polynomial with ascending coefficients; 1 on convergence, 0 on failure.
V6N_API int VZ_laguerre_root(double* re, double* im, const double* coefficients, int degree, double tol);

#endif
