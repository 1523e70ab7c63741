// The special points and regions of cones and tori: the apex and the nappe
// of a cone; the axis, the singular points and the apple and lemon parts of
// a self-intersecting torus, the signed distance to a torus, and the
// perpendicularity test of the torus silhouette finders.

#include <algorithm>
#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// Half the height between the two singular points of a self-intersecting
// torus: the square root of (minor radius squared - major radius squared).
double singular_height(const VZ_tor3& t)
{
    const double m = t.minor_radius();
    const double R = t.major_radius();
    return std::sqrt(m * m - R * R);
}

bool self_intersecting(const VZ_tor3& t)
{
    return t.type() == VZ_tor3::VZ_TORUS_APPLE || t.type() == VZ_tor3::VZ_TORUS_LEMON;
}

}  // namespace

bool VZ_res_calculation::on_apex(const VZ_con3& k, const VZ_vec3& p) const
{
    return (p - k.apex()).sq() < res_->resabs_squared();
}

bool VZ_res_calculation::on_half_cone(const VZ_con3& k, const VZ_vec3& p, bool on) const
{
    const double tol = on ? res_->resabs() : -res_->resabs();
    return std::fabs(signed_distance_to_vec(k, p, nullptr)) < tol;
}

bool VZ_res_calculation::on_axis(const VZ_tor3& t, const VZ_vec3& p) const
{
    return ((p - t.centre()) * t.axis()).length() < res_->resabs();
}

int VZ_res_calculation::singularities(const VZ_tor3& t, VZ_vec3* out) const
{
    if (self_intersecting(t)) {
        const double h = singular_height(t);
        out[0] = t.centre() + t.axis() * h;
        out[1] = t.centre() - t.axis() * h;
        return 2;
    }
    if (t.type() == VZ_tor3::VZ_TORUS_HORN) {
        out[0] = t.centre();
        return 1;
    }
    return 0;
}

bool VZ_res_calculation::point_on_axis_between_singularities(const VZ_tor3& t, const VZ_vec3& p) const
{
    VZ_vec3 s[2];
    const int n = singularities(t, s);
    if (n == 0) {
        return false;
    }
    if (n == 1) {
        return (p - s[0]).sq() < res_->resabs_squared();
    }
    // Every point of the lens between the two balls counts.
    const double e = (s[0] - s[1]).length() + res_->resabs();
    return (p - s[0]).length() < e && (p - s[1]).length() < e;
}

bool VZ_res_calculation::in_valid_range(const VZ_tor3& t, const VZ_vec3& p) const
{
    if (!self_intersecting(t)) {
        return true;
    }
    return within(signed_distance_to_vec(t, p, nullptr), res_->resabs());
}

bool VZ_res_calculation::sloppy_perp(const VZ_tor3& t, const VZ_vec3& d, bool* nearly) const
{
    *nearly = false;
    const double a = t.axis().dot(d);
    const double resabs = res_->resabs();
    if (std::fabs(a) < res_->surface_normal_res() && within(a * t.minor_radius(), resabs)) {
        return true;
    }
    const double b = resabs / std::max(100.0 * resabs, t.minor_radius() + t.major_radius());
    if (-b <= a && a <= b) {
        return true;
    }
    *nearly = -10000.0 * b <= a && a <= 10000.0 * b;
    return false;
}

void VZ_res_calculation::fill_grad_vector(const VZ_tor3& t, const VZ_vec3& p, VZ_vec3* grad) const
{
    if (!grad) {
        return;
    }
    VZ_vec3 q;
    if (!projected_vec(&q, t.spine(), p, true)) {
        *grad = VZ_vec3();  // on the axis
        return;
    }
    if (t.type() == VZ_tor3::VZ_TORUS_LEMON) {
        q = t.centre() * 2.0 - q;  // the spine point on the far side
    }
    VZ_vec3 unit;
    const double l = VZ_unit_vector_and_length(p - q, unit);
    *grad = l >= res_->resabs() ? unit : VZ_vec3();
}

double VZ_res_calculation::signed_distance_to_vec(const VZ_tor3& t, const VZ_vec3& p, VZ_vec3* grad) const
{
    fill_grad_vector(t, p, grad);
    const double m = t.minor_radius();
    const VZ_tor3::torus_type type = t.type();
    if (type == VZ_tor3::VZ_TORUS_DOUGHNUT || type == VZ_tor3::VZ_TORUS_HORN) {
        return distance_to_vec(t.spine(), p) - m;
    }
    if (!self_intersecting(t)) {
        return 0.0;
    }

    const double h = singular_height(t);
    const double z = (p - t.centre()).dot(t.axis());
    const double v = ((p - t.centre()) * t.axis()).length() / t.major_radius();
    const VZ_vec3 S = z > 0.0 ? t.centre() + t.axis() * h : t.centre() - t.axis() * h;
    const double resabs_sq = res_->resabs_squared();

    if (type == VZ_tor3::VZ_TORUS_LEMON) {
        if (h > std::fabs(z) || !(std::fabs(z) > (v + 1.0) * h)) {
            return furthest_distance_to_vec(t.spine(), p) - m;
        }
        // Beyond a tip of the lemon: the tip is the nearest point, and the
        // distance grows away from it.
        const double D = (p - S).length();
        if (grad && (p - S).sq() >= resabs_sq) {
            *grad = D < 1e-20 ? VZ_vec3(1, 0, 0) : (p - S) / D;
        }
        return D;
    }

    // Apple: the hollow next to the axis between the singular points.
    if (std::fabs(z) <= h && std::fabs(z) < (1.0 - v) * h) {
        const double D = (p - S).length();
        if (grad && (p - t.centre()).sq() >= resabs_sq && (p - S).sq() >= resabs_sq) {
            *grad = D < 1e-20 ? VZ_vec3(1, 0, 0) : (S - p) / D;
        }
        return -D;
    }
    return distance_to_vec(t.spine(), p) - m;
}
