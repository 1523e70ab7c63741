#include "kln2/geometry/ellipse_routines.h"

#include "kln2/geometry/geometry.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

double model_precision(const KLN2_geometry* g) {
    const double z = g->zero_distance();
    return z > 0.0 ? z : 0.2 * g->res_linear() * 1e-3;
}

// The projection residual f = (E(t) - P) . T1 and its derivative; false
// where the ellipse is degenerate.
bool ellipse_residual(const KLN2_geometry* e, const QTW_vec2& p, double t, double& f, double& df) {
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    KLN2_ellipse_semi_axes(e, a, b);
    const QTW_vec2 c = e->ellipse_centre(true);
    const double ct = std::cos(t);
    const double st = std::sin(t);
    const QTW_vec2 x = c + ct * a + st * b - p;
    const QTW_vec2 tangent = -st * a + ct * b;
    const QTW_vec2 second = -ct * a - st * b;
    const double h = tangent.length();
    if (h < e->precision())
        return false;
    const QTW_vec2 t1 = tangent / h;
    const double axis_term = (a % a) - (b % b);
    const QTW_vec2 t1_dash = (second - t1 * (axis_term * st * ct / h)) / h;
    f = x % t1;
    df = (x % t1_dash) + h;
    return true;
}

// The same for a general curve, from its evaluation.
bool curve_residual(const KLN2_geometry* g, const QTW_vec2& p, double t, double& f, double& df) {
    QTW_vec2 pos(0.0, 0.0);
    QTW_vec2 d1(0.0, 0.0);
    QTW_vec2 d2(0.0, 0.0);
    g->evaluate_parametric(t, &pos, &d1, &d2, nullptr, true);
    const double h = d1.length();
    if (h < g->precision())
        return false;
    const QTW_vec2 x = pos - p;
    f = (x % d1) / h;
    df = ((d1 % d1) + (x % d2)) / h - f * (d1 % d2) / (h * h);
    return true;
}

double clamp_to_limits(const KLN2_geometry* g, double t) {
    double upper = 0.0;
    double lower = 0.0;
    if (g->parametric_limits(&upper, &lower) && upper > lower)
        return t < lower ? lower : t > upper ? upper : t;
    return t;
}

// Newton from `start`, then a bracketed bisection about the start when
// Newton does not settle.
template <class Residual>
double project(const KLN2_geometry* g, const QTW_vec2& p, double start, Residual residual, bool clamp,
               bool* failed) {
    const double tiny = model_precision(g);
    double t = start;
    for (int i = 0; i < 60; ++i) {
        double f = 0.0;
        double df = 0.0;
        if (!residual(g, p, t, f, df))
            break;
        if (std::fabs(f) < tiny) {
            if (failed != nullptr)
                *failed = false;
            return t;
        }
        if (df == 0.0)
            break;
        double step = -f / df;
        if (step > pi / 2)
            step = pi / 2;
        if (step < -pi / 2)
            step = -pi / 2;
        const double next = clamp ? clamp_to_limits(g, t + step) : t + step;
        if (next == t) {
            if (failed != nullptr)
                *failed = std::fabs(f) >= g->res_linear();
            return t;
        }
        t = next;
    }
    double f_t = 0.0;
    double df = 0.0;
    if (residual(g, p, t, f_t, df) && std::fabs(f_t) < g->res_linear()) {
        if (failed != nullptr)
            *failed = false;
        return t;
    }
    // Look for a sign change about the start and bisect it.
    double m = start;
    double l = start;
    double fm = 0.0;
    double fl = 0.0;
    bool ok = residual(g, p, m, fm, df) && residual(g, p, l, fl, df);
    while (ok && fm * fl > 0.0 && l - m < pi) {
        m -= 0.2;
        l += 0.2;
        ok = residual(g, p, m, fm, df) && residual(g, p, l, fl, df);
    }
    if (ok && fm * fl < 0.0) {
        double mid = start;
        for (int i = 0; i < 100; ++i) {
            mid = 0.5 * (l + m);
            double fmid = 0.0;
            if (!residual(g, p, mid, fmid, df))
                break;
            if (std::fabs(fmid) < tiny) {
                if (failed != nullptr)
                    *failed = false;
                return mid;
            }
            if (fmid * fl <= 0.0) {
                m = mid;
            } else {
                l = mid;
                fl = fmid;
            }
        }
        if (failed != nullptr)
            *failed = true;
        return mid;
    }
    if (failed != nullptr)
        *failed = true;
    return start;
}

} // namespace

bool KLN2_is_limited_ellipse(const KLN2_geometry* e) {
    return e->start_limit_handler() != nullptr || e->end_limit_handler() != nullptr;
}

void KLN2_ellipse_semi_axes(const KLN2_geometry* e, QTW_vec2& major, QTW_vec2& minor) {
    const QTW_vec2 u = e->ellipse_direction(true, true);
    major = e->ellipse_major_radius(true) * u;
    minor = e->ellipse_minor_radius(true) * QTW_vec2(-u.y, u.x);
}

void KLN2_point_at_angle(QTW_vec2& out, const KLN2_geometry* e, double angle) {
    if (KLN2_is_limited_ellipse(e)) {
        e->evaluate_parametric(angle, &out, nullptr, nullptr, nullptr, true);
        return;
    }
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    KLN2_ellipse_semi_axes(e, a, b);
    out = e->ellipse_centre(true) + std::cos(angle) * a + std::sin(angle) * b;
}

QTW_vec2 KLN2_tangent_at_angle(const KLN2_geometry* e, double angle) {
    if (KLN2_is_limited_ellipse(e)) {
        QTW_vec2 d(0.0, 0.0);
        e->evaluate_parametric(angle, nullptr, &d, nullptr, nullptr, true);
        return d;
    }
    QTW_vec2 a(0.0, 0.0);
    QTW_vec2 b(0.0, 0.0);
    KLN2_ellipse_semi_axes(e, a, b);
    return -std::sin(angle) * a + std::cos(angle) * b;
}

double KLN2_project_point_to_ellipse(const QTW_vec2& p, double start, const KLN2_geometry* e, bool* failed) {
    if (KLN2_is_limited_ellipse(e)) {
        double t = start;
        const bool ok = KLN2_project_point_to_parametric(p, e, start, nullptr, &t);
        if (failed != nullptr)
            *failed = !ok;
        return t;
    }
    return project(e, p, start, ellipse_residual, false, failed);
}

void KLN2_nearest_point_on_curve(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* curve, bool* failed) {
    if (curve->type == 3) {
        const double start = curve->angle_of_point(p - curve->ellipse_centre(true));
        const double t = KLN2_project_point_to_ellipse(p, start, curve, failed);
        KLN2_point_at_angle(out, curve, t);
        return;
    }
    // A general curve: start from the nearest of a coarse set of samples.
    double upper = 0.0;
    double lower = 0.0;
    curve->parametric_limits(&upper, &lower);
    double best = lower;
    double best_d = -1.0;
    for (int i = 0; i <= 32; ++i) {
        const double t = lower + i * (upper - lower) / 32.0;
        QTW_vec2 q(0.0, 0.0);
        curve->evaluate_parametric(t, &q, nullptr, nullptr, nullptr, true);
        const double d = (q - p).length_squared();
        if (best_d < 0.0 || d < best_d) {
            best_d = d;
            best = t;
        }
    }
    double t = best;
    const bool ok = KLN2_project_point_to_parametric(p, curve, best, nullptr, &t);
    if (failed != nullptr)
        *failed = !ok;
    curve->evaluate_parametric(t, &out, nullptr, nullptr, nullptr, true);
}

double KLN2_ellipse_distance_from_point(const QTW_vec2& p, const KLN2_geometry* e) {
    QTW_vec2 foot(0.0, 0.0);
    KLN2_nearest_point_on_curve(foot, p, e, nullptr);
    return (foot - p).length();
}

bool KLN2_project_point_to_parametric(const QTW_vec2& p, const KLN2_geometry* curve, double start,
                                      const KLN2_dimension_data*, double* out) {
    bool failed = false;
    const double t = project(curve, p, start, curve_residual, true, &failed);
    if (out != nullptr)
        *out = t;
    return !failed;
}
