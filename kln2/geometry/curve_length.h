#ifndef KLN2_GEOMETRY_CURVE_LENGTH_H
#define KLN2_GEOMETRY_CURVE_LENGTH_H

// The length of a curve between two parameters: a Gauss-Legendre integral of
// the curve's speed refined by adaptive bisection, or a chord-polygon
// estimate when integration is not asked. Intervals are split at
// discontinuities, extension joints and period seams; a spline is measured
// per knot interval, and long splines spread their intervals over at most
// eight tasks that the host may run on its own threads. Each task measures
// its intervals on its own copy of the spline's B-spline and writes only its
// own entries of the interval table, so the host's threads share nothing
// they write, and a serial run gives the same numbers bit for bit.

#include "kln2/geometry/bs2_curve.h"
#include "kln2/util/vec2.h"

class KLN2_gl_table;
class KLN2_geometry;
class KLN2_spline;

// An integral over one variable by the n-point Gauss-Legendre rule.
class KLN2_gl_integral {
public:
    KLN2_gl_integral(int points, double tolerance, const KLN2_gl_table* table);
    KLN2_gl_integral(const KLN2_gl_integral&) = delete;
    KLN2_gl_integral& operator=(const KLN2_gl_integral&) = delete;

    virtual double integrand(double t) const = 0;
    virtual ~KLN2_gl_integral() = default;

    // The rule over [a, b]; an interval shorter than the tolerance has
    // length 0, and one reversed by more than the tolerance fails.
    bool integrate(double a, double b, double* out) const;

    // Clamped into 1 to 40.
    int points;
    double tolerance;
    const KLN2_gl_table* table;
};

// The speed of a curve, transformed as asked.
class KLN2_curve_length_integral : public KLN2_gl_integral {
public:
    KLN2_curve_length_integral(int points, double tolerance, const KLN2_gl_table* table, const KLN2_geometry* curve,
                               bool transformed);
    double integrand(double t) const override;

    const KLN2_geometry* curve;
    unsigned char transformed;
};

// The speed of a spline on its own copy of the spline's B-spline (the
// spline's own evaluation when it has an extension).
class KLN2_spline_curve_length_integral : public KLN2_curve_length_integral {
public:
    KLN2_spline_curve_length_integral(int points, double tolerance, const KLN2_gl_table* table,
                                      const KLN2_spline* spline);
    double integrand(double t) const override;

    const KLN2_spline* spline;
    KLN2_bs2_curve b_spline;
    unsigned char closed;
    unsigned char extended;
    double lower;
    double upper;
};

// Bisects [a, b] until the two halves agree with the whole within tol (or
// within rounding); a failing half clears ok and returns the estimate.
double KLN2_refine_length(double estimate, double a, double b, const KLN2_gl_integral& integral, double tol,
                          bool& ok);
bool KLN2_integrate_and_refine(double a, double b, double tol, const KLN2_gl_integral& integral, double* out);
// L + (L - |p - r|) / 3 with L = |p - q| + |q - r|.
double KLN2_chord_length_estimate(const QTW_vec2& p, const QTW_vec2& q, const QTW_vec2& r);
double KLN2_refine_polygon_length(const KLN2_geometry* curve, double estimate, double a, double m, double b,
                                  double tol, const QTW_vec2& pa, const QTW_vec2& pm, const QTW_vec2& pb,
                                  bool transformed);

// One knot interval of a spline length.
struct KLN2_spline_length_interval {
    double start = 0.0;
    double end = 0.0;
    double length = 0.0;
};

#endif
