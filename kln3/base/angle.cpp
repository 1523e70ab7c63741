#include "kln3/base/angle.h"

#include <cmath>
#include <utility>

double KLN3_map_into_range(double x, double a, double b)
{
    if (a == b)
        return x;
    if (a > b)
        std::swap(a, b);
    const double period = b - a;
    const double k = std::floor((x - a) / period);
    x = x - k * period;
    // These loops only correct rounding.
    while (x >= b)
        x -= period;
    while (x < a)
        x += period;
    return x;
}

double KLN3_safe_acos(double x)
{
    return std::acos(x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x));
}

double KLN3_safe_asin(double x)
{
    return std::asin(x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x));
}
