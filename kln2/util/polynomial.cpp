#include "kln2/util/polynomial.h"

#include <cmath>
#include <complex>

// Closed-form roots of quadratics, cubics and quartics, Laguerre's method for
// general polynomials, and the tangent half-angle route for sine-cosine
// equations.

namespace {

using complex = std::complex<double>;

constexpr double pi = 3.14159265358979323846;

// The cube root of the closed-form cubic is taken as a power with this
// exponent (the nearest double to one third), as the root choice expects.
constexpr double one_third = 0.3333333333333333;

// Laguerre's method: a value counts as a root when |p| falls to this
// fraction of the rounding-error bound of its evaluation.
constexpr double laguerre_convergence = 1e-15;
// Steps before a lengthening step counts as divergence, and the budget.
constexpr int laguerre_patience = 10;
constexpr int laguerre_max_steps = 49;

// Degree limit of the general solver (at most 100 coefficients).
constexpr int max_degree = 99;

// Reciprocal roots of a quartic that are this small map to this large value.
constexpr double tiny_reciprocal = 1e-20;
constexpr double huge_root = 1e10;

// The modulus used in the error bound: |re| + |im|.
double modulus(const complex& z) { return std::fabs(z.real()) + std::fabs(z.imag()); }

// p, p' and p''/2 at a real x by Horner's scheme, with the classical bound of
// the rounding error of p.
struct real_evaluation {
    double p, dp, half_ddp, err;
};

real_evaluation evaluate_real(const double* c, int m, double x) {
    double b = c[m], d = 0.0, f = 0.0;
    double err = std::fabs(b);
    const double ax = std::fabs(x);
    for (int j = m - 1; j >= 0; --j) {
        f = x * f + d;
        d = x * d + b;
        b = x * b + c[j];
        err = std::fabs(b) + ax * err;
    }
    return {b, d, f, err};
}

struct complex_evaluation {
    complex p, dp, half_ddp;
    double err;
};

complex_evaluation evaluate_complex(const double* c, int m, const complex& x) {
    complex b = c[m], d = 0.0, f = 0.0;
    double err = modulus(b);
    const double ax = modulus(x);
    for (int j = m - 1; j >= 0; --j) {
        f = x * f + d;
        d = x * d + b;
        b = x * b + c[j];
        err = modulus(b) + ax * err;
    }
    return {b, d, f, err};
}

// Laguerre's method on c[0] + ... + c[m] x^m from x. Works in real arithmetic
// until a step needs a complex square root, then in complex arithmetic.
// Returns false when the steps stop shrinking or the budget runs out.
bool laguerre(const double* c, int m, complex& x) {
    bool complex_mode = x.imag() != 0.0;
    double previous_step = 0.0;
    const double dm = m;
    for (int step_count = 0;; ++step_count) {
        complex step;
        if (!complex_mode) {
            const double xr = x.real();
            const real_evaluation e = evaluate_real(c, m, xr);
            if (std::fabs(e.p) <= laguerre_convergence * e.err) {
                x = complex(xr, 0.0);
                return true;
            }
            if (step_count >= laguerre_max_steps)
                return false;
            const double g = e.dp / e.p;
            const double h = g * g - 2.0 * e.half_ddp / e.p;
            const double sq = (dm - 1.0) * (dm * h - g * g);
            if (sq < 0.0) {
                // The step leaves the real axis.
                const complex den(g, std::sqrt(-sq));
                step = (den == 0.0) ? complex(1.0, 0.5) : dm / den;
                complex_mode = true;
            } else {
                const double root = std::sqrt(sq);
                const double plus = g + root, minus = g - root;
                const double den = std::fabs(plus) >= std::fabs(minus) ? plus : minus;
                step = (den == 0.0) ? complex(1.0, 0.0) : complex(dm / den, 0.0);
            }
        } else {
            const complex_evaluation e = evaluate_complex(c, m, x);
            const double bound = laguerre_convergence * e.err;
            if (modulus(e.p) <= bound) {
                // A root whose real part alone satisfies the polynomial as well
                // is real.
                const real_evaluation r = evaluate_real(c, m, x.real());
                if (std::fabs(r.p) <= bound)
                    x = complex(x.real(), 0.0);
                return true;
            }
            if (step_count >= laguerre_max_steps)
                return false;
            const complex g = e.dp / e.p;
            const complex h = g * g - 2.0 * e.half_ddp / e.p;
            const complex sq = (dm - 1.0) * (dm * h - g * g);
            const complex root = std::sqrt(sq);
            const complex plus = g + root, minus = g - root;
            const complex den = std::abs(plus) >= std::abs(minus) ? plus : minus;
            step = (den == 0.0) ? complex(1.0, 0.5) : dm / den;
        }
        const double length = std::abs(step);
        if (step_count >= laguerre_patience && length > previous_step)
            return false;
        previous_step = length;
        x -= step;
    }
}

// Ferrari's method on the monic quartic x^4 + a x^3 + b x^2 + c x + d.
int ferrari(double* roots, double a, double b, double c, double d) {
    double cubic_roots[3];
    const int n_cubic = QTW_polynomial::solve_cubic(cubic_roots, -b, a * c - 4.0 * d,
                                                    4.0 * b * d - c * c - a * a * d);
    bool found = false;
    double y = 0.0, h = 0.0, g = 0.0;
    for (int i = 0; i < n_cubic; ++i) {
        y = cubic_roots[i];
        h = y + a * a / 4.0 - b;
        g = y * y / 4.0 - d;
        if (h >= 0.0 && g >= 0.0) {
            found = true;
            break;
        }
    }
    if (!found)
        return 0;
    const double s = (y * a / 2.0 - c < 0.0) ? -std::sqrt(g) : std::sqrt(g);
    const double root_h = std::sqrt(h);
    const double factors[2][2] = {{a / 2.0 + root_h, y / 2.0 + s},
                                  {a / 2.0 - root_h, y / 2.0 - s}};
    int n = 0;
    for (const auto& factor : factors) {
        const double p = factor[0], r = factor[1];
        const double disc = p * p - 4.0 * r;
        if (!(disc > 0.0))
            continue;  // a double or complex pair contributes nothing
        const double w = (p > 0.0 ? -p - std::sqrt(disc) : std::sqrt(disc) - p) / 2.0;
        roots[n++] = w;
        roots[n++] = (w == 0.0) ? 0.0 : r / w;
    }
    return n;
}

} // namespace

// Solved through the stable pair q / c[0] and c[2] / q, which avoids the
// cancellation of the textbook formula.
int QTW_polynomial::solve_quadratic(double* roots, const double* c, double tol) {
    const double disc = c[1] * c[1] - 4.0 * c[0] * c[2];
    const double tol2 = tol * tol;
    if (disc < -tol2)
        return 0;
    if (disc < tol2) {
        roots[0] = -c[1] / (2.0 * c[0]);
        return 1;
    }
    const double s = c[1] < 0.0 ? -1.0 : 1.0;
    const double q = -0.5 * (c[1] + s * std::sqrt(disc));
    roots[0] = q / c[0];
    // q is 0 only for c[1] = 0 and a zero discriminant, that is c[2] = 0: both
    // roots are then 0.
    roots[1] = (q == 0.0) ? 0.0 : c[2] / q;
    return 2;
}

int QTW_polynomial::solve_cubic(double* roots, double a, double b, double c) {
    const double q = (a * a - 3.0 * b) / 9.0;
    const double r = (2.0 * a * a * a - 9.0 * a * b + 27.0 * c) / 54.0;
    const double q3 = q * q * q;
    const double r2 = r * r;
    const double third_a = a / 3.0;
    if (q3 > r2) {
        // Three real roots by the trigonometric form.
        double ratio = r / std::sqrt(q3);
        if (ratio > 1.0)
            ratio = 1.0;
        else if (ratio < -1.0)
            ratio = -1.0;
        const double theta = std::acos(ratio);
        const double k = -2.0 * std::sqrt(q);
        roots[0] = k * std::cos(theta / 3.0) - third_a;
        roots[1] = k * std::cos((theta + 2.0 * pi) / 3.0) - third_a;
        roots[2] = k * std::cos((theta - 2.0 * pi) / 3.0) - third_a;
        return 3;
    }
    const double s = r < 0.0 ? -1.0 : 1.0;
    const double big_a = -s * std::pow(std::fabs(r) + std::sqrt(r2 - q3), one_third);
    const double big_b = (big_a == 0.0) ? 0.0 : q / big_a;
    roots[0] = big_a + big_b - third_a;
    return 1;
}

namespace {

// The cubic c[0] x^3 + ... + c[3] solved for y = 1/x: the monic cubic with
// the coefficients reversed; roots y = 0 have no x and are dropped.
int reciprocal_cubic(double* roots, const double* c) {
    double y[3];
    const int n = QTW_polynomial::solve_cubic(y, c[2] / c[3], c[1] / c[3], c[0] / c[3]);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (y[i] != 0.0)
            roots[kept++] = 1.0 / y[i];
    return kept;
}

double sign_of(double x) { return x < 0.0 ? -1.0 : 1.0; }

} // namespace

int QTW_polynomial::solve_cubic(double* roots, const double* c, double tol) {
    double m = 0.0;
    for (int i = 0; i < 4; ++i)
        m = std::fmax(m, std::fabs(c[i]));
    if (tol >= m)
        return -1;
    // Both end coefficients negligible: shift the variable by one unit, in the
    // direction that keeps the middle coefficients from cancelling, so that the
    // shifted cubic has a usable constant term.
    constexpr double negligible = 1e-8;
    if (std::fabs(c[0]) <= negligible * m && std::fabs(c[3]) <= negligible * m) {
        const double o = (sign_of(c[2]) == sign_of(c[1])) ? 1.0 : -1.0;
        const double shifted[4] = {c[0], 3.0 * c[0] * o + c[1],
                                   2.0 * c[1] * o + 3.0 * c[0] + c[2],
                                   c[0] * o + c[1] + c[2] * o + c[3]};
        const int n = reciprocal_cubic(roots, shifted);
        for (int i = 0; i < n; ++i)
            roots[i] += o;
        return n;
    }
    if (std::fabs(c[0]) < std::fabs(c[3]))
        return reciprocal_cubic(roots, c);
    return solve_cubic(roots, c[1] / c[0], c[2] / c[0], c[3] / c[0]);
}

int QTW_polynomial::solve_quartic(double* roots, double a, double b, double c, double d) {
    if (std::fabs(d) <= 1.0)
        return ferrari(roots, a, b, c, d);
    const int n = ferrari(roots, c / d, b / d, a / d, 1.0 / d);
    for (int i = 0; i < n; ++i)
        roots[i] = (std::fabs(roots[i]) < tiny_reciprocal) ? huge_root : 1.0 / roots[i];
    return n;
}

int QTW_polynomial::polynomial_roots(double* re, double* im, int degree, const double* c) {
    if (degree < 1 || degree > max_degree)
        return 0;
    double work[max_degree + 1];
    for (int i = 0; i <= degree; ++i)
        work[i] = c[i];

    int found = 0;
    int n = degree;
    while (n > 2) {
        complex x(0.0, 0.0);
        if (!laguerre(work, n, x))
            break;
        if (x.imag() != 0.0) {
            re[found] = x.real();
            im[found++] = x.imag();
            re[found] = x.real();
            im[found++] = -x.imag();
            // Divide by x^2 + p x + q, the real factor of the conjugate pair.
            const double p = -2.0 * x.real();
            const double q = x.real() * x.real() + x.imag() * x.imag();
            double quotient[max_degree + 1];
            quotient[n - 2] = work[n];
            if (n - 3 >= 0)
                quotient[n - 3] = work[n - 1] - p * quotient[n - 2];
            for (int k = n - 4; k >= 0; --k)
                quotient[k] = work[k + 2] - p * quotient[k + 1] - q * quotient[k + 2];
            n -= 2;
            for (int k = 0; k <= n; ++k)
                work[k] = quotient[k];
        } else {
            const double r = x.real();
            re[found] = r;
            im[found++] = 0.0;
            // Divide by (x - r).
            double carry = work[n];
            for (int k = n - 1; k >= 0; --k) {
                const double next = work[k];
                work[k] = carry;
                carry = next + r * carry;
            }
            n -= 1;
        }
    }
    if (n == 1) {
        re[found] = -work[0] / work[1];
        im[found++] = 0.0;
    } else if (n == 2) {
        const double c0 = work[0], c1 = work[1], c2 = work[2];
        const double disc = c1 * c1 - 4.0 * c2 * c0;
        if (disc < 0.0) {
            const double real_part = -c1 / (2.0 * c2);
            const double imag_part = std::sqrt(-disc) / (2.0 * c2);
            re[found] = real_part;
            im[found++] = imag_part;
            re[found] = real_part;
            im[found++] = -imag_part;
        } else {
            const double s = c1 > 0.0 ? 1.0 : -1.0;
            const double w = -0.5 * (c1 + s * std::sqrt(disc)) / c2;
            // w is 0 only when c1 and c0 are: a double root at 0.
            re[found] = (w == 0.0) ? 0.0 : c0 / (w * c2);
            im[found++] = 0.0;
            re[found] = w;
            im[found++] = 0.0;
        }
    }

    // Polish every root on the undeflated polynomial; a root whose polishing
    // fails keeps its deflated value.
    for (int i = 0; i < found; ++i) {
        complex x(re[i], im[i]);
        if (laguerre(c, degree, x)) {
            re[i] = x.real();
            im[i] = x.imag();
        }
    }

    // Stable insertion sort by real part: equal real parts keep their order.
    for (int i = 1; i < found; ++i) {
        const double r = re[i], m = im[i];
        int j = i - 1;
        while (j >= 0 && re[j] > r) {
            re[j + 1] = re[j];
            im[j + 1] = im[j];
            --j;
        }
        re[j + 1] = r;
        im[j + 1] = m;
    }
    return found;
}

namespace {

// Coefficients (constant first) of (1 - t^2)^i (1 + t^2)^j, degree 2 (i + j).
void half_angle_power(double* out, int i, int j) {
    for (int k = 0; k <= 8; ++k)
        out[k] = 0.0;
    out[0] = 1.0;
    int degree = 0;
    auto multiply = [&](double sign) {
        for (int k = degree + 2; k >= 2; --k)
            out[k] = out[k] + sign * out[k - 2];
        degree += 2;
    };
    for (int k = 0; k < i; ++k)
        multiply(-1.0);
    for (int k = 0; k < j; ++k)
        multiply(1.0);
}

} // namespace

// With t = tan(theta / 2), S = 2t / (1 + t^2) and C = (1 - t^2) / (1 + t^2);
// multiplying by (1 + t^2)^4 leaves a polynomial of degree 8 in t.
int QTW_polynomial::solve_sin_cos_4(double* sines, double* cosines, const double* p,
                                    const double* q, double tol) {
    double poly[9] = {0.0};
    double term[9];
    for (int k = 0; k <= 4; ++k) {
        half_angle_power(term, k, 4 - k);
        for (int i = 0; i <= 8; ++i)
            poly[i] += p[k] * term[i];
    }
    for (int k = 0; k <= 3; ++k) {
        half_angle_power(term, k, 3 - k);
        for (int i = 0; i <= 6; ++i)
            poly[i + 1] += 2.0 * q[k] * term[i];
    }

    // Solve in t = tan(theta / 2) when the leading coefficient dominates,
    // otherwise in t = cot(theta / 2), so that the polynomial solved keeps a
    // leading coefficient of the larger size.
    double solved[9];
    double sign_a;
    if (std::fabs(poly[8]) > std::fabs(poly[0])) {
        for (int i = 0; i <= 8; ++i)
            solved[i] = poly[i];
        sign_a = 1.0;
    } else {
        for (int i = 0; i <= 8; ++i)
            solved[i] = poly[8 - i];
        sign_a = -1.0;
    }

    double re[8], im[8];
    const int n = polynomial_roots(re, im, 8, solved);
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (std::fabs(im[i]) > tol)
            continue;
        const double t = re[i];
        const double denom = 1.0 + t * t;
        sines[count] = 2.0 * t / denom;
        cosines[count] = sign_a * (1.0 - t * t) / denom;
        ++count;
    }
    return count;
}
