#include "kln2/util/relaxer.h"

#include <cmath>

namespace {

// A pivot or determinant below this is singular.
constexpr double singular_limit = 1e-20;
// Iteration budget of one relaxation and halvings of one rejected step.
constexpr int max_iterations = 20;
constexpr int max_halvings = 10;

} // namespace

bool QTW_linear_system_1x1::solve() {
    if (std::fabs(a_[0]) < singular_limit)
        return false;
    x_[0] = -b_[0] / a_[0];
    return true;
}

bool QTW_linear_system_2x2::solve() {
    const double det = a_[0] * a_[3] - a_[1] * a_[2];
    if (std::fabs(det) < singular_limit)
        return false;
    x_[0] = (b_[1] * a_[1] - b_[0] * a_[3]) / det;
    x_[1] = (b_[0] * a_[2] - b_[1] * a_[0]) / det;
    return true;
}

QTW_relaxer::QTW_relaxer(int neqn, QTW_linear_system* system, double confactor,
                         double res_tolerance)
    : neqn_(neqn), confactor_{confactor, confactor}, res_tiny_(res_tolerance * res_tolerance),
      system_(system) {}

void QTW_relaxer::set_bounds(int i, double lo, double hi) {
    has_bounds_ = true;
    bounded_[i] = true;
    lower_[i] = lo;
    upper_[i] = hi;
}

double QTW_relaxer::residual() const {
    double sum = 0.0;
    for (int i = 0; i < neqn_; ++i)
        sum += std::fabs(f_[i]);
    return sum;
}

void QTW_relaxer::increment() {
    for (int i = 0; i < neqn_; ++i) {
        previous_[i] = est_[i];
        est_[i] += step_[i];
    }
}

void QTW_relaxer::restore() {
    for (int i = 0; i < neqn_; ++i)
        est_[i] = previous_[i];
}

void QTW_relaxer::backtrack() {
    for (int i = 0; i < neqn_; ++i)
        est_[i] = (est_[i] + previous_[i]) / 2.0;
}

bool QTW_relaxer::is_tiny() const {
    for (int i = 0; i < neqn_; ++i)
        if (!(std::fabs(step_[i]) <= confactor_[i]))
            return false;
    return true;
}

bool QTW_relaxer::doit() {
    system_->set(df_, f_, step_);
    for (int iteration = 0; iteration < max_iterations; ++iteration) {
        if (evaluate(1) != 1) {
            restore();
            return false;
        }
        if (iteration == 0) {
            res_last_ = residual();
        } else if (!check_residual()) {
            restore();
            return false;
        }
        switch (take_newton_step()) {
        case CONVERGED:
            if (res_tiny_ > res_last_) {
                // The point before this step already solved the equations.
                restore();
                return true;
            }
            if (evaluate(0) != 0 || residual() > res_last_)
                restore();
            return true;
        case SINGULAR:
        case OUT_OF_BOUNDS:
            restore();
            return false;
        case NOT_CONVERGED:
            break;
        }
    }
    if (evaluate(0) != 0 || residual() > res_last_)
        restore();
    return false;
}

// Halves the last step while the residual grew, at most ten times.
bool QTW_relaxer::check_residual() {
    double r = residual();
    int halvings = 0;
    while (r > res_last_ && r >= res_tiny_) {
        if (halvings == max_halvings)
            return false;
        ++halvings;
        backtrack();
        if (evaluate(0) != 0)
            return false;
        r = residual();
    }
    res_last_ = r;
    return true;
}

QTW_relaxer::step_type QTW_relaxer::take_newton_step() {
    if (!system_->solve())
        return SINGULAR;
    if (has_bounds_ && !clip())
        return OUT_OF_BOUNDS;
    increment();
    return is_tiny() ? CONVERGED : NOT_CONVERGED;
}

// Shortens the step so that it ends on the first bound it crosses; fails when
// the step starts and ends beyond the same bound.
bool QTW_relaxer::clip() {
    double start[2], end[2];
    for (int i = 0; i < neqn_; ++i) {
        start[i] = est_[i];
        end[i] = est_[i] + step_[i];
    }

    int lower_code[2] = {0, 0}, upper_code[2] = {0, 0};
    int occurrences = 0;
    bool both_ends_beyond = false;
    for (int j = 0; j < neqn_; ++j) {
        if (!bounded_[j])
            continue;
        lower_code[j] = (start[j] < lower_[j]) + (end[j] < lower_[j]);
        upper_code[j] = (start[j] > upper_[j]) + (end[j] > upper_[j]);
        occurrences += (lower_code[j] != 0) + (upper_code[j] != 0);
        both_ends_beyond = both_ends_beyond || lower_code[j] == 2 || upper_code[j] == 2;
    }
    if (occurrences == 0)
        return true;
    if (occurrences > 1 && both_ends_beyond)
        return false;

    for (int j = 0; j < neqn_; ++j) {
        if (!bounded_[j])
            continue;
        for (int side = 0; side < 2; ++side) {
            const double s = side == 0 ? -1.0 : 1.0;
            const double c = side == 0 ? lower_[j] : upper_[j];
            const double p = (start[j] - c) * s;  // positive: beyond the bound
            const double q = (end[j] - c) * s;
            if (p <= 0.0 && q <= 0.0)
                continue;
            if (p > 0.0 && q > 0.0)
                return false;
            const double lambda = p / (p - q);
            double* moved = p <= 0.0 ? end : start;
            for (int i = 0; i < neqn_; ++i)
                moved[i] = (1.0 - lambda) * start[i] + lambda * end[i];
            moved[j] = c;
        }
    }
    for (int i = 0; i < neqn_; ++i)
        step_[i] = end[i] - est_[i];
    return true;
}
