#include "v6n/model/span_boundary_finder.h"

#include <cmath>

namespace {

constexpr int max_steps = 40;

}  // namespace

VZ_span_boundary_finder::VZ_span_boundary_finder(VZ_span_boundary_function& function, double a, double b,
                                                 double x_tolerance, double f_tolerance, double fb)
    : a_(a),
      b_(b),
      previous_(b),
      fb_(fb),
      f_previous_(fb),
      dfb_(0.0),
      x_tolerance_(x_tolerance),
      f_tolerance_(f_tolerance),
      function_(&function),
      scratch_{0.0, 0.0},
      failed_(false),
      use_derivative_(function.provides_derivative(1)),
      bisect_next_(1)
{
    if (use_derivative_) {
        if (!function_->evaluate(b_, true, scratch_))
            failed_ = true;
        fb_ = scratch_[0];
        dfb_ = scratch_[1];
        f_previous_ = fb_;
    }
}

VZ_span_boundary_finder::VZ_span_boundary_finder(VZ_span_boundary_function& function, double a, double b,
                                                 double x_tolerance, double f_tolerance, double fb, double dfb)
    : a_(a),
      b_(b),
      previous_(b),
      fb_(fb),
      f_previous_(fb),
      dfb_(dfb),
      x_tolerance_(x_tolerance),
      f_tolerance_(f_tolerance),
      function_(&function),
      scratch_{0.0, 0.0},
      failed_(false),
      use_derivative_(true),
      bisect_next_(0)
{
}

double VZ_span_boundary_finder::next_parameter() const
{
    const double mid = (a_ + b_) / 2.0;
    if (bisect_next_)
        return mid;
    double x = mid;
    if (use_derivative_) {
        if (!(std::fabs(dfb_ * (a_ - b_)) > f_tolerance_))
            return mid;
        x = b_ - (2.0 * fb_ - 4.0 * dfb_ * b_) / dfb_;
    } else {
        const double c = previous_;
        const double r = c / b_;
        x = 2.0 * ((fb_ + b_) * r * r - f_previous_ + c) / (1.0 - r * r);
    }
    // The model step is kept only strictly between b and a.
    if (std::fabs(x - b_) < std::fabs(a_ - b_) && (x - b_) * (a_ - b_) > 0.0)
        return x;
    return mid;
}

int VZ_span_boundary_finder::solve(double* root)
{
    if (failed_)
        return 2;
    for (int step = 0; step < max_steps; ++step) {
        const double x = next_parameter();
        if (!function_->evaluate(x, use_derivative_, scratch_))
            return 2;
        const double fx = scratch_[0];
        if (std::fabs(fx) > f_tolerance_) {
            bisect_next_ = 0;
            if (use_derivative_) {
                dfb_ = scratch_[1];
            } else {
                previous_ = b_;
                f_previous_ = fb_;
            }
            b_ = x;
            fb_ = fx;
        } else {
            a_ = x;
            bisect_next_ = 1;
        }
        if (std::fabs(a_ - b_) < x_tolerance_) {
            *root = (a_ + b_) / 2.0;
            return 1;
        }
    }
    return 0;
}
