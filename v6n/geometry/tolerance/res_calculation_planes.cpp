// Intersections of planes with planes, lines, circles, ellipses and
// spheres, and of lines with circles and ellipses in their own plane. The
// lowest layer of the intersections: only the tolerance record and vector
// arithmetic, no iteration. "Within t" is the strict -t < d < t.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

}  // namespace

VZ_intersection_dim VZ_res_calculation::intersect_pla(VZ_ray3* line, const VZ_pla3& a, const VZ_pla3& b,
                                                      double* separation) const
{
    const VZ_vec3& n1 = a.normal();
    const VZ_vec3& n2 = b.normal();
    const VZ_vec3 N = n1 * n2;
    const double lN = N.length();
    const VZ_vec3 M = (a.point() + b.point()) / 2.0;
    if (within(lN, res_->resnor())) {
        const double D = std::fabs(n1.dot(b.point() - a.point()));
        if (separation) {
            *separation = D;
        }
        if (!within(D, res_->resabs())) {
            return VZ_INTERSECTION_DIM_NONE;
        }
        *line = VZ_ray3(M, n1);
        return VZ_INTERSECTION_DIM_SURFACE;
    }
    // The point of the common line nearest the midpoint of the two points.
    const double N2 = lN * lN;
    const VZ_vec3 w = a.point() - b.point();
    const double F = n2.dot(w) / N2;
    const double B = n1.dot(w) / N2;
    *line = VZ_ray3(M + (n1 * N) * (0.5 * F) + (n2 * N) * (0.5 * B), N / lN);
    return VZ_INTERSECTION_DIM_CURVE;
}

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* point, const VZ_pla3& s, const VZ_ray3& l,
                                                      double* length) const
{
    const double o = s.normal().dot(l.direction());
    const double a = s.normal().dot(l.point() - s.point());
    const double tol = length ? res_->resabs() / *length : res_->resnor();
    if (std::fabs(o) < tol) {
        return std::fabs(a) < res_->resabs() ? VZ_INTERSECTION_DIM_CURVE : VZ_INTERSECTION_DIM_NONE;
    }
    *point = l.point() - l.direction() * (a / o);
    return VZ_INTERSECTION_DIM_POINT;
}

VZ_intersection_dim VZ_res_calculation::intersect_ray(VZ_vec3* point, const VZ_cir3& c, const VZ_ray3& l) const
{
    VZ_vec3 pierce;
    const VZ_intersection_dim dim = intersect_ray(&pierce, c.plane(), l);
    if (dim == VZ_INTERSECTION_DIM_NONE) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    if (dim == VZ_INTERSECTION_DIM_CURVE) {
        return intersect_coplanar_ray(point, c, l);
    }
    *point = pierce;
    const double off = (pierce - c.centre()).length() - c.radius();
    return std::fabs(off) <= res_->resabs() ? VZ_INTERSECTION_DIM_POINT : VZ_INTERSECTION_DIM_NONE;
}

VZ_intersection_dim VZ_res_calculation::intersect_coplanar_ray(VZ_vec3* point, const VZ_cir3& c,
                                                               const VZ_ray3& l) const
{
    const VZ_vec3& C = c.centre();
    const VZ_vec3& d = l.direction();
    const double r = c.radius();
    const VZ_vec3 F = projected_vec(l, C);
    const double e = (C - F).length();
    if (e > r + res_->resabs()) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    if (e > r - res_->resabs()) {
        *point = F;
        return VZ_INTERSECTION_DIM_POINT;
    }
    const double s = std::sqrt(r * r - e * e);
    *point = (*point - C).dot(d) > 0.0 ? F + d * s : F - d * s;
    return VZ_INTERSECTION_DIM_POINT;
}

VZ_intersection_dim VZ_res_calculation::intersect_coplanar_ray(VZ_vec3* point, VZ_vec3* point2, const VZ_cir3& c,
                                                               const VZ_ray3& l) const
{
    const VZ_vec3& C = c.centre();
    const VZ_vec3& d = l.direction();
    const double r = c.radius();
    const VZ_vec3 F = projected_vec(l, C);
    const double e = (C - F).length();
    if (e > r + res_->resabs()) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    if (e > r - res_->resabs()) {
        *point = F;
        *point2 = F;
        return VZ_INTERSECTION_DIM_POINT;
    }
    const double s = std::sqrt(r * r - e * e);
    *point = F + d * s;
    *point2 = F - d * s;
    return VZ_INTERSECTION_DIM_CURVE;
}

VZ_intersection_dim VZ_res_calculation::intersect_coplanar_ray(VZ_vec3* point, VZ_vec3* point2, const VZ_ell3& e,
                                                               const VZ_ray3& l) const
{
    // The plane through the line perpendicular to the ellipse's plane.
    const VZ_pla3 cut(l.point(), e.normal() * l.direction());
    return intersect_pla(point, point2, e, cut);
}

VZ_intersection_dim VZ_res_calculation::intersect_pla(VZ_vec3* point, const VZ_cir3& c, const VZ_pla3& s) const
{
    VZ_ray3 line;
    const VZ_intersection_dim dim = intersect_pla(&line, c.plane(), s);
    if (dim != VZ_INTERSECTION_DIM_CURVE) {
        return dim;
    }
    return intersect_ray(point, c, line);
}

VZ_intersection_dim VZ_res_calculation::intersect_pla(VZ_vec3* point, VZ_vec3* point2, const VZ_cir3& c,
                                                      const VZ_pla3& s) const
{
    VZ_ray3 line;
    const VZ_intersection_dim dim = intersect_pla(&line, c.plane(), s);
    if (dim != VZ_INTERSECTION_DIM_CURVE) {
        return dim;
    }
    return intersect_coplanar_ray(point, point2, c, line);
}

VZ_intersection_dim VZ_res_calculation::intersect_pla_new(VZ_vec3* point, VZ_vec3* point2, const VZ_cir3& c,
                                                          const VZ_pla3& s) const
{
    const VZ_vec3& C = c.centre();
    const VZ_vec3& nc = c.axis();
    const VZ_vec3& np = s.normal();
    const double r = c.radius();
    const VZ_vec3 m = nc * np;
    const double u = m.length();
    const double v = u * r;  // how far the circle reaches across the plane from its centre
    const double cd = np.dot(C - s.point());
    const bool t1 = within(v + cd, res_->resabs());
    const bool t2 = within(cd - v, res_->resabs());
    if (t1 && t2) {
        return VZ_INTERSECTION_DIM_SURFACE;
    }
    if (t1) {
        *point = C + (m * nc) * (r / u);
        return VZ_INTERSECTION_DIM_POINT;
    }
    if (t2) {
        *point = C - (m * nc) * (r / u);
        return VZ_INTERSECTION_DIM_POINT;
    }
    if (v < res_->resabs() / 2.0 || v < std::fabs(cd)) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    VZ_ray3 line;
    if (intersect_pla(&line, s, c.plane()) != VZ_INTERSECTION_DIM_CURVE) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    const VZ_vec3& L = line.point();
    const VZ_vec3& dl = line.direction();
    const double g = (C - L).dot(dl);
    const double h = std::sqrt(v * v - cd * cd) / u;
    *point = L + dl * (g - h);
    *point2 = L + dl * (g + h);
    return VZ_INTERSECTION_DIM_CURVE;
}

VZ_intersection_dim VZ_res_calculation::intersect_pla(VZ_vec3* point, VZ_vec3* point2, const VZ_ell3& e,
                                                      const VZ_pla3& s) const
{
    const VZ_vec3& np = s.normal();
    const double a = e.major_radius();
    const double b = e.minor_radius();
    const double x = (e.major_dir() * a).dot(np);
    const double y = (e.minor_dir() * b).dot(np);
    const double v = std::sqrt(x * x + y * y);
    const double f = np.dot(e.centre() - s.point());
    const bool t1 = within(v + f, res_->resabs());
    const bool t2 = within(f - v, res_->resabs());
    auto at = [&](double cs, double sn) {
        return e.centre() + e.major_dir() * (a * cs) + e.minor_dir() * (b * sn);
    };
    if (t1 && t2) {
        return VZ_INTERSECTION_DIM_SURFACE;
    }
    if (!t1 && !t2) {
        const double v2 = v * v;
        if (v < res_->resabs() / 2.0 || v2 < f * f) {
            return VZ_INTERSECTION_DIM_NONE;
        }
        const double w = std::sqrt(v2 - f * f);
        *point = at(-(w * y + f * x) / v2, (w * x - f * y) / v2);
        *point2 = at((w * y - f * x) / v2, -(f * y + w * x) / v2);
        return VZ_INTERSECTION_DIM_CURVE;
    }
    const double t = t1 ? std::atan2(y, x) : std::atan2(-y, -x);
    *point = at(std::cos(t), std::sin(t));
    return VZ_INTERSECTION_DIM_POINT;
}

VZ_intersection_dim VZ_res_calculation::intersect_plane(VZ_cir3* section, const VZ_sph3& sphere,
                                                        const VZ_pla3& s) const
{
    const VZ_vec3 F = projected_vec(s, sphere.centre());
    section->centre() = F;
    section->axis() = s.normal();
    const double h = (sphere.centre() - F).length();
    const double R = sphere.radius();
    if (h > R + res_->resabs()) {
        return VZ_INTERSECTION_DIM_NONE;
    }
    if (h > R - res_->resabs()) {
        section->radius() = 0.0;
        return VZ_INTERSECTION_DIM_POINT;
    }
    section->radius() = std::sqrt((R - h) * (R + h));
    return VZ_INTERSECTION_DIM_CURVE;
}
