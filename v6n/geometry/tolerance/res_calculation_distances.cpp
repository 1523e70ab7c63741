// Distances, projections and parameters of the analytic primitives: the
// metric toolkit of the engine. Pure functions of their arguments and the
// tolerance record.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

constexpr double two_pi = 2.0 * 3.14159265358979323846;

// Below this a vector has no direction to normalise.
constexpr double no_direction = 1e-20;

// The radial length below which the any-point projection onto a circle
// takes some point of the circle.
constexpr double any_point_radial = 1e-16;

bool within(double d, double t)
{
    return -t < d && d < t;
}

// v / |v|, or (1, 0, 0) when |v| is below 1e-20.
VZ_vec3 unit_or_x(const VZ_vec3& v)
{
    return VZ_unit_vector(v);
}

}  // namespace

double VZ_res_calculation::distance_to_vec(const VZ_vec3& p, const VZ_vec3& q) const
{
    return (p - q).length();
}

double VZ_res_calculation::distance_to_vec(const VZ_ray3& l, const VZ_vec3& p) const
{
    return ((p - l.point()) * l.direction()).length();
}

double VZ_res_calculation::distance_to_vec(const VZ_cir3& c, const VZ_vec3& p) const
{
    VZ_vec3 on;
    projected_vec(&on, c, p, true);
    return (p - on).length();
}

double VZ_res_calculation::distance_to_vec(const VZ_pla3& s, const VZ_vec3& p) const
{
    return std::fabs((p - s.point()).dot(s.normal()));
}

double VZ_res_calculation::signed_distance_to_vec(const VZ_pla3& s, const VZ_vec3& p) const
{
    return (p - s.point()).dot(s.normal());
}

double VZ_res_calculation::furthest_distance_to_vec(const VZ_cir3& c, const VZ_vec3& p) const
{
    VZ_vec3 on;
    furthest_projected_vec(&on, c, p, false);
    return (p - on).length();
}

double VZ_res_calculation::distance_to_ray(const VZ_pla3& s, const VZ_ray3& l) const
{
    if (res_->resnor() < std::fabs(s.normal().dot(l.direction()))) {
        return 0.0;  // the line crosses the plane
    }
    return std::fabs((l.point() - s.point()).dot(s.normal()));
}

double VZ_res_calculation::distance_to_ray(const VZ_ray3& l1, const VZ_ray3& l2) const
{
    const VZ_vec3 n = l1.direction() * l2.direction();
    const double ln = n.length();
    const VZ_vec3 w = l2.point() - l1.point();
    if (within(ln, res_->resnor())) {
        return (l1.direction() * w).length();
    }
    const double n2 = ln * ln;
    const double s = (w * l2.direction()).dot(n) / n2;
    const double t = (w * l1.direction()).dot(n) / n2;
    return ((l1.point() + l1.direction() * s) - (l2.point() + l2.direction() * t)).length();
}

double VZ_res_calculation::distance_to_ray(const VZ_cir3& c, const VZ_ray3& l) const
{
    VZ_vec3 on_circle;
    VZ_vec3 on_line;
    nearest_vec_to_ray(&on_circle, &on_line, c, l);
    return (on_circle - on_line).length();
}

double VZ_res_calculation::distance_to_plane(const VZ_pla3& s1, const VZ_pla3& s2) const
{
    if (res_->resnor() < (s1.normal() * s2.normal()).length()) {
        return 0.0;  // the planes cross
    }
    return std::fabs((s2.point() - s1.point()).dot(s1.normal()));
}

VZ_vec3 VZ_res_calculation::projected_vec(const VZ_pla3& s, const VZ_vec3& p) const
{
    return p + s.normal() * (s.point() - p).dot(s.normal());
}

VZ_vec3 VZ_res_calculation::projected_vec(const VZ_ray3& l, const VZ_vec3& p) const
{
    return l.point() + l.direction() * (p - l.point()).dot(l.direction());
}

VZ_vec3 VZ_res_calculation::projected_vec(const VZ_cyl3& y, const VZ_vec3& p) const
{
    const VZ_vec3 f = projected_vec(y.axis(), p);
    const VZ_vec3 radial = p - f;
    const double rho = radial.length();
    const VZ_vec3 e = within(rho, res_->resabs()) ? !y.axis().direction() : radial / rho;
    return f + e * y.radius();
}

VZ_vec3 VZ_res_calculation::projected_vec(const VZ_con3& k, const VZ_vec3& p) const
{
    const VZ_vec3& A = k.axis();
    const VZ_vec3 d = p - k.point();
    const double l = d.dot(A);
    const VZ_vec3 radial = d - A * l;
    const double rho = radial.length();
    const VZ_vec3 e = within(rho, res_->resabs()) ? !A : radial / rho;
    // The foot of p on the generator through point + radius e.
    const double m = ((rho - k.radius()) * k.sine() + l * k.cosine()) * k.cosine();
    return k.point() + A * m + e * (k.radius() + m * k.sine() / k.cosine());
}

bool VZ_res_calculation::projected_vec(VZ_vec3* out, const VZ_cir3& c, const VZ_vec3& p, bool any_point) const
{
    const double tol = any_point ? any_point_radial : res_->resabs();
    VZ_vec3 direction;
    const double radial = VZ_radial_direction(p - c.centre(), c.axis(), res_, direction);
    if (radial > tol) {
        *out = c.centre() + direction * c.radius();
        return true;
    }
    *out = c.centre() + (!c.axis()) * c.radius();
    return false;
}

bool VZ_res_calculation::furthest_projected_vec(VZ_vec3* out, const VZ_cir3& c, const VZ_vec3& p,
                                                bool any_point) const
{
    const double tol = any_point ? any_point_radial : res_->resabs();
    VZ_vec3 direction;
    const double radial = VZ_radial_direction(p - c.centre(), c.axis(), res_, direction);
    if (radial > tol) {
        *out = c.centre() - direction * c.radius();
        return true;
    }
    *out = c.centre() - (!c.axis()) * c.radius();
    return false;
}

bool VZ_res_calculation::projected_ray(const VZ_pla3& s, const VZ_ray3& l, VZ_ray3* out) const
{
    const VZ_vec3& n = s.normal();
    const VZ_vec3& d = l.direction();
    if ((n * d).length() < res_->resnor()) {
        return false;  // the line is perpendicular to the plane
    }
    VZ_vec3 direction = d - n * n.dot(d);
    direction.normalise();
    *out = VZ_ray3(projected_vec(s, l.point()), direction);
    return true;
}

bool VZ_res_calculation::nearest_vec_to_ray(VZ_vec3* on_first, VZ_vec3* on_second, const VZ_ray3& l1,
                                            const VZ_ray3& l2) const
{
    const VZ_vec3& d1 = l1.direction();
    const VZ_vec3& d2 = l2.direction();
    const VZ_vec3 n = d1 * d2;
    const double ln = n.length();
    if (within(ln, res_->resnor())) {
        *on_first = l1.point();
        *on_second = projected_vec(l2, l1.point());
        return false;
    }
    const double n2 = ln * ln;
    auto closest = [&](const VZ_vec3& p1, const VZ_vec3& p2, VZ_vec3* q1, VZ_vec3* q2) {
        const VZ_vec3 w = p2 - p1;
        *q1 = p1 + d1 * ((w * d2).dot(n) / n2);
        *q2 = p2 + d2 * ((w * d1).dot(n) / n2);
    };
    closest(l1.point(), l2.point(), on_first, on_second);
    if (ln < std::sqrt(res_->resnor())) {
        // Nearly parallel lines: one more pass from the points just found
        // removes most of the cancellation error of the first.
        VZ_vec3 q1;
        VZ_vec3 q2;
        closest(*on_first, *on_second, &q1, &q2);
        *on_first = q1;
        *on_second = q2;
    }
    return true;
}

bool VZ_res_calculation::nearest_vec_to_ray(VZ_vec3* on_circle, VZ_vec3* on_line, const VZ_cir3& c,
                                            const VZ_ray3& l) const
{
    VZ_vec3 x;
    if (intersect_ray(&x, c.plane(), l) == VZ_INTERSECTION_DIM_POINT) {
        const bool unique = projected_vec(on_circle, c, x, false);
        *on_line = projected_vec(l, *on_circle);
        return unique;
    }
    *on_line = projected_vec(l, c.centre());
    return projected_vec(on_circle, c, *on_line, false);
}

VZ_vec3 VZ_res_calculation::orthogonal_vec(const VZ_ray3& l, const VZ_vec3& p) const
{
    const VZ_vec3& d = l.direction();
    const VZ_vec3 v = d * ((p - l.point()) * d);
    const double lv = v.length();
    if (within(lv, res_->resabs())) {
        return !d;
    }
    return v / lv;
}

double VZ_res_calculation::parameter(const VZ_ray3& l, const VZ_vec3& p) const
{
    return (p - l.point()).dot(l.direction());
}

double VZ_res_calculation::parameter(const VZ_ray3& l, const VZ_vec3& from, const VZ_vec3& p) const
{
    return (p - from).dot(l.direction());
}

double VZ_res_calculation::parameter(const VZ_cir3& c, const VZ_vec3& from, const VZ_vec3& p) const
{
    const VZ_vec3 u1 = unit_or_x(from - c.centre());
    const VZ_vec3 u2 = unit_or_x(p - c.centre());
    double angle = std::atan2((u1 * c.axis()).dot(u2), u1.dot(u2));
    // An arc from a point back to itself is the whole circle.
    if (angle < res_->resabs() / c.radius()) {
        angle += two_pi;
    }
    return angle;
}

VZ_vec3 VZ_res_calculation::vec_from_parameter(const VZ_ray3& l, const VZ_vec3& from, double t, int n,
                                               VZ_vec3* derivs) const
{
    if (n >= 1) {
        derivs[0] = l.direction();
    }
    if (n >= 2) {
        derivs[1] = VZ_vec3();
    }
    return from + l.direction() * t;
}

VZ_vec3 VZ_res_calculation::vec_from_parameter(const VZ_cir3& c, const VZ_vec3& from, double t, int n,
                                               VZ_vec3* derivs) const
{
    const VZ_vec3 u = unit_or_x(from - c.centre());
    const VZ_vec3 w = u * c.axis();
    const double r = c.radius();
    const double ct = std::cos(t);
    const double st = std::sin(t);
    const VZ_vec3 radial = u * ct + w * st;
    if (n >= 1) {
        derivs[0] = (w * ct - u * st) * r;
    }
    if (n >= 2) {
        derivs[1] = radial * -r;
    }
    return c.centre() + radial * r;
}

VZ_vec3 VZ_res_calculation::vec_from_parameter(const VZ_ell3& e, double t, int n, VZ_vec3* derivs) const
{
    const double ct = std::cos(t);
    const double st = std::sin(t);
    const VZ_vec3 point = e.centre() + e.major_dir() * (e.major_radius() * ct) + e.minor_dir() * (e.minor_radius() * st);
    if (n >= 1) {
        derivs[0] = e.major_dir() * (-e.major_radius() * st) + e.minor_dir() * (e.minor_radius() * ct);
    }
    if (n >= 2) {
        derivs[1] = e.centre() - point;
    }
    if (n >= 3) {
        derivs[2] = -derivs[0];
    }
    return point;
}

VZ_vec3 VZ_res_calculation::cross(const VZ_vec3& a, const VZ_vec3& b) const
{
    return a * b;
}

VZ_vec3 VZ_res_calculation::surface_normal(const VZ_con3& k, const VZ_vec3& p) const
{
    VZ_vec3 radial;
    if (!(VZ_radial_direction(p - k.point(), k.axis(), res_, radial) > any_point_radial)) {
        radial = !k.axis();
    }
    return radial * k.cosine() - k.axis() * k.sine();
}

VZ_vec3 VZ_res_calculation::cone_normal(const VZ_con3& k, const VZ_vec3& p) const
{
    if (within(distance_to_vec(VZ_ray3(k.point(), k.axis()), p), res_->resabs())) {
        return -k.axis();
    }
    return surface_normal(k, p);
}

double VZ_res_calculation::signed_height(const VZ_con3& k, const VZ_vec3& p) const
{
    return (p - k.apex()).dot(k.axis());
}

double VZ_res_calculation::signed_radius(const VZ_con3& k, const VZ_vec3& p) const
{
    return k.radius() + (p - k.point()).dot(k.axis()) * k.sine() / k.cosine();
}

VZ_vec3 VZ_res_calculation::tangent(const VZ_ell3& e, const VZ_vec3& p) const
{
    const VZ_vec3 d = p - e.centre();
    const double a = e.major_radius();
    const double b = e.minor_radius();
    VZ_vec3 t = e.major_dir() * (-d.dot(e.minor_dir()) / (b * b)) + e.minor_dir() * (d.dot(e.major_dir()) / (a * a));
    if ((t * e.normal()).dot(d) < 0.0) {
        t = -t;  // always anticlockwise about the normal
    }
    return t;
}

double VZ_res_calculation::signed_distance_to_vec(const VZ_cyl3& y, const VZ_vec3& p, VZ_vec3* grad) const
{
    const VZ_vec3 radial = p - projected_vec(y.axis(), p);
    const double rho = radial.length();
    if (grad) {
        *grad = within(rho, res_->resabs()) ? VZ_vec3() : radial / rho;
    }
    return rho - y.radius();
}

double VZ_res_calculation::signed_distance_to_vec(const VZ_sph3& s, const VZ_vec3& p, VZ_vec3* grad) const
{
    const VZ_vec3 d = p - s.centre();
    const double h = d.length();
    if (grad) {
        *grad = within(h, res_->resabs()) ? VZ_vec3() : d / h;
    }
    return h - s.radius();
}

double VZ_res_calculation::signed_distance_to_vec(const VZ_con3& k, const VZ_vec3& p, VZ_vec3* grad) const
{
    const VZ_vec3& A = k.axis();
    const VZ_vec3 apex = k.apex();
    const VZ_vec3 f = projected_vec(VZ_ray3(k.point(), A), p);
    const double rho = (p - f).length();
    // Where the normal line through p meets the axis.
    const VZ_vec3 g = f + A * (rho * k.sine() / k.cosine());
    if ((g - apex).dot(A) < res_->resabs()) {
        // The apex region: the apex is the nearest point.
        const VZ_vec3 d = p - apex;
        const double D = d.length();
        if (grad) {
            *grad = within(D, res_->resabs()) ? -A : d / D;
        }
        return D;
    }
    if (grad) {
        const VZ_vec3 d = p - g;
        const double D = d.length();
        *grad = within(D, res_->resabs()) ? -A : d / D;
    }
    return (rho - signed_radius(k, f)) * k.cosine();
}

bool VZ_res_calculation::vec_in_seg(const VZ_ray3& /*l*/, const VZ_vec3& a, const VZ_vec3& b,
                                    const VZ_vec3& p) const
{
    const double h = (a - b).length();
    if (!within(h, res_->resabs())) {
        return (p - b).dot(p - a) < res_->resabs() * h;
    }
    return (p - a).sq() < res_->resabs_squared();
}

bool VZ_res_calculation::vec_in_seg(const VZ_cir3& c, const VZ_vec3& a, const VZ_vec3& b, const VZ_vec3& p) const
{
    const double h = (b - a).length();
    if (h < res_->resabs()) {
        return true;  // the arc is the whole circle
    }
    const double s = ((b - a) * c.axis()).dot(p - a);
    if (s > res_->resabs() * h) {
        return false;
    }
    if (s < -res_->resabs() * h) {
        return true;  // the arc lies on the negative side of the chord
    }
    if ((p - a).sq() < res_->resabs_squared() || (p - b).sq() < res_->resabs_squared()) {
        return true;
    }
    const double t = parameter(c, a, p);
    return t > 0.0 && t < parameter(c, a, b);
}
