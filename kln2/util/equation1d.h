#ifndef KLN2_UTIL_EQUATION1D_H
#define KLN2_UTIL_EQUATION1D_H

#include "kln2_export.h"

class QTW_fspan;
class QTW_fval;

// A one-variable equation for the bracketed root solver. A bound code is 0
// when the point lies within the function's bounds and 1, 2 or 3 otherwise.
class KLN2_API QTW_equation1d {
public:
    QTW_equation1d() = default;
    QTW_equation1d(const QTW_equation1d&) = delete;
    QTW_equation1d& operator=(const QTW_equation1d&) = delete;

    // Whether derivatives up to order n are available.
    virtual bool has_derivatives(int n) = 0;
    // out[0] = value at x and, for nderiv >= 1, out[1] = first derivative;
    // the bound code at x when bound is not null. False when it cannot.
    virtual bool evaluate(double x, int nderiv, double* out, int* bound) = 0;
    virtual int bound_at(double x) = 0;
    virtual int start_bound() = 0;
    virtual int end_bound() = 0;
    virtual ~QTW_equation1d() = default;
};

// The function of one span. The value it made last is owned and offered
// for reuse at the next evaluation.
class KLN2_API QTW_fval_equation : public QTW_equation1d {
public:
    // derivatives: 1 when the span's end values carry first derivatives.
    QTW_fval_equation(QTW_fspan* span, int derivatives) : span_(span), derivatives_(derivatives) {}
    ~QTW_fval_equation() override;

    bool has_derivatives(int n) override { return n <= derivatives_; }
    bool evaluate(double x, int nderiv, double* out, int* bound) override;
    int bound_at(double x) override;
    int start_bound() override;
    int end_bound() override;

    // The bound code of a function value's bounds: 0 -> 0, 2 -> 1, 3 -> 2,
    // anything else -> 3.
    static int bound_code(int bounds);

protected:
    // The value at x made from the span's start value; null on failure.
    QTW_fval* value_at(double x);
    int derivatives() const { return derivatives_; }

private:
    QTW_fspan* span_;           // borrowed
    QTW_fval* current_ = nullptr;  // owned
    int derivatives_;
};

// The first derivative of a span's function.
class KLN2_API QTW_fval_derivative_equation : public QTW_fval_equation {
public:
    using QTW_fval_equation::QTW_fval_equation;

    bool has_derivatives(int n) override { return n + 1 <= derivatives(); }
    bool evaluate(double x, int nderiv, double* out, int* bound) override;
};

#endif
