#include "v6n/hidden/view.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

VZ_vec3 unit(const VZ_vec3& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0 ? VZ_vec3(v.x / length, v.y / length, v.z / length) : v;
}

VZ_vec3 cross(const VZ_vec3& a, const VZ_vec3& b)
{
    return VZ_vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

} // namespace

VZ_view::VZ_view(const VZ_resolution* resolution)
    : resolution_(resolution),
      reference_(0.0, 0.0, 0.0),
      unit_view_(unit(VZ_vec3(1.0, -2.0, 1.5))),
      eye_distance_(-1.0),
      perspective_(false),
      spherical_(false)
{
    // A right-handed screen frame: X horizontal (perpendicular to the z axis
    // and to the view), Y = view x X, so that X x Y is the view vector.
    x_axis_ = unit(cross(VZ_vec3(0.0, 0.0, 1.0), unit_view_));
    y_axis_ = cross(unit_view_, x_axis_);
    w_axis_ = unit_view_;
    view_as_set_ = unit_view_;
}

bool VZ_view::set_viewpoint(const VZ_vec3& v, bool perspective_view)
{
    reference_ = VZ_vec3(0.0, 0.0, 0.0);
    const bool flag_changed = perspective_view != perspective_;
    perspective_ = perspective_view;
    bool changed = true;
    if (perspective_view) {
        const VZ_vec3 moved(v.x - view_as_set_.x, v.y - view_as_set_.y, v.z - view_as_set_.z);
        if (!flag_changed && moved.sq() < resolution_->resabs_squared()) {
            changed = false;
        } else {
            view_as_set_ = v;
            eye_distance_ = v.length();
            unit_view_ = eye_distance_ > 1e-20 ? VZ_vec3(v.x / eye_distance_, v.y / eye_distance_, v.z / eye_distance_)
                                               : VZ_vec3(1.0, 0.0, 0.0);
        }
    } else {
        const double length = v.length();
        const VZ_vec3 w = length < 1e-20 ? VZ_vec3(1.0, 0.0, 0.0) : VZ_vec3(v.x / length, v.y / length, v.z / length);
        if (!flag_changed && cross(w, view_as_set_).sq() < resolution_->resnor_squared() &&
            v.dot(view_as_set_) >= 0.0) {
            changed = false;
        } else {
            view_as_set_ = w;
            unit_view_ = w;
            eye_distance_ = -1.0;
        }
    }
    set_axes();
    spherical_ = false;
    return changed;
}

void VZ_view::set_axes()
{
    const VZ_vec3 world_axes[3] = {VZ_vec3(1, 0, 0), VZ_vec3(0, 1, 0), VZ_vec3(0, 0, 1)};
    const VZ_vec3 crosses[3] = {cross(unit_view_, world_axes[0]), cross(world_axes[1], unit_view_),
                                cross(unit_view_, world_axes[2])};
    const double L[3] = {crosses[0].length(), crosses[1].length(), crosses[2].length()};
    const double tie = resolution_->resabs();
    int k = 2;
    if (L[0] > L[1] - tie && L[0] > L[2] - tie)
        k = 0;
    else if (L[1] > L[0] - tie && L[1] > L[2] - tie)
        k = 1;
    const VZ_vec3 f = unit(crosses[k]);
    const VZ_vec3 e = unit(cross(unit_view_, f));
    const double a = k == 0 ? e.x : (k == 1 ? e.y : e.z);
    const double b = k == 0 ? f.x : (k == 1 ? f.y : f.z);
    const double n = std::sqrt(a * a + b * b);
    x_axis_ = VZ_vec3((a * e.x + b * f.x) / n, (a * e.y + b * f.y) / n, (a * e.z + b * f.z) / n);
    y_axis_ = unit(cross(x_axis_, unit_view_));
}

bool VZ_view::unit_vector_to_eye(VZ_vec3* out, const VZ_vec3& p) const
{
    *out = VZ_vec3(view_as_set_.x - p.x, view_as_set_.y - p.y, view_as_set_.z - p.z);
    const double length = out->length();
    if (length < resolution_->resabs())
        return false;
    *out /= length;
    return true;
}
