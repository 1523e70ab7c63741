#ifndef V6N_HIDDEN_LOW_DEGREE_ROOTS_H
#define V6N_HIDDEN_LOW_DEGREE_ROOTS_H

// Real roots of quadratics, cubics and quartics in closed form. Two of the
// solvers also report multiplicities, detecting double, triple and quadruple
// roots within tolerance factors, which is how callers tell a touch from a
// crossing. Roots are written from the first element on.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

// Roots of a x^2 + b x + c with (a, b, c) = (coefficients.x, .y, .z): none
// when the discriminant is below -tolerance^2, one when it is below
// tolerance^2, else two. Returns the count.
V6N_API int VZ_quadratic_roots(double* roots, const VZ_vec3& coefficients, const double* tolerance);

// Real roots of x^3 + a x^2 + b x + c; returns 3 or 1.
V6N_API int VZ_cubic_roots(double* roots, double a, double b, double c);

// Real roots of x^4 + a x^3 + b x^2 + c x + d by Ferrari's method; returns
// 0, 2 or 4 (a double root of one quadratic factor is not reported).
V6N_API int VZ_monic_quartic_roots(double* roots, double a, double b, double c, double d);

// As VZ_monic_quartic_roots, solving the reversed quartic when |d| > 1.
V6N_API int VZ_quartic_roots(double* roots, double a, double b, double c, double d);

// Distinct real roots with their multiplicity of the binomial cubic
// a x^3 + 3b x^2 + 3c x + d; e and f are the tolerance factors.
V6N_API int VZ_cubic_roots_with_multiplicities_direct(double* roots, int* multiplicities, double a, double b,
                                                      double c, double d, double e, double f);
// As the direct form, solving the reversed cubic when |d| > |a|.
V6N_API int VZ_cubic_roots_with_multiplicities(double* roots, int* multiplicities, double a, double b, double c,
                                               double d, double e, double f);

// Distinct real roots with multiplicities of a x^4 + b x^3 + c x^2 + d x + e;
// f and g are the tolerance factors.
V6N_API int VZ_quartic_roots_with_multiplicities_direct(double* roots, int* multiplicities, double a, double b,
                                                        double c, double d, double e, double f, double g);
// As the direct form (tolerance factors passed as g, f), solving the
// reversed quartic when |e| > |a|.
V6N_API int VZ_quartic_roots_with_multiplicities(double* roots, int* multiplicities, double a, double b, double c,
                                                 double d, double e, double g, double f);

#endif
