#include "v6n/geometry/tolerance/intersection_kernels.h"

#include <cmath>

#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/hidden/low_degree_roots.h"

namespace {

bool within(double d, double t)
{
    return -t < d && d < t;
}

double sign_not_negative(double x)
{
    return x < 0.0 ? -1.0 : 1.0;
}

// The angle of the half-angle tangent tau as (cos t, sin t).
void angle_of(double tau, double* c, double* s)
{
    const double q = 1.0 + tau * tau;
    *c = (1.0 - tau * tau) / q;
    *s = 2.0 * tau / q;
}

// The roots of q4 tau^4 + q3 tau^3 + q2 tau^2 + q1 tau + q0 (the condition
// of an ellipse point at half-angle tangent tau) with their multiplicities,
// as angles. A vanishing q4 means the point at t = pi is a root: it comes
// first, and the polynomial that is left has its degree lowered, the
// multiplicity of the root at pi growing with every coefficient that
// vanishes after q4. w is the tolerance on the coefficients.
int ellipse_quartic_angles(double* cosines, double* sines, int* mult, const double q[5], double w)
{
    const double q4 = q[4];
    const double q3 = q[3];
    const double q2 = q[2];
    const double q1 = q[1];
    const double q0 = q[0];
    double tau[4];
    int m[4];
    int n = 0;
    int first = 0;
    if (within(q4, w)) {
        // t = pi is a root; the rest from the deflated polynomial.
        cosines[0] = -1.0;
        sines[0] = 0.0;
        first = 1;
        if (std::fabs(q3) >= w) {
            n = VZ_cubic_roots_with_multiplicities(tau, m, q3, q2 / 3.0, q1 / 3.0, q0, w, w);
            mult[0] = 1;
        } else if (within(q2, w)) {
            if (within(q1, w)) {
                return within(q0, w) ? -1 : 0;
            }
            tau[0] = -q0 / q1;
            m[0] = 1;
            n = 1;
            mult[0] = 3;
        } else {
            const VZ_vec3 coefficients(q2, q1, q0);
            n = VZ_quadratic_roots(tau, coefficients, &w);
            const int mq = n == 1 ? 2 : 1;
            for (int i = 0; i < n; ++i) {
                m[i] = mq;
            }
            mult[0] = 2;
        }
    } else {
        n = VZ_quartic_roots_with_multiplicities(tau, m, q4, q3, q2, q1, q0, w, w);
    }
    for (int i = 0; i < n; ++i) {
        angle_of(tau[i], &cosines[first + i], &sines[first + i]);
        mult[first + i] = m[i];
    }
    return first + n;
}

}  // namespace

int intersect_coplanar_circles(VZ_vec3* out, bool* touching, const VZ_cyl3& s, const VZ_cir3& c,
                               const VZ_res_calculation& calc)
{
    const double resabs = calc.get_res()->resabs();
    const VZ_vec3& n = s.axis().direction();
    const VZ_vec3& C = c.centre();
    const double r = c.radius();
    const double R = s.radius();
    // The section's centre moved onto the circle's plane.
    const VZ_vec3 Pp = s.axis().point() + n * (C - s.axis().point()).dot(n);
    const double u = (C - Pp).length();
    const double v = R - r;
    if (u < resabs) {
        return within(v, resabs) ? -1 : 0;  // concentric
    }
    const double w = r + R;
    if (u > w + resabs || u < std::fabs(v) - resabs) {
        return 0;
    }
    // The foot of the common chord on the line of the centres.
    const double k = (u * u - w * v) / (2.0 * u * u);
    const VZ_vec3 m = C * (1.0 - k) + Pp * k;
    if (u > w - resabs || u < resabs + std::fabs(v)) {
        out[0] = m;
        touching[0] = true;
        return 1;
    }
    const double h = std::sqrt((v + u) * (w - u) * (u + r - R) * (u + R + r)) / (2.0 * u);
    const VZ_vec3 across = (n * (Pp - C)) * (h / u);
    out[0] = m + across;
    out[1] = m - across;
    touching[0] = false;
    touching[1] = false;
    return 2;
}

int intersect_circle_one_term(VZ_vec3* out, bool* touching, double a, double b, double c, const VZ_vec3& U,
                              const VZ_vec3& V, const VZ_cir3& q, double r, double R, const VZ_cyl3* check,
                              const VZ_resolution* res)
{
    const double resabs = res->resabs();
    const VZ_vec3& C = q.centre();
    const VZ_vec3 plus_end = C + V * r;
    const VZ_vec3 minus_end = C - V * r;
    const bool plus_touches = within(std::sqrt(std::fabs(a + 2.0 * b + c)) - R, resabs);
    const bool minus_touches = within(std::sqrt(std::fabs(a - 2.0 * b + c)) - R, resabs);
    if (plus_touches && minus_touches) {
        out[0] = minus_end;
        out[1] = plus_end;
        touching[0] = touching[1] = true;
        return 2;
    }

    const double e = b * b - a * (c - R * R);
    const double v = 2.0 * R * std::fabs(a) * resabs;
    if (e < -v) {
        return 0;
    }
    if (e < v) {
        // A double root: the circle touches the surface.
        if (plus_touches || minus_touches) {
            out[0] = plus_touches ? plus_end : minus_end;
            touching[0] = true;
            return 1;
        }
        const double y0 = -b / a;
        if (std::fabs(y0) > 1.0) {
            return 0;
        }
        const double x0 = std::sqrt(1.0 - y0 * y0);
        const VZ_vec3 p0 = C + (V * y0 + U * x0) * r;
        const VZ_vec3 p1 = C + (V * y0 - U * x0) * r;
        bool accept = check == nullptr || !(e > 1e-20);
        if (!accept) {
            VZ_res_calculation calc(res);
            const double d0 = calc.distance_to_vec(check->axis(), p0) - check->radius();
            const double d1 = calc.distance_to_vec(check->axis(), p1) - check->radius();
            accept = within(d0, resabs) && within(d1, resabs);
        }
        if (accept) {
            out[0] = p0;
            out[1] = p1;
            touching[0] = touching[1] = true;
            return 2;
        }
    }

    // Two roots; a root near a touching end is stood for by that end.
    double y1 = -(b + sign_not_negative(b) * std::sqrt(e)) / a;
    double y2 = (c - R * R) / (a * y1);
    if ((plus_touches && std::fabs(1.0 - y1) < std::fabs(1.0 - y2)) ||
        (minus_touches && std::fabs(y1 + 1.0) > std::fabs(y2 + 1.0))) {
        const double t = y1;
        y1 = y2;
        y2 = t;
    }
    int n = 0;
    if (minus_touches) {
        out[n] = minus_end;
        touching[n++] = true;
    } else if (std::fabs(y1) < 1.0) {
        const double x = std::sqrt(1.0 - y1 * y1);
        out[n] = C + (V * y1 - U * x) * r;
        touching[n++] = false;
        out[n] = C + (V * y1 + U * x) * r;
        touching[n++] = false;
    }
    if (plus_touches) {
        out[n] = plus_end;
        touching[n++] = true;
    } else if (std::fabs(y2) < 1.0) {
        const double x = std::sqrt(1.0 - y2 * y2);
        out[n] = C + (V * y2 + U * x) * r;
        touching[n++] = false;
        out[n] = C + (V * y2 - U * x) * r;
        touching[n++] = false;
    }
    return n;
}

int ellipse_distance_roots(double* cosines, double* sines, int* mult, const VZ_vec3& D, const VZ_vec3& U,
                           const VZ_vec3& V, double R, const VZ_resolution* res)
{
    const VZ_vec3 Dm = D - U;
    const VZ_vec3 Dp = D + U;
    const double R2 = R * R;
    const double q[5] = {
        Dp.sq() - R2,
        4.0 * V.dot(Dp),
        2.0 * (Dp.dot(Dm) + 2.0 * V.sq() - R2),
        4.0 * V.dot(Dm),
        Dm.sq() - R2,
    };
    return ellipse_quartic_angles(cosines, sines, mult, q, 2.0 * R * res->resabs());
}

int ellipse_cone_roots(double* cosines, double* sines, int* mult, const VZ_vec3& D, const VZ_vec3& U,
                       const VZ_vec3& V, double r0, double r1, double r2, const VZ_resolution* res)
{
    const VZ_vec3 Dm = D - U;
    const VZ_vec3 Dp = D + U;
    const double rm = r0 - r1;
    const double rp = r0 + r1;
    const double q[5] = {
        Dp.sq() - rp * rp,
        4.0 * (Dp.dot(V) - rp * r2),
        2.0 * (Dp.dot(Dm) - rp * rm + 2.0 * (V.sq() - r2 * r2)),
        4.0 * (V.dot(Dm) - rm * r2),
        Dm.sq() - rm * rm,
    };
    return ellipse_quartic_angles(cosines, sines, mult, q, 2.0 * std::fabs(r0) * res->resabs());
}
