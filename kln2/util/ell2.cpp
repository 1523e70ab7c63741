#include "kln2/util/ell2.h"

#include "kln2/util/par.h"

#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846264338327950;
constexpr double two_pi = 6.283185307179586476925286766559;
// A radius at or below this is degenerate.
constexpr double degenerate_radius = 1e-14;
// Smallest speed taken when dividing by it.
constexpr double min_speed = 1e-16;
// The parameter resolution never exceeds a hundredth of a turn.
constexpr double max_parameter_resolution = 0.06283185307179587;

}  // namespace

QTW_vec2 QTW_ell2::vec_from_parameter(double t, int n, QTW_vec2* derivs) const
{
    const QTW_vec2 u = major_dir.as_vec2();
    const QTW_vec2 v = u.rotated_plus_pi_by_2();
    const double c = std::cos(t);
    const double s = std::sin(t);
    if (n != 0)
        derivs[0] = -major * s * u + minor * c * v;
    if (n != 0 && n != 1)
        derivs[1] = -(major * c * u + minor * s * v);
    if (n != 0 && n != 1 && n != 2)
        derivs[2] = major * s * u - minor * c * v;
    return centre + major * c * u + minor * s * v;
}

double QTW_ell2::parameter(const QTW_vec2& p, const QTW_resolution&) const
{
    const QTW_vec2 u = major_dir.as_vec2();
    const QTW_vec2 v = u.rotated_plus_pi_by_2();
    const bool major_degenerate = major <= degenerate_radius;
    const bool minor_degenerate = minor <= degenerate_radius;
    if (major_degenerate && minor_degenerate)
        return 0.0;
    if (minor_degenerate) {
        // The segment of length 2a along the major direction.
        const double x = (p - centre) % u;
        if (x > major)
            return 0.0;
        if (x < -major)
            return pi;
        return std::acos(x / major);
    }
    if (major_degenerate) {
        // The segment of length 2b along the minor direction.
        const double y = (p - centre) % v;
        if (y > minor)
            return pi / 2.0;
        if (y < -minor)
            return 3.0 * pi / 2.0;
        return std::asin(y / minor);
    }
    QTW_vec2 w = p - centre;
    w.normalise();
    const double cu = w % u;
    const double cv = w % v;
    return std::atan2(major * cv, minor * cu);
}

double QTW_ell2::parameter_resolution(double t, const QTW_resolution& res) const
{
    const double s = std::sin(t);
    const double c = std::cos(t);
    double speed = std::sqrt(major * major * s * s + minor * minor * c * c);
    if (speed < min_speed)
        speed = min_speed;
    const double r = res.resabs() / speed;
    return r < max_parameter_resolution ? r : max_parameter_resolution;
}

bool QTW_ell2::coincident(const QTW_vec2& p, const QTW_resolution& res, bool machine) const
{
    const QTW_vec2 q = vec_from_parameter(parameter(p, res), 0, nullptr);
    if (machine)
        return p.distance_to_vec(q) < res.resmachine();
    return (p - q).length_squared() < res.resabs_squared();
}

bool QTW_ell2::vec_in_seg(const QTW_vec2& start, const QTW_vec2& end, const QTW_vec2& p,
                          const QTW_resolution& res) const
{
    const double t0 = parameter(start, res);
    const double t1 = QTW_par::map_periodic(parameter(end, res), t0, two_pi);
    const double t = QTW_par::map_periodic(parameter(p, res), t0, two_pi);
    const double rho = parameter_resolution(t, res);
    return t0 - rho < t && t < t1 + rho;
}
