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


namespace {

constexpr double sector_angle = 6.283185307179586 / 32.0;

double dot(const VZ_vec3& a, const VZ_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

double VZ_view::depth(const VZ_vec3& p) const
{
    if (perspective_) {
        const VZ_vec3 d = p - eye();
        return std::sqrt(dot(d, d));
    }
    return -dot(p - reference_, unit_view_);
}

bool VZ_view::project_point(const VZ_vec3& p, VZ_vec2* out) const
{
    if (!perspective_) {
        const VZ_vec3 d = p - reference_;
        *out = VZ_vec2(dot(d, x_axis_), dot(d, y_axis_));
        return true;
    }
    const VZ_vec3 q = p - eye();
    const double z = -dot(q, unit_view_);
    if (z < resolution_->resabs())
        return false;
    *out = VZ_vec2(dot(q, x_axis_) / z, dot(q, y_axis_) / z);
    return true;
}

void VZ_view::set_point_box(VZ_box2* box, const VZ_vec3& p) const
{
    VZ_vec2 q;
    if (project_point(p, &q))
        box->set_box(q.x, q.y);
    else
        box->set_infinite(resolution_->infinity());
}

void VZ_view::invalidate_box(VZ_box2* box) const
{
    box->unset_box();
}

bool VZ_view::is_point_in_view_box(VZ_box2* box, const VZ_vec3& p) const
{
    VZ_vec2 q;
    if (!project_point(p, &q))
        return true;
    if (!box->is_valid())
        return false;
    const double r = resolution_->resabs();
    return box->umin() - r <= q.x && q.x <= box->umax() + r && box->vmin() - r <= q.y && q.y <= box->vmax() + r;
}

void VZ_view::depth_range_of_box(const VZ_box3& box, const VZ_transform3* t, double* low, double* high) const
{
    if (!box.is_valid())
        return;
    VZ_res_calculation calc(resolution_);
    VZ_vec3 corners[8];
    calc.all_8_box_corners(box, corners);
    for (int i = 0; i < 8; ++i) {
        if (!VZ_transform3::is_identity(t))
            t->apply(&corners[i]);
        const double d = depth(corners[i]);
        if (d < *low)
            *low = d;
        if (d > *high)
            *high = d;
    }
}

std::uint32_t VZ_view::direction_sectors(const VZ_vec3& d) const
{
    if (perspective_)
        return 0;
    const double dx = dot(d, x_axis_);
    const double dy = dot(d, y_axis_);
    const double l = std::sqrt(dx * dx + dy * dy);
    if (l < resolution_->resabs())
        return 0;
    double angle = std::atan2(dy, dx);
    if (angle < 0.0)
        angle += 6.283185307179586;
    int sector = static_cast<int>(angle / sector_angle);
    if (sector > 31)
        sector = 31;
    std::uint32_t mask = 1u << sector;
    const double into = angle - sector * sector_angle;
    const double tol = resolution_->resnor();
    if (into < tol)
        mask |= 1u << ((sector + 31) % 32);
    if (sector_angle - into < tol)
        mask |= 1u << ((sector + 1) % 32);
    return mask;
}

std::uint32_t VZ_view::sectors_between(const VZ_vec3& from, const VZ_vec3& to) const
{
    const std::uint32_t a = direction_sectors(from);
    const std::uint32_t b = direction_sectors(to);
    if (!a || !b)
        return a | b;
    const double fa = std::atan2(dot(from, y_axis_), dot(from, x_axis_));
    const double fb = std::atan2(dot(to, y_axis_), dot(to, x_axis_));
    double sweep = fb - fa;
    while (sweep > 3.141592653589793)
        sweep -= 6.283185307179586;
    while (sweep < -3.141592653589793)
        sweep += 6.283185307179586;
    // Every sector met while turning from `from` to `to`.
    std::uint32_t mask = a | b;
    const int steps = static_cast<int>(std::fabs(sweep) / sector_angle) + 1;
    for (int k = 1; k < steps; ++k) {
        const double angle = fa + sweep * k / steps;
        const VZ_vec3 d = x_axis_ * std::cos(angle) + y_axis_ * std::sin(angle);
        mask |= direction_sectors(d);
    }
    return mask;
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
