#include "kln3/base/polynomial_roots.h"

#include "kln3/base/angle.h"

#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.141592653589793;
// Ten machine epsilons: below this a parameter counts as zero.
constexpr double rounding_floor = 2.220446049250313e-15;
// Laguerre's convergence: |P| within this multiple of the rounding bound.
constexpr double laguerre_tolerance = 1e-15;

// Appends the real roots of x^2 + t x + u when its discriminant is positive,
// the larger-magnitude root computed first to avoid cancellation.
void quadratic_roots(double t, double u, double roots[], int& count)
{
    const double disc = t * t - 4 * u;
    if (!(disc > 0))
        return;
    const double z = t > 0 ? (-t - std::sqrt(disc)) / 2 : (std::sqrt(disc) - t) / 2;
    roots[count++] = z;
    roots[count++] = z == 0 ? 0 : u / z;
}

// Complex numbers written out in real pairs.
struct cplx {
    double re, im;
};
cplx operator+(cplx a, cplx b) { return {a.re + b.re, a.im + b.im}; }
cplx operator-(cplx a, cplx b) { return {a.re - b.re, a.im - b.im}; }
cplx operator*(cplx a, cplx b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
cplx operator*(double s, cplx a) { return {s * a.re, s * a.im}; }
cplx operator/(cplx a, cplx b)
{
    const double den = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / den, (a.im * b.re - a.re * b.im) / den};
}
double modulus(cplx a) { return std::sqrt(a.re * a.re + a.im * a.im); }
cplx complex_sqrt(cplx a)
{
    const double m = modulus(a);
    const double re = std::sqrt(std::fmax(0.0, (m + a.re) / 2));
    const double im = std::sqrt(std::fmax(0.0, (m - a.re) / 2));
    return {re, a.im < 0 ? -im : im};
}

// P, P' and P''/2 at a real x by Horner's scheme, with the rounding bound
// sum |coef_k| |x|^k.
void evaluate_real(const double coef[], int n, double x, double& p, double& dp, double& f, double& err)
{
    p = coef[n];
    dp = 0;
    f = 0;
    err = std::fabs(p);
    const double ax = std::fabs(x);
    for (int k = n - 1; k >= 0; --k) {
        f = x * f + dp;
        dp = x * dp + p;
        p = x * p + coef[k];
        err = err * ax + std::fabs(coef[k]);
    }
}

void evaluate_complex(const double coef[], int n, cplx x, cplx& p, cplx& dp, cplx& f, double& err)
{
    p = {coef[n], 0};
    dp = {0, 0};
    f = {0, 0};
    err = std::fabs(coef[n]);
    const double ax = modulus(x);
    for (int k = n - 1; k >= 0; --k) {
        f = x * f + dp;
        dp = x * dp + p;
        p = x * p + cplx{coef[k], 0};
        err = err * ax + std::fabs(coef[k]);
    }
}

} // namespace

int KLN3_solve_quartic(double roots[4], double a, double b, double c, double d)
{
    // The resolvent cubic y^3 - b y^2 + (ac - 4d) y + (4bd - a^2 d - c^2) = 0.
    const double Q = (b * b - 3 * (a * c - 4 * d)) / 9;
    const double R = (-2 * b * b * b + 9 * b * (a * c - 4 * d) + 27 * (4 * b * d - c * c - a * a * d)) / 54;
    double y[3];
    int ny = 0;
    if (Q * Q * Q > R * R) {
        const double theta = KLN3_safe_acos(R / std::sqrt(Q * Q * Q));
        const double sq = std::sqrt(Q);
        y[ny++] = -2 * sq * std::cos(theta / 3) + b / 3;
        y[ny++] = -2 * sq * std::cos((theta + 2 * pi) / 3) + b / 3;
        y[ny++] = -2 * sq * std::cos((theta - 2 * pi) / 3) + b / 3;
    } else {
        const double A = std::cbrt(std::sqrt(R * R - Q * Q * Q) + std::fabs(R));
        const double S = R >= 0 ? -A : A;
        const double T = S == 0 ? 0 : Q / S;
        y[ny++] = S + T + b / 3;
    }

    // The first resolvent root that splits the quartic into real quadratics.
    for (int k = 0; k < ny; ++k) {
        const double o = a * a / 4 + y[k] - b;
        const double r = y[k] * y[k] / 4 - d;
        if (o >= 0 && r >= 0) {
            double s = std::sqrt(r);
            if (a * y[k] / 2 - c < 0)
                s = -s;
            const double so = std::sqrt(o);
            int count = 0;
            quadratic_roots(a / 2 + so, y[k] / 2 + s, roots, count);
            quadratic_roots(a / 2 - so, y[k] / 2 - s, roots, count);
            return count;
        }
    }
    return 0;
}

int KLN3_solve_quartic_scaled(double roots[4], double a, double b, double c, double d)
{
    if (std::fabs(d) <= 1)
        return KLN3_solve_quartic(roots, a, b, c, d);
    // Roots t = 1/x of the reversed polynomial, divided through by d.
    const int count = KLN3_solve_quartic(roots, c / d, b / d, a / d, 1 / d);
    for (int i = 0; i < count; ++i)
        roots[i] = std::fabs(roots[i]) < rounding_floor ? 1e10 : 1 / roots[i];
    return count;
}

int KLN3_laguerre_root(double* re, double* im, const double coef[], int n)
{
    if (n < 1)
        return 0;
    cplx x{*re, *im};
    bool complex_mode = x.im != 0;
    double previous_step = 0;
    for (int iteration = 1;; ++iteration) {
        cplx step{0, 0};
        if (!complex_mode) {
            double p, dp, f, err;
            evaluate_real(coef, n, x.re, p, dp, f, err);
            if (std::fabs(p) <= laguerre_tolerance * err)
                break;
            const double G = dp / p;
            const double H = G * G - 2 * f / p;
            const double disc = (n - 1) * (n * H - G * G);
            if (disc < 0) {
                // Complex roots ahead: both denominators G +- i sqrt(-disc)
                // have the same modulus; the first is taken.
                complex_mode = true;
                step = cplx{static_cast<double>(n), 0} / cplx{G, std::sqrt(-disc)};
            } else {
                const double sq = std::sqrt(disc);
                const double d1 = G + sq, d2 = G - sq;
                const double den = std::fabs(d1) >= std::fabs(d2) ? d1 : d2;
                step = {den == 0 ? 1.0 : n / den, 0};
            }
        } else {
            cplx p, dp, f;
            double err;
            evaluate_complex(coef, n, x, p, dp, f, err);
            if (modulus(p) <= laguerre_tolerance * err)
                break;
            const cplx G = dp / p;
            const cplx H = G * G - 2.0 * (f / p);
            const cplx disc = static_cast<double>(n - 1) * (static_cast<double>(n) * H - G * G);
            const cplx sq = complex_sqrt(disc);
            const cplx d1 = G + sq, d2 = G - sq;
            const cplx den = modulus(d1) >= modulus(d2) ? d1 : d2;
            step = modulus(den) == 0 ? cplx{1, 0.5} : cplx{static_cast<double>(n), 0} / den;
        }
        x = x - step;
        const double size = modulus(step);
        if ((iteration > 15 && size > previous_step) || iteration > 49)
            return 0;
        previous_step = size;
    }

    if (x.im != 0) {
        // A complex point whose real part satisfies the bound as well is real.
        double p, dp, f, err;
        evaluate_real(coef, n, x.re, p, dp, f, err);
        if (std::fabs(p) <= laguerre_tolerance * err)
            x.im = 0;
    }
    *re = x.re;
    *im = x.im;
    return 1;
}

int KLN3_polynomial_roots(double re[], double im[], int n, const double coef[])
{
    if (n < 1)
        return 0;
    std::vector<double> a(coef, coef + n + 1);
    std::vector<double> quotient(static_cast<std::size_t>(n) + 1);
    int m = n;
    int found = 0;

    while (m > 2) {
        double xr = 0, xi = 0;
        if (!KLN3_laguerre_root(&xr, &xi, a.data(), m))
            break;
        if (xi == 0) {
            re[found] = xr;
            im[found] = 0;
            ++found;
            // Divide by (x - root).
            for (int k = m; k >= 1; --k) {
                quotient[k - 1] = a[k];
                a[k - 1] += xr * a[k];
            }
            m -= 1;
        } else {
            re[found] = xr;
            im[found] = xi;
            re[found + 1] = xr;
            im[found + 1] = -xi;
            found += 2;
            // Divide by x^2 - 2 Re x + |root|^2.
            const double p1 = -2 * xr;
            const double p0 = xr * xr + xi * xi;
            for (int k = m; k >= 2; --k) {
                quotient[k - 2] = a[k];
                a[k - 1] -= p1 * a[k];
                a[k - 2] -= p0 * a[k];
            }
            m -= 2;
        }
        for (int k = 0; k <= m; ++k)
            a[k] = quotient[k];
    }

    if (m == 1) {
        re[found] = -a[0] / a[1];
        im[found] = 0;
        ++found;
    } else if (m == 2) {
        const double c = a[0], b1 = a[1], a2 = a[2];
        const double disc = b1 * b1 - 4 * a2 * c;
        if (disc < 0) {
            re[found] = -b1 / (2 * a2);
            im[found] = std::sqrt(-disc) / (2 * a2);
            re[found + 1] = -b1 / (2 * a2);
            im[found + 1] = -std::sqrt(-disc) / (2 * a2);
        } else {
            const double sign = b1 <= 0 ? -1.0 : 1.0;
            const double z = -(b1 + sign * std::sqrt(disc)) / (2 * a2);
            // z is 0 only for c = b1 = 0: then both roots are 0.
            re[found] = z == 0 ? 0 : c / (a2 * z);
            im[found] = 0;
            re[found + 1] = z;
            im[found + 1] = 0;
        }
        found += 2;
    }

    // Polish against the undeflated polynomial; a failed polish keeps the root.
    for (int i = 0; i < found; ++i)
        KLN3_laguerre_root(&re[i], &im[i], coef, n);

    // Stable insertion sort by ascending real part.
    for (int i = 1; i < found; ++i) {
        const double r = re[i], s = im[i];
        int j = i;
        while (j > 0 && re[j - 1] > r) {
            re[j] = re[j - 1];
            im[j] = im[j - 1];
            --j;
        }
        re[j] = r;
        im[j] = s;
    }
    return found;
}

int KLN3_half_angle_octic_roots(double sin_out[], double cos_out[], const double p[5], const double q[4])
{
    const double l = p[0] - p[1] + p[2] - p[3] + p[4];
    const double o = p[0] + p[1] + p[2] + p[3] + p[4];
    const double c4 = 2 * (3 * (p[4] + p[0]) - p[2]);
    const double t = q[0] + q[1] + q[2] + q[3];
    const double u = 2 * (p[1] + 2 * (p[0] - p[4]) - p[3]);
    const double v = 3 * (q[0] - q[3]) + q[1] - q[2];
    const double w = 3 * (q[0] + q[3]) - q[1] - q[2];
    const double D = 2 * (2 * (p[0] - p[4]) - p[1] + p[3]);
    const double z = q[0] - q[1] + q[2] - q[3];

    // In x = tan(t/2), or in x = cot(t/2) when that keeps the leading
    // coefficient the larger one.
    double coef[9];
    double s = 1;
    if (std::fabs(l) > std::fabs(o)) {
        const double c[9] = {o, 2 * t, u, 2 * v, c4, 2 * w, D, 2 * z, l};
        for (int i = 0; i < 9; ++i)
            coef[i] = c[i];
    } else {
        const double c[9] = {l, 2 * z, D, 2 * w, c4, 2 * v, u, 2 * t, o};
        for (int i = 0; i < 9; ++i)
            coef[i] = c[i];
        s = -1;
    }

    double re[8], im[8];
    const int found = KLN3_polynomial_roots(re, im, 8, coef);
    int count = 0;
    for (int i = 0; i < found; ++i) {
        if (std::fabs(im[i]) > rounding_floor)
            continue;
        const double x = re[i];
        sin_out[count] = 2 * x / (1 + x * x);
        cos_out[count] = s * (1 - x * x) / (1 + x * x);
        ++count;
    }
    return count;
}
