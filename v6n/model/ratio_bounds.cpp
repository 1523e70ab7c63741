#include "v6n/model/ratio_bounds.h"

#include <cmath>

V6N_ratio_bounds::V6N_ratio_bounds(double tolerance)
    : lower_(0.0), upper_(1.0), has_lower_(false), has_upper_(false), tolerance_(tolerance), data_(0)
{
}

void V6N_ratio_bounds::insert(double r)
{
    if (!has_lower_) {
        lower_ = r;
        has_lower_ = true;
    } else if (r < lower_) {
        upper_ = lower_;
        has_upper_ = true;
        lower_ = r;
    } else if (!has_upper_ || r < upper_) {
        upper_ = r;
        has_upper_ = true;
    }
}

void V6N_ratio_bounds::set_bound(double r, bool as_lower)
{
    if (as_lower) {
        lower_ = r;
        has_lower_ = true;
    } else {
        upper_ = r;
        has_upper_ = true;
    }
}

double V6N_ratio_bounds::representative_ratio() const
{
    return 0.55 * lower_ + 0.45 * (has_upper_ ? upper_ : 1.0);
}

bool V6N_ratio_bounds::is_earlier_than(V6N_ratio_bounds const& other) const
{
    if (has_lower_ && (!other.has_lower_ || other.lower_ > lower_))
        return true;
    if (!has_upper_)
        return false;
    if (!other.has_upper_)
        return !has_lower_ || upper_ > lower_;
    if (!(other.upper_ > upper_))
        return false;
    return !has_lower_ || upper_ > lower_;
}

bool V6N_ratio_bounds::clear_of_ends(double r, double length) const
{
    const double d = r * length;
    return !(d < tolerance_ || d > length - tolerance_);
}

bool V6N_ratio_bounds::accepts(double r, double length) const
{
    if (has_upper_ && (r - upper_) * length > -tolerance_)
        return false;
    if (has_lower_ && std::fabs(r - lower_) * length < tolerance_)
        return false;
    return clear_of_ends(r, length);
}

bool V6N_ratio_bounds::accepts_against(double r, double length, bool use_lower) const
{
    const bool set = use_lower ? has_lower_ : has_upper_;
    const double bound = use_lower ? lower_ : upper_;
    if (set && (r - bound) * length > tolerance_)
        return false;
    return clear_of_ends(r, length);
}

void V6N_ratio_bounds::copy_from(V6N_ratio_bounds const& other, bool keep_lower)
{
    *this = other;
    if (has_lower_ && has_upper_ && !(upper_ > lower_)) {
        if (keep_lower) {
            upper_ = 1.0;
            has_upper_ = false;
        } else {
            lower_ = 0.0;
            has_lower_ = false;
        }
    }
}
