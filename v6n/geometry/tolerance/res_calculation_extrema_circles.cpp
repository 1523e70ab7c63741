// Distance extrema in which a circle meets a point, a line, a plane, a
// sphere, a cylinder or another circle, and the extreme points of an
// ellipse along a direction. The line/circle and circle/circle solvers are
// the ones the cylinder, cone and torus extrema stand on.

#include <cmath>
#include <initializer_list>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"
#include "v6n/hidden/polynomial_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// The part of v perpendicular to the unit vector n.
VZ_vec3 without_component(const VZ_vec3& v, const VZ_vec3& n)
{
    return v - n * v.dot(n);
}

// Temporarily exchanges the sides of a record (restored on every exit).
class swapped_sides {
public:
    swapped_sides(VZ_extrema& record, bool active) : record_(record), active_(active)
    {
        if (active_) {
            record_.swap_sides();
        }
    }
    ~swapped_sides()
    {
        if (active_) {
            record_.swap_sides();
        }
    }
    swapped_sides(const swapped_sides&) = delete;
    swapped_sides& operator=(const swapped_sides&) = delete;

private:
    VZ_extrema& record_;
    bool active_;
};

// Sub-results computed on the overloads' own stack.
template <int capacity>
struct local_record {
    VZ_vec3 p1[capacity];
    VZ_vec3 p2[capacity];
    int k1[capacity];
    int k2[capacity];
    VZ_extrema record{p1, p2, k1, k2};

    local_record() { record.want_all = true; }
};

// The sign that picks the point of circle A paired with a point of B whose
// tangent is T: the near point when the centre of B and g lie on one side
// of T, the far one otherwise.
double side_sign(const VZ_vec3& CB, const VZ_vec3& CA, const VZ_vec3& T, const VZ_vec3& g)
{
    return (CB - CA).dot(T) * g.dot(T) > 0.0 ? 1.0 : -1.0;
}

}  // namespace

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_vec3& x, const VZ_cir3& c) const
{
    record.may_intersect = false;
    VZ_vec3 p;
    const bool unique = projected_vec(&p, c, x, false);
    if (!unique) {
        // On the axis every point of the circle is at the same distance.
        record.add(x, p, 0, 1);
        return record.count;
    }
    record.add(x, p, 0, 0);
    record.add(x, c.centre() * 2.0 - p, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_ray3& l, const VZ_cir3& c) const
{
    record.may_intersect = false;
    const VZ_vec3& C = c.centre();
    const double R = c.radius();
    const double resabs = res_->resabs();
    const double resnor = res_->resnor();
    const VZ_vec3 F = projected_vec(l, C);

    // Orient the normal towards the line's foot and the line along it.
    VZ_vec3 n = c.axis();
    VZ_vec3 d = l.direction();
    if ((F - C).dot(n) < 0.0) {
        n = -n;
    }
    if (n.dot(d) < 0.0) {
        d = -d;
    }
    const VZ_vec3 m = n * d;
    double D = m.length();

    // Case A: the line is perpendicular to the circle's plane.
    if (D < resnor) {
        const double G = (F - C).length();
        if (G < resabs) {
            record.add(F, C + (!n) * R, 0, 1);  // the line is the axis
            return record.count;
        }
        const VZ_vec3 u = (F - C) / G;
        record.add(F, C + u * R, 0, 0);
        record.add(F, C - u * R, 0, 0);
        return record.count;
    }

    const VZ_vec3 e2 = m / D;
    const VZ_vec3 e1 = (m * n) / D;

    // Case B: the line lies in a plane through the centre holding the normal.
    if (within((F - C).dot(e2), resabs)) {
        record.add(F - d * (R * D), C - e1 * R, 0, 0);
        record.add(F + d * (R * D), C + e1 * R, 0, 0);
        const double o = (n * (F - C)).length();
        const double N = o / (D * D);
        if (N > R - resabs) {
            return record.count;
        }
        const VZ_vec3 foot = F + d * (o / D);
        const double side = std::sqrt(R * R - N * N);
        record.add(foot, C + e1 * N + e2 * side, 0, 0);
        record.add(foot, C + e1 * N - e2 * side, 0, 0);
        return record.count;
    }

    // Case C: the line is parallel to the circle's plane.
    if (within(n.dot(d), resnor)) {
        const VZ_vec3 g = (n * (F - C)) * n;
        const double o = g.length();
        if (R - o / D > resabs) {
            const double N = std::sqrt((o / D + R) * (R - o / D));
            record.add(F + d * N, C + g / D + e1 * N, 0, 0);
            record.add(F - d * N, C + g / D - e1 * N, 0, 0);
        }
        record.add(F, C + g * (R / o), 0, 0);
        record.add(F, C - g * (R / o), 0, 0);
        return record.count;
    }

    // Case D: the general line, through a quartic in tan(theta / 2).
    VZ_vec3 E1 = m * n;
    VZ_vec3 E2 = m;
    if (within(2.0 * D * R, resabs)) {
        // Nearly along the axis: rebuild the two in the circle's plane.
        const VZ_vec3 u1 = VZ_unit_vector(E1);
        const VZ_vec3 u2 = VZ_unit_vector(E2);
        const double h1 = R * n.dot(u1);
        const double h2 = R * n.dot(u2);
        if (!(within(h1, resabs) && within(h2, resabs))) {
            E1 = u1 * R - n * h1;
            E2 = u2 * R - n * h2;
            D = E2.length();
        }
    }
    const double Q = (C - F).dot(E1) / D;
    const double S = (C - F).dot(E2) / D;
    const double cc = d.dot(E1) / D;
    const double Rc2 = R * cc * cc;
    double roots[4];
    const int n_roots = VZ_quartic_roots(roots, 2.0 * (Q + Rc2) / S, 0.0, 2.0 * (Q - Rc2) / S, -1.0);
    for (int i = 0; i < n_roots; ++i) {
        const double t = roots[i];
        const VZ_vec3 P = C + VZ_unit_vector(E2 * (2.0 * t) + E1 * (1.0 - t * t)) * R;
        record.add(projected_vec(l, P), P, 0, 0);
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_cir3& c) const
{
    record.may_intersect = true;
    const VZ_vec3& C = c.centre();
    const VZ_vec3& nc = c.axis();
    const VZ_vec3& np = s.normal();
    const double R = c.radius();
    const VZ_vec3 m = nc * np;
    const double L = m.length();
    if (L < res_->resnor()) {
        // Parallel planes: every point of the circle is at one distance.
        record.may_intersect = false;
        VZ_vec3 a = VZ_vec3(1, 3, 7) * nc;
        if (a.length() < res_->resabs()) {
            a = VZ_vec3(11, 3, 5) * nc;
        }
        const VZ_vec3 X = C + a * (R / a.length());
        record.add(projected_vec(s, X), X, 1, 1);
        return record.count;
    }
    // The circle's points furthest across the line where the planes meet.
    const VZ_vec3 w = (m * (R / L)) * nc;
    const VZ_vec3 Xp = C + w;
    const VZ_vec3 Xm = C - w;
    const double I = (Xp - s.point()).dot(np);
    const double J = (Xm - s.point()).dot(np);
    if (within(I, res_->resabs()) || within(J, res_->resabs()) || I * J > 0.0) {
        record.may_intersect = false;
    }
    const VZ_vec3& first = std::fabs(J) > std::fabs(I) ? Xp : Xm;
    const VZ_vec3& second = std::fabs(J) > std::fabs(I) ? Xm : Xp;
    record.add(projected_vec(s, first), first, 0, 0);
    record.add(projected_vec(s, second), second, 0, 0);
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_sph3& s, const VZ_cir3& c) const
{
    record.may_intersect = true;
    const VZ_vec3& Y = s.centre();
    const double Rs = s.radius();
    const double resabs = res_->resabs();
    local_record<2> sub;
    extrema(sub.record, Y, c);

    if (sub.record.count == 1 && sub.k1[0] == 0 && sub.k2[0] == 1) {
        // The sphere's centre on the circle's axis: circles of equal distance.
        record.may_intersect = false;
        const VZ_vec3 cp = sub.p2[0];
        const double e = Rs / (cp - Y).length();
        record.add(Y + (cp - Y) * e, cp, 1, 1);
        record.add(Y - (cp - Y) * e, cp, 1, 1);
        return record.count;
    }

    bool inside = false;
    bool outside = false;
    for (int i = 0; i < sub.record.count; ++i) {
        const VZ_vec3 cp = sub.p2[i];
        const double h = (cp - Y).length();
        if (Rs - resabs > h) {
            inside = true;
        } else if (h > Rs + resabs) {
            outside = true;
        }
        if (within(h, resabs)) {
            // The circle passes through the centre.
            record.add(Y + (Y - c.centre()) * (Rs / c.radius()), cp, 1, 1);
        } else {
            record.add(Y + (cp - Y) * (Rs / h), cp, 0, 0);
            record.add(Y - (cp - Y) * (Rs / h), cp, 0, 0);
        }
    }
    record.may_intersect = inside && outside;
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_cir3& c) const
{
    record.may_intersect = true;
    const double r = y.radius();
    const double resabs = res_->resabs();
    const VZ_vec3& d = y.axis().direction();
    local_record<4> sub;
    extrema(sub.record, y.axis(), c);

    if (sub.record.count == 1 && sub.k1[0] == 0 && sub.k2[0] == 1) {
        // Coaxial: the circle lies on, inside or outside the cylinder.
        const VZ_vec3 q = sub.p1[0];
        const VZ_vec3 cp = sub.p2[0];
        const double t = (cp - q).length();
        record.add(q + (cp - q) * (r / t), cp, 1, 1);
        if (std::fabs(t - r) > resabs) {
            record.may_intersect = false;
        }
        return record.count;
    }
    if (sub.record.count == 0) {
        record.may_intersect = false;
    }

    bool inside = false;
    bool outside = false;
    for (int i = 0; i < sub.record.count; ++i) {
        const VZ_vec3 q = sub.p1[i];
        const VZ_vec3 cp = sub.p2[i];
        const double F = (cp - q).length();
        if (r - resabs > F) {
            inside = true;
        } else if (F > r + resabs) {
            outside = true;
        }
        VZ_vec3 k;
        if (within(F, resabs)) {
            // The circle crosses the axis.
            const VZ_vec3 u = (cp - c.centre()) / c.radius();
            const VZ_vec3 w = (u * c.axis()) * d;
            const double lw = w.length();
            if (lw < res_->resnor()) {
                // Its tangent there runs along the axis.
                record.add(q + u * r, cp, 1, 1);
                continue;
            }
            k = w / lw;
        } else {
            k = (cp - q) / F;
        }
        record.add(q + k * r, cp, 0, 0);
        record.add(q - k * r, cp, 0, 0);
    }
    record.may_intersect = inside && outside;
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cir3& c1, const VZ_cir3& c2) const
{
    record.may_intersect = false;
    const int start = record.count;
    const VZ_vec3& n1 = c1.axis();
    const VZ_vec3& n2 = c2.axis();
    const VZ_vec3 w12 = c1.centre() - c2.centre();
    const VZ_vec3 b = n1 * n2;
    const double resnor = res_->resnor();

    if (b.length() < resnor) {
        circle_extrema_parallel(record, c1, c2);
    } else {
        const double I = (n1 * w12).length();
        const double J = (n2 * w12).length();
        const double h = b.dot(w12);
        const bool perpendicular = std::fabs(n1.dot(n2)) < resnor;
        // B is the circle that is parameterised, A the other.
        const bool a_is_first = I * c1.radius() > J * c2.radius();
        const VZ_cir3& A = a_is_first ? c1 : c2;
        const VZ_cir3& B = a_is_first ? c2 : c1;
        const VZ_vec3 w = A.centre() - B.centre();
        const VZ_vec3 nBw = B.axis() * w;
        const VZ_vec3 u = VZ_unit_vector(nBw);

        swapped_sides swap(record, !a_is_first);
        if (nBw.length() < resnor) {
            circle_extrema_centre_on_axis(record, A, B, VZ_unit_vector(b));
        } else if (std::fabs(h) < resnor ||
                   (std::fabs(A.axis().dot(w)) < resnor && (std::fabs(B.axis().dot(w)) < resnor || perpendicular))) {
            circle_extrema_symmetric(record, A, B, u, h);
        } else {
            circle_extrema_general(record, A, B, u);
        }
    }

    // Points at the other circle's centre or on its axis stand for a circle
    // of equal distances.
    const int n = record.count - start;
    c1.mark_axial_points(n, record.points2 + start, record.kinds1 + start, res_);
    c2.mark_axial_points(n, record.points1 + start, record.kinds2 + start, res_);
    return record.count;
}

void VZ_res_calculation::circle_extrema_parallel(VZ_extrema& record, const VZ_cir3& c1, const VZ_cir3& c2) const
{
    const VZ_vec3& C1 = c1.centre();
    const VZ_vec3& C2 = c2.centre();
    const double R1 = c1.radius();
    const double R2 = c2.radius();
    const VZ_vec3& n1 = c1.axis();
    const double resabs = res_->resabs();
    const VZ_vec3 v = (C1 - C2) * n1;
    const double m = v.length();

    if (m < resabs) {
        // Coaxial: circles of equal distance.
        const VZ_vec3 k = !n1;
        record.add(C1 + k * R1, C2 + k * R2, 1, 1);
        return;
    }
    const VZ_vec3 g = n1 * v;  // the in-plane part of C1 - C2
    if (m < R1 + R2 - resabs && m > std::fabs(R1 - R2) + resabs) {
        // The circles cross when projected on one plane: the points above
        // one another.
        const double B = R1 / m;
        const double Cq = R2 / m;
        const double Dq = 0.5 * std::sqrt((B + 1 + Cq) * (1 - B + Cq) * (1 - Cq + B) * (B - 1 + Cq));
        const double Bq = 0.5 * (1 - (B - Cq) * (B + Cq));
        const double Fq = 1 - Bq;
        record.add(C1 - g * Fq + v * Dq, C2 + g * Bq + v * Dq, 0, 0);
        record.add(C1 - g * Fq - v * Dq, C2 + g * Bq - v * Dq, 0, 0);
    }
    const VZ_vec3 u = g / m;
    record.add(C1 + u * R1, C2 + u * R2, 0, 0);
    record.add(C1 + u * R1, C2 - u * R2, 0, 0);
    record.add(C1 - u * R1, C2 + u * R2, 0, 0);
    record.add(C1 - u * R1, C2 - u * R2, 0, 0);
    record.sort_by_distance();
}

void VZ_res_calculation::circle_extrema_centre_on_axis(VZ_extrema& record, const VZ_cir3& A, const VZ_cir3& B,
                                                       const VZ_vec3& k) const
{
    const VZ_vec3& CA = A.centre();
    const double RA = A.radius();
    VZ_vec3 X[2];
    if (intersect_pla(&X[0], &X[1], B, A.plane()) == VZ_INTERSECTION_DIM_CURVE) {
        // B crosses A's plane: each crossing with the near and far point of A.
        for (const VZ_vec3& x : X) {
            const VZ_vec3 u = (x - CA) / (x - CA).length();
            record.add(CA + u * RA, x, 0, 0);
            record.add(CA - u * RA, x, 0, 0);
        }
    }
    const VZ_vec3 a = A.axis() * k;
    const VZ_vec3 b = B.axis() * k;
    const VZ_vec3& CB = B.centre();
    const double RB = B.radius();
    record.add(CA + a * RA, CB + b * RB, 0, 0);
    record.add(CA + a * RA, CB - b * RB, 0, 0);
    record.add(CA - a * RA, CB + b * RB, 0, 0);
    record.add(CA - a * RA, CB - b * RB, 0, 0);
    record.sort_by_distance();
}

void VZ_res_calculation::circle_extrema_symmetric(VZ_extrema& record, const VZ_cir3& A, const VZ_cir3& B,
                                                  const VZ_vec3& u, double h) const
{
    const VZ_vec3& CA = A.centre();
    const VZ_vec3& CB = B.centre();
    const VZ_vec3& nA = A.axis();
    const double RA = A.radius();
    const double RB = B.radius();
    const double resabs = res_->resabs();
    const VZ_vec3 w = CA - CB;
    const VZ_vec3 v = B.axis() * u;

    // Points of B are CB + RB (y u + x v) with x^2 + y^2 = 1.
    double xs[4];
    double ys[4];
    int n = 0;
    int kind = 0;
    if (std::fabs(h) > resabs && std::fabs(w.sq() / std::fabs(h) - RA) < resabs) {
        kind = 1;
        if (std::fabs(RA - RB) < resabs) {
            xs[0] = 0.0;
            ys[0] = 1.0;
            n = 1;
        }
    } else {
        const VZ_vec3 p = u * nA;
        const VZ_vec3 q = v * nA;
        const VZ_vec3 r = w * nA;
        const double l0 = r.dot(q) / RB;
        const double m0 = p.sq() - q.sq();
        const double vw = v.dot(w) / RA;
        const double o = vw * vw;
        const double f = l0 * l0 - (r.sq() / (RB * RB) + p.sq()) * o;
        n = VZ_quadratic_angle_roots(xs, ys, (m0 + o) * m0, (m0 + o) * l0, f);
    }

    for (int i = 0; i < n; ++i) {
        const VZ_vec3 PB = CB + (u * ys[i] + v * xs[i]) * RB;
        const VZ_vec3 T = v * ys[i] - u * xs[i];
        const VZ_vec3 g = without_component(PB - CA, nA);
        const double lg = g.length();
        // A point of B on A's axis has no direction towards A (guarded as
        // in the general configuration).
        const VZ_vec3 dir = lg < 1e-20 ? !nA : g / lg;
        record.add(CA + dir * (side_sign(CB, CA, T, dir) * RA), PB, kind, kind);
    }

    for (double sense : {1.0, -1.0}) {
        const VZ_vec3 P = CB + v * (sense * RB);
        const VZ_vec3 g = without_component(P - CA, nA);
        const double lg = g.length();
        if (lg < resabs) {
            record.add(CA + (!nA) * RA, P, 1, 1);
        } else {
            record.add(CA + g * (RA / lg), P, 0, 0);
            record.add(CA - g * (RA / lg), P, 0, 0);
        }
    }
    record.sort_by_distance();
}

void VZ_res_calculation::circle_extrema_general(VZ_extrema& record, const VZ_cir3& A, const VZ_cir3& B,
                                                const VZ_vec3& u) const
{
    const VZ_vec3& CA = A.centre();
    const VZ_vec3& CB = B.centre();
    const VZ_vec3& nA = A.axis();
    const double RA = A.radius();
    const double RB = B.radius();
    const VZ_vec3 w = CA - CB;
    const VZ_vec3 v = B.axis() * u;

    // The stationarity condition in the angle phi of B's point
    // CB + RB (cos phi u + sin phi v).
    const VZ_vec3 p = u * nA;
    const VZ_vec3 q = v * nA;
    const VZ_vec3 rp = (w * nA) / RB;
    const double vw = v.dot(w) / RA;
    const double E = vw * vw;
    const double Cc = q.sq();
    const double Dd = p.sq() - q.sq();
    const double Ff = p.dot(q);
    const double pu = rp.dot(p);
    const double qt = rp.dot(q);
    const double a[5] = {
        -Ff * Ff - pu * pu,
        2.0 * (Dd * pu - Ff * qt),
        (rp.sq() + Cc) * E + 4.0 * Ff * Ff - Dd * Dd + pu * pu - qt * qt,
        4.0 * Ff * qt - 2.0 * Dd * pu - 2.0 * E * pu,
        Dd * Dd - 4.0 * Ff * Ff + Dd * E,
    };
    const double b[4] = {
        2.0 * Ff * pu,
        2.0 * qt * pu - 2.0 * Dd * Ff,
        -2.0 * E * qt - 2.0 * Dd * qt - 4.0 * Ff * pu,
        2.0 * E * Ff + 4.0 * Dd * Ff,
    };
    double sines[9];
    double cosines[9];
    const int n = VZ_trigonometric_roots(sines, cosines, a, b, res_);

    // Coincident solutions are double: both the near and the far point of A
    // are paired with them.
    VZ_vec3 P[9];
    bool duplicate[9] = {};
    bool twice[9] = {};
    for (int i = 0; i < n; ++i) {
        P[i] = CB + (u * cosines[i] + v * sines[i]) * RB;
        for (int j = 0; j < i; ++j) {
            if (!duplicate[j] && (P[j] - P[i]).sq() < res_->resabs_squared()) {
                duplicate[i] = true;
                twice[j] = true;
                break;
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        if (duplicate[i]) {
            continue;
        }
        const VZ_vec3 g = without_component(P[i] - CA, nA);
        const double lg = g.length();
        const VZ_vec3 dir = lg < 1e-20 ? !nA : g / lg;
        const int kind = lg < 1e-20 ? 1 : 0;
        if (twice[i]) {
            record.add(CA + dir * RA, P[i], kind, kind);
            record.add(CA - dir * RA, P[i], kind, kind);
        } else {
            const VZ_vec3 T = v * cosines[i] - u * sines[i];
            record.add(CA + dir * (side_sign(CB, CA, T, dir) * RA), P[i], kind, kind);
        }
    }
    record.sort_by_distance();
}

bool VZ_res_calculation::extrema(const VZ_ell3& e, const VZ_vec3& dir, VZ_vec3* high, VZ_vec3* low) const
{
    const VZ_vec3& U = e.major_dir();
    const VZ_vec3 V = e.normal() * U;
    const double a = e.major_radius();
    const double b = e.minor_radius();
    const double s = dir.dot(U * a);
    const double t = dir.dot(V * b);
    const double c = std::sqrt(s * s + t * t);
    if (c <= res_->resabs()) {
        return false;  // dir is perpendicular to the ellipse's plane
    }
    const VZ_vec3 o = U * (s / c * a) + V * (t / c * b);
    if (o.dot(dir) > 0.0) {
        *high = e.centre() + o;
        *low = e.centre() - o;
    } else {
        *high = e.centre() - o;
        *low = e.centre() + o;
    }
    return true;
}
