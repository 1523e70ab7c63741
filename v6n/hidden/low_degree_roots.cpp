#include "v6n/hidden/low_degree_roots.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Below this a root's reciprocal is not formed: such a root of a reversed
// polynomial stands for a root at infinity, reported as 1e10.
constexpr double tiny = 1e-20;

// Slack on the resolvent terms of Ferrari's method: rounding can leave a
// square that should be zero a hair below it.
constexpr double resolvent_slack = -1e-15;

// +1 for a positive value, -1 otherwise.
double sign_positive(double x)
{
    return x > 0.0 ? 1.0 : -1.0;
}

// +1 for a value that is not negative, -1 otherwise.
double sign_not_negative(double x)
{
    return x < 0.0 ? -1.0 : 1.0;
}

double reciprocal_or_far(double v)
{
    return std::fabs(v) < tiny ? 1e10 : 1.0 / v;
}

}  // namespace

int VZ_quadratic_roots(double* roots, const VZ_vec3& coefficients, const double* tolerance)
{
    const double a = coefficients.x;
    const double b = coefficients.y;
    const double c = coefficients.z;
    const double t = *tolerance;
    const double D = b * b - 4.0 * a * c;
    if (D < -t * t) {
        return 0;
    }
    if (D < t * t) {
        roots[0] = -b / (2.0 * a);
        return 1;
    }
    const double q = -(b + sign_not_negative(b) * std::sqrt(D)) / 2.0;
    roots[0] = q / a;
    roots[1] = c / q;
    return 2;
}

int VZ_cubic_roots(double* roots, double a, double b, double c)
{
    const double Q = (a * a - 3.0 * b) / 9.0;
    const double R = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double Q3 = Q * Q * Q;
    if (Q3 > R * R) {
        const double theta = std::acos(std::min(1.0, std::max(-1.0, R / std::sqrt(Q3))));
        const double s = -2.0 * std::sqrt(Q);
        roots[0] = s * std::cos(theta / 3.0) - a / 3.0;
        roots[1] = s * std::cos((theta + 2.0 * pi) / 3.0) - a / 3.0;
        roots[2] = s * std::cos((theta - 2.0 * pi) / 3.0) - a / 3.0;
        return 3;
    }
    double A = std::pow(std::sqrt(R * R - Q3) + std::fabs(R), 1.0 / 3.0);
    if (!(R < 0.0)) {
        A = -A;
    }
    const double B = A == 0.0 ? 0.0 : Q / A;
    roots[0] = A + B - a / 3.0;
    return 1;
}

int VZ_monic_quartic_roots(double* roots, double a, double b, double c, double d)
{
    double z_roots[3];
    const int nz = VZ_cubic_roots(z_roots, -b, a * c - 4.0 * d, 4.0 * b * d - c * c - a * a * d);

    int chosen = -1;
    double g = 0.0;
    double h = 0.0;
    for (int i = 0; i < nz; ++i) {
        const double z = z_roots[i];
        g = a * a / 4.0 - b + z;
        h = z * z / 4.0 - d;
        if (g >= resolvent_slack && h >= resolvent_slack) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) {
        return 0;
    }
    const double z = z_roots[chosen];
    const double s = std::sqrt(std::max(g, 0.0));
    double r = std::sqrt(std::max(h, 0.0));
    if (a * z / 2.0 - c < 0.0) {
        r = -r;
    }

    // x^4 + a x^3 + b x^2 + c x + d = (x^2 + p1 x + q1)(x^2 + p2 x + q2).
    const double p[2] = {a / 2.0 + s, a / 2.0 - s};
    const double q[2] = {z / 2.0 + r, z / 2.0 - r};
    int n = 0;
    for (int k = 0; k < 2; ++k) {
        const double D = p[k] * p[k] - 4.0 * q[k];
        if (D > 0.0) {
            const double w = -(p[k] + sign_positive(p[k]) * std::sqrt(D)) / 2.0;
            roots[n++] = w;
            roots[n++] = w == 0.0 ? 0.0 : q[k] / w;
        }
    }
    return n;
}

int VZ_quartic_roots(double* roots, double a, double b, double c, double d)
{
    if (std::fabs(d) <= 1.0) {
        return VZ_monic_quartic_roots(roots, a, b, c, d);
    }
    const int n = VZ_monic_quartic_roots(roots, c / d, b / d, a / d, 1.0 / d);
    for (int i = 0; i < n; ++i) {
        roots[i] = reciprocal_or_far(roots[i]);
    }
    return n;
}

int VZ_cubic_roots_with_multiplicities_direct(double* roots, int* multiplicities, double a, double b, double c,
                                              double d, double e, double f)
{
    const double l = b * b - a * c;
    const double m = c * c - b * d;
    const double h = a * d - 4.0 * b * c;
    const double o = 2.0 * c * l + a * m;

    // Triple root.
    if (std::fabs(h) * e > std::fabs(o) && std::fabs(h) * f > std::fabs(2.0 * b * m + l * d)) {
        roots[0] = -(o / h + b) / a;
        multiplicities[0] = 3;
        return 1;
    }

    // Double root, after moving b and c the least that makes the
    // discriminant M vanish.
    const double r = b * c - a * d;
    const double M = 4.0 * l * m - r * r;
    const double t = 8.0 * b * m - 4.0 * d * l - 2.0 * r * c;
    const double u = 8.0 * c * l - 4.0 * a * m - 2.0 * r * b;
    const double v = std::fabs(t) * e + std::fabs(u) * f;
    if (v > std::fabs(M)) {
        const double bp = b - (M / v) * e * sign_not_negative(t);
        const double cp = c - (M / v) * f * sign_not_negative(u);
        const double x2 = -2.0 * (bp * d - cp * cp) / (a * d - cp * bp);
        roots[0] = x2;
        multiplicities[0] = 2;
        roots[1] = -3.0 * bp / a - 2.0 * x2;
        multiplicities[1] = 1;
        return 2;
    }

    const int n = VZ_cubic_roots(roots, 3.0 * b / a, 3.0 * c / a, d / a);
    for (int i = 0; i < n; ++i) {
        multiplicities[i] = 1;
    }
    return n;
}

int VZ_cubic_roots_with_multiplicities(double* roots, int* multiplicities, double a, double b, double c, double d,
                                       double e, double f)
{
    if (std::fabs(d) <= std::fabs(a)) {
        return VZ_cubic_roots_with_multiplicities_direct(roots, multiplicities, a, b, c, d, e, f);
    }
    const int n = VZ_cubic_roots_with_multiplicities_direct(roots, multiplicities, d, c, b, a, f, e);
    for (int i = 0; i < n; ++i) {
        roots[i] = 1.0 / roots[i];
    }
    return n;
}

int VZ_quartic_roots_with_multiplicities_direct(double* roots, int* multiplicities, double a, double b, double c,
                                                double d, double e, double f, double g)
{
    if (a == 0.0) {
        return 0;
    }
    // Binomial coefficients of a x^4 + 4B x^3 + 6C x^2 + 4Dq x + e.
    const double B = b / 4.0;
    const double C = c / 6.0;
    const double Dq = d / 4.0;

    const double o = Dq * B - a * e;
    const double t = 3.0 * (C * B - Dq * a);
    const double u = -3.0 * Dq;
    const double v = 3.0 * (B * e - Dq * C);
    const double w = 3.0 * (B * B - C * a);
    const double l = 3.0 * (C * e - Dq * Dq);

    // 1. Quadruple root.
    if (std::fabs(a * g) + std::fabs(e * f) > std::fabs(o) && std::fabs(3.0 * B * g) > std::fabs(v) &&
        std::fabs(u * f) > std::fabs(t)) {
        if (std::fabs(a) >= tiny && std::fabs(Dq) >= tiny) {
            roots[0] = -(e / Dq + B / a) / 2.0;
            multiplicities[0] = 4;
            return 1;
        }
        return 0;
    }

    // 2. Two double roots.
    const double A = t * a - 3.0 * B * w;
    const double Bc = -3.0 * C;
    const double Cc = -u * o + t * e - Bc * v;
    const double Dd = -o * t - v * w;
    const double mp = 3.0 * C * t - 3.0 * B * o + a * v;
    const double E = mp * Dd;
    const double F = -o * o - l * w;
    const double H = u * l + e * v;
    const double I = H * Dd;
    const double vp = l * t - v * o;
    const double J = Cc * vp;
    const double K = A * vp;
    if (std::fabs(A * g) + std::fabs(Cc * f) > std::fabs(Dd) && std::fabs(H * f) + std::fabs(mp * g) > std::fabs(vp)) {
        const double mpp = mp * Cc - H * A;
        if (std::fabs(mpp) * f > std::fabs(K - E) && std::fabs(mpp) * g > std::fabs(J - I)) {
            const double t2 = t + u * (K - E) / mpp;
            const double o2 = o + a * (J - I) / mpp - e * (K - E) / mpp;
            const double w2 = w + Bc * (K - E) / mpp;
            const double L = t2 * t2 - 4.0 * w2 * o2;
            if (std::fabs((2.0 * t2 * u - 4.0 * (Bc * o2 - e * w2)) * f) + std::fabs(4.0 * w2 * a * g) > L) {
                return 0;
            }
            const double x1 = -(t2 + sign_positive(t2) * std::sqrt(L)) / (2.0 * w2);
            roots[0] = x1;
            roots[1] = o2 / (x1 * w2);
            multiplicities[0] = multiplicities[1] = 2;
            return 2;
        }
    }

    // 3. One double root.
    const double G = 2.0 * e * o + 3.0 * C * l;
    const double Ip = I + J + 2.0 * G * F;
    const double o3 = 2.0 * a * o - 3.0 * C * w;
    const double Ep = E + K + 2.0 * F * o3;
    const double L = F * F + vp * Dd;
    if (std::fabs(Ip) * f + std::fabs(Ep) * g > std::fabs(L)) {
        double M3 = L * f;
        double L3 = L * g;
        if (Ep * Ip > 0.0) {
            const double s = Ep * g + Ip * f;
            M3 /= s;
            L3 = -L3 / s;
        } else {
            const double s = Ip * f - Ep * g;
            M3 /= s;
            L3 /= s;
        }
        const double Dp = Dd + L3 * A - M3 * Cc;
        if (std::fabs(Dp) < tiny) {
            return 0;
        }
        const double x = -(L3 * o3 - G * M3 + F) / Dp;
        const double ep = e + L3;
        const double ap = a - M3;
        const double x2 = x * x;
        const double x4 = x2 * x2;
        if (x4 * f + g > std::fabs(ap * x4 + b * x2 * x + c * x2 + d * x + ep)) {
            roots[0] = x;
            multiplicities[0] = 2;
            // Deflate by (X - x)^2: a' X^2 + 2p X + q remains.
            const double p = x * ap + b / 2.0;
            const double q = ep / x2;
            const double R = p * p - q * ap;
            if (R < 0.0) {
                return 1;
            }
            const double pp = p + sign_positive(p) * std::sqrt(R);
            const double r1 = -pp / ap;
            roots[1] = r1;
            roots[2] = q / (ap * r1);
            multiplicities[1] = multiplicities[2] = 1;
            return 3;
        }
    }

    // 4. Simple roots only.
    const int n = VZ_monic_quartic_roots(roots, b / a, c / a, d / a, e / a);
    for (int i = 0; i < n; ++i) {
        multiplicities[i] = 1;
    }
    return n;
}

int VZ_quartic_roots_with_multiplicities(double* roots, int* multiplicities, double a, double b, double c, double d,
                                         double e, double g, double f)
{
    if (std::fabs(e) <= std::fabs(a)) {
        return VZ_quartic_roots_with_multiplicities_direct(roots, multiplicities, a, b, c, d, e, f, g);
    }
    const int n = VZ_quartic_roots_with_multiplicities_direct(roots, multiplicities, e, d, c, b, a, f, g);
    for (int i = 0; i < n; ++i) {
        roots[i] = reciprocal_or_far(roots[i]);
    }
    return n;
}
