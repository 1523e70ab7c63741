#ifndef KLN2_UTIL_FVAL_H
#define KLN2_UTIL_FVAL_H

#include "kln2_export.h"

class QTW_resolution;
class QTW_fspan_list;
class QTW_fval_discontinuity;

// One value of a real function of one parameter: the parameter t, the value
// and first derivative there once they have been prepared, an optional
// record of a discontinuity at t, and the tolerance record the function is
// judged by. A concrete function derives from this class and implements
// evaluation and the making of further values of the same function; the
// order of the virtual operations is an interface with the profile library.
class KLN2_API QTW_fval {
public:
    // 0: the span from this value to another cannot hold what is sought.
    using clash_type = int;
    // 0: within the function's bounds.
    using bounds_type = int;

    QTW_fval(double t, const QTW_resolution& resolution);
    QTW_fval(const QTW_fval& other);
    // Keeps this value's own resolution.
    QTW_fval& operator=(const QTW_fval& other);

    virtual ~QTW_fval();
    // Stores t only; overriders call it and then invalidate what they cache.
    virtual void set_t(double t) = 0;
    // A copy: a new object when target is null, otherwise assigned into it.
    virtual QTW_fval* copy_into(QTW_fval* target) = 0;
    // A value of the same function at t, new or assigned into target; null
    // when the function has no value there.
    virtual QTW_fval* fval_at(double t, QTW_fval* target) = 0;
    // A value at t on the span from this value to end.
    virtual QTW_fval* fval_in_span(double t, QTW_fval* end, QTW_fval* target) = 0;
    // f(t), and f'(t) when nderiv >= 1 and deriv is not null.
    virtual bool evaluate(int nderiv, double* value, double* deriv) = 0;
    // Adds spans covering the range from this value to end.
    virtual bool march(QTW_fval* end, QTW_fspan_list* list, double* measure) = 0;
    // Deactivates the spans that cannot hold what is sought and unites runs
    // of inactive spans; writes the number of spans left that may.
    virtual bool refine_segmentation(QTW_fspan_list* list, double measure, int* count) = 0;
    // Prepares this value to start a span that ends at other.
    virtual bool align_with(QTW_fval* other) = 0;
    virtual double value_resolution() = 0;
    virtual double parameter_resolution() = 0;
    virtual clash_type check_clash(QTW_fval* other, double measure);
    virtual bool out_of_bounds();
    virtual bounds_type bounds();
    virtual bool is_equal(QTW_fval* other);
    virtual void reset();

    double t() const { return t_; }
    double value() const { return value_; }
    double deriv() const { return deriv_; }
    int nderiv() const { return nderiv_; }
    QTW_fval_discontinuity* discontinuity() const { return discontinuity_; }
    bool discontinuous() const { return discontinuity_ != nullptr; }
    const QTW_resolution* resolution() const { return resolution_; }

    // Evaluates up to order n unless already prepared; false (nothing
    // changed) when evaluation fails.
    bool prepare_derivs(int n);
    // Prepares the highest order up to n that evaluation gives.
    void try_prepare_derivs(int n);
    // +1, 0 or -1 against the value resolution (a closed band round 0).
    int sign(double x);
    bool is_zero(double x) { return sign(x) == 0; }
    // Marks this value as a discontinuity and prepares both sides.
    void add_discontinuity();

private:
    void copy_discontinuity(const QTW_fval& other);

    double t_;
    QTW_fval_discontinuity* discontinuity_ = nullptr;  // owned
    int nderiv_ = -1;
    double value_ = 0.0;
    double deriv_ = 0.0;
    const QTW_resolution* resolution_;
};

// The one-sided values and derivatives of a function at a parameter where it
// jumps, evaluated 1e-6 below and above it.
class KLN2_API QTW_fval_discontinuity {
public:
    // Parameter offset of the two sides (absolute, in parameter units).
    static constexpr double side_offset = 1e-6;

    explicit QTW_fval_discontinuity(QTW_fval* parent);
    QTW_fval_discontinuity(const QTW_fval_discontinuity& other) = default;
    QTW_fval_discontinuity& operator=(const QTW_fval_discontinuity& other) = default;
    virtual ~QTW_fval_discontinuity() = default;

    QTW_fval* parent() const { return parent_; }
    double t() const { return parent_->t(); }
    int nderiv() const { return parent_->nderiv(); }
    int nleftderiv() const { return left_count_; }
    int nrightderiv() const { return right_count_; }

    void try_prepare_derivs(int n);
    bool l_value(double* out);
    bool r_value(double* out);
    bool l_deriv(double* out);
    bool r_deriv(double* out);

protected:
    bool prepare_derivs(int nleft, int nright);

private:
    friend class QTW_fval;
    bool prepare_side(double t, int order, int& count, double& value, double& deriv);

    int left_count_ = -1;
    int right_count_ = -1;
    double left_value_ = 0.0;
    double right_value_ = 0.0;
    double left_deriv_ = 0.0;
    double right_deriv_ = 0.0;
    QTW_fval* parent_;  // borrowed
};

// A sign change: its parameter and the values just below and above it.
class KLN2_API QTW_crosser_fval {
public:
    QTW_crosser_fval(double parameter, double low_value, double high_value)
        : parameter_(parameter), low_value_(low_value), high_value_(high_value) {}
    double get_parameter() const { return parameter_; }
    double get_low_value() const { return low_value_; }
    double get_high_value() const { return high_value_; }

private:
    double parameter_;
    double low_value_;
    double high_value_;
};

#endif
