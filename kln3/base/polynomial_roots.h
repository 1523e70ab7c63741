#ifndef KLN3_BASE_POLYNOMIAL_ROOTS_H
#define KLN3_BASE_POLYNOMIAL_ROOTS_H

// Polynomial root finders of the geometry code: a quartic solver (extrema
// between a ray and a circle), Laguerre's method with deflation for general
// real polynomials, and the degree-8 trigonometric equation of the extrema
// between circles built on it.

#include "kln3/include/kln3_export.h"

// The real roots of x^4 + a x^3 + b x^2 + c x + d = 0, by Ferrari's method
// through the resolvent cubic; returns their number (0, 2 or 4). A double
// root that shows as a zero discriminant contributes nothing.
KLN3_API int KLN3_solve_quartic(double roots[4], double a, double b, double c, double d);

// The same, solved through the reversed polynomial when |d| > 1.
KLN3_API int KLN3_solve_quartic_scaled(double roots[4], double a, double b, double c, double d);

// All roots of coef[0] + coef[1] x + ... + coef[n] x^n (real parts in re,
// imaginary parts in im), sorted by ascending real part; a complex root is
// followed by its conjugate. Returns the number found, below n when an
// iteration failed.
KLN3_API int KLN3_polynomial_roots(double re[], double im[], int n, const double coef[]);

// Improves the root estimate (re, im) of the polynomial of degree n by
// Laguerre's method; 1 on convergence, 0 on failure.
KLN3_API int KLN3_laguerre_root(double* re, double* im, const double coef[], int n);

// The angles t solving
//   p0 + p1 cos t + p2 cos^2 t + p3 cos^3 t + p4 cos^4 t
//     + sin t (q0 + q1 cos t + q2 cos^2 t + q3 cos^3 t) = 0
// through the half-angle substitution, as their sines and cosines (up to 8);
// returns their number.
KLN3_API int KLN3_half_angle_octic_roots(double sin_out[], double cos_out[], const double p[5], const double q[4]);

#endif
