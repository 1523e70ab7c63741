#include "kln2/geometry/quartic_roots.h"

#include <algorithm>
#include <cmath>

namespace {

// The roots of x^2 + b x + a, with the double-root tolerance dd.
int quadratic_pair(double* out, double b, double a, double dd) {
    const double e = b * b - 4.0 * a;
    if (std::fabs(e) < dd) {
        out[0] = -b / 2.0;
        return 1;
    }
    if (e > 0.0) {
        const double k = b > 0.0 ? -b - std::sqrt(e) : std::sqrt(e) - b;
        const double half = k / 2.0;
        out[0] = half;
        out[1] = half != 0.0 ? a / half : 0.0;
        return 2;
    }
    return 0;
}

} // namespace

int KLN2_monic_quartic_roots(double* roots, double a, double b, double c, double d, double, double eps) {
    const double p = -b;
    const double q = a * c - 4.0 * d;
    const double r = 4.0 * b * d - c * c - a * a * d;
    const double big_q = (p * p - 3.0 * q) / 9.0;
    const double big_r = (2.0 * p * p * p - 9.0 * p * q + 27.0 * r) / 54.0;
    double cubic[3];
    int n_cubic = 0;
    if (big_q * big_q * big_q > big_r * big_r) {
        const double ratio = std::clamp(big_r / std::sqrt(big_q * big_q * big_q), -1.0, 1.0);
        const double theta = std::acos(ratio);
        const double m = -2.0 * std::sqrt(big_q);
        cubic[0] = m * std::cos(theta / 3.0) - p / 3.0;
        cubic[1] = m * std::cos((theta + 6.283185307179586) / 3.0) - p / 3.0;
        cubic[2] = m * std::cos((theta - 6.283185307179586) / 3.0) - p / 3.0;
        n_cubic = 3;
    } else {
        double big_a = std::pow(std::sqrt(big_r * big_r - big_q * big_q * big_q) + std::fabs(big_r),
                                0.3333333333333333);
        if (big_r >= 0.0)
            big_a = -big_a;
        const double big_b = big_a != 0.0 ? big_q / big_a : 0.0;
        cubic[0] = big_a + big_b - p / 3.0;
        n_cubic = 1;
    }
    int chosen = -1;
    double o = 0.0;
    double s = 0.0;
    for (int i = 0; i < n_cubic; ++i) {
        const double y = cubic[i];
        o = a * a / 4.0 + y - b;
        s = y * y / 4.0 - d;
        if (o >= 0.0 && s >= 0.0) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return 0;
    const double y = cubic[chosen];
    const double t = std::max({std::pow(std::fabs(a), 3.0), std::pow(std::fabs(b), 1.5), std::pow(std::fabs(y), 1.5),
                               std::sqrt(std::fabs(d))});
    const double dd = t * eps / 10.0;
    const double r1 = (a * y / 2.0 - c < 0.0) ? -std::sqrt(s) : std::sqrt(s);
    int n = quadratic_pair(roots, a / 2.0 + std::sqrt(o), y / 2.0 + r1, dd);
    n += quadratic_pair(roots + n, a / 2.0 - std::sqrt(o), y / 2.0 - r1, dd);
    return n;
}

int KLN2_quartic_roots(double* roots, double a, double b, double c, double d, double unused, double eps) {
    if (std::fabs(d) > 1.0) {
        const int n = KLN2_monic_quartic_roots(roots, c / d, b / d, a / d, 1.0 / d, unused, eps);
        for (int i = 0; i < n; ++i)
            roots[i] = 1.0 / roots[i];
        return n;
    }
    return KLN2_monic_quartic_roots(roots, a, b, c, d, unused, eps);
}

int KLN2_solve_quadratic(double* roots, double a, double b, double c, double tolerance) {
    if (std::fabs(a) < tolerance) {
        if (std::fabs(b) < tolerance)
            return 0;
        roots[0] = -c / b;
        return 1;
    }
    const double disc = b * b - 4.0 * a * c;
    if (std::fabs(disc) < std::max(tolerance, b * b * tolerance)) {
        roots[0] = -b / (2.0 * a);
        return 1;
    }
    if (disc < 0.0)
        return 0;
    const double sq = std::sqrt(disc);
    const double r1 = (-b - sq) / (2.0 * a);
    const double r2 = (-b + sq) / (2.0 * a);
    roots[0] = std::min(r1, r2);
    roots[1] = std::max(r1, r2);
    return 2;
}
