#ifndef KLN3_BASE_LINE_SEARCH_MINIMUM_H
#define KLN3_BASE_LINE_SEARCH_MINIMUM_H

// One-dimensional minimiser over a step parameter, used as a line search
// along a Newton correction. The derived class supplies the starting
// bracket, the parameter tolerance and the function; the search first
// halves the full step until the function falls below its value at the
// start of the bracket, then refines the minimum by Brent's method
// (parabolic interpolation through the three best points, golden-section
// steps otherwise).

#include "kln3_export.h"

class KLN3_API KLN3_line_search_minimum {
public:
    KLN3_line_search_minimum() = default;

    // The starting bracket a < b with its function values; false when none.
    virtual bool bracket(double* a, double* fa, double* b, double* fb) = 0;
    // The absolute tolerance on the parameter.
    virtual double tolerance() = 0;
    // The function value at t (the derived class may also apply the step).
    virtual double evaluate(double t) = 0;
    virtual ~KLN3_line_search_minimum();

    // False only when no bracket can be given; otherwise x and fx hold the result.
    bool minimise(int max_iterations);

    double x() const { return x_; }
    double fx() const { return fx_; }

protected:
    // One Brent iteration.
    void step();

    double a_ = 0.0;
    double b_ = 0.0;
    double u_ = 0.0;
    double v_ = 0.0;
    double w_ = 0.0;
    double x_ = 0.0;
    double fa_ = 0.0;
    double fb_ = 0.0;
    double fu_ = 0.0;
    double fv_ = 0.0;
    double fw_ = 0.0;
    double fx_ = 0.0;
    double tol_ = 0.0;
};

#endif
