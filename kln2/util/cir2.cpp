#include "kln2/util/cir2.h"

#include <cmath>

namespace {

constexpr double two_pi = 6.283185307179586476925286766559;
// Radius below which a circle has no usable parameter resolution.
constexpr double zero_radius = 1e-16;
// Parameter resolution answered for such a circle.
constexpr double infinite_parameter_resolution = 1e6;

}  // namespace

QTW_vec2 QTW_cir2::vec_from_parameter(const QTW_vec2& ref, double t, int n, QTW_vec2* derivs) const
{
    const QTW_vec2 u = QTW_normalise(ref - centre);
    const QTW_vec2 w = u.rotated_plus_pi_by_2();
    const double c = std::cos(t);
    const double s = std::sin(t);
    if (n > 0)
        derivs[0] = radius * (-s * u + c * w);
    if (n > 1)
        derivs[1] = -radius * (c * u + s * w);
    return centre + radius * (c * u + s * w);
}

double QTW_cir2::parameter(const QTW_dir2& d0, const QTW_dir2& d, const QTW_resolution& res) const
{
    double theta = std::atan2(d0 * d, d0 % d);
    if (theta <= -parameter_resolution(res))
        theta += two_pi;
    return theta;
}

double QTW_cir2::parameter(const QTW_dir2& d0, const QTW_vec2& p, const QTW_resolution& res) const
{
    return parameter(d0, QTW_dir2(p - centre, QTW_NORMALISE), res);
}

double QTW_cir2::parameter(const QTW_vec2& a, const QTW_vec2& p, const QTW_resolution& res) const
{
    return parameter(QTW_dir2(a - centre, QTW_NORMALISE), QTW_dir2(p - centre, QTW_NORMALISE), res);
}

double QTW_cir2::parameter_resolution(const QTW_resolution& res) const
{
    if (radius < zero_radius)
        return infinite_parameter_resolution;
    return res.resabs() / radius;
}

bool QTW_cir2::coincident(const QTW_vec2& p, const QTW_resolution& res, bool machine) const
{
    const double gap = std::fabs((p - centre).length() - radius);
    return gap < (machine ? res.resmachine() : res.resabs());
}

int QTW_cir2::intersect_cir2(QTW_vec2* p1, QTW_vec2* p2, const QTW_cir2& other,
                             const QTW_resolution& res) const
{
    const double r = res.resabs();
    const double r1 = radius;
    const double r2 = other.radius;
    const QTW_vec2 c1 = centre;
    const QTW_vec2 c2 = other.centre;
    const double d = (c1 - c2).length();
    if (d < r)
        return std::fabs(r1 - r2) < r ? -1 : 0;
    if (d >= r1 + r2 + r || d <= std::fabs(r1 - r2) - r)
        return 0;
    // Foot of the common chord on the line of centres.
    const double l = (d * d - (r1 * r1 - r2 * r2)) / (2.0 * d * d);
    const QTW_vec2 f = l * c1 + (1.0 - l) * c2;
    if (d > r1 + r2 - r || d < std::fabs(r1 - r2) + r) {
        if (p1)
            *p1 = f;
        return 1;
    }
    // Half chord: the height of the triangle of sides d, r1, r2 over d.
    const double hc = std::sqrt((r1 - r2 + d) * (r1 + r2 - d) * (d + r2 - r1) * (d + r1 + r2)) / (2.0 * d);
    const QTW_vec2 n = !(c1 - c2);
    if (p1)
        *p1 = f + (hc / d) * n;
    if (p2)
        *p2 = f - (hc / d) * n;
    return 2;
}

int QTW_cir2::intersect_ray(QTW_vec2* p1, QTW_vec2* p2, const QTW_ray2& ray,
                            const QTW_resolution& res) const
{
    const double r = res.resabs();
    const QTW_vec2 f = ray.closest_vec(centre);
    const double e = (centre - f).length();
    if (e > radius + r)
        return 0;
    if (e > radius - r) {
        if (p1)
            *p1 = f;
        return 1;
    }
    const double h = std::sqrt(radius * radius - e * e);
    if (p1)
        *p1 = f - h * ray.dir;
    if (p2)
        *p2 = f + h * ray.dir;
    return 2;
}

bool QTW_cir2::vec_in_seg(const QTW_vec2& start, const QTW_vec2& end, const QTW_vec2& p,
                          const QTW_resolution& res, int sense) const
{
    const double r = res.resabs();
    const double l = (start - end).length();
    if (l < r)
        return sense == -1;
    const QTW_vec2& s = sense == 1 ? start : end;
    const QTW_vec2& e = sense == 1 ? end : start;
    // The arc runs counter-clockwise from s to e and lies on one side of the
    // chord; points near the chord line are decided by their parameters.
    const double t = (p - s) * (e - s);
    if (t < -l * r)
        return false;
    if (t > 0.0)
        return true;
    if ((p - s).length_squared() < res.resabs_squared() || (p - e).length_squared() < res.resabs_squared())
        return true;
    const double tp = parameter(s, p, res);
    return 0.0 < tp && tp < parameter(s, e, res);
}
