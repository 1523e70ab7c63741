#include "v6n/geometry/transforms/vector_helpers.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

// Squared lengths closer than this count as a tie between coordinate axes;
// ties go to x before y before z so that the choice is repeatable.
constexpr double axis_tie_slack = 2e-16;

// Below this a length has no usable direction.
constexpr double no_direction = 1e-20;

VZ_vec3 unit_or_x(const VZ_vec3& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : VZ_vec3(1.0, 0.0, 0.0);
}

}  // namespace

VZ_vec3 operator!(const VZ_vec3& v)
{
    const double gx = v.y * v.y + v.z * v.z;  // |v x X|^2: largest when |x| is smallest
    const double gy = v.x * v.x + v.z * v.z;
    const double gz = v.x * v.x + v.y * v.y;

    VZ_vec3 e;
    if (gy - gx < axis_tie_slack && gz - gx < axis_tie_slack && std::sqrt(gx) > no_direction) {
        e = VZ_vec3(1.0, 0.0, 0.0);
    } else if (gx - gy < axis_tie_slack && gz - gy < axis_tie_slack && std::sqrt(gy) > no_direction) {
        e = VZ_vec3(0.0, 1.0, 0.0);
    } else if (std::sqrt(gz) > no_direction) {
        e = VZ_vec3(0.0, 0.0, 1.0);
    } else {
        if (gx > no_direction) {
            return {1.0, 0.0, 0.0};
        }
        if (gy > no_direction) {
            return {0.0, 1.0, 0.0};
        }
        return {0.0, 0.0, 1.0};
    }

    // Project e onto the plane perpendicular to v: w and s span that plane.
    const VZ_vec3 w = unit_or_x(v * e);
    const VZ_vec3 s = unit_or_x(v * w);
    return unit_or_x(w * e.dot(w) + s * e.dot(s));
}

VZ_vec3 VZ_unit_vector(const VZ_vec3& v)
{
    const double l = v.length();
    if (l < no_direction) {
        return {1.0, 0.0, 0.0};
    }
    return v / l;
}

double VZ_unit_vector_and_length(const VZ_vec3& v, VZ_vec3& unit)
{
    const double l = v.length();
    if (l == 0.0) {
        unit = VZ_vec3(1.0, 0.0, 0.0);
        return 0.0;
    }
    unit = v / l;
    return l;
}

double VZ_unit_cross_product(const VZ_vec3& a, const VZ_vec3& b, VZ_vec3& unit)
{
    // (a + b) x (b - a) = 2 a x b, without the cancellation of a x b when a
    // and b are nearly equal unit vectors.
    const VZ_vec3 product = (a + b) * (b - a);
    const double l = product.length();
    if (l == 0.0) {
        unit = !a;
        return 0.0;
    }
    unit = product / l;
    return l / 2.0;
}

double VZ_radial_direction(const VZ_vec3& a, const VZ_vec3& axis, const VZ_resolution* /*res*/, VZ_vec3& out)
{
    const double la = a.length();
    const VZ_vec3 ahat = la == 0.0 ? VZ_vec3(1.0, 0.0, 0.0) : a / la;
    const VZ_vec3 product = (ahat + axis) * (axis - ahat);
    const double l = product.length();
    const VZ_vec3 k = l == 0.0 ? !ahat : product / l;
    out = axis * k;
    return (l / 2.0) * la;
}

VZ_vec3 VZ_scaled_perpendicular_part(const VZ_vec3& n, double s, const VZ_vec3& v)
{
    if (s == 0.0) {
        return {};
    }
    const VZ_vec3 w = v / s;
    return w - n * n.dot(w);
}

bool VZ_circle_through_three_points(const VZ_vec3& p0, const VZ_vec3& p1, const VZ_vec3& p2, VZ_cir3& out,
                                    const VZ_resolution* res)
{
    const VZ_vec3 u = p1 - p0;
    const VZ_vec3 w = p2 - p0;
    const VZ_vec3 N = u * w;
    const double g = N.length();
    const double m = (p2 - p1).length() * w.length() * u.length() / 2.0;

    // The radius m / g must stay below 1000 resabs / resnor; collinear
    // points (g = 0) never pass.
    if (!(g / res->rescurvature() > m)) {
        out = VZ_cir3();
        return false;
    }
    const double t = u.dot(w);
    const double uu = u.sq();
    const double ww = w.sq();
    const VZ_vec3 centre = p0 + (u * ((uu - t) * ww) + w * ((ww - t) * uu)) / (2.0 * g * g);
    out = VZ_cir3(centre, -N / g, m / g);
    return true;
}

void VZ_pull_into_range(double* x, double low, double period)
{
    if (low <= *x && low + period > *x + 1e-16) {
        return;
    }
    double d = std::fmod(*x - low, period) + low;
    if (d < low) {
        d += period;
    }
    if (low + period <= d + 1e-16) {
        d = low;
    }
    *x = d;
}

void VZ_pull_into_half_range(double* x, double centre, double period)
{
    VZ_pull_into_range(x, centre - period / 2.0, period);
}

VZ_vec3 VZ_vec3x3_times_vec3(const VZ_vec3x3& m, const VZ_vec3& v)
{
    return {m.xx * v.x + m.xy * v.y + m.xz * v.z,
            m.xy * v.x + m.yy * v.y + m.yz * v.z,
            m.xz * v.x + m.yz * v.y + m.zz * v.z};
}

VZ_tor3::VZ_tor3(const VZ_vec3& centre, const VZ_vec3& axis, double major, double minor, bool apple,
                 const VZ_resolution* res)
    : spine_(centre, axis, major), minor_(minor)
{
    const double resabs = res->resabs();
    if (major > minor + resabs) {
        type_ = VZ_TORUS_DOUGHNUT;
    } else if (major < minor - resabs) {
        type_ = apple ? VZ_TORUS_APPLE : VZ_TORUS_LEMON;
    } else {
        type_ = VZ_TORUS_HORN;
    }
}
