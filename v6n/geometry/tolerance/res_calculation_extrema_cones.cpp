// Distance extrema with a cone: against a point, a line, a plane, a sphere,
// a cylinder, a circle, a torus and another cone. A cone has one smooth
// nappe, on the +axis side of its apex V, and one singular point, the apex.
// The smooth stationary pairs lie in the half-plane through the axis and the
// other primitive's point, where the cone is a generator line; the apex is a
// further candidate listed only when the caller asks for all pairs, except
// where a family of pairs runs through it.

#include <cmath>

#include "v6n/geometry/tolerance/extrema_local_record.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/polynomial_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

}  // namespace

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_vec3& x, VZ_vec3* dir) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const VZ_vec3& A = k.axis();
    const double sa = k.sine();
    const double ca = k.cosine();
    const VZ_vec3 V = k.apex();
    const VZ_vec3 D = x - V;
    const double w = A.dot(D);  // axial coordinate from the apex
    const VZ_vec3 radial = D - A * w;
    const double rho = radial.length();
    // The feet of x on the near generator of its half-plane and on the
    // opposite one, measured from the apex along them.
    const double t = w * ca + rho * sa;
    const double t_far = w * ca - rho * sa;

    if (within(rho, resabs)) {
        // On the axis: beyond the apex the nearest points form a circle.
        if (record.want_all) {
            record.add(V, x, 0, 0);
        }
        if (w > resabs) {
            const VZ_vec3 centre = V + A * (t * ca);
            const double radius = t * sa;
            if (dir) {
                record.add(centre + *dir * radius, x, 0, 0);
                record.add(centre - *dir * radius, x, 0, 0);
            } else {
                record.add(centre + (!A) * radius, x, 1, 0);
            }
        }
        record.sort_by_distance();
        return record.count;
    }
    const VZ_vec3 u = radial / rho;
    if (t < resabs) {
        // The apex is the nearest cone point.
        if (record.want_all) {
            record.add(V, x, 0, 0);
        }
        record.sort_by_distance();
        return record.count;
    }
    if (t_far < resabs) {
        record.add(V + A * (t * ca) + u * (t * sa), x, 0, 0);
        return record.count;
    }
    record.add(V + A * (t * ca) + u * (t * sa), x, 0, 0);
    record.add(V + A * (t_far * ca) - u * (t_far * sa), x, 0, 0);
    if (record.want_all) {
        record.add(V, x, 0, 0);
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_ray3& l) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double resnor = res_->resnor();
    const VZ_vec3& A = k.axis();
    const VZ_vec3& d = l.direction();
    const double sa = k.sine();
    const VZ_vec3 V = k.apex();
    VZ_vec3 q1;
    VZ_vec3 q2;
    if (!nearest_vec_to_ray(&q1, &q2, VZ_ray3(k.point(), A), l)) {
        return 0;  // the line is parallel to the axis
    }
    const VZ_vec3 c = A * d;
    const double J = c.sq();
    const double K = J - sa * sa;
    if (K < -resnor) {
        return 0;  // steeper than the generators: nothing is stationary
    }

    auto apex_entry = [&](int kind) { record.add(V, projected_vec(l, V), kind, kind); };
    if (within(K, resnor)) {
        apex_entry(1);  // parallel to a generator
        return record.count;
    }
    const double X = (q1 - q2).length();
    const double m = sa * (q1 - V).dot(A);
    if (within(X, resabs)) {
        // The line meets the axis at q1.
        if ((q1 - V).dot(A) > resabs) {
            const double s = (m / J) * std::sqrt(K);
            const double mp = -(m / J) * sa;
            const VZ_vec3 e = d * c;
            record.add(q1 + e * mp + c * s, q2, 0, 0);
            record.add(q1 + e * mp - c * s, q2, 0, 0);
        }
        if (record.want_all) {
            apex_entry(0);
        }
        return record.count;
    }
    const double kk = std::sqrt(J / K) * X;
    const double y = (kk / J) * sa;
    const double j = (kk / J) * d.dot(A) * sa;
    const double h = y * sa;
    int entered = 0;
    const VZ_vec3 Z1 = q1 + A * y;
    const VZ_vec3 T1 = q2 + d * j;
    if ((Z1 - V).dot(A) > resabs) {
        record.add(Z1 - (Z1 - T1) * ((m + h) / kk), T1, 0, 0);
        ++entered;
    }
    const VZ_vec3 Z2 = q1 - A * y;
    const VZ_vec3 T2 = q2 - d * j;
    if ((Z2 - V).dot(A) > resabs) {
        record.add(Z2 + (Z2 - T2) * ((m - h) / kk), T2, 0, 0);
        ++entered;
    }
    if (entered != 1 && record.want_all) {
        apex_entry(0);
    }
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_pla3& s, const VZ_con3& k) const
{
    record.may_intersect = true;
    const double sa = k.sine();
    const double f = std::fabs(k.axis().dot(s.normal()));
    if (sa - res_->resnor() > f) {
        return 0;  // the plane cuts the cone's surface
    }
    const bool g = f < res_->resnor() + sa;  // parallel to a generator
    const VZ_vec3 V = k.apex();
    if (record.want_all || g) {
        const int kind = g ? 1 : 0;
        record.add(projected_vec(s, V), V, kind, kind);
    }
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_sph3& s) const
{
    record.may_intersect = true;
    const VZ_vec3& Y = s.centre();
    const double Rs = s.radius();
    VZ_local_extrema<10> sub(true);
    extrema(sub.record, k, Y, nullptr);
    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& q = sub.p1[i];
        const double h = (q - Y).length();
        const VZ_vec3 normal = within(h, res_->resabs()) ? cone_normal(k, q) : (q - Y) / h;
        if (sub.k1[i] != 0) {
            // q stands for a circle of the cone: so does the sphere's point.
            record.add(q, Y + normal * Rs, sub.k1[i], 1);
            continue;
        }
        record.add(q, Y + normal * Rs, sub.k1[i], sub.k2[i]);
        record.add(q, Y - normal * Rs, 0, sub.k2[i]);
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_cyl3& y, const VZ_con3& k) const
{
    record.may_intersect = true;
    const double a = y.radius();
    VZ_local_extrema<3> sub(true);
    extrema(sub.record, k, y.axis());
    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& q = sub.p1[i];  // on the cone
        const VZ_vec3& p = sub.p2[i];  // on the axis
        const double m = (p - q).length();
        const VZ_vec3 offset = within(m, res_->resabs()) ? cone_normal(k, q) * a : (p - q) * (a / m);
        record.add(p + offset, q, sub.k2[i], sub.k1[i]);
        record.add(p - offset, q, sub.k2[i], sub.k1[i]);
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_tor3& t) const
{
    record.may_intersect = true;
    const double rt = t.minor_radius();
    VZ_local_extrema<10> sub(true);
    extrema(sub.record, k, t.spine());
    for (int i = 0; i < sub.count(); ++i) {
        const VZ_vec3& q = sub.p1[i];  // on the cone
        const VZ_vec3& c = sub.p2[i];  // on the spine
        const double h = (q - c).length();
        const VZ_vec3 normal = within(h, res_->resabs()) ? cone_normal(k, q) : (q - c) / h;
        record.add(q, c + normal * rt, sub.k1[i], sub.k2[i]);
        record.add(q, c - normal * rt, sub.k1[i], sub.k2[i]);
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k, const VZ_cir3& c) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double resnor = res_->resnor();
    const VZ_vec3& A = k.axis();
    const VZ_vec3& P = k.point();
    const VZ_vec3& C = c.centre();
    const VZ_vec3& n = c.axis();
    const double R = c.radius();
    const double r = k.radius();
    const double sa = k.sine();
    const double ca = k.cosine();
    const double tana = sa / ca;
    const VZ_vec3 g = A * n;
    const double l = g.length();

    if (l < resnor) {
        // The axis is parallel to the circle's normal.
        const double o = A.dot(P - C);
        const VZ_vec3 rho = (P - C) - A * o;
        const double s = rho.length();
        if (s >= resabs) {
            VZ_vec3 rho_hat = rho / s;
            extrema(record, k, C + rho_hat * R, &rho_hat);
            extrema(record, k, C - rho_hat * R, nullptr);
            record.sort_by_distance();
            return record.count;
        }
        // Coaxial: every entry stands for a circle of the circle.
        const VZ_vec3 X = C + (!n) * R;
        VZ_local_extrema<3> sub(true);
        extrema(sub.record, k, X, nullptr);
        for (int i = 0; i < sub.count(); ++i) {
            const VZ_vec3& q = sub.p1[i];
            if (coincident(q, k.apex())) {
                if (record.want_all) {
                    record.add(q, X, 0, 1);
                }
            } else {
                record.add(q, X, 1, 1);
            }
        }
        return record.count;
    }

    const VZ_vec3 u = g / l;
    const VZ_vec3 v = n * u;  // the circle is C + R (cos phi u + sin phi v)
    const double zC = A.dot(C - P);
    const VZ_vec3 rho = C - P - A * zC;  // offset of the circle's centre from the axis
    const VZ_vec3 rho1 = rho / R;
    // The axis point at z (relative to P) is not behind the apex.
    auto radius_test = [&](double z) { return r + z * tana >= resabs; };

    if (within(distance_to_ray(VZ_ray3(C, n), VZ_ray3(P, A)), resabs)) {
        // The circle's axis meets the cone's axis.
        const double Av = A.dot(v);
        const double vr = v.dot(rho1);
        const double Av2 = Av * Av;
        double xs[4];
        double ys[4];
        const int ns = VZ_quadratic_angle_roots(xs, ys, -Av2 * Av2, vr * Av2,
                                                (rho1.sq() + 1.0) * sa * sa * Av2 - ca * ca * vr * vr);
        for (int i = 0; i < ns; ++i) {
            const VZ_vec3 radial = v * xs[i] + u * ys[i];
            const VZ_vec3 Pc = C + radial * R;
            const VZ_vec3 T = v * ys[i] - u * xs[i];
            const double W = T.dot(A);
            const double U = T.dot(rho1);
            if (within(W, resnor)) {
                continue;
            }
            const double z = (U / W) * R + zC;
            if (!radius_test(z)) {
                continue;
            }
            const double Up = (U / W - A.dot(radial)) * R / sa;
            if (within(Up, resabs)) {
                continue;
            }
            const VZ_vec3 Z = P + A * z;
            const double sp = (r * ca + z * sa) / Up;
            record.add(Z + (Pc - Z) * sp, Pc, 0, 0);
        }
        extrema(record, k, C + v * R, nullptr);
        extrema(record, k, C - v * R, nullptr);
        record.sort_by_distance();
        return record.count;
    }

    // The general circle: a trigonometric quartic in its angle.
    const double E = rho1.dot(u);
    const double wp = within(n.dot(A), resnor) ? 0.0 : rho1.dot(v);
    const double Av = A.dot(v);
    const double B = Av * Av;
    const double c2 = ca * ca;
    const double a[5] = {
        -E * E * c2,
        -2.0 * E * B * c2,
        (rho1.sq() + 1.0) * sa * sa * B + (wp + E) * (E - wp) * c2 - B * B,
        2.0 * E * B,
        B * B,
    };
    const double b[4] = {0.0, 2.0 * c2 * E * wp, 2.0 * wp * B, 0.0};
    double sines[9];
    double cosines[9];
    const int ns = VZ_trigonometric_roots(sines, cosines, a, b, res_);
    for (int i = 0; i < ns; ++i) {
        const VZ_vec3 radial = u * cosines[i] + v * sines[i];
        const VZ_vec3 Pc = C + radial * R;
        const VZ_vec3 T = v * cosines[i] - u * sines[i];
        const double L = T.dot(A);
        const double K = rho.dot(T) / R;
        if (within(L, resnor)) {
            continue;
        }
        if (!radius_test(K / L * R + zC)) {
            continue;
        }
        // Kp is the signed length from the axis point Z where the normal
        // line of Pc meets the axis to Pc: positive when the pair is with
        // the near generator of Pc's half-plane, negative when with the
        // opposite one. The cone point lies on that normal line at the
        // cone's normal distance from Z (the projection onto the cone gives
        // the near generator's point only).
        const double Kp = (K / L - A.dot(radial)) * R / sa;
        if (within(Kp, resabs)) {
            continue;
        }
        if (Kp > 0.0) {
            record.add(projected_vec(k, Pc), Pc, 0, 0);
        } else {
            const double z = K / L * R + zC;
            const VZ_vec3 Z = P + A * z;
            record.add(Z + (Pc - Z) * ((r * ca + z * sa) / Kp), Pc, 0, 0);
        }
    }
    if (record.want_all) {
        // The apex with the circle points whose direction from it lies
        // within the cone's opening.
        const VZ_vec3 V = k.apex();
        VZ_local_extrema<2> sub(false);
        extrema(sub.record, V, c);
        for (int i = 0; i < sub.count(); ++i) {
            const VZ_vec3 e = sub.p2[i] - V;
            const double le = e.length();
            if (le <= resabs || std::fabs(e.dot(A)) / le >= sa) {
                record.add(V, sub.p2[i], 0, 0);
            }
        }
    }
    record.sort_by_distance();
    return record.count;
}

int VZ_res_calculation::extrema(VZ_extrema& record, const VZ_con3& k1, const VZ_con3& k2) const
{
    record.may_intersect = true;
    const double resabs = res_->resabs();
    const double resnor = res_->resnor();
    const VZ_vec3& A1 = k1.axis();
    const VZ_vec3& A2 = k2.axis();
    const double s1 = k1.sine();
    const double s2 = k2.sine();
    const VZ_vec3 V1 = k1.apex();
    const VZ_vec3 V2 = k2.apex();
    VZ_vec3 a1;
    VZ_vec3 a2;
    const bool parallel = !nearest_vec_to_ray(&a1, &a2, VZ_ray3(k1.point(), A1), VZ_ray3(k2.point(), A2));
    const double K = (a1 - a2).length();

    if (!parallel) {
        const double c12 = A1.dot(A2);
        const double kk = (A1 * A2).sq();
        const double h1 = (V1 - a1).dot(A1);
        const double h2 = (V2 - a2).dot(A2);
        const bool meet = within(K, resabs);
        const double sigmas[4][2] = {{-s1, -s2}, {-s1, s2}, {s1, -s2}, {s1, s2}};
        for (const auto& sigma : sigmas) {
            const double sg1 = sigma[0];
            const double sg2 = sigma[1];
            if (meet) {
                // Generators in the common plane of the axes: parallel ones
                // are a family of pairs.
                const VZ_vec3 F = VZ_unit_vector(A1 * A2);
                const VZ_vec3 g1 = A1 * k1.cosine() + (A1 * F) * sg1;
                const VZ_vec3 g2 = A2 * k2.cosine() + (A2 * F) * sg2;
                VZ_vec3 x1;
                VZ_vec3 x2;
                const VZ_ray3 second(V2, g2);
                if (!nearest_vec_to_ray(&x1, &x2, VZ_ray3(V1, g1), second)) {
                    record.add(V1, projected_vec(second, V1), 1, 1);
                }
                continue;
            }
            const double Op = kk - s1 * s1 - s2 * s2 - 2.0 * sg1 * sg2 * c12;
            if (!(Op >= resnor)) {
                continue;
            }
            const double O = std::sqrt(kk / Op) * K;
            const double Q = (c12 * sg2 + sg1) * O / kk;
            if (!(Q - h1 >= resabs)) {
                continue;
            }
            const double N = (c12 * sg1 + sg2) * O / kk;
            if (!(N - h2 >= resabs)) {
                continue;
            }
            const VZ_vec3 b1 = a1 + A1 * Q;
            const VZ_vec3 b2 = a2 + A2 * N;
            const VZ_vec3 uh = (b1 - b2) / O;
            record.add(b1 - uh * ((Q - h1) * sg1), b2 + uh * ((N - h2) * sg2), 0, 0);
        }
    } else if (std::fabs(s1 / k1.cosine() - s2 / k2.cosine()) < resnor) {
        // Parallel axes and equal half-angles.
        const double H = A1.dot(A2);
        if (coincident(V1, V2)) {
            record.may_intersect = false;
            const int kind = H < 0.0 && record.want_all ? 0 : 2;
            record.add(V1, V2, kind, kind);
            return record.count;
        }
        if ((a1 - a2).sq() < res_->resabs_squared() && H >= 0.0) {
            // Coaxial, one inside the other: whole cones at equal distance.
            record.add(V1, projected_vec(k2, V1), 2, 2);
            record.add(projected_vec(k1, V2), V2, 2, 2);
            return record.count;
        }
    }

    // Each apex against the other cone.
    {
        VZ_local_extrema<3> sub(false);
        extrema(sub.record, k1, V2, nullptr);
        for (int i = 0; i < sub.count(); ++i) {
            const VZ_vec3& q = sub.p1[i];
            const double e = (q - V2).length();
            const VZ_vec3 normal = within(e, resabs) ? cone_normal(k1, q) : (q - V2) / e;
            const double delta = std::fabs(A2.dot(normal)) - s2;
            if (delta <= -resnor) {
                continue;
            }
            if (parallel && delta < resnor) {
                record.add(q, V2, 1, 1);
            } else if (record.want_all) {
                record.add(q, V2, 0, 0);
            }
        }
    }
    {
        VZ_local_extrema<3> sub(false);
        extrema(sub.record, k2, V1, nullptr);
        for (int i = 0; i < sub.count(); ++i) {
            const VZ_vec3& q = sub.p1[i];
            const double e = (q - V1).length();
            const VZ_vec3 normal = within(e, resabs) ? cone_normal(k2, q) : (q - V1) / e;
            const double delta = std::fabs(A1.dot(normal)) - s1;
            if (delta <= -resnor) {
                continue;
            }
            if (parallel && delta < resnor) {
                record.add(V1, q, 1, 1);
            } else if (record.want_all) {
                record.add(V1, q, 0, 0);
            }
        }
    }
    if (record.want_all) {
        const VZ_vec3 e = V1 - V2;
        const double le = e.length();
        if (le < resabs || (std::fabs(A1.dot(e)) / le > s1 - resnor && std::fabs(A2.dot(e)) / le > s2 - resnor)) {
            record.add(V1, V2, 0, 0);
        }
    }
    record.sort_by_distance();
    return record.count;
}
