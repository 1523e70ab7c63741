#include "kln2/util/fspan.h"

#include "kln2/util/equation1d.h"
#include "kln2/util/equation1d_solver.h"
#include "kln2/util/fval.h"
#include "kln2/util/polynomial.h"

#include <algorithm>
#include <cmath>
#include <memory>

// The searches inside one span: extremes of its cubic model, the root of the
// function or of its derivative, a point of the opposite sign and a safe
// point just inside its start.

namespace {

// Below this a span length or a model curvature is degenerate.
constexpr double degenerate = 1e-20;
// A converged root is rejected when its value exceeds this many value
// resolutions (it is then no root of the function).
constexpr double root_acceptance = 0.025;
// A candidate whose value has dropped below this fraction of the model's
// prediction is a poor approximation, worth an exact search.
constexpr double poor_fraction = 0.5;
// Fractions of the span's interior tried by the safe-point search.
constexpr double safe_fractions[3] = {0.001, 0.01, 0.1};

// The cubic Hermite interpolant through (t0, f0, f0') and (t1, f1, f1').
struct cubic_model {
    double t0, t1, q, s, p, r;

    cubic_model(double t0_, double f0, double d0, double t1_, double f1, double d1)
        : t0(t0_), t1(t1_) {
        double h = t1 - t0;
        if (std::fabs(h) < degenerate)
            h = 1.0;
        const double h2 = h * h, h3 = h2 * h;
        q = f0 / h3;
        s = d0 / h2 + 3.0 * q;
        p = f1 / h3;
        r = 3.0 * p - d1 / h2;
    }

    double value(double x) const {
        const double u = x - t1, w = x - t0;
        return u * u * w * s - u * u * u * q - u * w * w * r + w * w * w * p;
    }
};

} // namespace

int QTW_fspan::approx_extremes(double* values, double* params) {
    start_->align_with(end_);
    if (!start_->prepare_derivs(1) || !end_->prepare_derivs(1))
        return 0;
    const double t0 = start_->t(), t1 = end_->t();
    const double f0 = start_->value(), f1 = end_->value();
    const cubic_model m(t0, f0, start_->deriv(), t1, f1, end_->deriv());

    // The model's derivative A x^2 + B x + C.
    const double a = 3.0 * (m.s - m.q + m.p - m.r);
    const double b = 6.0 * m.q * t1 - 4.0 * m.s * t1 - 2.0 * m.s * t0 + 4.0 * m.r * t0 +
                     2.0 * m.r * t1 - 6.0 * m.p * t0;
    const double c = 2.0 * m.s * t0 * t1 - 3.0 * m.q * t1 * t1 + m.s * t1 * t1 - m.r * t0 * t0 -
                     2.0 * m.r * t0 * t1 + 3.0 * m.p * t0 * t0;
    const double tol = start_->value_resolution();
    auto inside = [t0, t1](double x) { return (t0 - x) * (t1 - x) < 0.0; };

    int n = 0;
    if (std::fabs(a) <= degenerate) {
        if (std::fabs(b) > tol) {
            const double x = -c / b;
            if (inside(x))
                params[n++] = x;
        }
    } else {
        const double coefficients[3] = {a, b, c};
        double roots[2];
        const int found = QTW_polynomial::solve_quadratic(roots, coefficients, tol);
        if (found == 2 && roots[1] < roots[0])
            std::swap(roots[0], roots[1]);
        for (int i = 0; i < found; ++i)
            if (inside(roots[i]))
                params[n++] = roots[i];
    }
    for (int i = 0; i < n; ++i)
        values[i] = m.value(params[i]);
    if (n == 0 || start_->sign(f0 - f1) != 0)
        return n;
    // Ends of equal value: an extreme counts only when it stands out from
    // their mean.
    const double mean = (f0 + f1) / 2.0;
    for (int i = 0; i < n; ++i)
        if (start_->sign(values[i] - mean) != 0)
            return n;
    return 0;
}

int QTW_fspan::exact_extremes(QTW_fval** out) {
    *out = nullptr;
    start_->align_with(end_);
    if (!start_->prepare_derivs(1) || !end_->prepare_derivs(1))
        return 0;
    if (start_->sign(start_->deriv()) * end_->sign(end_->deriv()) == -1 &&
        find_root(out, true) && *out != nullptr)
        return 1;
    return 0;
}

bool QTW_fspan::find_root(QTW_fval** out, bool of_derivative) {
    *out = nullptr;
    start_->align_with(end_);
    const double tol = start_->parameter_resolution();
    const double t0 = start_->t(), t1 = end_->t();

    std::unique_ptr<QTW_fval_equation> equation;
    std::unique_ptr<QTW_equation1d_solver> solver;
    if (of_derivative) {
        if (!start_->prepare_derivs(1) || !end_->prepare_derivs(1))
            return false;
        equation = std::make_unique<QTW_fval_derivative_equation>(this, 1);
        solver = std::make_unique<QTW_equation1d_solver>(equation.get(), t0, t1, tol,
                                                         start_->deriv(), end_->deriv());
    } else if (start_->nderiv() > 0 && end_->nderiv() > 0) {
        equation = std::make_unique<QTW_fval_equation>(this, 1);
        solver = std::make_unique<QTW_equation1d_solver>(equation.get(), t0, t1, tol,
                                                         start_->value(), end_->value(),
                                                         start_->deriv(), end_->deriv());
    } else {
        if (!start_->prepare_derivs(0) || !end_->prepare_derivs(0))
            return false;
        equation = std::make_unique<QTW_fval_equation>(this, 0);
        solver = std::make_unique<QTW_equation1d_solver>(equation.get(), t0, t1, tol,
                                                         start_->value(), end_->value());
    }
    double root = 0.0;
    const int result = solver->solve(&root);
    equation.reset();  // its temporary value goes now
    if (result == QTW_equation1d_solver::STALLED || result == QTW_equation1d_solver::NO_SIGN_CHANGE)
        return false;

    QTW_fval* v = start_->fval_in_span(root, end_, nullptr);
    if (v == nullptr)
        return false;
    if (result == QTW_equation1d_solver::ROOT) {
        v->try_prepare_derivs(1);
        const double sought = of_derivative ? v->deriv() : v->value();
        if (v->nderiv() >= 0 && !v->is_zero(root_acceptance * sought)) {
            delete v;
            return true;
        }
        *out = v;
        return true;
    }
    // The bracket closed on a jump: the root lies on a discontinuity.
    v->add_discontinuity();
    *out = v;
    return true;
}

bool QTW_fspan::find_opposite(QTW_fval** out) {
    *out = nullptr;
    if (!start_->prepare_derivs(0) || !end_->prepare_derivs(0))
        return true;
    const int sa = start_->sign(start_->value());
    const int sb = end_->sign(end_->value());
    double values[2], params[2];
    const int n = approx_extremes(values, params);
    const double f0 = start_->value(), f1 = end_->value();

    const int d = sa != 0 ? sa : sb;
    const double e = std::min(sa * f0, sb * f1);

    QTW_fval* best = nullptr;
    double best_magnitude = 0.0;
    bool poor = false;
    for (int i = 0; i < n; ++i) {
        const double v = values[i];
        const bool candidate = d == 0 || (d == 1 && v < e) || (d == -1 && v > -e);
        if (!candidate)
            continue;
        QTW_fval* at = start_->fval_in_span(params[i], end_, nullptr);
        if (at == nullptr)
            continue;
        at->try_prepare_derivs(1);
        if (at->nderiv() < 0) {
            delete at;
            continue;
        }
        const double m = at->value();
        const int s = at->sign(m);
        if (s == 0 || s == d) {
            if (std::fabs(m) < poor_fraction * std::fabs(v))
                poor = true;
            delete at;
        } else if (std::fabs(m) > best_magnitude) {
            delete best;
            best = at;
            best_magnitude = std::fabs(m);
        } else {
            delete at;
        }
    }
    *out = best;

    if (poor && best == nullptr) {
        // The model was misleading: look for the exact extreme.
        start_->align_with(end_);
        if (!start_->prepare_derivs(1) || !end_->prepare_derivs(1))
            return true;
        if (start_->sign(start_->deriv()) * end_->sign(end_->deriv()) != -1)
            return true;
        QTW_fval* extreme = nullptr;
        if (find_root(&extreme, true) && extreme != nullptr) {
            extreme->try_prepare_derivs(0);
            const int s = extreme->sign(extreme->value());
            if (extreme->nderiv() >= 0 && s != 0 && s != d)
                *out = extreme;
            else
                delete extreme;
        }
    }
    return true;
}

bool QTW_fspan::find_safe(QTW_fval** out) {
    *out = nullptr;
    const double tol = start_->parameter_resolution();
    const double lo = start_->t() + tol;
    const double w = (end_->t() - tol) - lo;
    if (tol > std::fabs(w))
        return true;
    for (double fraction : safe_fractions) {
        *out = end_->fval_at(lo + fraction * w, nullptr);
        if (*out != nullptr)
            break;
    }
    return true;
}
