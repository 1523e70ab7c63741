// Circles and ellipses against cones, cylinders, spheres and tori: every
// intersection point with a flag that says whether the curve only touches
// the surface there. A circle is written C + r (cos phi W + sin phi V) with
// two unit vectors of its plane chosen per surface; a condition
// c0 + c1 cos phi + c2 sin phi + c3 sin^2 phi = 0 becomes, with
// tau = tan(phi / 2), a quartic in tau whose root at infinity is the point
// C - r W. "Within t" is the strict -t < d < t, "beyond" strictly greater.

#include <cmath>

#include "v6n/geometry/tolerance/intersection_kernels.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Stands for "no angular distance measured yet" when the roots nearest a
// touching point are picked (any real distance is at most pi).
constexpr double no_distance = 10.0;

bool within(double d, double t)
{
    return -t < d && d < t;
}

void angle_of(double tau, double* c, double* s)
{
    const double q = 1.0 + tau * tau;
    *c = (1.0 - tau * tau) / q;
    *s = 2.0 * tau / q;
}

// The point of the circle (C, r, W, V) at the half-angle tangent tau.
VZ_vec3 circle_point(const VZ_vec3& C, double r, const VZ_vec3& W, const VZ_vec3& V, double tau)
{
    double c = 0.0;
    double s = 0.0;
    angle_of(tau, &c, &s);
    return C + (W * c + V * s) * r;
}

// The quartic a4 tau^4 + ... + a0 of c0 + c1 cos + c2 sin + c3 sin^2 = 0.
void condition_quartic(double c0, double c1, double c2, double c3, double a[5])
{
    a[4] = c0 - c1;
    a[3] = 2.0 * c2;
    a[2] = 2.0 * c0 + 4.0 * c3;
    a[1] = 2.0 * c2;
    a[0] = c0 + c1;
}

// The points of a circle (centre C, radius r, in-plane unit vectors W and V)
// on the line beta cos phi + alpha sin phi + gamma = 0 of its plane.
int circle_line_points(VZ_vec3* out, bool* touching, const VZ_vec3& C, double r, const VZ_vec3& W,
                       const VZ_vec3& V, double beta, double alpha, double gamma, double resabs)
{
    const double n2 = alpha * alpha + beta * beta;
    const double g = n2 - gamma * gamma;
    if (g < -r * resabs) {
        return 0;
    }
    const VZ_vec3 foot = C - (W * beta + V * alpha) * (r * gamma / n2);
    if (g < r * resabs) {
        out[0] = foot;
        touching[0] = true;
        return 1;
    }
    const VZ_vec3 along = (W * alpha - V * beta) * (r * std::sqrt(g) / n2);
    out[0] = foot + along;
    out[1] = foot - along;
    touching[0] = touching[1] = false;
    return 2;
}

// Drops the points more than resabs behind the apex of the cone (the
// squared conditions find points of both nappes); height gives a point's
// axial coordinate measured from the apex.
template <typename Height>
int nappe_screen(VZ_vec3* points, bool* touching, int n, double resabs, Height height)
{
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (height(points[i]) < -resabs) {
            continue;
        }
        points[kept] = points[i];
        touching[kept] = touching[i];
        ++kept;
    }
    return kept;
}

// One circle of a torus section intersected with the circle in its plane:
// -1 coincident, else the points added (a touch as one flagged point).
int add_section_points(VZ_vec3* points, bool* touching, int n, const VZ_cir3& c, const VZ_cir3& section,
                       const VZ_res_calculation& calc)
{
    VZ_vec3 p[2];
    const VZ_intersection_dim dim = calc.intersect_coplanar_cir(p, c, section, 3);
    if (dim == VZ_INTERSECTION_DIM_CURVE) {
        return -1;
    }
    if (dim == VZ_INTERSECTION_DIM_NONE) {
        return n;
    }
    if ((p[0] - p[1]).sq() < calc.get_res()->resabs_squared()) {
        points[n] = p[0];
        touching[n] = true;
        return n + 1;
    }
    points[n] = p[0];
    touching[n] = false;
    points[n + 1] = p[1];
    touching[n + 1] = false;
    return n + 2;
}

// The circle's plane is perpendicular to the torus's axis: the section is
// two circles about the axis (or one, where the plane touches the top or
// bottom of the tube).
int intersect_circle_torus_parallel(VZ_vec3* points, bool* touching, const VZ_tor3& t, const VZ_cir3& c,
                                    const VZ_res_calculation& calc)
{
    const double resabs = calc.get_res()->resabs();
    const VZ_vec3& N = c.axis();
    const double rt = t.minor_radius();
    const double Rt = t.major_radius();
    const double h = N.dot(c.centre() - t.centre());
    if (std::fabs(h) > resabs + rt) {
        return 0;
    }
    const VZ_vec3 centre = t.centre() + N * h;
    if (std::fabs(h) > rt - resabs) {
        VZ_vec3 p[2];
        const VZ_intersection_dim dim = calc.intersect_coplanar_cir(p, c, VZ_cir3(centre, N, Rt), 3);
        if (dim == VZ_INTERSECTION_DIM_CURVE) {
            return -1;
        }
        if (dim == VZ_INTERSECTION_DIM_NONE) {
            return 0;
        }
        points[0] = p[0];
        touching[0] = true;
        if ((p[0] - p[1]).sq() < calc.get_res()->resabs_squared()) {
            return 1;
        }
        points[1] = p[1];
        touching[1] = true;
        return 2;
    }
    const double s = std::sqrt(rt * rt - h * h);
    int n = add_section_points(points, touching, 0, c, VZ_cir3(centre, N, Rt + s), calc);
    if (n < 0) {
        return -1;
    }
    n = add_section_points(points, touching, n, c, VZ_cir3(centre, N, std::fabs(Rt - s)), calc);
    if (n < 0) {
        return -1;
    }
    if (n == 4) {
        const VZ_vec3 p = points[2];
        points[2] = points[3];
        points[3] = p;
        const bool f = touching[2];
        touching[2] = touching[3];
        touching[3] = f;
    }
    return n;
}

// The circle's plane holds the torus's axis: the section is the two tube
// circles of that meridian.
int intersect_circle_torus_meridian(VZ_vec3* points, bool* touching, const VZ_tor3& t, const VZ_cir3& c,
                                    const VZ_res_calculation& calc)
{
    const VZ_vec3& N = c.axis();
    const VZ_vec3 out = (t.axis() * N) * t.major_radius();
    int n = add_section_points(points, touching, 0, c, VZ_cir3(t.centre() + out, N, t.minor_radius()), calc);
    if (n < 0) {
        return -1;
    }
    n = add_section_points(points, touching, n, c, VZ_cir3(t.centre() - out, N, t.minor_radius()), calc);
    return n < 0 ? -1 : n;
}

// The torus equation on the circle C + r (cos phi X + sin phi Y), divided by
// 4 r^2 Rt^2 and multiplied by (1 + tau^2)^2: |alpha tau^2 + beta tau +
// gamma|^2 - (s2 tau^2 + s1 tau + s0)^2, coefficients a[4] .. a[0].
void torus_quartic(const VZ_tor3& t, const VZ_cir3& c, const VZ_vec3& X, const VZ_vec3& Y, double a[5])
{
    const VZ_vec3& At = t.axis();
    const double Rt = t.major_radius();
    const double rt = t.minor_radius();
    const double r = c.radius();
    const VZ_vec3 D = c.centre() - t.centre();
    const VZ_vec3 alpha = (D / r - X) * At;
    const VZ_vec3 beta = (Y * 2.0) * At;
    const VZ_vec3 gamma = (D / r + X) * At;
    const double S0 = (D.sq() + r * r + Rt * Rt - rt * rt) / (2.0 * r * Rt);
    const double s2 = S0 - D.dot(X) / Rt;
    const double s1 = 2.0 * D.dot(Y) / Rt;
    const double s0 = S0 + D.dot(X) / Rt;
    a[4] = alpha.sq() - s2 * s2;
    a[3] = 2.0 * (alpha.dot(beta) - s2 * s1);
    a[2] = beta.sq() + 2.0 * alpha.dot(gamma) - s1 * s1 - 2.0 * s2 * s0;
    a[1] = 2.0 * (beta.dot(gamma) - s1 * s0);
    a[0] = gamma.sq() - s0 * s0;
}

}  // namespace

// ---- Circle and cylinder -----------------------------------------------------

VZ_intersection_count VZ_res_calculation::intersect_circle(VZ_vec3* points, bool* touching, const VZ_cyl3& y,
                                                           const VZ_cir3& c) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& A = y.axis().direction();
    const VZ_vec3& N = c.axis();
    const VZ_vec3& C = c.centre();
    const double R = y.radius();
    const double r = c.radius();
    const VZ_vec3 AxN = A * N;
    const double lAxN = AxN.length();
    if (lAxN < res_->resnor()) {
        // The circle's plane is perpendicular to the axis.
        return intersect_coplanar_circles(points, touching, y, c, *this);
    }
    const VZ_vec3 d = C - projected_vec(y.axis(), C);  // radial vector of C
    const double rho2 = d.sq();
    if (rho2 < res_->resabs_squared() && within(std::fabs(A.dot(N)) * r - R, resabs)) {
        return -1;
    }

    // The squared distance from the axis: J + 2I cos + 2H sin + K sin^2.
    const VZ_vec3 W = AxN / lAxN;
    const VZ_vec3 V = W * N;
    const double J = rho2 + r * r;
    const double I = r * W.dot(d);
    const double H = r * V.dot(d);
    const double VA = V.dot(A);
    const double K = -r * r * VA * VA;
    if (within(W.dot(d), resabs)) {
        return intersect_circle_one_term(points, touching, K, H, J, W, V, c, r, R, &y, res_);
    }
    if (within(V.dot(d), resabs)) {
        return intersect_circle_one_term(points, touching, -K, I, J + K, V, W, c, r, R, &y, res_);
    }

    // The stationary points of the squared distance along the circle.
    double stationary[4];
    const int ns = VZ_quartic_roots(stationary, 2.0 * (I + K) / H, 0.0, 2.0 * (I - K) / H, -1.0);
    if (ns == 0) {
        return 0;
    }
    int n = 0;
    double touch_tau[4];
    bool inside = false;
    bool outside = false;
    for (int i = 0; i < ns; ++i) {
        double cs = 0.0;
        double sn = 0.0;
        angle_of(stationary[i], &cs, &sn);
        const double f = J + 2.0 * I * cs + 2.0 * H * sn + K * sn * sn;
        const double delta = std::sqrt(std::fabs(f)) - R;
        if (within(delta, resabs)) {
            points[n] = C + (W * cs + V * sn) * r;
            touching[n] = true;
            touch_tau[n] = stationary[i];
            ++n;
        } else if (delta < -resabs) {
            inside = true;
        } else {
            outside = true;
        }
    }
    if (n == 2) {
        if ((points[0] - points[1]).length() >= 2.0 * r - resabs) {
            return 2;  // touching at two opposite points
        }
        n = 0;
    }
    if (!(inside && outside)) {
        return n;
    }

    // The crossings: the quartic of the condition.
    double a[5];
    condition_quartic(J - R * R, 2.0 * I, 2.0 * H, K, a);
    double roots[4];
    int nr = 0;
    bool at_infinity = false;
    if (within(a[4], res_->resnor())) {
        nr = VZ_cubic_roots(roots, a[2] / a[3], a[1] / a[3], a[0] / a[3]);
        at_infinity = true;
    } else {
        nr = VZ_quartic_roots(roots, a[3] / a[4], a[2] / a[4], a[1] / a[4], a[0] / a[4]);
    }
    // A touching point kept beside crossings is a double root that the
    // solver split: drop the two roots nearest to it. The root at infinity
    // (angle pi) counts among them so that no more than four points result.
    bool dropped[5] = {};
    const int total = nr + (at_infinity ? 1 : 0);
    if (n == 1 && total == 4) {
        const double phi_t = 2.0 * std::atan(touch_tau[0]);
        for (int pass = 0; pass < 2; ++pass) {
            int nearest = -1;
            double best = no_distance;
            for (int i = 0; i < total; ++i) {
                if (dropped[i]) {
                    continue;
                }
                const double phi = i < nr ? 2.0 * std::atan(roots[i]) : pi;
                double diff = std::fabs(phi - phi_t);
                if (2.0 * pi - diff < diff) {
                    diff = 2.0 * pi - diff;
                }
                if (diff < best) {
                    best = diff;
                    nearest = i;
                }
            }
            if (nearest >= 0) {
                dropped[nearest] = true;
            }
        }
    }
    for (int i = 0; i < nr; ++i) {
        if (!dropped[i] && n < 4) {
            points[n] = circle_point(C, r, W, V, roots[i]);
            touching[n++] = false;
        }
    }
    if (at_infinity && !dropped[nr] && n < 4) {
        points[n] = C - W * r;
        touching[n++] = false;
    }
    return n;
}

// ---- Circle and cone -----------------------------------------------------------

VZ_intersection_count VZ_res_calculation::intersect_circle(VZ_vec3* points, bool* touching, const VZ_con3& k,
                                                           const VZ_cir3& c) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& A = k.axis();
    const VZ_vec3& P0 = k.point();
    const VZ_vec3& N = c.axis();
    const VZ_vec3& C = c.centre();
    const double r = c.radius();
    const double sa = k.sine();
    const double ca = k.cosine();
    const double tana = sa / ca;
    const VZ_vec3 F = P0 + A * (C - P0).dot(A);
    const double E = (C - F).sq();
    const double rho_c = k.radius() + (C - P0).dot(A) * tana;
    const VZ_vec3 AxN = A * N;
    const double D = AxN.length();

    if (D < res_->resnor()) {
        // The circle's plane is perpendicular to the axis.
        if (rho_c < -resabs) {
            return 0;  // the plane lies beyond the apex
        }
        if (within(rho_c, resabs) && within(std::sqrt(E) - r, resabs)) {
            points[0] = F;  // the circle passes through the apex
            touching[0] = true;
            return 1;
        }
        return intersect_coplanar_circles(points, touching, VZ_cyl3(F, A, rho_c), c, *this);
    }

    // The points kept are those of the real nappe: axial coordinate from
    // the apex not below -resabs.
    auto height = [&](const VZ_vec3& X) { return (X - F).dot(A) + rho_c / tana; };
    const VZ_vec3 W = AxN / D;
    const VZ_vec3 V = W * N;
    const double L = W.dot(C - F);
    const double VA = V.dot(A);
    const double f = r * (V.dot(C - F) - rho_c * tana * VA);
    const double K = r * r * VA * VA / (ca * ca);
    const double rho_abs = std::fabs(rho_c);

    int n = 0;
    if (within(L, resabs)) {
        n = intersect_circle_one_term(points, touching, -K, f, E + r * r, W, V, c, r, rho_abs, nullptr, res_);
        return nappe_screen(points, touching, n, resabs, height);
    }
    if (std::fabs(f) < resabs * r) {
        n = intersect_circle_one_term(points, touching, K, r * L, E + r * r - K, V, W, c, r, rho_abs, nullptr,
                                      res_);
        return nappe_screen(points, touching, n, resabs, height);
    }

    const double AN = A.dot(N);
    if (within(sa * N.dot(C - F) + ca * AN * rho_c, resabs)) {
        // The circle's plane passes through the apex.
        const double s = (D - std::fabs(AN) / tana) * (r * sa + rho_abs);
        if (s < -resabs) {
            return 0;  // the plane meets the cone only at the apex
        }
        if (s < resabs) {
            // The plane touches the cone along the generator through the
            // apex parallel to V, at W-coordinate -L from C.
            const double h = std::fabs(L) - r;
            if (h > resabs) {
                return 0;
            }
            const VZ_vec3 foot = C - W * L;
            if (h > -resabs) {
                points[0] = foot;
                touching[0] = true;
                n = 1;
            } else {
                const double side = std::sqrt(r * r - L * L);
                points[0] = foot + V * side;
                points[1] = foot - V * side;
                touching[0] = touching[1] = true;
                n = 2;
            }
            return nappe_screen(points, touching, n, resabs, height);
        }
        // The plane cuts the cone in two generators through the apex.
        const double Q = r * std::sqrt((sa - AN) * (sa + AN)) / ca;
        VZ_vec3 first[2];
        bool first_touch[2] = {};
        const int n1 = circle_line_points(first, first_touch, C, r, W, V, r, Q, L - f / Q, resabs);
        VZ_vec3 second[2];
        bool second_touch[2] = {};
        const int n2 = circle_line_points(second, second_touch, C, r, W, V, r, -Q, L + f / Q, resabs);
        const VZ_vec3 apex = F - A * (rho_c / tana);
        if (within((apex - C).length() - r, resabs)) {
            // The apex lies on the circle: both lines find it; report it once.
            if (n1 == 2) {
                const int far = (first[0] - apex).sq() > (first[1] - apex).sq() ? 0 : 1;
                points[n] = first[far];
                touching[n++] = false;
            }
            bool flag = false;
            if (n1 == 1 || n2 == 1) {
                flag = rho_c <= 0.0;
            } else {
                const VZ_vec3 T = VZ_unit_vector(N * (apex - C));
                flag = (T * A).length() > sa;
            }
            int at_apex = 0;
            if (n2 == 2 && (second[1] - apex).sq() < (second[0] - apex).sq()) {
                at_apex = 1;
            }
            for (int i = 0; i < n2; ++i) {
                points[n] = second[i];
                touching[n++] = i == at_apex ? flag : second_touch[i];
            }
        } else {
            for (int i = 0; i < n1; ++i) {
                points[n] = first[i];
                touching[n++] = first_touch[i];
            }
            for (int i = 0; i < n2; ++i) {
                points[n] = second[i];
                touching[n++] = second_touch[i];
            }
        }
        return nappe_screen(points, touching, n, resabs, height);
    }

    // The general circle: the quartic of the condition, with multiplicities.
    double a[5];
    condition_quartic(E + r * r - rho_c * rho_c, 2.0 * r * L, 2.0 * f, -K, a);
    const double tol = rho_abs * resabs;
    double roots[4];
    int mult[4];
    if (std::fabs(a[4]) < tol) {
        const int nr = VZ_cubic_roots_with_multiplicities(roots, mult, a[3], a[2] / 3.0, a[1] / 3.0, a[0], tol, tol);
        for (int i = 0; i < nr; ++i) {
            points[n] = circle_point(C, r, W, V, roots[i]);
            touching[n++] = mult[i] % 2 == 0;
        }
        points[n] = C - W * r;
        touching[n++] = false;
    } else {
        const int nr = VZ_quartic_roots_with_multiplicities(roots, mult, a[4], a[3], a[2], a[1], a[0], tol, tol);
        for (int i = 0; i < nr; ++i) {
            points[n] = circle_point(C, r, W, V, roots[i]);
            touching[n++] = mult[i] % 2 == 0;
        }
    }
    return nappe_screen(points, touching, n, resabs, height);
}

// ---- Circle and torus ------------------------------------------------------------

VZ_intersection_count VZ_res_calculation::intersect_circle(VZ_vec3* points, bool* touching, const VZ_tor3& t,
                                                           const VZ_cir3& c) const
{
    const double resnor = res_->resnor();
    const VZ_vec3& N = c.axis();
    const VZ_vec3& At = t.axis();
    if ((N * At).length() < resnor) {
        return intersect_circle_torus_parallel(points, touching, t, c, *this);
    }
    if (within(N.dot(At), resnor) && within(N.dot(c.centre() - t.centre()), res_->resabs())) {
        return intersect_circle_torus_meridian(points, touching, t, c, *this);
    }

    const VZ_vec3 V = !N;
    const VZ_vec3 W2 = N * V;
    double a[5];
    torus_quartic(t, c, V, W2, a);
    const double Q = (c.centre() - t.centre()).length() + t.major_radius() + c.radius() + t.minor_radius();
    bool reversed = false;
    if (std::fabs(a[4]) > resnor * Q + std::fabs(a[0])) {
        reversed = false;
    } else if (resnor * Q < std::fabs(a[0])) {
        reversed = true;  // tau -> 1 / tau, which turns cos phi into -cos phi
    } else {
        return -1;
    }
    double roots[4];
    int mult[4];
    const double tol = Q * res_->resabs();
    const int nr = reversed
                       ? VZ_quartic_roots_with_multiplicities(roots, mult, a[0], a[1], a[2], a[3], a[4], tol, tol)
                       : VZ_quartic_roots_with_multiplicities(roots, mult, a[4], a[3], a[2], a[1], a[0], tol, tol);
    for (int i = 0; i < nr; ++i) {
        double cs = 0.0;
        double sn = 0.0;
        angle_of(roots[i], &cs, &sn);
        if (reversed) {
            cs = -cs;
        }
        points[i] = c.centre() + (V * cs + W2 * sn) * c.radius();
        touching[i] = mult[i] % 2 == 0;
    }
    return nr;
}

VZ_intersection_count VZ_res_calculation::intersect_non_tangent_circle(VZ_vec3* points, const VZ_tor3& t,
                                                                       const VZ_cir3& c) const
{
    const double resnor = res_->resnor();
    const VZ_vec3& N = c.axis();
    const VZ_vec3& At = t.axis();
    const VZ_vec3& C = c.centre();
    const double r = c.radius();
    bool scratch[4];
    if (within(N.dot(At), resnor) && within(N.dot(C - t.centre()), res_->resabs())) {
        return intersect_circle_torus_meridian(points, scratch, t, c, *this);
    }
    const VZ_vec3 AtxN = At * N;
    const double lAtxN = AtxN.length();
    if (lAtxN < resnor) {
        return intersect_circle_torus_parallel(points, scratch, t, c, *this);
    }

    const VZ_vec3 W = AtxN / lAtxN;
    const VZ_vec3 V2 = N * W;
    double q[5];
    torus_quartic(t, c, W, V2, q);

    if (within(W.dot(C - t.centre()), res_->resabs())) {
        // Symmetric about the plane across W: a quadratic in y = sin phi.
        const double X = (q[2] - 2.0 * q[0]) / 4.0;
        const double B = q[1] / 4.0;
        const double disc = B * B - X * q[0];
        if (disc < 0.0) {
            return 0;
        }
        const double sign_b = B < 0.0 ? -1.0 : 1.0;
        const double y1 = q[0] / (-sign_b * std::sqrt(disc) - B);
        int n = 0;
        auto add_pair = [&](double y) {
            const double x = std::sqrt(1.0 - y * y);
            points[n++] = C + (V2 * y + W * x) * r;
            points[n++] = C + (V2 * y - W * x) * r;
        };
        if (std::fabs(y1) <= 1.0) {
            add_pair(y1);
        }
        const double Xy1 = X * y1;
        if (Xy1 != 0.0) {
            if (std::fabs(Xy1) >= std::fabs(q[0])) {
                add_pair(q[0] / Xy1);
            }
        } else if (X != 0.0 && std::fabs(2.0 * B) <= std::fabs(X)) {
            // y1 = 0 is a root (q0 vanishes): the other is -2 B / X.
            add_pair(-2.0 * B / X);
        }
        return n;
    }

    if (std::fabs(q[0]) < 1e-20 && std::fabs(q[4]) < 1e-20) {
        return 0;
    }
    double roots[4];
    bool reversed = false;
    int nr = 0;
    if (std::fabs(q[0]) < std::fabs(q[4])) {
        nr = VZ_quartic_roots(roots, q[3] / q[4], q[2] / q[4], q[1] / q[4], q[0] / q[4]);
    } else {
        nr = VZ_quartic_roots(roots, q[1] / q[0], q[2] / q[0], q[3] / q[0], q[4] / q[0]);
        reversed = true;
    }
    for (int i = 0; i < nr; ++i) {
        double cs = 0.0;
        double sn = 0.0;
        angle_of(roots[i], &cs, &sn);
        if (reversed) {
            cs = -cs;
        }
        points[i] = C + (W * cs + V2 * sn) * r;
    }
    return nr;
}

// ---- Ellipses ----------------------------------------------------------------------

namespace {

// The ellipse points at the angles of a kernel, flagged touching at roots
// of even multiplicity.
int ellipse_points(VZ_vec3* points, bool* touching, const VZ_ell3& e, int n, const double* cosines,
                   const double* sines, const int* mult)
{
    for (int i = 0; i < n; ++i) {
        points[i] = e.centre() + e.major_dir() * (e.major_radius() * cosines[i]) +
                    e.minor_dir() * (e.minor_radius() * sines[i]);
        touching[i] = mult[i] % 2 == 0;
    }
    return n;
}

}  // namespace

VZ_intersection_count VZ_res_calculation::intersect_ellipse(VZ_vec3* points, bool* touching, const VZ_sph3& s,
                                                            const VZ_ell3& e) const
{
    const double resabs = res_->resabs();
    const VZ_vec3 aM = e.major_dir() * e.major_radius();
    const VZ_vec3 bB = e.minor_dir() * e.minor_radius();
    const VZ_vec3 D = e.centre() - s.centre();
    if (within(e.major_radius() - e.minor_radius(), resabs) && within(D.dot(aM), resabs) &&
        within(D.dot(bB), resabs) &&
        within(s.radius() - std::sqrt(D.sq() + e.major_radius() * e.major_radius()), resabs)) {
        return -1;  // a circle on the sphere
    }
    double cosines[4];
    double sines[4];
    int mult[4];
    const int n = ellipse_distance_roots(cosines, sines, mult, D, aM, bB, s.radius(), res_);
    if (n < 0) {
        return -1;
    }
    return ellipse_points(points, touching, e, n, cosines, sines, mult);
}

VZ_intersection_count VZ_res_calculation::intersect_ellipse(VZ_vec3* points, bool* touching, const VZ_cyl3& y,
                                                            const VZ_ell3& e) const
{
    const double resabs = res_->resabs();
    const VZ_vec3& A = y.axis().direction();
    const double R = y.radius();
    const VZ_vec3 aM = e.major_dir() * e.major_radius();
    const VZ_vec3 bB = e.minor_dir() * e.minor_radius();
    const VZ_vec3 D = (e.centre() - y.axis().point()) * A;
    const VZ_vec3 U = aM * A;
    const VZ_vec3 V = bB * A;
    if (D.sq() < res_->resabs_squared() && within(e.minor_radius() - R, resabs) && within(bB.dot(A), resabs) &&
        within(U.length() - R, resabs)) {
        return -1;  // an oblique section of the cylinder
    }
    double cosines[4];
    double sines[4];
    int mult[4];
    const int n = ellipse_distance_roots(cosines, sines, mult, D, U, V, R, res_);
    if (n < 0) {
        return -1;
    }
    return ellipse_points(points, touching, e, n, cosines, sines, mult);
}

VZ_intersection_count VZ_res_calculation::intersect_ellipse(VZ_vec3* points, bool* touching, const VZ_con3& k,
                                                            const VZ_ell3& e) const
{
    const VZ_vec3& A = k.axis();
    const VZ_vec3& P0 = k.point();
    const double tana = k.sine() / k.cosine();
    const VZ_vec3 aM = e.major_dir() * e.major_radius();
    const VZ_vec3 bB = e.minor_dir() * e.minor_radius();
    double cosines[4];
    double sines[4];
    int mult[4];
    const int n = ellipse_cone_roots(cosines, sines, mult, (e.centre() - P0) * A, aM * A, bB * A,
                                     k.radius() + (e.centre() - P0).dot(A) * tana, aM.dot(A) * tana,
                                     bB.dot(A) * tana, res_);
    if (n < 0) {
        return -1;
    }
    ellipse_points(points, touching, e, n, cosines, sines, mult);
    const double apex_offset = k.radius() / tana;
    return nappe_screen(points, touching, n, res_->resabs(),
                        [&](const VZ_vec3& X) { return (X - P0).dot(A) + apex_offset; });
}
