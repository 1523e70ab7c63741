#ifndef V6N_MODEL_SPAN_BOUNDARY_FINDER_H
#define V6N_MODEL_SPAN_BOUNDARY_FINDER_H

// Narrows a bracket [a, b] of a function of one parameter until the place
// where the function's absolute value falls to a tolerance is known to
// within a parameter tolerance: at a the value is within the tolerance, at
// b it is not. Each step is a model step kept strictly inside the bracket
// (with the derivative when the function gives one, else with the two
// latest values at b), or a bisection. The root finders of the function-
// value spans make one on the stack, run it once and read the root.

#include "v6n_export.h"

// The function a finder works on.
class V6N_API VZ_span_boundary_function {
public:
    virtual ~VZ_span_boundary_function() = default;
    // Asked with 1: whether evaluate can give derivatives.
    virtual bool provides_derivative(int order) = 0;
    // The value (out[0]) and, when asked, the derivative (out[1]) at x;
    // false when the evaluation fails.
    virtual bool evaluate(double x, bool with_derivative, double out[2]) = 0;
};

class V6N_API VZ_span_boundary_finder {
public:
    // Starts with a bisection. With derivatives the function is evaluated
    // at b for its value and derivative there (fb is then replaced); a
    // failed evaluation makes the finder failed.
    VZ_span_boundary_finder(VZ_span_boundary_function& function, double a, double b, double x_tolerance,
                            double f_tolerance, double fb);
    // With the derivative at b given: starts with a model step.
    VZ_span_boundary_finder(VZ_span_boundary_function& function, double a, double b, double x_tolerance,
                            double f_tolerance, double fb, double dfb);

    // 1 with the root (the midpoint of the final bracket); 0 when 40 steps
    // did not converge; 2 when an evaluation failed (or the finder was made
    // failed), the root then not written.
    int solve(double* root);

    double a() const { return a_; }
    double b() const { return b_; }
    bool failed() const { return failed_; }

private:
    // The next parameter: a model step strictly between b and a, else the
    // midpoint.
    double next_parameter() const;

    double a_;
    double b_;
    double previous_;
    double fb_;
    double f_previous_;
    double dfb_;
    double x_tolerance_;
    double f_tolerance_;
    VZ_span_boundary_function* function_;
    double scratch_[2];
    bool failed_;
    bool use_derivative_;
    int bisect_next_;
};

#endif
