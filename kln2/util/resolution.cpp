#include "kln2/util/resolution.h"

#include "kln2/util/vec2.h"

#include <cmath>

namespace {

// Machine accuracy of the 2D layer: the tolerance of the "machine" mode.
constexpr double machine_accuracy = 1e-16;
// Upper bound of the parameter and tangent-length tolerances.
constexpr double parameter_resolution_cap = 1e-6;
// Upper bound of the coincidence factor.
constexpr double confactor_cap = 1e-7;

}  // namespace

QTW_resolution::QTW_resolution(double resabs, double resnor)
    : resabs_(resabs), resnor_(resnor),
      resabs_squared_(resabs * resabs), resnor_squared_(resnor * resnor)
{
}

void QTW_resolution::set_resabs(double r)
{
    resabs_ = r;
    resabs_squared_ = r * r;
}

void QTW_resolution::set_resnor(double r)
{
    resnor_ = r;
    resnor_squared_ = r * r;
}

double QTW_resolution::ressize() const { return resabs_ / resnor_; }
double QTW_resolution::res_svec_cvec() const { return 100.0 * resabs_; }
double QTW_resolution::rescurvature() const { return 0.001 * resnor_ / resabs_; }

double QTW_resolution::min_resabs() const
{
    return resabs_ < parameter_resolution_cap ? resabs_ : parameter_resolution_cap;
}

double QTW_resolution::respar() const { return min_resabs(); }
double QTW_resolution::tangent_length_res() const { return min_resabs(); }

double QTW_resolution::resabs_confactor() const
{
    const double f = 0.1 * resabs_;
    return f <= confactor_cap ? f : confactor_cap;
}

double QTW_resolution::resabs_cucuconfactor() const { return resabs_squared_; }

int QTW_resolution::length_sign(double x) const
{
    if (x > resabs_)
        return 1;
    if (x < -resabs_)
        return -1;
    return 0;
}

int QTW_resolution::angle_sign(double x) const
{
    if (x > resnor_)
        return 1;
    if (x < -resnor_)
        return -1;
    return 0;
}

bool QTW_resolution::zero_length(double x, bool machine) const
{
    return std::fabs(x) < (machine ? machine_accuracy : resabs_);
}

bool QTW_resolution::zero_length(const QTW_vec2& v, bool machine) const
{
    if (machine)
        return v.length() < machine_accuracy;
    return v.length_squared() < resabs_squared_;
}

bool QTW_resolution::zero_angle(double x, bool machine) const
{
    return std::fabs(x) < (machine ? machine_accuracy : resnor_);
}

bool QTW_resolution::coincident(const QTW_vec2& a, const QTW_vec2& b, bool machine) const
{
    const QTW_vec2 d = a - b;
    if (machine)
        return d.length() < machine_accuracy;
    return d.length_squared() < resabs_squared_;
}

bool QTW_resolution::parallel(const QTW_vec2& a, const QTW_vec2& b, bool machine) const
{
    return std::fabs(a * b) < (machine ? machine_accuracy : resnor_squared_);
}

bool QTW_resolution::perpendicular(const QTW_vec2& a, const QTW_vec2& b, bool machine) const
{
    return std::fabs(a % b) < (machine ? machine_accuracy : resnor_);
}

double QTW_resolution::calculate_QTW_RES_MACHINE()
{
    int k = 0;
    double p = 1.0;
    for (;;) {
        p = std::pow(0.1, k);
        if (1.0 + p == 1.0)
            return p;
        ++k;
    }
}
