#include "v6n/hidden/view.h"

#include <cmath>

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
