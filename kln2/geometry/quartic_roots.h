#ifndef KLN2_GEOMETRY_QUARTIC_ROOTS_H
#define KLN2_GEOMETRY_QUARTIC_ROOTS_H

// Closed-form real roots of small polynomials for the geometry code.

// The real roots of x^4 + a x^3 + b x^2 + c x + d = 0 by the resolvent
// cubic, each double root once, unsorted; answers their number. When
// |d| > 1 the reversed quartic in 1/x is solved instead. The fifth argument
// is not read; eps scales the double-root test.
int KLN2_quartic_roots(double* roots, double a, double b, double c, double d, double unused, double eps);
int KLN2_monic_quartic_roots(double* roots, double a, double b, double c, double d, double unused, double eps);
// The real roots of a x^2 + b x + c = 0, the smaller first; a linear
// equation when |a| is below the tolerance; one root when the discriminant
// is within max(tol, b^2 tol) of 0.
int KLN2_solve_quadratic(double* roots, double a, double b, double c, double tolerance);

#endif
