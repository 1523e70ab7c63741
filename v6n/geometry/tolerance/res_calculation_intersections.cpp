// Intersections of a line with a line, a sphere, a cylinder, a cone or an
// ellipse, of two circles, of a sphere with a circle, and of two spheres.
// Every decision is a comparison against resabs or resnor; nothing
// iterates. "Within t" is the strict -t < d < t, "beyond" strictly greater.

#include <algorithm>
#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

}  // namespace

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* point, const VZ_ray3& a, const VZ_ray3& b) const
{
    const VZ_vec3 N = a.direction() * b.direction();
    if (within(N.length(), res_->resnor())) {
        *point = (a.point() + b.point()) / 2.0;
        return within((a.direction() * (b.point() - a.point())).length(), res_->resabs()) ? VZ_INTERSECTION_DIM_CURVE
                                                                                          : VZ_INTERSECTION_DIM_NONE;
    }
    VZ_vec3 on_a;
    VZ_vec3 on_b;
    nearest_vec_to_ray(&on_a, &on_b, a, b);
    *point = (on_a + on_b) / 2.0;
    return within((on_a - on_b).length(), res_->resabs()) ? VZ_INTERSECTION_DIM_POINT : VZ_INTERSECTION_DIM_NONE;
}

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* points, const VZ_sph3& s, const VZ_ray3& l) const
{
    const VZ_vec3 F = projected_vec(l, s.centre());
    const double c = (s.centre() - F).length();
    const double R = s.radius();
    if (c > R + res_->resabs()) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    if (c > R - res_->resabs()) {
        points[0] = F;
        return VZ_INTERSECTION_DIM_POINT;
    }
    const double h = std::sqrt(R * R - c * c);
    points[0] = F - l.direction() * h;
    points[1] = F + l.direction() * h;
    return VZ_INTERSECTION_DIM_SURFACE;
}

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* points, const VZ_cyl3& y, const VZ_ray3& l) const
{
    const double R = y.radius();
    VZ_vec3 on_axis;
    VZ_vec3 on_line;
    if (nearest_vec_to_ray(&on_axis, &on_line, y.axis(), l)) {
        const double f = (on_axis - on_line).length();
        if (f > R + res_->resabs()) {
            return VZ_INTERSECTION_DIM_NONE;
        }
        if (f > R - res_->resabs()) {
            points[0] = on_line;
            return VZ_INTERSECTION_DIM_POINT;
        }
        const double s = std::sqrt(R * R - f * f) / (l.direction() * y.axis().direction()).length();
        points[0] = on_line - l.direction() * s;
        points[1] = on_line + l.direction() * s;
        return VZ_INTERSECTION_DIM_SURFACE;
    }
    // Parallel: the caller's point is brought onto the line.
    points[0] = projected_vec(l, points[0]);
    if (std::fabs(distance_to_vec(y.axis(), points[0]) - R) > res_->resabs()) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    return VZ_INTERSECTION_DIM_CURVE;
}

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* points, const VZ_con3& k, const VZ_ray3& l) const
{
    const VZ_vec3& A = k.axis();
    const VZ_vec3& d = l.direction();
    const VZ_vec3& Q = l.point();
    const double sa = k.sine();
    const double ca = k.cosine();
    const double resabs = res_->resabs();
    const VZ_vec3 apex = k.apex();

    // The angle between the line and the axis, folded into [0, 90 degrees];
    // g > 0 when the line is steeper than the cone.
    const double cos_t = std::fabs(d.dot(A));
    const double sin_t = (d * A).length();
    const double g = sin_t * ca - cos_t * sa;
    const bool along_generator = within(g, res_->resnor());

    if (within(distance_to_vec(l, apex), resabs)) {
        if (along_generator) {
            return VZ_INTERSECTION_DIM_CURVE;
        }
        points[0] = apex;
        return g <= 0.0 ? VZ_INTERSECTION_DIM_CROSSING : VZ_INTERSECTION_DIM_NONE;
    }

    // rho^2 cos^2 - (R cos + h sin)^2 = 0 along Q + t d, with rho the
    // distance from the axis and h the axial coordinate from the cone's point.
    const VZ_vec3 q = Q - k.point();
    const double hq = q.dot(A);
    const double hd = d.dot(A);
    const double c2 = ca * ca;
    const double base = k.radius() * ca + hq * sa;
    const double a2 = c2 * (d.sq() - hd * hd) - hd * hd * sa * sa;
    const double a1 = c2 * (2.0 * q.dot(d) - 2.0 * hq * hd) - 2.0 * base * hd * sa;
    const double a0 = c2 * (q.sq() - hq * hq) - base * base;

    if (!along_generator) {
        const VZ_vec3 X0 = Q - d * (a1 / (2.0 * a2));
        if (within(signed_distance_to_vec(k, X0, nullptr), resabs) &&
            std::fabs(d.dot(cone_normal(k, X0))) < res_->resnor()) {
            points[0] = X0;
            return VZ_INTERSECTION_DIM_POINT;
        }
        double roots[2];
        const int n = VZ_quadratic_roots(roots, VZ_vec3(a2, a1, a0), &resabs);
        if (n == 2 && roots[1] < roots[0]) {
            std::swap(roots[0], roots[1]);
        }
        int kept = 0;
        for (int i = 0; i < n; ++i) {
            const VZ_vec3 x = Q + d * roots[i];
            // Points on the other nappe are dropped.
            if (within(signed_distance_to_vec(k, x, nullptr), resabs)) {
                points[kept++] = x;
            }
        }
        if (kept == 2) {
            return VZ_INTERSECTION_DIM_SURFACE;
        }
        return kept == 1 ? VZ_INTERSECTION_DIM_CROSSING : VZ_INTERSECTION_DIM_NONE;
    }

    if (std::fabs(a1) >= 1e-20) {
        points[0] = Q - d * (a0 / a1);
        if (within(signed_distance_to_vec(k, points[0], nullptr), resabs)) {
            return VZ_INTERSECTION_DIM_CROSSING;
        }
    }
    return VZ_INTERSECTION_DIM_NONE;
}

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* point, VZ_vec3* point2, const VZ_ell3& e,
                                                      const VZ_ray3& l) const
{
    VZ_vec3 pierce;
    const VZ_intersection_dim dim = intersect_ray(&pierce, e.plane(), l);
    if (dim == VZ_INTERSECTION_DIM_NONE) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    if (dim == VZ_INTERSECTION_DIM_CURVE) {
        return intersect_coplanar_ray(point, point2, e, l);
    }
    *point = pierce;
    double angle = 0.0;
    return coincident_point(e, pierce, &angle) ? VZ_INTERSECTION_DIM_CURVE : VZ_INTERSECTION_DIM_POINT;
}

VZ_intersection_dim VZ_res_calculation::intersect_coplanar_cir(VZ_vec3* points, const VZ_cir3& a, const VZ_cir3& b,
                                                               int mode) const
{
    const double resabs = res_->resabs();
    const VZ_vec3 w = a.centre() - b.centre();
    const double m = w.length();
    const double dr = a.radius() - b.radius();
    const double sr = a.radius() + b.radius();
    if (within(m, resabs)) {
        return within(dr, resabs) ? VZ_INTERSECTION_DIM_CURVE : VZ_INTERSECTION_DIM_NONE;
    }
    if (m > sr + resabs || m < std::fabs(dr) - resabs) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    // The foot of the common chord on the line of the centres.
    const double A = (m * m - sr * dr) / (2.0 * m * m);
    const VZ_vec3 foot = a.centre() * A + b.centre() * (1.0 - A);
    if (m > sr - resabs || m < std::fabs(dr) + resabs) {
        points[0] = foot;
        points[1] = foot;
        return VZ_INTERSECTION_DIM_POINT;
    }
    const double H = std::sqrt((dr + m) * (sr - m) * (m - dr) * (m + sr) / (4.0 * m * m)) / m;
    const VZ_vec3 q = a.axis() * w;
    const VZ_vec3 plus = foot + q * H;
    const VZ_vec3 minus = foot - q * H;
    switch (mode) {
    case 0:
        points[0] = (points[0] - foot).dot(q) < 0.0 ? minus : plus;
        break;
    case 2:
        points[0] = minus;
        break;
    case 3:
        points[0] = plus;
        points[1] = minus;
        break;
    default:
        points[0] = plus;
        break;
    }
    return VZ_INTERSECTION_DIM_POINT;
}

VZ_intersection_dim VZ_res_calculation::intersect_cir(VZ_vec3* points, const VZ_cir3& a, const VZ_cir3& b) const
{
    VZ_ray3 line;
    const VZ_intersection_dim planes = intersect_pla(&line, a.plane(), b.plane());
    if (planes == VZ_INTERSECTION_DIM_CURVE) {
        // The crossing of the first circle with the planes' line on the
        // side of the caller's hint, tested against the second circle.
        if (intersect_ray(points, a, line) == VZ_INTERSECTION_DIM_NONE) {
            return VZ_INTERSECTION_DIM_NONE;
        }
        return within(distance_to_vec(b, points[0]), res_->resabs()) ? VZ_INTERSECTION_DIM_POINT
                                                                     : VZ_INTERSECTION_DIM_NONE;
    }
    if (planes == VZ_INTERSECTION_DIM_NONE) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    return intersect_coplanar_cir(points, a, b, 0);
}

VZ_intersection_dim VZ_res_calculation::intersect_circle(VZ_vec3* points, const VZ_sph3& s, const VZ_cir3& c) const
{
    VZ_cir3 section;
    if (intersect_plane(&section, s, c.plane()) == VZ_INTERSECTION_DIM_NONE) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    const VZ_intersection_dim dim = intersect_coplanar_cir(points, c, section, 3);
    if (dim == VZ_INTERSECTION_DIM_POINT) {
        return (points[0] - points[1]).sq() < res_->resabs_squared() ? VZ_INTERSECTION_DIM_POINT
                                                                      : VZ_INTERSECTION_DIM_SURFACE;
    }
    return dim == VZ_INTERSECTION_DIM_CURVE ? VZ_INTERSECTION_DIM_CURVE : VZ_INTERSECTION_DIM_NONE;
}

VZ_intersection_dim VZ_res_calculation::intersect_circle_new(VZ_vec3* points, const VZ_sph3& s,
                                                             const VZ_cir3& c) const
{
    VZ_cir3 section;
    if (intersect_plane(&section, s, c.plane()) == VZ_INTERSECTION_DIM_NONE) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    const double resabs = res_->resabs();
    VZ_vec3 P;
    VZ_vec3 opposite;
    bool t1 = false;
    bool t2 = false;
    if (projected_vec(&P, c, s.centre(), false)) {
        // The circle's points nearest and furthest from the sphere's centre.
        opposite = c.centre() * 2.0 - P;
        t1 = within((P - s.centre()).length() - s.radius(), resabs);
        t2 = within((opposite - s.centre()).length() - s.radius(), resabs);
    } else {
        // The centre on the circle's axis: every point at one distance.
        const double k = (section.centre() - s.centre()).length();
        t1 = t2 = within(std::sqrt(c.radius() * c.radius() + k * k) - s.radius(), resabs);
    }
    if (t1 && t2) {
        return VZ_INTERSECTION_DIM_CURVE;
    }
    if (t1) {
        points[0] = P;
        return VZ_INTERSECTION_DIM_POINT;
    }
    if (t2) {
        points[0] = opposite;
        return VZ_INTERSECTION_DIM_POINT;
    }
    const VZ_intersection_dim dim = intersect_coplanar_cir(points, c, section, 3);
    if (dim == VZ_INTERSECTION_DIM_POINT || dim == VZ_INTERSECTION_DIM_CURVE) {
        return dim;
    }
    return VZ_INTERSECTION_DIM_NONE;
}

VZ_sph_x_sph_outcome VZ_res_calculation::intersect_sphere(const VZ_sph3& a, const VZ_sph3& b,
                                                          VZ_cir3& section) const
{
    const double resabs = res_->resabs();
    // With equal radii the second counts as the larger.
    const bool a_larger = a.radius() > b.radius();
    const VZ_sph3& L = a_larger ? a : b;
    const VZ_sph3& S = a_larger ? b : a;
    const double rL = L.radius();
    const double rS = S.radius();
    const VZ_vec3 join = S.centre() - L.centre();
    const double g = join.length();

    if (within(g, resabs)) {
        return rS <= rL - resabs ? VZ_SPHERES_CONCENTRIC : VZ_SPHERES_COINCIDENT;
    }
    if (g > rS + rL + resabs) {
        return VZ_SPHERES_APART;
    }
    VZ_sph_x_sph_outcome outcome;
    if (g > rS + rL - resabs) {
        section.centre() = L.centre() + join * (rL / g);
        section.radius() = 0.0;
        outcome = VZ_SPHERES_TOUCH_OUTSIDE;
    } else if (g > rL - rS + resabs) {
        const double k = ((rL * rL - rS * rS) / (g * g) + 1.0) / 2.0;
        section.centre() = L.centre() + join * k;
        section.radius() = std::sqrt(rL * rL - k * k * g * g);
        outcome = VZ_SPHERES_CIRCLE;
    } else if (g > rL - rS - resabs) {
        section.centre() = L.centre() + join * (rL / g);
        section.radius() = 0.0;
        outcome = VZ_SPHERES_TOUCH_INSIDE;
    } else {
        return VZ_SPHERES_NESTED;
    }
    // The section's normal points from its centre towards the first centre.
    section.axis() = VZ_unit_vector(a.centre() - section.centre());
    return outcome;
}
