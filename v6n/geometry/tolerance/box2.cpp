#include "v6n/geometry/tolerance/box2.h"

#include <cfloat>

#include "v6n/geometry/tolerance/resolution.h"

void VZ_box2::unset_box()
{
    set_ = false;
    low_ = VZ_vec2(DBL_MAX, DBL_MAX);
    high_ = VZ_vec2(-DBL_MAX, -DBL_MAX);
}

void VZ_box2::set_box(const VZ_vec2& p)
{
    set_ = true;
    low_ = p;
    high_ = p;
}

void VZ_box2::set_box(const VZ_vec2& low, const VZ_vec2& high)
{
    set_ = true;
    low_ = low;
    high_ = high;
}

void VZ_box2::set_infinite(double inf)
{
    set_ = true;
    low_ = VZ_vec2(-inf, -inf);
    high_ = VZ_vec2(inf, inf);
}

void VZ_box2::extend_box(const VZ_vec2& p)
{
    if (!set_) {
        set_box(p);
        return;
    }
    if (p.x < low_.x)
        low_.x = p.x;
    if (p.y < low_.y)
        low_.y = p.y;
    if (p.x > high_.x)
        high_.x = p.x;
    if (p.y > high_.y)
        high_.y = p.y;
}

void VZ_box2::extend_box(double d)
{
    if (!set_)
        return;
    low_.x -= d;
    low_.y -= d;
    high_.x += d;
    high_.y += d;
}

void VZ_box2::extend_box(const VZ_box2& other, const VZ_resolution* res)
{
    if (!other.set_)
        return;
    const double r = res ? res->resabs() : 0.0;
    extend_box(VZ_vec2(other.low_.x - r, other.low_.y - r));
    extend_box(VZ_vec2(other.high_.x + r, other.high_.y + r));
}

bool VZ_box2::intersects_box(const VZ_box2& other) const
{
    if (!set_ || !other.set_)
        return false;
    return low_.x <= other.high_.x && other.low_.x <= high_.x && low_.y <= other.high_.y &&
           other.low_.y <= high_.y;
}
