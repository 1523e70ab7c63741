#ifndef TESTS_KLN2_UTIL_FVAL_FIXTURES_H
#define TESTS_KLN2_UTIL_FVAL_FIXTURES_H

// A concrete function for the span machinery's tests: values and derivatives
// come from a lambda, evaluations and live values are counted.

#include "kln2/util/fspan.h"
#include "kln2/util/fval.h"
#include "kln2/util/resolution.h"

#include <functional>
#include <memory>

namespace kln2_test {

struct function_spec {
    // Writes f(t) and, when d is not null, f'(t); false when undefined.
    std::function<bool(double t, int order, double* v, double* d)> f;
    double value_resolution = 1e-10;
    double parameter_resolution = 1e-10;
    std::function<int(double t0, double t1)> clash;  // default: may clash
    int evaluations = 0;
    int live = 0;
};

class test_fval : public QTW_fval {
public:
    test_fval(double t, const QTW_resolution& r, std::shared_ptr<function_spec> spec)
        : QTW_fval(t, r), spec_(std::move(spec)) {
        ++spec_->live;
    }
    test_fval(const test_fval& other) : QTW_fval(other), spec_(other.spec_) { ++spec_->live; }
    test_fval& operator=(const test_fval& other) {
        QTW_fval::operator=(other);
        return *this;
    }
    ~test_fval() override { --spec_->live; }

    void set_t(double t) override {
        QTW_fval::set_t(t);
        reset();
    }
    QTW_fval* copy_into(QTW_fval* target) override {
        if (target == nullptr)
            return new test_fval(*this);
        if (target != this)
            *target = *this;
        return target;
    }
    QTW_fval* fval_at(double t, QTW_fval* target) override {
        double v = 0.0;
        if (!spec_->f(t, 0, &v, nullptr))
            return nullptr;
        if (target == nullptr)
            return new test_fval(t, *resolution(), spec_);
        target->set_t(t);
        return target;
    }
    QTW_fval* fval_in_span(double t, QTW_fval*, QTW_fval* target) override {
        return fval_at(t, target);
    }
    bool evaluate(int nderiv, double* value, double* deriv) override {
        ++spec_->evaluations;
        return spec_->f(t(), nderiv, value, nderiv >= 1 ? deriv : nullptr);
    }
    // Cuts the range into `pieces` equal spans appended to the list.
    bool march(QTW_fval* end, QTW_fspan_list* list, double* measure) override {
        const int pieces = 4;
        QTW_fval* start = this;
        for (int i = 1; i <= pieces; ++i) {
            QTW_fval* stop = i == pieces
                                 ? end
                                 : new test_fval(t() + (end->t() - t()) * i / pieces,
                                                 *resolution(), spec_);
            QTW_get_fspan(start, stop, list, *resolution(), list->head());
            start = stop;
        }
        if (measure != nullptr)
            *measure = end->t() - t();
        return true;
    }
    bool refine_segmentation(QTW_fspan_list* list, double measure, int* count) override {
        return QTW_fval::refine_segmentation(list, measure, count);
    }
    bool align_with(QTW_fval*) override { return true; }
    double value_resolution() override { return spec_->value_resolution; }
    double parameter_resolution() override { return spec_->parameter_resolution; }
    clash_type check_clash(QTW_fval* other, double measure) override {
        if (spec_->clash)
            return spec_->clash(t(), other->t());
        return QTW_fval::check_clash(other, measure);
    }

private:
    std::shared_ptr<function_spec> spec_;
};

inline std::shared_ptr<function_spec> make_spec(std::function<double(double)> f,
                                                std::function<double(double)> df) {
    auto spec = std::make_shared<function_spec>();
    spec->f = [f, df](double t, int, double* v, double* d) {
        *v = f(t);
        if (d != nullptr)
            *d = df(t);
        return true;
    };
    return spec;
}

} // namespace kln2_test

#endif
