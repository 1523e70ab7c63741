#ifndef KLN2_NUMERIC_BOUND_ACTION_H
#define KLN2_NUMERIC_BOUND_ACTION_H

// What a one-parameter Newton solver does when its parameter reaches a bound
// of the current segment. The bound hands itself to the action (`accept`),
// which calls the operation that suits the bound's kind; the answer says
// whether the action accepted the bound. The slot order binds the bound
// kinds and the actions.

class KLN2_function_bound;
class KLN2_curve_limit;
class KLN2_parametric_limit;
class KLN2_periodic_limit;
class KLN2_discontinuity;
class KLN2_ellipse_limit;

class KLN2_bound_action {
public:
    virtual bool plain_bound(KLN2_function_bound& bound, double tol_1, double tol_2) = 0;
    virtual bool curve_limit(KLN2_curve_limit& bound, double tol_1, double tol_2) = 0;
    virtual bool parametric_limit(KLN2_parametric_limit& bound, double tol_1, double tol_2) = 0;
    virtual bool periodic_limit(KLN2_periodic_limit& bound, double tol_1, double tol_2) = 0;
    // A discontinuity of kind 1, 3 or 4.
    virtual bool smooth_discontinuity(KLN2_discontinuity& bound, double tol_1, double tol_2) = 0;
    // A discontinuity of kind 2.
    virtual bool corner(KLN2_discontinuity& bound, double tol_1, double tol_2) = 0;
    virtual bool ellipse_limit(KLN2_ellipse_limit& bound, double tol_1, double tol_2) = 0;

protected:
    KLN2_bound_action() = default;
    ~KLN2_bound_action() = default;
};

#endif
