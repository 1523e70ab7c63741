#include "kln2/util/par.h"

#include <cmath>

double QTW_par::map_periodic(double t, double start, double period)
{
    const double d = std::fmod(t - start, period);
    if (d == 0.0 || (d > 0.0) == (period > 0.0))
        return start + d;
    return start + d + period;
}

double QTW_par::map_periodic(double t, double start, double period, double tol)
{
    const double d = std::fmod(t - start, period);
    if (std::fabs(d - period) < tol)
        return start;
    if (period > 0.0)
        return d < -tol ? start + d + period : start + d;
    return d >= tol ? start + d + period : start + d;
}

double QTW_par::map_nearest_periodic(double t, double ref, double period)
{
    double d = std::fmod(t - ref, period);
    const double h = period / 2.0;
    if (period > 0.0) {
        if (d >= h)
            d -= period;
        else if (d < -h)
            d += period;
    } else {
        const double ah = std::fabs(h);
        const double ap = std::fabs(period);
        if (d > ah)
            d -= ap;
        else if (d <= -ah)
            d += ap;
    }
    return ref + d;
}

double QTW_par::map_open(double t, double low, double high)
{
    if (t >= low)
        return t <= high ? t : high;
    return t <= high ? low : (low + high) / 2.0;
}

double QTW_par::map_parameter(double t, double low, double high, bool periodic)
{
    if (periodic)
        return map_periodic(t, low, high - low);
    return map_open(t, low, high);
}

bool QTW_par::is_periodic_equal(double a, double b, double period, double tol)
{
    double e = std::fmod(std::fabs(b - a), period);
    if (e > period / 2.0)
        e -= period;
    return std::fabs(e) <= tol;
}
