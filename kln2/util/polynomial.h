#ifndef KLN2_UTIL_POLYNOMIAL_H
#define KLN2_UTIL_POLYNOMIAL_H

#include "kln2_export.h"

// Real and complex roots of polynomials, and the equations of 2D geometry
// whose roots are often multiple.
//
// Coefficient order is part of each interface: the fixed-degree solvers take
// their coefficients from the highest power down, `polynomial_roots` from the
// constant up, and the monic solvers take only the coefficients below the
// leading 1. Conics are six coefficients [A00, A11, A01, A02, A12, A22] of
// A00 x^2 + A11 y^2 + 2 A01 x y + 2 A02 x + 2 A12 y + A22 = 0; lines are three
// coefficients [a, b, e] of a x + b y + e = 0.
class KLN2_API QTW_polynomial {
public:
    // c[0] x^2 + c[1] x + c[2] = 0; writes 0, 1 (a double root) or 2 roots.
    // The caller makes sure c[0] is not 0.
    static int solve_quadratic(double* roots, const double* c, double tol);

    // x^3 + a x^2 + b x + c = 0 in closed form; 1 or 3 real roots.
    static int solve_cubic(double* roots, double a, double b, double c);

    // c[0] x^3 + c[1] x^2 + c[2] x + c[3] = 0; the number of real roots, or -1
    // when every coefficient lies within tol of 0.
    static int solve_cubic(double* roots, const double* c, double tol);

    // x^4 + a x^3 + b x^2 + c x + d = 0; 0, 2 or 4 real roots.
    static int solve_quartic(double* roots, double a, double b, double c, double d);

    // c[0] + c[1] x + ... + c[degree] x^degree = 0 by Laguerre's method with
    // deflation. Writes the roots found as (re, im) pairs sorted by real part
    // and returns their number; degree is at most 99.
    static int polynomial_roots(double* re, double* im, int degree, const double* c);

    // p0 + p1 C + ... + p4 C^4 + S (q0 + q1 C + q2 C^2 + q3 C^3) = 0 with
    // S^2 + C^2 = 1; writes up to 8 solutions (S, C) and returns their number.
    static int solve_sin_cos_4(double* sines, double* cosines, const double* p,
                               const double* q, double tol);

    // Distinct real roots of a x^3 + 3b x^2 + 3c x + d = 0 with multiplicities.
    static int solve_cubic_m(double* roots, int* mult, double a, double b, double c,
                             double d, double tol_b, double tol_c);

    // Distinct real roots of a x^4 + b x^3 + c x^2 + d x + e = 0 with
    // multiplicities; f and g are the two coincidence tolerances.
    static int solve_quartic_m(double* roots, int* mult, double a, double b, double c,
                               double d, double e, double f, double g);

    // Intersections of a line and a conic: 0, 1 (a tangent point, multiplicity
    // 2) or 2 points.
    static int solve_linear_and_quadratic(double* xs, double* ys, int* mult,
                                          const double* line, const double* conic,
                                          double tol);

    // Intersections of two conics with multiplicities, at most 4 points.
    static int solve_simultaneous_quadratics(double* xs, double* ys, int* mult,
                                             const double* conic_a,
                                             const double* conic_b, double tol);
};

#endif
