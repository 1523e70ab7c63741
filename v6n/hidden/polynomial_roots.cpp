#include "v6n/hidden/polynomial_roots.h"

#include <cmath>
#include <complex>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

using complex = std::complex<double>;

// The working polynomial of the deflation has room for degree 99.
constexpr int max_degree = 99;

// Laguerre steps: from this step on a growing step means divergence, and
// after this many steps without convergence the search gives up.
constexpr int first_divergence_check = 16;
constexpr int max_steps = 49;

// Value p, first derivative d1 and half the second derivative d2 of a
// polynomial, with the bound e of the rounding of p (sum of the moduli of
// the Horner terms).
template <typename T>
struct evaluation {
    T p;
    T d1;
    T d2;
    double e;
};

template <typename T>
evaluation<T> evaluate(const double* c, int n, T x)
{
    evaluation<T> r{T(c[n]), T(0.0), T(0.0), std::abs(c[n])};
    const double ax = std::abs(x);
    for (int k = n - 1; k >= 0; --k) {
        r.d2 = r.d2 * x + r.d1;
        r.d1 = r.d1 * x + r.p;
        r.p = r.p * x + c[k];
        r.e = std::abs(r.p) + ax * r.e;
    }
    return r;
}

double sign_positive(double x)
{
    return x > 0.0 ? 1.0 : -1.0;
}

// Divides the working polynomial c (degree n) by x - r.
void deflate_linear(double* c, int n, double r)
{
    double carry = c[n];
    for (int k = n - 1; k >= 0; --k) {
        const double next = c[k] + r * carry;
        c[k] = carry;
        carry = next;
    }
    c[n] = 0.0;
}

// Divides the working polynomial c (degree n) by x^2 + p x + q.
void deflate_quadratic(double* c, int n, double p, double q)
{
    double b1 = c[n];
    double b0 = c[n - 1] - p * b1;
    double quotient[max_degree + 1];
    quotient[n - 2] = b1;
    if (n - 3 >= 0) {
        quotient[n - 3] = b0;
    }
    for (int k = n - 2; k >= 2; --k) {
        const double b = c[k] - p * b0 - q * b1;
        quotient[k - 2] = b;
        b1 = b0;
        b0 = b;
    }
    for (int k = 0; k <= n - 2; ++k) {
        c[k] = quotient[k];
    }
    c[n - 1] = c[n] = 0.0;
}

}  // namespace

int VZ_laguerre_root(double* re, double* im, const double* coefficients, int degree, double tol)
{
    const double n = degree;
    double previous_step = 0.0;
    int steps = 0;

    // Real arithmetic while the estimate stays on the real axis.
    double x = *re;
    while (*im == 0.0) {
        const evaluation<double> v = evaluate(coefficients, degree, x);
        if (std::fabs(v.p) <= tol * std::max(1.0, v.e)) {
            *re = x;
            return 1;
        }
        if (steps == max_steps) {
            *re = x;
            return 0;
        }
        const double G = v.d1 / v.p;
        const double H = (n * (G * G - 2.0 * v.d2 / v.p) - G * G) * (n - 1.0);
        double step_re = 0.0;
        double step_im = 0.0;
        if (H < 0.0) {
            // The Laguerre step leaves the real axis.
            const double S = std::sqrt(-H);
            const double E = G * G + S * S;
            if (std::fabs(E) <= tol) {
                step_re = 1.0;
                step_im = 0.5;
            } else {
                step_re = n * G / E;
                step_im = -n * S / E;
            }
        } else {
            const double root = std::sqrt(H);
            const double plus = G + root;
            const double minus = G - root;
            const double denominator = std::fabs(plus) >= std::fabs(minus) ? plus : minus;
            step_re = std::fabs(denominator) <= tol ? 1.0 : n / denominator;
        }
        x -= step_re;
        *im -= step_im;
        ++steps;
        const double size = std::fabs(step_re) + std::fabs(step_im);
        if (steps >= first_divergence_check && size > previous_step) {
            *re = x;
            return 0;
        }
        previous_step = size;
    }

    complex z(x, *im);
    for (;;) {
        const evaluation<complex> v = evaluate(coefficients, degree, z);
        if (std::fabs(v.p.real()) + std::fabs(v.p.imag()) <= tol * std::max(1.0, v.e)) {
            break;
        }
        if (steps == max_steps) {
            *re = z.real();
            *im = z.imag();
            return 0;
        }
        const complex G = v.d1 / v.p;
        const complex H = G * G - 2.0 * v.d2 / v.p;
        const complex root = std::sqrt((n - 1.0) * (n * H - G * G));
        const complex plus = G + root;
        const complex minus = G - root;
        const complex denominator = std::norm(plus) >= std::norm(minus) ? plus : minus;
        const complex step = std::norm(denominator) / n <= tol ? complex(1.0, 0.5) : n / denominator;
        z -= step;
        ++steps;
        const double size = std::fabs(step.real()) + std::fabs(step.imag());
        if (steps >= first_divergence_check && size > previous_step) {
            *re = z.real();
            *im = z.imag();
            return 0;
        }
        previous_step = size;
    }

    *re = z.real();
    *im = z.imag();
    if (*im != 0.0) {
        // A root that lies on the real axis within the rounding is real.
        const evaluation<double> v = evaluate(coefficients, degree, *re);
        if (std::fabs(v.p) <= tol * std::max(1.0, v.e)) {
            *im = 0.0;
        }
    }
    return 1;
}

int VZ_polynomial_roots(double* real_parts, double* imaginary_parts, int degree, const double* coefficients,
                        const VZ_resolution* res)
{
    if (degree < 1 || degree > max_degree) {
        return 0;
    }
    double work[max_degree + 1];
    for (int k = 0; k <= degree; ++k) {
        work[k] = coefficients[k];
    }

    int found = 0;
    int n = degree;
    const double search_tol = std::sqrt(res->smallest_delta());
    bool failed = false;
    while (n > 2) {
        double re = 0.0;
        double im = 0.0;
        if (!VZ_laguerre_root(&re, &im, work, n, search_tol)) {
            failed = true;
            break;
        }
        if (im != 0.0) {
            real_parts[found] = re;
            imaginary_parts[found++] = im;
            real_parts[found] = re;
            imaginary_parts[found++] = -im;
            deflate_quadratic(work, n, -2.0 * re, re * re + im * im);
            n -= 2;
        } else {
            real_parts[found] = re;
            imaginary_parts[found++] = 0.0;
            deflate_linear(work, n, re);
            n -= 1;
        }
    }
    if (!failed) {
        if (n == 1) {
            real_parts[found] = -work[0] / work[1];
            imaginary_parts[found++] = 0.0;
        } else if (n == 2) {
            const double c0 = work[0];
            const double c1 = work[1];
            const double c2 = work[2];
            const double D = c1 * c1 - 4.0 * c2 * c0;
            if (D < 0.0) {
                const double r = -c1 / (2.0 * c2);
                const double i = std::sqrt(-D) / (2.0 * c2);
                real_parts[found] = r;
                imaginary_parts[found++] = i;
                real_parts[found] = r;
                imaginary_parts[found++] = -i;
            } else {
                const double q = -(c1 + sign_positive(c1) * std::sqrt(D)) / 2.0;
                real_parts[found] = c0 / q;
                imaginary_parts[found++] = 0.0;
                real_parts[found] = q / c2;
                imaginary_parts[found++] = 0.0;
            }
        }
    }

    // Polish every root on the undeflated polynomial.
    for (int i = 0; i < found; ++i) {
        VZ_laguerre_root(&real_parts[i], &imaginary_parts[i], coefficients, degree, res->smallest_delta());
    }

    // Stable insertion sort by real part.
    for (int i = 1; i < found; ++i) {
        const double r = real_parts[i];
        const double m = imaginary_parts[i];
        int j = i;
        while (j > 0 && real_parts[j - 1] > r) {
            real_parts[j] = real_parts[j - 1];
            imaginary_parts[j] = imaginary_parts[j - 1];
            --j;
        }
        real_parts[j] = r;
        imaginary_parts[j] = m;
    }
    return found;
}

int VZ_trigonometric_roots(double* sines, double* cosines, const double* A, const double* B,
                           const VZ_resolution* res)
{
    const double F0 = A[0] + A[1] + A[2] + A[3] + A[4];
    const double Fpi = A[0] - A[1] + A[2] - A[3] + A[4];

    // The equation times (1 + t^2)^4 with t = tan(x / 2), ascending in t.
    const double c[9] = {F0,
                         2.0 * (B[0] + B[1] + B[2] + B[3]),
                         2.0 * (A[1] + 2.0 * A[0] - 2.0 * A[4] - A[3]),
                         2.0 * (3.0 * (B[0] - B[3]) + B[1] - B[2]),
                         6.0 * A[0] - 2.0 * A[2] + 6.0 * A[4],
                         2.0 * (3.0 * (B[0] + B[3]) - B[1] - B[2]),
                         4.0 * A[0] - 4.0 * A[4] - 2.0 * A[1] + 2.0 * A[3],
                         2.0 * (B[0] - B[1] + B[2] - B[3]),
                         Fpi};

    // Keep the larger of F(0) and F(pi) as the leading coefficient: in
    // cot(x / 2) (the reversed polynomial) when F(0) is the larger.
    double poly[9];
    double s = 1.0;
    if (std::fabs(Fpi) > std::fabs(F0)) {
        for (int k = 0; k <= 8; ++k) {
            poly[k] = c[k];
        }
    } else {
        for (int k = 0; k <= 8; ++k) {
            poly[k] = c[8 - k];
        }
        s = -1.0;
    }

    int degree = 8;
    while (degree >= 0 && !(std::fabs(poly[degree]) > res->resnor())) {
        --degree;
    }

    double re[9];
    double im[9];
    const int n = degree > 0 ? VZ_polynomial_roots(re, im, degree, poly, res) : 0;

    const double resnor = res->resnor();
    int written = 0;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(im[i]) <= resnor) {
            const double r = re[i];
            const double d = 1.0 + r * r;
            sines[written] = 2.0 * r / d;
            cosines[written] = s * (1.0 - r * r) / d;
            ++written;
        }
    }
    if (degree != 8) {
        // The leading coefficient vanished: the polynomial lost its root at
        // infinity, the angle where tan (or cot) of x / 2 is infinite.
        sines[written] = 0.0;
        cosines[written] = -s;
        ++written;
    }
    return written;
}
