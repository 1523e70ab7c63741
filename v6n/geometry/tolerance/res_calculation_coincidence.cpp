// Coincidence of analytic primitives within the resolutions. Every test
// returns false at the first condition that fails; "below resabs" is the
// strict -resabs < v < resabs, so that a value equal to the tolerance fails
// and so does a NaN.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

}  // namespace

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_vec3& q) const
{
    return (p - q).sq() < res_->resabs_squared();
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_ray3& l) const
{
    return within(((p - l.point()) * l.direction()).length(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_ray3& l, const VZ_vec3& p) const
{
    return coincident(p, l);
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_pla3& s) const
{
    return within((p - s.point()).dot(s.normal()), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_pla3& s, const VZ_vec3& p) const
{
    return coincident(p, s);
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_sph3& s) const
{
    return within((p - s.centre()).length() - s.radius(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_sph3& s, const VZ_vec3& p) const
{
    return coincident(p, s);
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_cyl3& y) const
{
    return within(((p - y.axis().point()) * y.axis().direction()).length() - y.radius(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_cyl3& y, const VZ_vec3& p) const
{
    return coincident(p, y);
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_cir3& c) const
{
    const VZ_vec3 d = p - c.centre();
    // The first comparison is not strict: a value equal to resabs passes.
    if (std::fabs(d.length() - c.radius()) > res_->resabs()) {
        return false;
    }
    if (!within(d.dot(c.axis()), res_->resabs())) {
        return false;
    }
    VZ_vec3 on;
    projected_vec(&on, c, p, true);
    return (p - on).sq() < res_->resabs_squared();
}

bool VZ_res_calculation::coincident(const VZ_cir3& c, const VZ_vec3& p) const
{
    return coincident(p, c);
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_con3& k) const
{
    const VZ_vec3 d = p - k.apex();
    const double dd = d.sq();
    if (dd < res_->resabs_squared()) {
        return true;  // the apex
    }
    if (d.dot(k.axis()) < 0.0) {
        return false;  // the other nappe's side
    }
    return within((d * k.axis()).length() / std::sqrt(dd) - k.sine(), res_->resnor());
}

bool VZ_res_calculation::coincident(const VZ_con3& k, const VZ_vec3& p) const
{
    return coincident(p, k);
}

bool VZ_res_calculation::coincident(const VZ_vec3& p, const VZ_tor3& t) const
{
    // The spine point nearest p, and the opposite one when p is off the axis.
    VZ_vec3 p1[2];
    VZ_vec3 p2[2];
    int k1[2];
    int k2[2];
    VZ_extrema record(p1, p2, k1, k2);
    extrema(record, p, t.spine());
    VZ_vec3 spine_point = p2[0];
    if (t.type() == VZ_tor3::VZ_TORUS_LEMON && record.count == 2) {
        spine_point = p2[1];
    }
    return within((p - spine_point).length() - t.minor_radius(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_tor3& t, const VZ_vec3& p) const
{
    return coincident(p, t);
}

bool VZ_res_calculation::coincident(const VZ_ray3& a, const VZ_ray3& b) const
{
    if (!res_->parallel(a.direction(), b.direction())) {
        return false;
    }
    return within(((a.point() - b.point()) * b.direction()).length(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_ray3& l, const VZ_pla3& s) const
{
    if (!(std::fabs(s.normal().dot(l.direction())) < res_->resnor())) {
        return false;
    }
    return within((l.point() - s.point()).dot(s.normal()), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_pla3& s, const VZ_ray3& l) const
{
    return coincident(l, s);
}

bool VZ_res_calculation::coincident(const VZ_ray3& l, const VZ_cyl3& y) const
{
    if (!res_->parallel(l.direction(), y.axis().direction())) {
        return false;
    }
    return coincident(l.point(), y);
}

bool VZ_res_calculation::coincident(const VZ_cyl3& y, const VZ_ray3& l) const
{
    return coincident(l, y);
}

bool VZ_res_calculation::coincident(const VZ_ray3& l, const VZ_con3& k) const
{
    const double c = std::fabs(k.axis().dot(l.direction())) / (k.axis().length() * l.direction().length());
    if (!within(c - k.cosine(), res_->resnor())) {
        return false;
    }
    return within(((k.apex() - l.point()) * l.direction()).length(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_con3& k, const VZ_ray3& l) const
{
    return coincident(l, k);
}

bool VZ_res_calculation::coincident(const VZ_ray3&, const VZ_cir3&) const
{
    return false;
}

bool VZ_res_calculation::coincident(const VZ_cir3&, const VZ_ray3&) const
{
    return false;
}

bool VZ_res_calculation::coincident(const VZ_cyl3&, const VZ_pla3&) const
{
    return false;
}

bool VZ_res_calculation::coincident(const VZ_pla3&, const VZ_cyl3&) const
{
    return false;
}

bool VZ_res_calculation::coincident(const VZ_pla3& a, const VZ_pla3& b) const
{
    if (!res_->parallel(a.normal(), b.normal())) {
        return false;
    }
    return within((a.point() - b.point()).dot(b.normal()), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_cir3& c, const VZ_pla3& s) const
{
    return coincident(c.plane(), s);
}

bool VZ_res_calculation::coincident(const VZ_pla3& s, const VZ_cir3& c) const
{
    return coincident(c.plane(), s);
}

bool VZ_res_calculation::coincident(const VZ_cir3& a, const VZ_cir3& b) const
{
    if (!within(a.radius() - b.radius(), res_->resabs())) {
        return false;
    }
    if (!((a.centre() - b.centre()).sq() < res_->resabs_squared())) {
        return false;
    }
    return res_->parallel(a.axis(), b.axis());
}

bool VZ_res_calculation::coincident(const VZ_cir3& c, const VZ_cyl3& y) const
{
    if (!res_->parallel(c.axis(), y.axis().direction())) {
        return false;
    }
    if (!within(c.radius() - y.radius(), res_->resabs())) {
        return false;
    }
    return within(((c.centre() - y.axis().point()) * y.axis().direction()).length(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_cyl3& y, const VZ_cir3& c) const
{
    return coincident(c, y);
}

bool VZ_res_calculation::coincident(const VZ_cyl3& a, const VZ_cyl3& b) const
{
    return coincident(VZ_cir3(a.axis().point(), a.axis().direction(), a.radius()), b);
}

bool VZ_res_calculation::coincident(const VZ_cir3& c, const VZ_sph3& s) const
{
    const VZ_vec3 d = c.centre() - s.centre();
    const double D = d.length();
    const double R = s.radius();
    if (within(D, res_->resabs())) {
        return within(c.radius() - R, res_->resabs());  // a great circle
    }
    if (!res_->parallel(c.axis(), d / D)) {
        return false;
    }
    if (within(D - R, res_->resabs())) {
        return within(c.radius(), res_->resabs());  // shrunk to the sphere's pole
    }
    if (D - R > 0.0) {
        return false;  // the circle's plane misses the sphere
    }
    return within(c.radius() - std::sqrt(R * R - D * D), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_sph3& s, const VZ_cir3& c) const
{
    return coincident(c, s);
}

bool VZ_res_calculation::coincident(const VZ_cir3& c, const VZ_con3& k) const
{
    if (!coincident(c.axis_line(), VZ_ray3(k.point(), k.axis()))) {
        return false;
    }
    const VZ_vec3 apex = k.apex();
    if ((c.centre() - apex).dot(k.axis()) < 0.0) {
        return false;
    }
    // Similar triangles, with the tolerance on the product of lengths.
    return within((apex - k.point()).length() * c.radius() - (apex - c.centre()).length() * k.radius(),
                  res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_con3& k, const VZ_cir3& c) const
{
    return coincident(c, k);
}

bool VZ_res_calculation::coincident(const VZ_cir3& c, const VZ_tor3& t) const
{
    if (coincident(c.axis_line(), VZ_ray3(t.centre(), t.axis()))) {
        // Coaxial: a parallel circle of the torus.
        const double R = t.type() == VZ_tor3::VZ_TORUS_LEMON ? -t.major_radius() : t.major_radius();
        const double m = t.minor_radius();
        const double h = (c.centre() - t.centre()).length();
        const double rr = R - c.radius();
        return std::fabs(m * m - rr * rr - h * h) < res_->resabs_squared();
    }
    if (!(std::fabs(c.axis().dot(t.axis())) < res_->resnor())) {
        return false;
    }
    if (!coincident(c.centre(), t.spine())) {
        return false;
    }
    // A meridian circle.
    return within(std::fabs(c.radius()) - std::fabs(t.minor_radius()), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_tor3& t, const VZ_cir3& c) const
{
    return coincident(c, t);
}

bool VZ_res_calculation::coincident(const VZ_con3& a, const VZ_con3& b) const
{
    if (!((a.apex() - b.apex()).sq() < res_->resabs_squared() && a.axis().dot(b.axis()) > 0.0)) {
        return false;
    }
    if (!res_->parallel(a.axis(), b.axis())) {
        return false;
    }
    return within(a.sine() - b.sine(), res_->resnor()) && within(a.cosine() - b.cosine(), res_->resnor());
}

bool VZ_res_calculation::coincident(const VZ_sph3& a, const VZ_sph3& b) const
{
    if (!((a.centre() - b.centre()).sq() < res_->resabs_squared())) {
        return false;
    }
    return within(a.radius() - b.radius(), res_->resabs());
}

bool VZ_res_calculation::coincident(const VZ_tor3& a, const VZ_tor3& b) const
{
    if (a.type() != b.type()) {
        return false;
    }
    if (!within(a.minor_radius() - b.minor_radius(), res_->resabs())) {
        return false;
    }
    return coincident(a.spine(), b.spine());
}

bool VZ_res_calculation::coincident_local(const VZ_vec3& p, const VZ_vec3& q, double tol) const
{
    return (p - q).sq() < tol * tol;
}

bool VZ_res_calculation::coincident_local_sq(const VZ_vec3& p, const VZ_vec3& q, double tol_sq)
{
    return (p - q).sq() < tol_sq;
}

bool VZ_res_calculation::coincident_point(const VZ_ell3& e, const VZ_vec3& p, double* angle) const
{
    const VZ_vec3& c = e.centre();
    const VZ_vec3& U = e.major_dir();
    const VZ_vec3& V = e.minor_dir();
    const double a = e.major_radius();
    const double b = e.minor_radius();
    const VZ_vec3 d = p - c;
    if ((d * e.normal()).sq() < res_->resabs_squared()) {
        return false;  // on the normal line through the centre
    }
    double t = std::atan2(a * d.dot(V), b * d.dot(U));
    auto point_at = [&](double s) { return c + U * (a * std::cos(s)) + V * (b * std::sin(s)); };
    // One Newton step on (p - E) . E' = 0.
    const VZ_vec3 E = point_at(t);
    const VZ_vec3 dE = U * (-a * std::sin(t)) + V * (b * std::cos(t));
    const double f = (p - E).dot(dE);
    const double g = (c - E).dot(p - E) - dE.sq();
    if (!within(g, res_->resabs())) {
        t -= f / g;
    }
    *angle = t;
    return (p - point_at(t)).sq() < res_->resabs_squared();
}
