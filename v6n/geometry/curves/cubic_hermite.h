#ifndef V6N_GEOMETRY_CURVES_CUBIC_HERMITE_H
#define V6N_GEOMETRY_CURVES_CUBIC_HERMITE_H

// The cubic that interpolates one scalar between two parameters from its
// values and slopes at both ends. Tracks evaluate between march steps with
// three of them, one per coordinate; the view-box code finds the extrema of
// a projected coordinate with one.

#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_cubic_hermite {
public:
    // Value p0 and slope d0 at t0, value p1 and slope d1 at t1. An interval
    // shorter than 1e-20 is taken as 1 long, so the cubic stays finite.
    VZ_cubic_hermite(double t0, double p0, double d0, double t1, double p1, double d1, VZ_resolution const* res);

    // The value at t; out, when given, receives the value and the first
    // n_derivs (up to 3) derivatives (out must be given when n_derivs > 0).
    double evaluate(double t, int n_derivs, double* out) const;
    // The parameters strictly between a and b where the slope vanishes, in
    // ascending order; returns how many (0, 1 or 2). With skip_double set a
    // double root of the slope (an inflexion, not an extremum) is left out.
    int find_roots(double a, double b, double* roots, bool skip_double) const;

private:
    VZ_resolution const* res_;
    double t0_;
    double t1_;
    // With r = t - t0 and s = t - t1 the cubic is A s^2 r - B s^3 - C s r^2 + D r^3.
    double B_;
    double A_;
    double C_;
    double D_;
};

#endif
