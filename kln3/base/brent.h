#ifndef KLN3_BASE_BRENT_H
#define KLN3_BASE_BRENT_H

// Bracketing root search of Brent's kind (bisection, secant and inverse
// quadratic interpolation). KLN3_brent drives the search, KLN3_brent_stepper
// performs one iteration on the search state, and KLN3_brent_enquiry is the
// interface through which both evaluate the function and judge convergence.
// A concrete search derives from all three (the numerical solvers' inequality
// search does) and hands the driver and the stepper its own enquiry.

#include "kln3_export.h"

class KLN3_API KLN3_brent_enquiry {
public:
    // f(x) into *f; false when the evaluation failed. *changed is set when
    // the function itself changed during the evaluation (for example an
    // inequality switched state).
    virtual bool evaluate(double x, double* f, bool* changed) = 0;
    // Whether f counts as zero at x.
    virtual bool converged(double f, double x) = 0;
    // Tolerance on function values used in the interpolation test.
    virtual double value_tolerance() = 0;

protected:
    ~KLN3_brent_enquiry() = default;
};

// The state of one search: b the best estimate, a the previous one, c the
// point whose value has the other sign.
class KLN3_API KLN3_brent_stepper {
public:
    // Results of one iteration.
    enum step_status {
        step_root = 0,          // *x, *f: a point whose value is accepted
        step_collapsed = 1,     // the bracket shrank below tolerance; *x, *f the best point
        step_failed = 2,        // an evaluation failed
        step_lost_bracket = 3,  // no sign change remains
        step_unchanged = 4,     // continue
        step_changed = 5        // continue; the function changed during the step
    };

    explicit KLN3_brent_stepper(KLN3_brent_enquiry& enquiry) : enquiry_(&enquiry) {}

    int step(double* x, double* f);

    double d = 0.0;     // last step
    double e = 0.0;     // step before it
    double p = 0.0;     // interpolation temporaries
    double q = 0.0;
    double r = 0.0;
    double s = 0.0;
    double tol1 = 0.0;  // current absolute tolerance
    double xm = 0.0;    // half the bracket
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double fa = 0.0;
    double fb = 0.0;
    double fc = 0.0;

protected:
    ~KLN3_brent_stepper() = default;

private:
    KLN3_brent_enquiry* enquiry_;
};

class KLN3_API KLN3_brent {
public:
    // Results of a search.
    enum solve_status {
        root_found = 0,         // *x, *f set
        no_sign_change = 1,     // also when the bracket is lost without a changed function
        bracket_lost = 2,       // after the function changed
        evaluation_failed = 3,
        collapsed = 4,          // *x, *f the best point
        iteration_limit = 5
    };

    KLN3_brent(KLN3_brent_stepper& stepper, KLN3_brent_enquiry& enquiry, int max_iterations)
        : max_iterations(max_iterations), stepper_(&stepper), enquiry_(&enquiry)
    {
    }

    // Prepares a, b, fa, fb, c and fc of the stepper; false when an
    // evaluation failed.
    virtual bool initialise() = 0;
    virtual ~KLN3_brent();

    int solve(double* x, double* f, int* iterations);

    int max_iterations;

private:
    KLN3_brent_stepper* stepper_;
    KLN3_brent_enquiry* enquiry_;
};

#endif
