#include "kln3/base/brent.h"

#include <algorithm>
#include <cmath>

namespace {
// Relative width (20 x 2^-52) below which the bracket counts as collapsed;
// there is no absolute term.
constexpr double relative_tolerance = 4.440892098500626e-15;
} // namespace

KLN3_brent::~KLN3_brent() = default;

int KLN3_brent::solve(double* x, double* f, int* iterations)
{
    *iterations = 0;
    if (!initialise())
        return evaluation_failed;
    KLN3_brent_stepper& st = *stepper_;
    if (enquiry_->converged(st.fa, st.a)) {
        *x = st.a;
        *f = st.fa;
        return root_found;
    }
    if (enquiry_->converged(st.fb, st.b)) {
        *x = st.b;
        *f = st.fb;
        return root_found;
    }
    if (st.fa * st.fb > 0)
        return no_sign_change;

    st.fc = st.fb;
    bool changed = false;
    for (int i = 0; i < max_iterations; ++i) {
        switch (st.step(x, f)) {
        case KLN3_brent_stepper::step_root:
            *iterations = i + 1;
            return root_found;
        case KLN3_brent_stepper::step_collapsed:
            *iterations = i + 1;
            return collapsed;
        case KLN3_brent_stepper::step_failed:
            *iterations = i + 1;
            return evaluation_failed;
        case KLN3_brent_stepper::step_lost_bracket:
            *iterations = i + 1;
            return changed ? bracket_lost : no_sign_change;
        case KLN3_brent_stepper::step_unchanged:
            changed = false;
            break;
        default:
            changed = true;
            break;
        }
    }
    *iterations = max_iterations;
    return iteration_limit;
}

int KLN3_brent_stepper::step(double* x, double* f)
{
    KLN3_brent_enquiry& enq = *enquiry_;
    if (fb * fc > 0) {
        c = a;
        fc = fa;
        d = e = b - a;
    }
    if (std::fabs(fb) > std::fabs(fc)) {
        // Make b the best point.
        a = b;
        b = c;
        c = a;
        fa = fb;
        fb = fc;
        fc = fa;
    }
    tol1 = relative_tolerance * std::fabs(b);
    xm = (c - b) / 2;
    const double t = enq.value_tolerance();

    bool bracketed = !(fb * fc > 0);
    if (bracketed) {
        if (tol1 >= std::fabs(xm)) {
            *x = b;
            *f = fb;
            return step_collapsed;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb) + t) {
            s = fb / fa;
            if (a != c) {
                // Inverse quadratic interpolation.
                q = fa / fc;
                r = fb / fc;
                p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            } else {
                // Secant.
                p = 2 * xm * s;
                q = 1 - s;
            }
            if (p > 0)
                q = -q;
            p = std::fabs(p);
            if (2 * p < std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        bracketed = !(fb * fc >= 0); // one of them exactly 0 ends the stepping
    }
    if (!bracketed) {
        if (enq.converged(fb, b)) {
            *x = b;
            *f = fb;
            return step_root;
        }
    } else {
        b += std::fabs(d) > tol1 ? d : (xm >= 0 ? std::fabs(tol1) : -std::fabs(tol1));
        bool changed = false;
        if (!enq.evaluate(b, &fb, &changed))
            return step_failed;
        if (enq.converged(fb, b)) {
            *x = b;
            *f = fb;
            return step_root;
        }
        if (!changed)
            return step_unchanged;
        // The function changed: refresh the end with the other sign.
        bool ignored = false;
        if (fb * fa < 0) {
            if (!enq.evaluate(a, &fa, &ignored))
                return step_failed;
            if (enq.converged(fa, a)) {
                *x = a;
                *f = fa;
                return step_root;
            }
            c = b;
            fc = fb;
            return step_changed;
        }
        if (fb * fc < 0) {
            if (!enq.evaluate(c, &fc, &ignored))
                return step_failed;
            if (enq.converged(fc, c)) {
                *x = c;
                *f = fc;
                return step_root;
            }
            a = c;
            fa = fc;
        }
        return step_changed;
    }
    if (enq.converged(fc, c)) {
        *x = c;
        *f = fc;
        return step_root;
    }
    return step_lost_bracket;
}
