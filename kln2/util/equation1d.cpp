#include "kln2/util/equation1d.h"

#include "kln2/util/fspan.h"
#include "kln2/util/fval.h"

QTW_fval_equation::~QTW_fval_equation() { delete current_; }

int QTW_fval_equation::bound_code(int bounds) {
    switch (bounds) {
    case 0:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 3;
    }
}

QTW_fval* QTW_fval_equation::value_at(double x) {
    QTW_fval* made = span_->start_fval()->fval_in_span(x, span_->end_fval(), current_);
    if (made == nullptr)
        return nullptr;
    if (made != current_) {
        delete current_;
        current_ = made;
    }
    return current_;
}

bool QTW_fval_equation::evaluate(double x, int nderiv, double* out, int* bound) {
    QTW_fval* v = value_at(x);
    if (v == nullptr || !v->prepare_derivs(nderiv))
        return false;
    out[0] = v->value();
    if (nderiv > 0)
        out[1] = v->deriv();
    if (bound != nullptr)
        *bound = bound_code(v->bounds());
    return true;
}

int QTW_fval_equation::bound_at(double x) {
    QTW_fval* v = value_at(x);
    return v != nullptr ? bound_code(v->bounds()) : 3;
}

int QTW_fval_equation::start_bound() { return bound_code(span_->start_fval()->bounds()); }

int QTW_fval_equation::end_bound() { return bound_code(span_->end_fval()->bounds()); }

bool QTW_fval_derivative_equation::evaluate(double x, int nderiv, double* out, int* bound) {
    if (nderiv != 0)
        return false;
    QTW_fval* v = value_at(x);
    if (v == nullptr || !v->prepare_derivs(1))
        return false;
    if (bound != nullptr)
        *bound = bound_code(v->bounds());
    out[0] = v->deriv();
    return true;
}
