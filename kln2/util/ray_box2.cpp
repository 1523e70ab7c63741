#include "kln2/util/ray_box2.h"

#include <cmath>

namespace {

// The case of a ray that has not been prepared: every box is hit.
constexpr int unprepared_case = 999;

bool strictly_between(double c, double a, double b)
{
    return a < b ? (a < c && c < b) : (b < c && c < a);
}

}  // namespace

QTW_ray_box2::QTW_ray_box2() : case_(unprepared_case), distance_(0.0) {}

void QTW_ray_box2::set(const QTW_ray2& ray, const QTW_resolution& res)
{
    origin_ = ray.origin;
    dir_ = ray.dir;
    const double eps = res.resnor();
    const double dx = dir_.x();
    const double dy = dir_.y();
    if (std::fabs(dy) < eps)
        case_ = dx > 0.0 ? 1 : 5;
    else if (std::fabs(dx) < eps)
        case_ = dy > 0.0 ? 3 : 7;
    else if (dx > 0.0)
        case_ = dy > 0.0 ? 2 : 8;
    else
        case_ = dy > 0.0 ? 4 : 6;
    normal_ = dir_.rotated_plus_pi_by_2();
    distance_ = origin_ % normal_;
}

bool QTW_ray_box2::intersect_box(const QTW_box2* b) const
{
    const double c = distance_;
    auto along_normal = [this](double x, double y) { return x * normal_.x() + y * normal_.y(); };
    switch (case_) {
    case 1:
        return b->y_min() < c && c < b->y_max();
    case 5:
        return b->y_min() < -c && -c < b->y_max();
    case 3:
        return b->x_min() < -c && -c < b->x_max();
    case 7:
        return b->x_min() < c && c < b->x_max();
    case 2:
        return strictly_between(c, along_normal(b->x_max(), b->y_min()), along_normal(b->x_min(), b->y_max()));
    case 4:
        return strictly_between(c, along_normal(b->x_max(), b->y_max()), along_normal(b->x_min(), b->y_min()));
    case 6:
        return strictly_between(c, along_normal(b->x_min(), b->y_max()), along_normal(b->x_max(), b->y_min()));
    case 8:
        return strictly_between(c, along_normal(b->x_min(), b->y_min()), along_normal(b->x_max(), b->y_max()));
    default:
        return true;
    }
}

int QTW_ray_box2::intersect_sign(const QTW_box2* b) const
{
    const double ox = origin_.x;
    const double oy = origin_.y;
    switch (case_) {
    case 1:
        return ox > b->x_max() ? -1 : ox < b->x_min() ? 1 : 0;
    case 2:
        if (ox > b->x_max() || oy > b->y_max())
            return -1;
        return (ox < b->x_min() || oy < b->y_min()) ? 1 : 0;
    case 3:
        return oy > b->y_max() ? -1 : oy < b->y_min() ? 1 : 0;
    case 4:
        if (ox < b->x_min() || oy > b->y_max())
            return -1;
        return (ox > b->x_max() || oy < b->y_min()) ? 1 : 0;
    case 5:
        return ox < b->x_min() ? -1 : ox > b->x_max() ? 1 : 0;
    case 6:
        if (ox < b->x_min() || oy < b->y_min())
            return -1;
        return (ox > b->x_max() || oy > b->y_max()) ? 1 : 0;
    case 7:
        return oy < b->y_min() ? -1 : oy > b->y_max() ? 1 : 0;
    case 8:
        if (ox > b->x_max() || oy < b->y_min())
            return -1;
        return (ox < b->x_min() || oy > b->y_max()) ? 1 : 0;
    default:
        return 1;
    }
}
