#include "v6n/geometry/view/box2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

constexpr double two_pi = 6.283185307179586476925286766559;
constexpr double pi = 3.1415926535897932384626433832795;

// The u range of a box as an unwrapped arc: high >= low.
void unwrapped(const VZ_box2& b, double* low, double* high)
{
    *low = b.umin();
    *high = b.umin() > b.umax() ? b.umax() + two_pi : b.umax();
}

} // namespace

double VZ_box2::reduce(double u)
{
    return u - std::floor(u / two_pi) * two_pi;
}

double VZ_box2::clamp_v(double v)
{
    if (v < 0.0)
        return -1.0;
    if (v > pi)
        return 4.0;
    return v;
}

VZ_box2::VZ_box2(bool rectangular) : umin_(0.0), umax_(0.0), vmin_(0.0), vmax_(0.0), rectangular_(rectangular), valid_(false)
{
    unset_box();
}

VZ_box2::VZ_box2(double umin, double vmin, double umax, double vmax, bool rectangular)
    : umin_(umin), umax_(umax), vmin_(vmin), vmax_(vmax), rectangular_(rectangular), valid_(true)
{
}

void VZ_box2::set_box(double umin, double umax, double vmin, double vmax)
{
    umin_ = umin;
    umax_ = umax;
    vmin_ = vmin;
    vmax_ = vmax;
    valid_ = true;
}

void VZ_box2::set_box(double u, double v)
{
    if (!rectangular_) {
        u = reduce(u);
        v = clamp_v(v);
    }
    umin_ = umax_ = u;
    vmin_ = vmax_ = v;
    valid_ = true;
}

void VZ_box2::set_box(const VZ_box2* other)
{
    *this = *other;
}

void VZ_box2::set_infinite(double inf)
{
    if (rectangular_) {
        umin_ = vmin_ = -inf;
        umax_ = vmax_ = inf;
    } else {
        umin_ = 0.0;
        umax_ = two_pi;
        vmin_ = -1.0;
        vmax_ = 4.0;
    }
    valid_ = true;
}

void VZ_box2::unset_box()
{
    if (rectangular_) {
        umin_ = vmin_ = DBL_MAX;
        umax_ = vmax_ = -DBL_MAX;
    } else {
        umin_ = two_pi;
        umax_ = 0.0;
        vmin_ = pi;
        vmax_ = 0.0;
    }
    valid_ = false;
}

void VZ_box2::set_rectangular(bool rectangular)
{
    if (rectangular == rectangular_)
        return;
    rectangular_ = rectangular;
    unset_box();
}

void VZ_box2::set_all_u()
{
    umin_ = 0.0;
    umax_ = two_pi;
}

double VZ_box2::positioned_umax() const
{
    return overlap() ? umax_ + two_pi : umax_;
}

bool VZ_box2::is_all_u(double tol) const
{
    return !rectangular_ && valid_ && umax_ - umin_ > two_pi - tol;
}

double VZ_box2::diagonal_length(double fallback) const
{
    if (!rectangular_)
        return fallback;
    const double du = umax_ - umin_;
    const double dv = vmax_ - vmin_;
    return std::sqrt(du * du + dv * dv);
}

void VZ_box2::merge_arc(double l2, double h2, const VZ_resolution* res)
{
    double l1 = 0.0, h1 = 0.0;
    unwrapped(*this, &l1, &h1);
    const double low = std::min(l1, l2);
    const double high = std::max(h1, h2);
    const double gap_a = low + two_pi - high;
    const double b_low = std::max(l1, l2);
    const double b_high = std::max(std::min(h1, h2), high - two_pi);
    const double gap_b = b_low - b_high;
    const double resnor = res ? res->resnor() : 0.0;
    if (gap_a < resnor && gap_b < resnor) {
        set_all_u();
    } else if (gap_b < 0.0 || gap_a > gap_b) {
        umin_ = low;
        umax_ = reduce(high);
    } else {
        umin_ = b_low;
        umax_ = b_high;
    }
}

void VZ_box2::extend_box(double d)
{
    if (rectangular_) {
        umin_ -= d;
        vmin_ -= d;
        umax_ += d;
        vmax_ += d;
    } else {
        const double low = umin_ - d;
        const double high = positioned_umax() + d;
        if (high - low >= two_pi) {
            set_all_u();
        } else {
            umin_ = reduce(low);
            umax_ = reduce(high);
        }
        vmax_ = clamp_v(vmax_ + d);
        vmin_ = clamp_v(vmin_ - d);
    }
    valid_ = true;
}

void VZ_box2::extend_box(double u, double v, const VZ_resolution* res)
{
    if (!valid_) {
        set_box(u, v);
        return;
    }
    if (rectangular_) {
        umin_ = std::min(umin_, u);
        umax_ = std::max(umax_, u);
        vmin_ = std::min(vmin_, v);
        vmax_ = std::max(vmax_, v);
        return;
    }
    v = clamp_v(v);
    vmin_ = std::min(vmin_, v);
    vmax_ = std::max(vmax_, v);
    if (is_all_u(res ? res->resnor() : 0.0))
        return;
    u = reduce(u);
    merge_arc(u, u, res);
}

void VZ_box2::extend_box(double u, double v, bool forward, const VZ_resolution* res)
{
    if (rectangular_)
        return;
    if (!valid_) {
        set_box(u, v);
        return;
    }
    v = clamp_v(v);
    vmin_ = std::min(vmin_, v);
    vmax_ = std::max(vmax_, v);
    const double resnor = res ? res->resnor() : 0.0;
    if (is_all_u(resnor))
        return;
    u = reduce(u);
    if (forward && std::fabs(u - umin_) < resnor)
        forward = false;
    if (!forward && std::fabs(u - umax_) < resnor)
        forward = true;
    const double top = positioned_umax();
    if (forward) {
        while (u < umin_)
            u += two_pi;
        while (u >= umin_ + two_pi)
            u -= two_pi;
        umax_ = reduce(std::max(top, u));
    } else {
        while (u > top)
            u -= two_pi;
        while (u <= top - two_pi)
            u += two_pi;
        umin_ = reduce(std::min(umin_, u));
    }
}

void VZ_box2::extend_box(const VZ_box2* other, const VZ_resolution* res)
{
    if (!other || !other->valid_)
        return;
    if (!valid_) {
        const bool kind = rectangular_;
        *this = *other;
        rectangular_ = kind;
        return;
    }
    vmin_ = std::min(vmin_, other->vmin_);
    vmax_ = std::max(vmax_, other->vmax_);
    if (rectangular_) {
        umin_ = std::min(umin_, other->umin_);
        umax_ = std::max(umax_, other->umax_);
        return;
    }
    const double resnor = res ? res->resnor() : 0.0;
    if (is_all_u(resnor))
        return;
    if (!other->rectangular_ && other->is_all_u(resnor)) {
        set_all_u();
        return;
    }
    double l2 = 0.0, h2 = 0.0;
    unwrapped(*other, &l2, &h2);
    merge_arc(l2, h2, res);
}

bool VZ_box2::intersect_point(double u, double v, const VZ_resolution* res) const
{
    if (rectangular_)
        return umin_ < u && u < umax_ && vmin_ < v && v < vmax_;
    u = reduce(u);
    v = clamp_v(v);
    if (!(vmin_ < v && v < vmax_))
        return false;
    if (valid_ && is_all_u(res ? res->resnor() : 0.0))
        return true;
    if (overlap())
        return u < umax_ || umin_ < u;
    return umin_ < u && u < umax_;
}

bool VZ_box2::contains_box(const VZ_box2& other, const VZ_resolution* res) const
{
    if (rectangular_) {
        const double resabs = res ? res->resabs() : 0.0;
        return other.umin_ - umin_ > resabs && umax_ - other.umax_ > resabs && other.vmin_ - vmin_ > resabs &&
               vmax_ - other.vmax_ > resabs;
    }
    const double resnor = res ? res->resnor() : 0.0;
    if (!(other.vmin_ - vmin_ > resnor && vmax_ - other.vmax_ > resnor))
        return false;
    if (valid_ && is_all_u(resnor))
        return true;
    if (overlap() && other.umin_ < umax_ - resnor && other.umax_ < umax_ - resnor)
        return true;
    return positioned_umax() - other.positioned_umax() > resnor && other.umin_ - umin_ > resnor;
}

bool VZ_box2::intersect_spherical_box(const VZ_box2* other) const
{
    if (!(vmax_ > other->vmin_ && other->vmax_ > vmin_))
        return false;
    double l1 = 0.0, h1 = 0.0, l2 = 0.0, h2 = 0.0;
    unwrapped(*this, &l1, &h1);
    unwrapped(*other, &l2, &h2);
    return std::max(l1, l2) - std::min(h1, h2) < 0.0 || std::min(l1, l2) + two_pi - std::max(h1, h2) < 0.0;
}

bool VZ_box2::intersect_box(const VZ_box2* other) const
{
    if (!rectangular_)
        return intersect_spherical_box(other);
    return umax_ > other->umin_ && other->umax_ > umin_ && vmax_ > other->vmin_ && other->vmax_ > vmin_;
}

bool VZ_box2::overlaps_box(const VZ_box2* other, double gap) const
{
    if (!rectangular_)
        return intersect_spherical_box(other);
    return umax_ - other->umin_ > gap && other->umax_ - umin_ > gap && vmax_ - other->vmin_ > gap &&
           other->vmax_ - vmin_ > gap;
}

bool VZ_box2::set_intersect_box(const VZ_box2& a, const VZ_box2& b)
{
    if (a.vmin_ > b.vmax_ || b.vmin_ > a.vmax_) {
        unset_box();
        return false;
    }
    if (rectangular_) {
        if (a.umin_ > b.umax_ || b.umin_ > a.umax_) {
            unset_box();
            return false;
        }
        set_box(std::max(a.umin_, b.umin_), std::min(a.umax_, b.umax_), std::max(a.vmin_, b.vmin_),
                std::min(a.vmax_, b.vmax_));
        return true;
    }
    double l1 = 0.0, h1 = 0.0, l2 = 0.0, h2 = 0.0;
    unwrapped(a, &l1, &h1);
    unwrapped(b, &l2, &h2);
    const double m = std::max(l1, l2) - std::min(h1, h2);
    const double w = std::min(l1, l2) + two_pi - std::max(h1, h2);
    if (m > 0.0 && w > 0.0) {
        unset_box();
        return false;
    }
    vmin_ = std::max(a.vmin_, b.vmin_);
    vmax_ = std::min(a.vmax_, b.vmax_);
    if (m > 0.0) {
        umin_ = std::min(l1, l2);
        umax_ = std::min(std::min(h1, h2), std::max(h1, h2) - two_pi);
    } else if (w <= 0.0) {
        set_all_u();
    } else {
        umin_ = std::max(l1, l2);
        umax_ = reduce(std::min(h1, h2));
    }
    valid_ = true;
    return true;
}
