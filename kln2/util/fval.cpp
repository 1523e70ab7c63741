#include "kln2/util/fval.h"

#include "kln2/util/fspan.h"
#include "kln2/util/resolution.h"

#include <cmath>

QTW_fval::QTW_fval(double t, const QTW_resolution& resolution)
    : t_(t), resolution_(&resolution) {}

QTW_fval::QTW_fval(const QTW_fval& other)
    : t_(other.t_), nderiv_(other.nderiv_), value_(other.value_), deriv_(other.deriv_),
      resolution_(other.resolution_) {
    copy_discontinuity(other);
}

QTW_fval& QTW_fval::operator=(const QTW_fval& other) {
    if (this == &other)
        return *this;
    t_ = other.t_;
    nderiv_ = other.nderiv_;
    value_ = other.value_;
    deriv_ = other.deriv_;
    delete discontinuity_;
    discontinuity_ = nullptr;
    copy_discontinuity(other);
    return *this;
}

// A copied record belongs to the new value.
void QTW_fval::copy_discontinuity(const QTW_fval& other) {
    if (other.discontinuity_ == nullptr)
        return;
    discontinuity_ = new QTW_fval_discontinuity(*other.discontinuity_);
    discontinuity_->parent_ = this;
}

QTW_fval::~QTW_fval() { delete discontinuity_; }

void QTW_fval::set_t(double t) { t_ = t; }

QTW_fval::clash_type QTW_fval::check_clash(QTW_fval*, double) { return 1; }

bool QTW_fval::out_of_bounds() { return false; }

QTW_fval::bounds_type QTW_fval::bounds() { return 0; }

bool QTW_fval::is_equal(QTW_fval* other) {
    return std::fabs(t_ - other->t_) < parameter_resolution();
}

void QTW_fval::reset() {
    nderiv_ = -1;
    value_ = 0.0;
    deriv_ = 0.0;
    delete discontinuity_;
    discontinuity_ = nullptr;
}

bool QTW_fval::prepare_derivs(int n) {
    if (nderiv_ >= n)
        return true;
    double v = 0.0, d = 0.0;
    if (!evaluate(n, &v, n >= 1 ? &d : nullptr))
        return false;
    value_ = v;
    nderiv_ = n;
    if (n >= 1)
        deriv_ = d;
    return true;
}

void QTW_fval::try_prepare_derivs(int n) {
    for (; n > nderiv_ && n >= 0; --n)
        if (prepare_derivs(n))
            return;
}

int QTW_fval::sign(double x) {
    const double tol = value_resolution();
    if (x > tol)
        return 1;
    if (x < -tol)
        return -1;
    return 0;
}

void QTW_fval::add_discontinuity() {
    if (discontinuity_ == nullptr)
        discontinuity_ = new QTW_fval_discontinuity(this);
    discontinuity_->try_prepare_derivs(1);
}

// Refining a segmentation works on the list only: every active span whose
// ends cannot clash is deactivated, and runs of inactive spans are united.
bool QTW_fval::refine_segmentation(QTW_fspan_list* list, double measure, int* count) {
    int clashing = 0, inactive = 0;
    for (QTW_fspan_list_iter it(list); it.cur() != nullptr; it.next()) {
        QTW_fspan* span = it.cur();
        if (!span->is_active()) {
            ++inactive;
        } else if (span->start_fval()->check_clash(span->end_fval(), measure) != 0) {
            ++clashing;
        } else {
            span->set_active(false);
            ++inactive;
        }
    }
    if (inactive > 1) {
        QTW_fspan* span = list->head();
        while (span != nullptr) {
            if (!span->is_active())
                while (!span->is_tail() && !span->next()->is_active() && span->unite_next()) {
                }
            span = span->is_tail() ? nullptr : span->next();
        }
    }
    if (count != nullptr)
        *count = clashing;
    return true;
}

// ---------------------------------------------------------------- discontinuity

QTW_fval_discontinuity::QTW_fval_discontinuity(QTW_fval* parent) : parent_(parent) {}

bool QTW_fval_discontinuity::prepare_side(double t, int order, int& count, double& value,
                                          double& deriv) {
    QTW_fval* side = parent_->fval_at(t, nullptr);
    if (side == nullptr)
        return false;
    double v = 0.0, d = 0.0;
    const bool ok = side->evaluate(order, &v, order >= 1 ? &d : nullptr);
    delete side;
    if (!ok)
        return false;
    value = v;
    if (order >= 1)
        deriv = d;
    count = order;
    return true;
}

bool QTW_fval_discontinuity::prepare_derivs(int nleft, int nright) {
    if (left_count_ >= nleft && right_count_ >= nright)
        return true;
    bool result = true;
    const double t = parent_->t();
    if (left_count_ < nleft &&
        !prepare_side(t - side_offset, nleft != 0 ? 1 : 0, left_count_, left_value_, left_deriv_))
        result = false;
    if (right_count_ < nright &&
        !prepare_side(t + side_offset, nright != 0 ? 1 : 0, right_count_, right_value_,
                      right_deriv_))
        result = false;
    return result;
}

void QTW_fval_discontinuity::try_prepare_derivs(int n) {
    for (; n >= 0; --n)
        if (prepare_derivs(n, n))
            return;
}

bool QTW_fval_discontinuity::l_value(double* out) {
    prepare_derivs(0, 0);
    if (left_count_ < 0)
        return false;
    *out = left_value_;
    return true;
}

bool QTW_fval_discontinuity::r_value(double* out) {
    prepare_derivs(0, 0);
    if (right_count_ < 0)
        return false;
    *out = right_value_;
    return true;
}

bool QTW_fval_discontinuity::l_deriv(double* out) {
    try_prepare_derivs(1);
    if (left_count_ < 1)
        return false;
    *out = left_deriv_;
    return true;
}

bool QTW_fval_discontinuity::r_deriv(double* out) {
    try_prepare_derivs(1);
    if (right_count_ < 1)
        return false;
    *out = right_deriv_;
    return true;
}
