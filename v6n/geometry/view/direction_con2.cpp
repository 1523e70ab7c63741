#include "v6n/geometry/view/direction_con2.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

constexpr double pi = 3.1415926535897932384626433832795;

double widening(const VZ_resolution* res, double scale)
{
    return res->resabs() / scale;
}

} // namespace

void VZ_direction_con2::set_full()
{
    set(1.0, 0.0, pi);
}

bool VZ_direction_con2::clash(const VZ_direction_con2& other, const VZ_resolution* res, double scale) const
{
    if (half_angle_ == pi)
        return true;
    const double theta = std::atan2(x_ * other.y_ - other.x_ * y_, other.x_ * x_ + y_ * other.y_);
    return widening(res, scale) + (half_angle_ + other.half_angle_) > std::fabs(theta);
}

bool VZ_direction_con2::clash(double x, double y, const VZ_resolution* res, double scale) const
{
    if (half_angle_ == pi)
        return true;
    const double s = widening(res, scale);
    const double alpha = std::atan2(y_, x_);
    const double beta = std::atan2(y, x);
    return alpha - half_angle_ - s < beta && beta < alpha + half_angle_ + s;
}

bool VZ_direction_con2::clash_double(const VZ_direction_con2& other, const VZ_resolution* res, double scale) const
{
    if (half_angle_ == pi)
        return true;
    const double theta =
        std::atan2(std::fabs(x_ * other.y_ - other.x_ * y_), std::fabs(other.x_ * x_ + y_ * other.y_));
    return widening(res, scale) + (half_angle_ + other.half_angle_) > std::fabs(theta);
}
