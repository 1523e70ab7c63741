#include "kln2/util/interval.h"

namespace {

// Infinity in model units.
constexpr double interval_infinity = 1e6;

}  // namespace

QTW_interval::QTW_interval() : low_(-interval_infinity), high_(interval_infinity), set_(false) {}

void QTW_interval::set(double low, double high)
{
    low_ = low;
    high_ = high;
    set_ = true;
}

void QTW_interval::set_infinite() { set(-interval_infinity, interval_infinity); }

void QTW_interval::extend(double x)
{
    if (x < low_)
        low_ = x;
    if (x > high_)
        high_ = x;
}

void QTW_interval::extend(const QTW_interval& other)
{
    if (other.low_ < low_)
        low_ = other.low_;
    if (other.high_ > high_)
        high_ = other.high_;
}

QTW_BOX_TEST QTW_interval::touching_box_test(const QTW_interval& other, const QTW_resolution& res) const
{
    const double d = low_ - other.high_;
    const double r = res.resabs();
    if (d > r)
        return QTW_BOX_APART;
    if (d > -r)
        return QTW_BOX_TOUCH;
    return QTW_BOX_OVERLAP;
}
