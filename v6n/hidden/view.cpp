#include "v6n/hidden/view.h"

#include <cmath>

#include "v6n/geometry/tolerance/box3.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/view/box2.h"
#include "v6n/model/primitive_records.h"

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

void VZ_view::project_point(const VZ_vec3& p, double* x, double* y) const
{
    const VZ_vec3 d = p - reference_;
    *x = d.dot(x_axis_);
    *y = d.dot(y_axis_);
}

bool VZ_view::project_ray(const VZ_ray3& ray, double* x, double* y, double* dx, double* dy) const
{
    if (perspective_ || spherical_)
        return false;
    const double ex = ray.direction().dot(x_axis_);
    const double ey = ray.direction().dot(y_axis_);
    const double resnor = resolution_ ? resolution_->resnor() : 0.0;
    if (std::sqrt(ex * ex + ey * ey) < resnor)
        return false;
    project_point(ray.point(), x, y);
    *dx = ex;
    *dy = ey;
    return true;
}

void VZ_view::set_box_from_xbox(VZ_box2* box2, const VZ_xbox3& xbox) const
{
    const double infinity = resolution_ ? resolution_->infinity() : 1e6;
    if (perspective_ || spherical_) {
        box2->set_infinite(infinity);
        return;
    }
    VZ_vec3 corners[8];
    VZ_res_calculation(resolution_).all_8_box_corners(xbox.box(), corners);
    box2->unset_box();
    for (int i = 0; i < 8; ++i) {
        if (!xbox.transform_is_identity())
            xbox.transform()->apply(&corners[i]);
        double x = 0.0, y = 0.0;
        project_point(corners[i], &x, &y);
        box2->extend_box(x, y, resolution_);
    }
    box2->extend_box(resolution_ ? resolution_->resabs() : 0.0);
}
