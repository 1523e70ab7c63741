#include "kln3/geometry/geometry_box.h"

#include "kln3/base/user_settings.h"

#include <algorithm>

void KLN3_geometry_box::add(const KLN3_vec_3d& point)
{
    if (ignore_far_points_ && resolutions_) {
        const double model_size = resolutions_->linear_resolution / resolutions_->angular_resolution;
        if (point.length() > model_size)
            return;
    }
    if (n_points_ == 0) {
        x_min_ = x_max_ = point.x();
        y_min_ = y_max_ = point.y();
        z_min_ = z_max_ = point.z();
    } else {
        x_min_ = std::min(x_min_, point.x());
        x_max_ = std::max(x_max_, point.x());
        y_min_ = std::min(y_min_, point.y());
        y_max_ = std::max(y_max_, point.y());
        z_min_ = std::min(z_min_, point.z());
        z_max_ = std::max(z_max_, point.z());
    }
    ++n_points_;
}

void KLN3_geometry_box::add(const KLN3_geometry_box& other)
{
    if (other.empty())
        return;
    if (empty()) {
        x_min_ = other.x_min_;
        x_max_ = other.x_max_;
        y_min_ = other.y_min_;
        y_max_ = other.y_max_;
        z_min_ = other.z_min_;
        z_max_ = other.z_max_;
    } else {
        x_min_ = std::min(x_min_, other.x_min_);
        x_max_ = std::max(x_max_, other.x_max_);
        y_min_ = std::min(y_min_, other.y_min_);
        y_max_ = std::max(y_max_, other.y_max_);
        z_min_ = std::min(z_min_, other.z_min_);
        z_max_ = std::max(z_max_, other.z_max_);
    }
    n_points_ += other.n_points_;
}

void KLN3_geometry_box::clear()
{
    n_points_ = 0;
    x_min_ = x_max_ = y_min_ = y_max_ = z_min_ = z_max_ = 0.0;
}

double KLN3_geometry_box::max_side() const
{
    return std::max({x_max_ - x_min_, y_max_ - y_min_, z_max_ - z_min_});
}

KLN3_vec_3d KLN3_geometry_box::centre() const
{
    return KLN3_vec_3d(0.5 * (x_min_ + x_max_), 0.5 * (y_min_ + y_max_), 0.5 * (z_min_ + z_max_));
}

bool KLN3_geometry_box::within_box(const KLN3_vec_3d* point, bool with_tolerance) const
{
    if (!valid() || !point)
        return false;
    if (with_tolerance) {
        const double r = resolutions_ ? resolutions_->linear_resolution : 0.0;
        return point->x() >= x_min_ - r && point->x() <= x_max_ + r && point->y() >= y_min_ - r &&
               point->y() <= y_max_ + r && point->z() >= z_min_ - r && point->z() <= z_max_ + r;
    }
    return point->x() > x_min_ && point->x() < x_max_ && point->y() > y_min_ && point->y() < y_max_ &&
           point->z() > z_min_ && point->z() < z_max_;
}
