// Arc length and curvature of a curve geometry: the length by adaptive
// Gauss-Legendre integration of the speed |C'(t)|, unrolled over whole
// periods of a periodic curve; the curvature from the first and second
// derivatives.

#include "kln3/geometry/geometry.h"

#include "kln3/base/tolerances.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/geometry/gl_integrator_data.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/spline/curve_length_info.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The Gauss-Legendre table of the system, or one of this module's own for a
// context without per-system globals.
const KLN3_gl_integrator_data& table(KLN3_g3_globals& g)
{
    if (const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared())
        if (const KLN3_gl_integrator_data* d = i->integrator_data())
            return *d;
    static const KLN3_gl_integrator_data fallback;
    return fallback;
}

constexpr int n_points = 6;

// The estimate of the curve's length over [a, b]: false when a > b, 0 when
// the span is below the tolerance.
bool estimate(KLN3_geometry* g, double a, double b, double tolerance, double* value)
{
    if (a > b)
        return false;
    if (b - a < tolerance) {
        *value = 0.0;
        return true;
    }
    const KLN3_gl_integrator_data& t = table(g->g3_globals());
    const double* x = t.abscissae(n_points);
    const double* w = t.weights(n_points);
    const double half = 0.5 * (b - a);
    const double mid = 0.5 * (a + b);
    double sum = 0.0;
    for (int i = 0; i < n_points; ++i)
        sum += w[i] * g->curve_length_integrand(mid + half * x[i]);
    *value = half * sum;
    return std::isfinite(*value);
}

// Bisects until the two halves agree with the whole within the tolerance,
// recording the accepted segments; a failed estimate clears ok. The depth is
// bounded so that a curve that never settles cannot exhaust the stack.
double refine(KLN3_geometry* g, double e, double a, double b, double parameter_tolerance, double tolerance,
              KLN3_curve_length_info* info, bool* ok, int depth)
{
    const double m = 0.5 * (a + b);
    double e1 = 0.0, e2 = 0.0;
    if (!estimate(g, a, m, parameter_tolerance, &e1) || !estimate(g, m, b, parameter_tolerance, &e2)) {
        *ok = false;
        return e;
    }
    if (std::fabs(e1 + e2 - e) < tolerance || depth >= 50) {
        if (info && info->add_segment(a, m))
            info->add_segment(m, b);
        return e1 + e2;
    }
    return refine(g, e1, a, m, parameter_tolerance, tolerance, info, ok, depth + 1) +
           refine(g, e2, m, b, parameter_tolerance, tolerance, info, ok, depth + 1);
}

}  // namespace

double KLN3_geometry::curve_length_integrand(double t)
{
    KLN3_vec_3d d1(0.0, 0.0, 0.0);
    parametric_curve_evaluator(t, nullptr, &d1, nullptr, KLN3_DS_LOWER, false, false);
    return d1.length();
}

bool KLN3_geometry::integrate_span(double a, double b, double* out, KLN3_curve_length_info* info)
{
    const double parameter_tolerance = parametric_accuracy();
    double e = 0.0;
    if (!estimate(this, a, b, parameter_tolerance, &e))
        return false;
    const double tolerance = std::max(KLN3_tolerance::linear_accuracy(g3_globals()), 10.0 * DBL_EPSILON * e);
    bool ok = true;
    *out = refine(this, e, a, b, parameter_tolerance, tolerance, info, &ok, 0);
    return ok;
}

bool KLN3_geometry::curve_length_calc(double a, double b, double* out, KLN3_curve_length_info* info)
{
    if (a >= b) {
        *out = 0.0;
        return false;
    }
    return integrate_span(a, b, out, info);
}

bool KLN3_geometry::curve_length(double a, double b, double* out, KLN3_curve_length_info* info)
{
    if (std::fabs(b - a) < parametric_accuracy()) {
        *out = 0.0;
        return true;
    }
    double lo = 0.0, hi = 0.0;
    if (parametric_limits(&lo, &hi) == KLN3_PARAMETRIC_PERIODIC)
        return periodic_curve_length(a, b, out);
    double length = 0.0;
    if (!curve_length_calc(std::min(a, b), std::max(a, b), &length, info))
        return false;
    if (info)
        info->set_swapped(a > b);
    *out = a <= b ? length : -length;
    return true;
}

bool KLN3_geometry::periodic_curve_length(double a, double b, double* out)
{
    double lo = 0.0, hi = 0.0;
    parametric_curve_limits(&lo, &hi);
    const double period = hi - lo;
    if (!(period > 0.0))
        return false;
    const double mn = std::min(a, b);
    const double mx = std::max(a, b);
    const double k = std::trunc((mx - mn) / period);
    double length = 0.0;
    if (k >= 1.0) {
        double whole = 0.0;
        if (!curve_length_calc(lo, hi, &whole, nullptr))
            return false;
        length = k * whole;
    }
    auto wrap = [lo, period](double x) {
        double d = std::fmod(x - lo, period);
        if (d <= -10.0 * DBL_EPSILON)
            d += period;
        return lo + d;
    };
    const double g = wrap(mx);
    const double h = wrap(mn);
    const double alpha = parametric_accuracy();
    if (g >= h + alpha) {
        double piece = 0.0;
        if (!curve_length_calc(h, g, &piece, nullptr))
            return false;
        length += piece;
    } else if (g <= h - alpha) {
        double piece1 = 0.0, piece2 = 0.0;
        if (!curve_length_calc(h, hi, &piece1, nullptr) || !curve_length(lo, g, &piece2, nullptr))
            return false;
        length += piece1 + piece2;
    }
    *out = b >= a ? length : -length;
    return true;
}

double KLN3_geometry::curvature(double t, KLN3_discontinuity_side side)
{
    if (m_type == KLN3_GT_LINE)
        return 0.0;
    if (m_type == KLN3_GT_CIRCLE) {
        const double r = radius();
        return r > 0.0 ? 1.0 / r : 0.0;
    }
    const bool curve_bit = (m_type_bp & (0x80u | 0x200u | KLN3_cache_bits::planar_curve |
                                         KLN3_cache_bits::marked_spline)) != 0;
    if (m_type != KLN3_GT_ELLIPSE && !curve_bit)
        return 0.0;
    KLN3_vec_3d p, d1(0.0, 0.0, 0.0), d2(0.0, 0.0, 0.0);
    parametric_curve_evaluator(t, &p, &d1, &d2, side, true, true);
    const double s2 = d1.x() * d1.x() + d1.y() * d1.y() + d1.z() * d1.z();
    if (s2 == 0.0)
        return 0.0;
    const double s = std::sqrt(s2);
    return KLN3_cross_length(d1, d2) / (s * s * s);
}
