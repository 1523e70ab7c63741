// Distance extrema whose stationary pairs follow in closed form from
// projections and common normals: points, lines, planes, spheres and
// cylinders among themselves. Parallel, coaxial and concentric pairs are
// answered with family entries (kind 1 for a line or circle of equal
// distances, 2 for a surface of them).

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// The direction a whole sphere or coaxial pair is represented along.
const VZ_vec3 x_axis(1.0, 0.0, 0.0);

}  // namespace

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& p, const VZ_vec3& q) const
{
    record.may_intersect = false;
    record.add(p, q, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_vec3& x) const
{
    record.may_intersect = false;
    record.add(projected_vec(s, x), x, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_vec3& x) const
{
    record.may_intersect = false;
    record.add(projected_vec(l, x), x, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_vec3& x) const
{
    record.may_intersect = false;
    const VZ_vec3& Y = s.centre();
    const double R = s.radius();
    const double h = (Y - x).length();
    if (within(h, res_->resabs())) {
        record.add(x + x_axis * R, x, 2, 0);  // the whole sphere is at distance R
        return record.count;
    }
    const VZ_vec3 u = (x - Y) / h;
    record.add(Y + u * R, x, 0, 0);
    record.add(Y - u * R, x, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_vec3& x) const
{
    record.may_intersect = false;
    const double r = y.radius();
    const VZ_vec3 F = projected_vec(y.axis(), x);
    const double e = (F - x).length();
    if (within(e, res_->resabs())) {
        record.add(projected_vec(y, x), x, 1, 0);  // on the axis: a circle of equal distances
        return record.count;
    }
    const VZ_vec3 u = (x - F) / e;
    record.add(F + u * r, x, 0, 0);
    record.add(F - u * r, x, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& a, const VZ_pla3& b) const
{
    record.may_intersect = true;
    if ((a.normal() * b.normal()).length() > res_->resnor()) {
        return 0;  // the planes cross
    }
    record.may_intersect = false;
    record.add(a.point(), projected_vec(b, a.point()), 2, 2);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_ray3& l) const
{
    record.may_intersect = true;
    if (std::fabs(l.direction().dot(s.normal())) > res_->resnor()) {
        return 0;  // the line crosses the plane
    }
    record.may_intersect = false;
    record.add(projected_vec(s, l.point()), l.point(), 1, 1);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_sph3& sphere) const
{
    const VZ_vec3& n = s.normal();
    const VZ_vec3& Y = sphere.centre();
    const double R = sphere.radius();
    const double h = (s.point() - Y).dot(n);
    record.may_intersect = std::fabs(h) <= R - res_->resabs();
    const VZ_vec3 F = Y + n * h;
    const double side = h < 0.0 ? -1.0 : 1.0;
    record.add(F, Y + n * (side * R), 0, 0);  // the near point of the sphere first
    record.add(F, Y - n * (side * R), 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_cyl3& y) const
{
    record.may_intersect = true;
    const VZ_vec3& n = s.normal();
    if (std::fabs(n.dot(y.axis().direction())) > res_->resnor()) {
        return 0;  // the axis is not parallel to the plane
    }
    const VZ_vec3& O = y.axis().point();
    const double r = y.radius();
    const double h = (s.point() - O).dot(n);
    record.may_intersect = std::fabs(h) <= r - res_->resabs();
    const VZ_vec3 F = O + n * h;
    const double side = h < 0.0 ? -1.0 : 1.0;
    // The generators nearest to and farthest from the plane.
    record.add(F, O + n * (side * r), 1, 1);
    record.add(F, O - n * (side * r), 1, 1);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& a, const VZ_ray3& b) const
{
    record.may_intersect = false;
    VZ_vec3 q1;
    VZ_vec3 q2;
    const int kind = nearest_vec_to_ray(&q1, &q2, a, b) ? 0 : 1;
    record.add(q1, q2, kind, kind);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& a, const VZ_sph3& b) const
{
    record.may_intersect = true;
    const VZ_vec3& Y1 = a.centre();
    const VZ_vec3& Y2 = b.centre();
    const double R1 = a.radius();
    const double R2 = b.radius();
    const double m = (Y1 - Y2).length();
    if (within(m, res_->resabs())) {
        // Concentric: whole spheres at the two distances.
        record.add(Y1 + x_axis * R1, Y2 + x_axis * R2, 2, 2);
        record.add(Y1 + x_axis * R1, Y2 - x_axis * R2, 2, 2);
        return record.count;
    }
    record.may_intersect = m <= R1 + R2 - res_->resabs();
    record.add_offset_pairs(Y1, Y2, R1, R2, (Y1 - Y2) / m, 0);
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_ray3& l) const
{
    record.may_intersect = true;
    const VZ_vec3& Y = s.centre();
    const double R = s.radius();
    const VZ_vec3 F = projected_vec(l, Y);
    const double h = (Y - F).length();
    if (within(h, res_->resabs())) {
        // Through the centre: a great circle of equal distances.
        record.add(F + (!l.direction()) * R, F, 1, 1);
        return record.count;
    }
    const VZ_vec3 n = (Y - F) / h;
    if (h > R - res_->resabs()) {
        record.may_intersect = false;
    }
    record.add(Y - n * R, F, 0, 0);
    record.add(Y + n * R, F, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_ray3& l) const
{
    record.may_intersect = true;
    const double r = y.radius();
    const VZ_vec3& d1 = y.axis().direction();
    VZ_vec3 q1;
    VZ_vec3 q2;
    const bool parallel = !nearest_vec_to_ray(&q1, &q2, y.axis(), l);
    const double v = (q1 - q2).length();
    const int kind = parallel ? 1 : 0;
    VZ_vec3 n;
    if (within(v, res_->resabs())) {
        if (parallel) {
            record.add(q1 + (!d1) * r, q2, 2, 1);  // the line is the axis
            return record.count;
        }
        n = VZ_unit_vector(d1 * l.direction());  // the line meets the axis
    } else {
        n = (q1 - q2) / v;
        if (v > r - res_->resabs()) {
            record.may_intersect = false;
        }
    }
    record.add(q1 - n * r, q2, kind, kind);
    record.add(q1 + n * r, q2, kind, kind);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_sph3& s) const
{
    record.may_intersect = true;
    const double r = y.radius();
    const double R = s.radius();
    const VZ_vec3& Y = s.centre();
    const VZ_vec3 F = projected_vec(y.axis(), Y);
    const double m = (F - Y).length();
    if (within(m, res_->resabs())) {
        // The centre on the axis: circles of equal distances.
        const VZ_vec3 k = !y.axis().direction();
        record.add(F + k * r, Y + k * R, 1, 1);
        return record.count;
    }
    if (m > R + r - res_->resabs()) {
        record.may_intersect = false;
    }
    record.add_offset_pairs(F, Y, r, R, (F - Y) / m, 0);
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& a, const VZ_cyl3& b) const
{
    record.may_intersect = true;
    const VZ_vec3& d1 = a.axis().direction();
    const double r1 = a.radius();
    const double r2 = b.radius();
    VZ_vec3 q1;
    VZ_vec3 q2;
    const bool parallel = !nearest_vec_to_ray(&q1, &q2, a.axis(), b.axis());
    const double o = (q1 - q2).length();
    const int kind = parallel ? 1 : 0;
    VZ_vec3 n;
    if (within(o, res_->resabs())) {
        if (parallel) {
            // Coaxial: whole cylinders at the two distances.
            n = !d1;
            record.add(q1 + n * r1, q2 + n * r2, 2, 2);
            record.add(q1 + n * r1, q2 - n * r2, 2, 2);
            return record.count;
        }
        n = VZ_unit_vector(d1 * b.axis().direction());  // the axes cross
    } else {
        n = (q1 - q2) / o;
        if (o > r1 + r2 - res_->resabs()) {
            record.may_intersect = false;
        }
    }
    record.add_offset_pairs(q1, q2, r1, r2, n, kind);
    record.sort_by_distance();
    return record.count;
}
