// Two circles intersected in view: the pairs of points, one on each circle,
// that lie on one sight line, how the two curves cross or touch there in the
// picture, and whether either circle is seen edge-on. Circles in parallel
// planes are compared as their pictures (two circles in the picture plane).
// Circles in crossing planes reduce to one trigonometric condition in the
// angle t of the first circle, solved by the least general solver that its
// coefficients allow; the first circle is always the one seen more nearly
// edge-on, so that its angle is the better parameter.

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

// One solution of the pair condition: the first circle's angle as
// (cos t, sin t) and its type: 1 a simple root, 2 a double root (the curves
// touch in the picture), 4 a double root at sin t = +-1 from the quadratic
// solver (taken as simple for the crossing types).
struct solution {
    double c;
    double s;
    int type;
};

struct solutions {
    solution at[8];
    int count = 0;

    void add(double c, double s, int type)
    {
        if (count < 8) {
            at[count++] = {c, s, type};
        }
    }
};

// The points of the unit circle on the line v c + w s = a: none, one
// touching point when the discriminant is within tol of 0, or two.
void unit_circle_line(solutions& out, double v, double w, double a, double tol)
{
    const double r = v * v + w * w;
    if (!(r > 1e-20)) {
        return;
    }
    const double disc = r - a * a;
    if (disc < -tol) {
        return;
    }
    if (disc < tol) {
        out.add(v * a / r, w * a / r, 2);
        return;
    }
    const double root = std::sqrt(disc);
    out.add((v * a - w * root) / r, (w * a + v * root) / r, 1);
    out.add((v * a + w * root) / r, (w * a - v * root) / r, 1);
}

// (cos t, sin t) from cos 2t and sin 2t, and the opposite angle t + pi.
void add_half_angles(solutions& out, double c2, double s2, int type)
{
    double c = 0.0;
    double s = 0.0;
    if (c2 > 0.0) {
        c = std::sqrt((1.0 + c2) / 2.0);
        s = s2 / (2.0 * c);
    } else {
        s = std::sqrt((1.0 - c2) / 2.0);
        c = s2 / (2.0 * s);
    }
    out.add(c, s, type);
    out.add(-c, -s, type);
}

// The coefficients of the pair condition
// (K c + L + M s)^2 + (F s + J)^2 = (E + d s)^2.
struct pair_condition {
    double J, L, K, M, F, E, d;
};

// J = L = 0: (K c + M s)^2 + F^2 s^2 = E^2, solved for the double angle.
int double_angle_solver(solutions& out, const pair_condition& q, double I, double resabs)
{
    const double K = q.K, M = q.M, F = q.F, E = q.E;
    if (within(std::fabs(E) - std::fabs(K), resabs)) {
        // t = 0 and t = pi are solutions.
        if (within(M, resabs)) {
            if (within(std::fabs(E) - std::fabs(F), resabs)) {
                return -1;  // every t
            }
            out.add(1.0, 0.0, 2);
            out.add(-1.0, 0.0, 2);
            return out.count;
        }
        out.add(1.0, 0.0, 1);
        out.add(-1.0, 0.0, 1);
        const double qq = M * M + F * F - K * K;
        const double km = 2.0 * K * M;
        const double norm = std::sqrt(km * km + qq * qq);
        out.add(-qq / norm, km / norm, 1);
        out.add(qq / norm, -km / norm, 1);
        return out.count;
    }
    const double lp = (K * K - F * F - M * M) / 2.0;
    const double ep = K * M;
    const double ap = E * E - (M * M + F * F + K * K) / 2.0;
    const double r = lp * lp + ep * ep;
    if (!(r > 1e-20)) {
        return out.count;
    }
    const double t2 = r - ap * ap;
    const double tol = I * I * I * I * resabs;
    if (t2 < -tol) {
        return out.count;
    }
    if (t2 < tol) {
        add_half_angles(out, lp * ap / r, ep * ap / r, 2);
        return out.count;
    }
    const double root = std::sqrt(t2);
    add_half_angles(out, (lp * ap - ep * root) / r, (ep * ap + lp * root) / r, 1);
    add_half_angles(out, (lp * ap + ep * root) / r, (ep * ap - lp * root) / r, 1);
    return out.count;
}

// m y^2 + 2 o y + x = 0 in y = sin t (or cos t when in_cos); -1 when every
// y is a root.
int quadratic_solver(solutions& out, double m, double o, double x, bool in_cos, double I, double tol_u)
{
    const double tol = I * I * tol_u;
    auto add_root = [&](double y, bool twice) {
        if (std::fabs(y) > 1.0 + tol_u) {
            return false;
        }
        if (std::fabs(y) >= 1.0 - tol_u) {
            const double one = y > 0.0 ? 1.0 : -1.0;
            if (in_cos) {
                out.add(one, 0.0, twice ? 4 : 2);
            } else {
                out.add(0.0, one, twice ? 4 : 2);
            }
            return true;
        }
        const double other = std::sqrt(1.0 - y * y);
        const int type = twice ? 2 : 1;
        if (in_cos) {
            out.add(y, other, type);
            out.add(y, -other, type);
        } else {
            out.add(other, y, type);
            out.add(-other, y, type);
        }
        return true;
    };
    if (within(m, tol)) {
        if (within(o, tol)) {
            return within(x, tol) ? -1 : out.count;
        }
        add_root(-x / (2.0 * o), false);
        return out.count;
    }
    const double disc = o * o - m * x;
    const double dtol = I * I * I * I * tol_u;
    if (disc < -dtol) {
        return out.count;
    }
    if (disc < dtol) {
        add_root(-o / m, true);
        return out.count;
    }
    const double qq = -(o + (o < 0.0 ? -1.0 : 1.0) * std::sqrt(disc));
    // The smaller root first; when it is out of range the larger one is too.
    if (add_root(x / qq, false)) {
        add_root(qq / m, false);
    }
    return out.count;
}

// L = 0 and E^2 = K^2 + J^2: t = 0 and t = pi, and the line
// K M c + o s = x across the unit circle.
int two_fixed_roots_solver(solutions& out, const pair_condition& q, double I, double tol_u)
{
    out.add(1.0, 0.0, 1);
    out.add(-1.0, 0.0, 1);
    const double o = (q.F * q.F + q.M * q.M - q.K * q.K - q.d * q.d) / 2.0;
    const double x = q.E * q.d - q.J * q.F;
    unit_circle_line(out, q.K * q.M, o, x, I * I * I * I * tol_u);
    return out.count;
}

// The condition factored as (M s + L) times a line across the unit circle.
int factored_solver(solutions& out, const pair_condition& q, double I, double tol_u)
{
    const double K = q.K, L = q.L, M = q.M, F = q.F, E = q.E, J = q.J, d = q.d;
    if (std::fabs(M) - I * tol_u > std::fabs(L)) {
        const double s = -L / M;
        const double c = std::sqrt(1.0 - s * s);
        out.add(c, s, 1);
        out.add(-c, s, 1);
    } else if (std::fabs(L) < std::fabs(M) + I * tol_u) {
        out.add(0.0, L * M > 0.0 ? -1.0 : 1.0, 2);
    }
    const double v = -2.0 * L * K * M;
    const double w = (d * d + K * K - F * F - M * M) * L;
    const double a = (K * K - E * E + J * J + L * L) * M;
    const double I2 = I * I;
    unit_circle_line(out, v, w, a, I2 * I2 * I2 * tol_u);
    return out.count;
}

// The pair condition as a quartic in tau = tan(t / 2).
int general_solver(solutions& out, const pair_condition& q, double I, double R1, double resabs, double resnor)
{
    const double A = q.K * q.K;
    const double B = q.M * q.M + q.F * q.F - q.d * q.d;
    const double Cc = 2.0 * q.K * q.M;
    const double Dc = 2.0 * q.K * q.L;
    const double Ec = 2.0 * (q.L * q.M + q.F * q.J - q.E * q.d);
    const double Fc = q.L * q.L + q.J * q.J - q.E * q.E;
    double a[5] = {A + Dc + Fc, 2.0 * Cc + 2.0 * Ec, -2.0 * A + 4.0 * B + 2.0 * Fc, -2.0 * Cc + 2.0 * Ec,
                   A - Dc + Fc};
    // With a small leading coefficient the angle t becomes pi - t: the
    // polynomial is reversed and the cosines negated afterwards.
    bool reversed = false;
    if (!(std::fabs(a[4]) > std::fabs(a[0]))) {
        reversed = true;
        for (int i = 0; i < 2; ++i) {
            const double tmp = a[i];
            a[i] = a[4 - i];
            a[4 - i] = tmp;
        }
    }
    if (!(std::fabs(a[4]) > I * I * resnor)) {
        return out.count;
    }
    const double tol = 2.0 * I * I * resabs / R1;
    double roots[4];
    int mult[4];
    const int n = VZ_quartic_roots_with_multiplicities(roots, mult, a[4], a[3], a[2], a[1], a[0], tol, tol);
    for (int i = 0; i < n; ++i) {
        const double tau = roots[i];
        const double den = 1.0 + tau * tau;
        const double c = (1.0 - tau * tau) / den;
        out.add(reversed ? -c : c, 2.0 * tau / den, mult[i]);
    }
    return out.count;
}

struct view_outputs {
    VZ_vec3* points1;
    VZ_vec3* points2;
    bool* edge1;
    VZ_crossing_type* types1;
    bool* edge2;
    VZ_crossing_type* types2;

    view_outputs swapped() const { return {points2, points1, edge2, types2, edge1, types1}; }
};

VZ_crossing_type crossing(bool b)
{
    return b ? VZ_CROSSING_ENTER : VZ_CROSSING_LEAVE;
}

// The first circle seen edge-on: the second circle crosses its plane, and
// the sight lines of the crossings lie in that plane.
int edge_on_kernel(const view_outputs& out, const VZ_cir3& c1, const VZ_cir3& c2, bool perspective,
                   const VZ_vec3& e, const VZ_res_calculation& calc)
{
    const double resabs = calc.get_res()->resabs();
    const VZ_vec3& na = c1.axis();
    const VZ_vec3& nb = c2.axis();
    const VZ_vec3& C1 = c1.centre();
    const VZ_vec3& C2 = c2.centre();
    VZ_vec3 y[2];
    const VZ_intersection_dim dim = calc.intersect_pla(&y[0], &y[1], c2, c1.plane());
    if (dim == VZ_INTERSECTION_DIM_NONE) {
        return 0;
    }
    if (dim == VZ_INTERSECTION_DIM_SURFACE) {
        return -1;
    }
    const bool crosses = dim == VZ_INTERSECTION_DIM_CURVE;
    const int ny = crosses ? 2 : 1;
    int count = 0;
    for (int i = 0; i < ny; ++i) {
        VZ_vec3 D = e;
        if (perspective) {
            D = e - y[i];
            if (D.length() < resabs) {
                return -1;  // the eye on the crossing point
            }
            D = D / D.length();
        }
        VZ_vec3 x[2];
        const VZ_intersection_dim hit = calc.intersect_coplanar_ray(&x[0], &x[1], c1, VZ_ray3(y[i], D));
        if (hit == VZ_INTERSECTION_DIM_NONE) {
            continue;
        }
        const bool touch = hit == VZ_INTERSECTION_DIM_POINT;
        const int nx = touch ? 1 : 2;
        if (crosses) {
            const VZ_vec3 g = *out.edge2 ? nb : C2 - y[i];
            if (touch) {
                out.points1[count] = x[0];
                out.points2[count] = y[i];
                out.types1[count] = VZ_CROSSING_TOUCH_EDGE_ON;
                out.types2[count] = (C1 - x[0]).dot(g) > 0.0 ? VZ_CROSSING_TOUCH_INSIDE : VZ_CROSSING_TOUCH_OUTSIDE;
                ++count;
            } else {
                const VZ_crossing_type t1 = (na * nb).dot(y[i] - C2) > 0.0 ? VZ_CROSSING_LEAVE : VZ_CROSSING_ENTER;
                const bool first = ((x[0] - C1) * na).dot(g) > 0.0;
                for (int k = 0; k < nx; ++k) {
                    out.points1[count] = x[k];
                    out.points2[count] = y[i];
                    out.types1[count] = t1;
                    out.types2[count] = crossing(k == 0 ? first : !first);
                    ++count;
                }
            }
        } else {
            const VZ_crossing_type partner = *out.edge2 ? VZ_CROSSING_TOUCH_EDGE_ON : VZ_CROSSING_TOUCH_OUTSIDE;
            const VZ_crossing_type both = (C2 - y[i]).dot(na) > 0.0 ? VZ_CROSSING_TOUCH_INSIDE
                                                                    : VZ_CROSSING_TOUCH_OUTSIDE;
            for (int k = 0; k < nx; ++k) {
                out.points1[count] = x[k];
                out.points2[count] = y[i];
                out.types1[count] = touch ? VZ_CROSSING_TOUCH_EDGE_ON : both;
                out.types2[count] = partner;
                ++count;
            }
        }
    }
    return count;
}

// Two circles in crossing planes (N = na x nb).
int crossing_planes_kernel(const view_outputs& out, const VZ_cir3& c1, const VZ_cir3& c2, const VZ_vec3& N,
                           double lN, bool perspective, const VZ_vec3& e, bool swap_allowed,
                           const VZ_res_calculation& calc)
{
    const VZ_resolution* res = calc.get_res();
    const double resabs = res->resabs();
    const double resnor = res->resnor();
    const VZ_vec3& na = c1.axis();
    const VZ_vec3& nb = c2.axis();
    const VZ_vec3& C1 = c1.centre();
    const VZ_vec3& C2 = c2.centre();
    const double R1 = c1.radius();
    const double R2 = c2.radius();

    const VZ_vec3 Va = perspective ? e - C1 : e;
    const VZ_vec3 Vb = perspective ? e - C2 : e;
    const double L1 = perspective ? Va.length() : 1.0;
    const double L2 = perspective ? Vb.length() : 1.0;
    const double o1 = std::fabs(Va.dot(na)) * 2.0 * R1;
    const double o2 = std::fabs(Vb.dot(nb)) * 2.0 * R2;
    if (swap_allowed && o1 * L2 > o2 * L1) {
        // The first circle is to be the one seen more nearly edge-on.
        return crossing_planes_kernel(out.swapped(), c2, c1, -N, lN, perspective, e, false, calc);
    }
    *out.edge2 = o2 < L2 * resabs;
    if (o1 < L1 * resabs) {
        *out.edge1 = true;
        return edge_on_kernel(out, c1, c2, perspective, e, calc);
    }
    *out.edge1 = false;

    // Points X1 = C1 + R1 (cos t a + sin t b1), X2 = C2 + R2 (cos p a + sin p b2).
    const VZ_vec3 a = N / lN;
    const VZ_vec3 b1 = na * a;
    const VZ_vec3 b2 = nb * a;
    const VZ_vec3 w = C1 - C2;
    const VZ_vec3 T = w * Vb;
    pair_condition q;
    q.J = T.dot(a);
    q.L = T.dot(b2);
    q.K = -R1 * Vb.dot(nb);
    q.M = -R1 * Vb.dot(N);
    q.F = R1 * Vb.dot(na);
    q.E = R2 * Va.dot(nb);
    q.d = perspective ? R1 * R2 * lN : 0.0;
    const double Rmax = R1 > R2 ? R1 : R2;
    const double I = perspective ? Rmax * (C2 - e).length() : Rmax;
    const double tol_u = resabs / Rmax;

    solutions sol;
    int status = 0;  // -1 from the double-angle solver, -2 from another
    bool chosen = false;
    if (!perspective) {
        const bool J0 = within(q.J, resabs);
        const bool L0 = within(q.L, resabs);
        const bool M0 = within(q.M, resabs);
        if (J0 && L0) {
            chosen = true;
            status = double_angle_solver(sol, q, I, resabs) < 0 ? -1 : 0;
        } else if (M0 && L0) {
            chosen = true;
            status = quadratic_solver(sol, q.d * q.d - q.F * q.F + q.K * q.K, q.E * q.d - q.J * q.F,
                                      q.E * q.E - q.J * q.J - q.K * q.K, false, I, tol_u) < 0
                         ? -2
                         : 0;
        } else if (M0 && J0) {
            chosen = true;
            status = quadratic_solver(sol, q.d * q.d - q.K * q.K + q.F * q.F, q.E * q.d - q.L * q.K,
                                      q.E * q.E - q.L * q.L - q.F * q.F, true, I, tol_u) < 0
                         ? -2
                         : 0;
        } else if (!M0 && L0 && within(std::fabs(q.E) - std::sqrt(q.K * q.K + q.J * q.J), resabs)) {
            chosen = true;
            two_fixed_roots_solver(sol, q, I, tol_u);
        }
    } else {
        const double Ir = I * resnor;
        if ((C1 - C2).sq() < res->resabs_squared() && within(R1 - R2, resabs) && std::fabs(q.M) > Ir) {
            return 0;
        }
        if (std::fabs(q.L) < Ir) {
            if (std::fabs(q.M) < Ir) {
                chosen = true;
                status = quadratic_solver(sol, q.d * q.d - q.F * q.F + q.K * q.K, q.E * q.d - q.J * q.F,
                                          q.E * q.E - q.J * q.J - q.K * q.K, false, I, tol_u) < 0
                             ? -2
                             : 0;
            } else if (std::fabs(std::fabs(q.E) - std::sqrt(q.K * q.K + q.J * q.J)) < Ir) {
                chosen = true;
                two_fixed_roots_solver(sol, q, I, tol_u);
            }
        }
    }
    if (!chosen) {
        const double Nm = q.E * q.M - q.d * q.L;
        const double O = q.M * q.J - q.F * q.L;
        const double MK = q.M * q.K;
        if (std::fabs(q.M) > resabs &&
            2.0 * resabs * (MK * MK / R1 + Nm * Nm / R2) >
                std::fabs((Nm - O) * (O + Nm) - q.K * q.K * (q.M + q.L) * (q.M - q.L))) {
            factored_solver(sol, q, I, tol_u);
        } else {
            general_solver(sol, q, I, R1, resabs, resnor);
        }
    }
    if (status == -1) {
        return na.dot(nb) > resnor ? -1 : -2;
    }
    if (status == -2) {
        return 0;
    }

    // The pairs, their accuracy and their crossing types.
    bool error = false;
    for (int i = 0; i < sol.count; ++i) {
        const double c = sol.at[i].c;
        const double s = sol.at[i].s;
        const double P = q.E + q.d * s;
        if (within(P, resnor)) {
            return 0;
        }
        const double cp = -(q.K * c + q.L + q.M * s) / P;
        const double sp = (q.F * s + q.J) / P;
        const VZ_vec3 X1 = C1 + (a * c + b1 * s) * R1;
        const VZ_vec3 X2 = C2 + (a * cp + b2 * sp) * R2;
        out.points1[i] = X1;
        out.points2[i] = X2;
        if (std::fabs(cp * cp + sp * sp - 1.0) > tol_u) {
            error = true;
        }
        if (perspective) {
            const double to_eye = (e - X1).length();
            double off = ((e - X1) * (e - X2)).length();
            if (!within(to_eye, resabs)) {
                off /= to_eye;
            }
            error = error || off > resabs;
        } else {
            error = error || ((X1 - X2) * e).length() > resabs;
        }

        const VZ_vec3 W = perspective ? VZ_unit_vector(X1 - e) : e;
        const VZ_vec3 T1 = a * (-s) + b1 * c;
        const VZ_vec3 T2 = b2 * cp - a * sp;
        if (sol.at[i].type != 2) {
            const bool B = (T1 * T2).dot(W) > 0.0;
            out.types1[i] = crossing((W.dot(na) > 0.0) != B);
            out.types2[i] = crossing((W.dot(nb) > 0.0) == B);
            continue;
        }
        // A double root: the curves touch in the picture. Compare the
        // directions towards the centres, across the tangents, in the view.
        auto across_view = [&](const VZ_vec3& v) { return v - W * v.dot(W); };
        const VZ_vec3 T1p = across_view(T1);
        const VZ_vec3 T2p = across_view(T2);
        VZ_vec3 ca = across_view(C1 - X1);
        VZ_vec3 cb = across_view(C2 - X2);
        if (T1p.sq() > 0.0) {
            ca = ca - T1p * (ca.dot(T1p) / T1p.sq());
        }
        if (T2p.sq() > 0.0) {
            cb = cb - T2p * (cb.dot(T2p) / T2p.sq());
        }
        if (ca.dot(cb) < 0.0) {
            out.types1[i] = VZ_CROSSING_TOUCH_OUTSIDE;
            out.types2[i] = VZ_CROSSING_TOUCH_OUTSIDE;
        } else {
            const double k1 = R2 * R2 * T2p.sq();
            const double k2 = R1 * R1 * T1p.sq();
            const bool first_outside = ca.sq() * k1 * k1 > cb.sq() * k2 * k2;
            out.types1[i] = first_outside ? VZ_CROSSING_TOUCH_OUTSIDE : VZ_CROSSING_TOUCH_INSIDE;
            out.types2[i] = first_outside ? VZ_CROSSING_TOUCH_INSIDE : VZ_CROSSING_TOUCH_OUTSIDE;
        }
    }
    return error ? -999 : sol.count;
}

}  // namespace

VZ_view_intersection_count VZ_res_calculation::intersect_circle_in_view(
    VZ_vec3* points1, VZ_vec3* points2, bool* edge1, VZ_crossing_type* types1, bool* edge2, VZ_crossing_type* types2,
    const VZ_cir3& c1, const VZ_cir3& c2, bool perspective, const VZ_vec3& e) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& na = c1.axis();
    const VZ_vec3& nb = c2.axis();
    const double R1 = c1.radius();
    const double R2 = c2.radius();
    if (&c1 == &c2) {
        *edge1 = *edge2 = false;
        if (!perspective && std::fabs(na.dot(e)) * 2.0 * R1 < resabs) {
            *edge1 = *edge2 = true;
        }
        return -1;
    }
    const VZ_vec3 N = na * nb;
    const double lN = N.length();
    if (lN > res_->resnor()) {
        const view_outputs out{points1, points2, edge1, types1, edge2, types2};
        return crossing_planes_kernel(out, c1, c2, N, lN, perspective, e, true, *this);
    }

    // Parallel planes: the two pictures, scaled in perspective to a common
    // depth.
    *edge1 = *edge2 = false;
    const double G = na.dot(nb);
    const VZ_vec3& C1 = c1.centre();
    const VZ_vec3& C2 = c2.centre();
    VZ_vec3 u;
    double r1 = R1;
    double r2 = R2;
    double sc = 1.0;
    double sb = 1.0;
    if (perspective) {
        double hc = na.dot(C2 - e);
        double hb = na.dot(C1 - e);
        if (hc * hb < 0.0) {
            return 0;  // the eye between the planes
        }
        if (hb < 0.0) {
            hc = -hc;
            hb = -hb;
        }
        r1 = R1 * hc;
        r2 = R2 * hb;
        u = (C1 - e) * hc - (C2 - e) * hb;
        sc = hc;
        sb = hb;
    } else {
        const double k = na.dot(e);
        if (std::fabs(k * (R1 + R2)) < resabs) {
            // Both seen edge-on.
            *edge1 = *edge2 = true;
            if (std::fabs(na.dot(C1 - C2)) > resabs) {
                return 0;
            }
            return G > 0.0 ? -1 : -2;
        }
        u = (C1 - C2) - e * (na.dot(C1 - C2) / k);
    }
    const double D = u.length();
    if (D < resabs) {
        if (within(r1 - r2, resabs)) {
            return G > 0.0 ? -1 : -2;
        }
        return 0;
    }
    const VZ_vec3 uh = u / D;
    const VZ_vec3 kh = nb * uh;
    const double J = r2 + r1 - D;
    if (J < -resabs) {
        return 0;  // apart
    }
    const double x = std::fabs(2.0 * D * sc) > 1e-20 ? (r2 * r2 - r1 * r1 - D * D) / (2.0 * D * sc) : 0.0;
    const double y = std::fabs(sb) > 1e-20 ? (x * sc + D) / sb : 0.0;
    const VZ_vec3 f1 = C1 + uh * x;
    const VZ_vec3 f2 = C2 + uh * y;
    auto one_pair = [&](VZ_crossing_type t1, VZ_crossing_type t2) {
        points1[0] = f1;
        points2[0] = f2;
        types1[0] = t1;
        types2[0] = t2;
        return 1;
    };
    if (J < resabs) {
        return one_pair(VZ_CROSSING_TOUCH_OUTSIDE, VZ_CROSSING_TOUCH_OUTSIDE);
    }
    const double Pd = D - r1 + r2;
    if (Pd < -resabs) {
        return 0;
    }
    if (Pd < resabs) {
        return one_pair(VZ_CROSSING_TOUCH_INSIDE, VZ_CROSSING_TOUCH_OUTSIDE);  // c2 inside c1
    }
    const double Qd = D + r1 - r2;
    if (Qd < -resabs) {
        return 0;
    }
    if (Qd < resabs) {
        return one_pair(VZ_CROSSING_TOUCH_OUTSIDE, VZ_CROSSING_TOUCH_INSIDE);
    }
    const double h = std::sqrt((r2 + r1 + D) * J * Pd * Qd) / (2.0 * D * sc);
    points1[0] = f1 + kh * h;
    points1[1] = f1 - kh * h;
    points2[0] = f2 + kh * (h * sc / sb);
    points2[1] = f2 - kh * (h * sc / sb);
    types1[0] = VZ_CROSSING_ENTER;
    types1[1] = VZ_CROSSING_LEAVE;
    types2[0] = G > 0.0 ? VZ_CROSSING_LEAVE : VZ_CROSSING_ENTER;
    types2[1] = G > 0.0 ? VZ_CROSSING_ENTER : VZ_CROSSING_LEAVE;
    return 2;
}
