#include "kln2/util/ray2.h"

#include <cmath>

QTW_vec2 QTW_ray2::vec_from_parameter(const QTW_vec2& ref, double t, int n, QTW_vec2* derivs) const
{
    if (n > 0)
        derivs[0] = dir.as_vec2();
    if (n > 1)
        derivs[1] = QTW_vec2(0.0, 0.0);
    return ref + t * dir;
}

QTW_vec2 QTW_ray2::closest_vec(const QTW_vec2& p) const
{
    return origin + ((p - origin) % dir) * dir;
}

double QTW_ray2::distance_to_vec(const QTW_vec2& p) const
{
    return std::fabs((p - origin) * dir);
}

bool QTW_ray2::coincident(const QTW_vec2& p, const QTW_resolution& res, bool machine) const
{
    return distance_to_vec(p) < (machine ? res.resmachine() : res.resabs());
}

int QTW_ray2::intersect_ray(QTW_vec2* p, const QTW_ray2& other, const QTW_resolution& res) const
{
    const QTW_dir2& d1 = dir;
    const QTW_dir2& d2 = other.dir;
    const double x = d1 * d2;
    // Parallel when the squared sine falls below the angular resolution.
    if (res.resnor() > x * x) {
        *p = (origin + other.origin) / 2.0;
        return std::fabs((other.origin - origin) * d1) < res.resabs() ? -1 : 0;
    }
    const QTW_vec2 w = origin - other.origin;
    const QTW_vec2 q1 = origin + ((d2 * w) / x) * d1;
    const QTW_vec2 q2 = other.origin + ((d1 * w) / x) * d2;
    *p = (q1 + q2) / 2.0;
    return (q1 - q2).length_squared() < res.resabs_squared() ? 1 : 0;
}

bool QTW_ray2::vec_in_seg(const QTW_vec2& a, const QTW_vec2& b, const QTW_vec2& p,
                          const QTW_resolution& res) const
{
    const double r = res.resabs();
    const double l = (a - b).length();
    if (l < r)
        return (p - a).length() < r;
    // Inside the circle that has the segment as its diameter, within tolerance.
    return (p - a) % (p - b) < r * l;
}
