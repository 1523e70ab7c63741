#include "kln2/util/equation1d_solver.h"

#include "kln2/util/equation1d.h"
#include "kln2/util/polynomial.h"

#include <algorithm>
#include <cmath>

namespace {

// A residual below this is a root at once.
constexpr double exact_zero = 1e-16;
// A converged bracket is a root when the residual is below this, otherwise a
// jump of sign.
constexpr double root_residual = 1e-10;
// Relative spacing of doubles used in the bracket tolerance.
constexpr double relative_spacing = 2e-16;
// Stall tests of the monitor.
constexpr double residual_too_large = 0.1;
constexpr double residual_negligible = 1e-16;
// Below this a bracket or a fitted curvature is degenerate.
constexpr double degenerate = 1e-20;
// The Newton iteration bisects unconditionally after this many residuals.
constexpr int newton_patience = 20;

} // namespace

QTW_convergence_monitor::QTW_convergence_monitor() : ring_(new double[4]()) {}

QTW_convergence_monitor::~QTW_convergence_monitor() { delete[] ring_; }

void QTW_convergence_monitor::add(double residual) {
    if (count_ >= limit_ - 1) {
        stalled_ = true;
        return;
    }
    ++count_;
    if (count_ < window_ - ring_size_)
        return;
    const int mask = ring_size_ - 1;
    ring_[count_ & mask] = residual;
    if (count_ < window_)
        return;
    const double recent = std::fabs(ring_[count_ & mask]) + std::fabs(ring_[(count_ - 1) & mask]);
    const double older =
        std::fabs(ring_[(count_ - 2) & mask]) + std::fabs(ring_[(count_ - 3) & mask]);
    if (recent > residual_too_large || older < residual_negligible || recent / older > ratio_)
        stalled_ = true;
}

QTW_equation1d_solver::QTW_equation1d_solver(QTW_equation1d* equation, double lower,
                                             double upper, double tolerance, double lower_value,
                                             double upper_value)
    : lower_(lower), upper_(upper), tolerance_(tolerance), lower_value_(lower_value),
      upper_value_(upper_value), lower_derivative_(0.0), upper_derivative_(0.0), known_(1),
      equation_(equation) {}

QTW_equation1d_solver::QTW_equation1d_solver(QTW_equation1d* equation, double lower,
                                             double upper, double tolerance, double lower_value,
                                             double upper_value, double lower_derivative,
                                             double upper_derivative)
    : lower_(lower), upper_(upper), tolerance_(tolerance), lower_value_(lower_value),
      upper_value_(upper_value), lower_derivative_(lower_derivative),
      upper_derivative_(upper_derivative), known_(2), equation_(equation) {}

int QTW_equation1d_solver::solve(double* root) {
    return equation_->has_derivatives(1) ? newton(root) : brent(root);
}

// Brent's method: inverse quadratic interpolation or secant steps while they
// stay well inside the bracket, bisection otherwise. A point whose evaluation
// failed keeps its previous value and is not interpolated through.
int QTW_equation1d_solver::brent(double* root) {
    double a = lower_, b = upper_, c = b;
    double fa = 0.0, fb = 0.0, fc;
    bool ok_a = true, ok_b = true, ok_c;
    if (known_ >= 1) {
        fa = lower_value_;
        fb = upper_value_;
    } else {
        ok_a = equation_->evaluate(a, 0, &fa, nullptr);
        ok_b = equation_->evaluate(b, 0, &fb, nullptr);
    }
    fc = fb;
    ok_c = ok_b;
    if (fa * fb > 0.0)
        return NO_SIGN_CHANGE;

    double d = 0.0, e = 0.0;
    QTW_convergence_monitor monitor;
    for (;;) {
        if (monitor.count() >= monitor.window() && monitor.stalled())
            return STALLED;
        if (fb * fc > 0.0) {
            c = a;
            fc = fa;
            ok_c = ok_a;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            // Keep the best point in b.
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
            ok_a = ok_b;
            ok_b = ok_c;
            ok_c = ok_a;
        }
        if (std::fabs(fb) < exact_zero) {
            *root = b;
            return ROOT;
        }
        const double tol1 = relative_spacing * std::fabs(b) + 0.5 * tolerance_;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1) {
            *root = b;
            return std::fabs(fb) < root_residual ? ROOT : DISCONTINUITY;
        }
        bool interpolated = false;
        if (ok_a && ok_b && ok_c && std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * xm * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            p = std::fabs(p);
            if (2.0 * p < std::min(3.0 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
                interpolated = true;
            }
        }
        if (!interpolated)
            d = e = xm;
        a = b;
        fa = fb;
        ok_a = ok_b;
        if (std::fabs(d) > tol1)
            b += d;
        else
            b += xm <= 0.0 ? -tol1 : tol1;
        double value = fb;
        ok_b = equation_->evaluate(b, 0, &value, nullptr);
        if (ok_b)
            fb = value;
        monitor.add(fb);
    }
}

// Newton's method kept inside the bracket: bisection (weighted towards the
// side within the function's bounds) whenever the Newton step would leave
// the bracket or converge too slowly. The start is the root of the quadratic
// that matches the end values and derivatives.
int QTW_equation1d_solver::newton(double* root) {
    double lo, hi, f_lo, d_lo, d_hi;
    if (upper_value_ > lower_value_) {
        lo = lower_;
        hi = upper_;
        f_lo = lower_value_;
        d_lo = lower_derivative_;
        d_hi = upper_derivative_;
    } else {
        lo = upper_;
        hi = lower_;
        f_lo = upper_value_;
        d_lo = upper_derivative_;
        d_hi = lower_derivative_;
    }
    double x0 = (lower_ + upper_) / 2.0;
    if (std::fabs(lower_ - upper_) > degenerate) {
        const double ca = 0.5 * (d_lo - d_hi) / (lo - hi);
        const double cb = d_lo - 2.0 * ca * lo;
        const double cc = f_lo - ca * lo * lo - cb * lo;
        if (std::fabs(ca) > degenerate) {
            const double coefficients[3] = {ca, cb, cc};
            double roots[2];
            const int n = QTW_polynomial::solve_quadratic(roots, coefficients, tolerance_);
            for (int i = 0; i < n; ++i) {
                if ((roots[i] - lo) * (roots[i] - hi) < 0.0) {
                    x0 = roots[i];
                    break;
                }
            }
        }
    }

    int b_lo = equation_->bound_at(lo);
    int b_hi = equation_->bound_at(hi);
    double dx = hi - lo;
    double dxold = dx;
    double previous_dx = dx;
    double out[2] = {0.0, 0.0};
    int bx = 0;
    if (!equation_->evaluate(x0, 1, out, &bx))
        return NO_SIGN_CHANGE;
    double f = out[0], df = out[1];
    QTW_convergence_monitor monitor;
    double x = x0;

    for (;;) {
        if (monitor.count() >= monitor.window() && monitor.stalled()) {
            *root = x;
            return STALLED;
        }
        int side = 0;
        if (bx != 0) {
            if (b_lo != 0 && b_hi == 0)
                side = 1;
            else if (b_lo == 0 && b_hi != 0)
                side = -1;
        }
        const double fraction = side == 1 ? 0.75 : (side == -1 ? 0.25 : 0.5);
        const double bisection = (hi - lo) * fraction;

        if (monitor.count() > newton_patience ||
            ((x - lo) * df - f) * ((x - hi) * df - f) >= 0.0 ||
            std::fabs(2.0 * f) > std::fabs(df * dxold)) {
            dx = bisection;
            x = lo + dx;
        } else {
            dx = f / df;
            x -= dx;
            if (side != 0 && ((side == 1 && dx < 0.0) || (side == -1 && dx > 0.0) ||
                              std::fabs(bisection) > std::fabs(dx))) {
                dx = bisection;
                x = lo + dx;
            }
        }
        if (std::fabs(dx) < tolerance_ && bx == 0) {
            *root = x;
            return std::fabs(f) < root_residual ? ROOT : DISCONTINUITY;
        }
        if (!equation_->evaluate(x, 1, out, &bx))
            return NO_SIGN_CHANGE;
        f = out[0];
        df = out[1];
        if (bx != 0 && side != 0) {
            if (b_lo != 0 && b_hi != 0) {
                *root = x;
                return STALLED;
            }
            if (side == 1) {
                lo = x;
                b_lo = bx;
            } else {
                hi = x;
                b_hi = bx;
            }
        } else if (bx != 0 && b_lo != 0 && b_hi != 0) {
            *root = x;
            return STALLED;
        } else if (f < 0.0) {
            lo = x;
            b_lo = bx;
        } else {
            hi = x;
            b_hi = bx;
        }
        monitor.add(f);
        dxold = previous_dx;
        previous_dx = dx;
    }
}
