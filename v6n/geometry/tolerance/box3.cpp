#include "v6n/geometry/tolerance/box3.h"

#include <algorithm>
#include <cfloat>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/transform3.h"

namespace {

// The sentinel of unset boxes: the largest finite double.
constexpr double M = DBL_MAX;

VZ_vec3 min3(const VZ_vec3& a, const VZ_vec3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

VZ_vec3 max3(const VZ_vec3& a, const VZ_vec3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

}  // namespace

VZ_box3::VZ_box3() : valid_(false), low_(), high_()
{
    unset_box();
}

void VZ_box3::set_box(const VZ_vec3& p)
{
    low_ = p;
    high_ = p;
    valid_ = true;
}

void VZ_box3::unset_box()
{
    valid_ = false;
    low_ = VZ_vec3(M, M, M);
    high_ = VZ_vec3(-M, -M, -M);
}

void VZ_box3::set_infinite(double inf)
{
    low_ = VZ_vec3(-inf, -inf, -inf);
    high_ = VZ_vec3(inf, inf, inf);
    valid_ = true;
}

void VZ_box3::extend_box(const VZ_box3& b)
{
    low_ = min3(low_, b.low_);
    high_ = max3(high_, b.high_);
    valid_ = true;
}

void VZ_box3::extend_box(const VZ_vec3& p)
{
    low_ = min3(low_, p);
    high_ = max3(high_, p);
    valid_ = true;
}

void VZ_box3::extend_box(double d)
{
    low_ -= VZ_vec3(d, d, d);
    high_ += VZ_vec3(d, d, d);
    valid_ = true;
}

void VZ_box3::shrink_box(double amount, double margin)
{
    const double limit = 2.0 * (amount + margin);
    double* lo[3] = {&low_.x, &low_.y, &low_.z};
    double* hi[3] = {&high_.x, &high_.y, &high_.z};
    for (int i = 0; i < 3; ++i) {
        if (*hi[i] - *lo[i] > limit) {
            *lo[i] += amount;
            *hi[i] -= amount;
        }
    }
    valid_ = true;
}

double VZ_box3::max_side() const
{
    const VZ_vec3 d = high_ - low_;
    return std::max(d.x, std::max(d.y, d.z));
}

double VZ_box3::min_side(int* axis) const
{
    const VZ_vec3 d = high_ - low_;
    // Between x and y, y only when x is strictly greater; z only when it is
    // strictly smaller than both.
    int a = d.x > d.y ? 2 : 1;
    double m = a == 2 ? d.y : d.x;
    if (d.z < m) {
        a = 3;
        m = d.z;
    }
    if (axis) {
        *axis = a;
    }
    return m;
}

VZ_box3 operator+(const VZ_box3& a, const VZ_box3& b)
{
    if (a.is_valid() && b.is_valid()) {
        return VZ_box3(min3(a.low(), b.low()), max3(a.high(), b.high()));
    }
    if (a.is_valid()) {
        return a;
    }
    if (b.is_valid()) {
        return b;
    }
    return VZ_box3();
}

bool VZ_xbox3::transform_is_identity() const
{
    return VZ_transform3::is_identity(transform_);
}

bool VZ_xbox3::transform_is_reflection() const
{
    return transform_ != nullptr && transform_->is_reflection();
}

bool VZ_xbox3::in_one_frame(const VZ_xbox3& other) const
{
    return transform_ == other.transform_ || (transform_is_identity() && other.transform_is_identity());
}

template <typename Use>
void VZ_xbox3::for_each_corner_of(const VZ_xbox3& other, const VZ_resolution* res, Use use) const
{
    VZ_vec3 corners[8];
    const int n = VZ_res_calculation(res).box_corners(other, corners);
    for (int i = 0; i < n; ++i) {
        if (!transform_is_identity()) {
            transform_->apply_inverse(&corners[i]);
        }
        use(i, corners[i]);
    }
}

void VZ_xbox3::set_box(const VZ_xbox3& other, const VZ_resolution* res)
{
    if (in_one_frame(other)) {
        box_.set_box(other.box_);
        return;
    }
    for_each_corner_of(other, res, [this](int i, const VZ_vec3& p) {
        if (i == 0) {
            box_.set_box(p);
        } else {
            box_.extend_box(p);
        }
    });
    box_.set_valid();
}

void VZ_xbox3::extend_box(const VZ_xbox3& other, const VZ_resolution* res)
{
    if (in_one_frame(other)) {
        box_.extend_box(other.box_);
        return;
    }
    for_each_corner_of(other, res, [this](int, const VZ_vec3& p) { box_.extend_box(p); });
    box_.set_valid();
}

void VZ_xbox3::extend_moving_box(const VZ_transform3* motion, const VZ_resolution* res)
{
    // M = X^-1 . motion . X: the motion expressed in this box's frame.
    VZ_transform3 M;
    if (transform_) {
        M.set_transform(transform_);
    }
    motion->apply(&M);
    if (transform_) {
        transform_->apply_inverse(&M);
    }
    VZ_vec3 corners[8];
    const int n = VZ_res_calculation(res).box_corners(box_, corners);
    for (int i = 0; i < n; ++i) {
        M.apply(&corners[i]);
        box_.extend_box(corners[i]);
    }
}

bool clip_segment_to_box(const VZ_vec3& s, const VZ_vec3& e, int cs, int ce, const VZ_box3& b)
{
    if (cs == 0) {
        return true;
    }
    const double lo[3] = {b.low().x, b.low().y, b.low().z};
    const double hi[3] = {b.high().x, b.high().y, b.high().z};
    const double end[3] = {e.x, e.y, e.z};
    double q[3] = {s.x, s.y, s.z};
    auto code_of = [&](int axis) {
        int c = 0;
        if (q[axis] < lo[axis]) {
            c |= 1 << (2 * axis);
        } else if (q[axis] > hi[axis]) {
            c |= 2 << (2 * axis);
        }
        return c;
    };
    int code = cs;
    // Each pass clears the bits of one axis, so three passes suffice; the
    // loop bound only guards against a caller's inconsistent outcodes.
    for (int pass = 0; pass < 6 && code != 0; ++pass) {
        int bit = 0;
        while (!(code & (1 << bit))) {
            ++bit;
        }
        const int axis = bit / 2;
        const double plane = (bit % 2 == 0) ? lo[axis] : hi[axis];
        const double t = (plane - q[axis]) / (end[axis] - q[axis]);
        for (int k = 0; k < 3; ++k) {
            if (k != axis) {
                q[k] += t * (end[k] - q[k]);
            }
        }
        q[axis] = plane;
        int next = 0;
        for (int k = 0; k < 3; ++k) {
            if (k != axis) {
                next |= code_of(k);
            }
        }
        code = next;
        if (code & ce) {
            return false;
        }
    }
    return code == 0;
}
