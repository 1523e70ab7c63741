#include "v6n/geometry/view/view_ray.h"

#include <algorithm>
#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/hidden/view.h"
#include "v6n/model/primitive_records.h"

VZ_view_ray::VZ_view_ray(const VZ_view* view, const VZ_ray3& ray)
    : x_(0.0),
      y_(0.0),
      dx_(0.0),
      dy_(0.0),
      kind_(0),
      line_{0.0, 0.0, 0.0},
      union_box_(false),
      forward_box_(false),
      backward_box_(false)
{
    set_for_view(view, ray);
}

void VZ_view_ray::set_for_view(const VZ_view* view, const VZ_ray3& ray)
{
    double x = 0.0, y = 0.0, dx = 0.0, dy = 0.0;
    if (view->spherical() || !view->project_ray(ray, &x, &y, &dx, &dy)) {
        // The boxes of a spherical view's rays come from the view; they stay
        // unset while no view fills them.
        kind_ = -1;
        return;
    }
    x_ = x;
    y_ = y;
    dx_ = dx;
    dy_ = dy;
    const double delta = view->resolution() ? view->resolution()->smallest_delta() : 0.0;
    if (std::fabs(dy) < delta)
        kind_ = dx > 0.0 ? 1 : 5;
    else if (std::fabs(dx) < delta)
        kind_ = dy > 0.0 ? 3 : 7;
    else if (dx > 0.0)
        kind_ = dy > 0.0 ? 2 : 8;
    else
        kind_ = dy > 0.0 ? 4 : 6;
    line_[0] = -dy;
    line_[1] = dx;
    line_[2] = -dy * x + dx * y;
}

int VZ_view_ray::classify_box(const VZ_box2* b) const
{
    if (!forward_box_.intersect_box(b))
        return -1;
    return backward_box_.intersect_box(b) ? 0 : 1;
}

bool VZ_view_ray::overlaps(const VZ_box2* b) const
{
    return union_box_.intersect_box(b);
}

double VZ_view_ray::extent_in_box(const VZ_box2& b, bool* ok) const
{
    *ok = true;
    switch (kind_) {
    case 1:
        return std::max(0.0, b.umax() - x_) - std::max(0.0, b.umin() - x_);
    case 5:
        return std::max(0.0, x_ - b.umin()) - std::max(0.0, x_ - b.umax());
    case 3:
        return std::max(0.0, b.vmax() - y_) - std::max(0.0, b.vmin() - y_);
    case 7:
        return std::max(0.0, y_ - b.vmin()) - std::max(0.0, y_ - b.vmax());
    default:
        break;
    }
    if (kind_ < 0) {
        *ok = false;
        return 0.0;
    }
    // The diagonal kinds: the point where the line reaches the far side in
    // X, or in Y when that point lies beyond the far side in Y.
    auto at_x = [&](double X, double* Y) { *Y = y_ + (X - x_) * dy_ / dx_; };
    auto at_y = [&](double Y, double* X) { *X = x_ + (Y - y_) * dx_ / dy_; };
    double px = 0.0, py = 0.0;
    switch (kind_) {
    case 2:
        px = b.umax();
        at_x(px, &py);
        if (py > b.vmax()) {
            py = b.vmax();
            at_y(py, &px);
        }
        break;
    case 4:
        px = b.umin();
        at_x(px, &py);
        if (py > b.vmax()) {
            py = b.vmax();
            at_y(py, &px);
        }
        break;
    case 6:
        py = b.vmin();
        at_y(py, &px);
        if (px < b.umin()) {
            px = b.umin();
            at_x(px, &py);
        }
        break;
    default:  // 8
        px = b.umax();
        at_x(px, &py);
        if (py < b.vmin()) {
            py = b.vmin();
            at_y(py, &px);
        }
        break;
    }
    return std::sqrt((px - x_) * (px - x_) + (py - y_) * (py - y_));
}
