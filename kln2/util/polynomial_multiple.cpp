#include "kln2/util/polynomial.h"

#include <algorithm>
#include <cmath>

// Equations whose roots are often multiple: tangency is the normal case in
// constraint solving, so each solver decides within the caller's tolerances
// whether nearly coincident roots are one root of higher multiplicity.

namespace {

constexpr double tiny = 1e-20;
constexpr double huge_root = 1e10;

double sign_neg_one(double x) { return x < 0.0 ? 1.0 : -1.0; }

// Ferrari's method on the monic quartic (the same route as the closed-form
// quartic solver, without its reciprocal switch).
int ferrari_monic(double* roots, double a, double b, double c, double d) {
    double cubic_roots[3];
    const int n_cubic = QTW_polynomial::solve_cubic(cubic_roots, -b, a * c - 4.0 * d,
                                                    4.0 * b * d - c * c - a * a * d);
    int chosen = -1;
    double h = 0.0, g = 0.0;
    for (int i = 0; i < n_cubic; ++i) {
        h = cubic_roots[i] + a * a / 4.0 - b;
        g = cubic_roots[i] * cubic_roots[i] / 4.0 - d;
        if (h >= 0.0 && g >= 0.0) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0)
        return 0;
    const double y = cubic_roots[chosen];
    const double s = (y * a / 2.0 - c < 0.0) ? -std::sqrt(g) : std::sqrt(g);
    const double root_h = std::sqrt(h);
    const double factors[2][2] = {{a / 2.0 + root_h, y / 2.0 + s},
                                  {a / 2.0 - root_h, y / 2.0 - s}};
    int n = 0;
    for (const auto& factor : factors) {
        const double p = factor[0], r = factor[1];
        const double disc = p * p - 4.0 * r;
        if (!(disc > 0.0))
            continue;
        const double w = (p > 0.0 ? -p - std::sqrt(disc) : std::sqrt(disc) - p) / 2.0;
        roots[n++] = w;
        roots[n++] = (w == 0.0) ? 0.0 : r / w;
    }
    return n;
}

} // namespace

int QTW_polynomial::solve_cubic_m(double* roots, int* mult, double a, double b, double c,
                                  double d, double tol_b, double tol_c) {
    if (std::fabs(d) > std::fabs(a)) {
        // Solve for y = 1/x, which keeps the leading coefficient the larger.
        const int n = solve_cubic_m(roots, mult, d, c, b, a, tol_c, tol_b);
        for (int i = 0; i < n; ++i)
            roots[i] = 1.0 / roots[i];
        return n;
    }

    const double m = b * b - a * c;
    const double r = c * c - b * d;
    const double l = a * d - 4.0 * b * c;
    const double t = 2.0 * c * m + a * r;

    // Triple root: the invariants that vanish for a perfect cube are within
    // the tolerances of b and c.
    if (std::fabs(l) * tol_b > std::fabs(t) &&
        std::fabs(l) * tol_c > std::fabs(2.0 * b * r + d * m)) {
        roots[0] = -(t / l + b) / a;
        mult[0] = 3;
        return 1;
    }

    const double h = b * c - a * d;
    const double u = 8.0 * r * b - 4.0 * d * m - 2.0 * h * c;
    const double w = 8.0 * c * m - 4.0 * r * a - 2.0 * h * b;
    const double disc = 4.0 * r * m - h * h;
    const double v = std::fabs(u) * tol_b + std::fabs(w) * tol_c;

    // Double root: the discriminant can be driven to 0 by moving b and c within
    // their tolerances; the double root is that of the moved cubic.
    if (v > std::fabs(disc)) {
        const double big_b = b + sign_neg_one(u) * (disc / v) * tol_b;
        const double big_c = c + sign_neg_one(w) * (disc / v) * tol_c;
        const double twice = -2.0 * (big_b * d - big_c * big_c) / (a * d - big_c * big_b);
        roots[0] = twice;
        mult[0] = 2;
        roots[1] = -3.0 * big_b / a - 2.0 * twice;
        mult[1] = 1;
        return 2;
    }

    const int n = solve_cubic(roots, 3.0 * b / a, 3.0 * c / a, d / a);
    for (int i = 0; i < n; ++i)
        mult[i] = 1;
    return n;
}

int QTW_polynomial::solve_quartic_m(double* roots, int* mult, double a, double b, double c,
                                    double d, double e, double f, double g) {
    if (std::fabs(e) > std::fabs(a)) {
        const int n = solve_quartic_m(roots, mult, e, d, c, b, a, f, g);
        for (int i = 0; i < n; ++i)
            roots[i] = (std::fabs(roots[i]) < tiny) ? huge_root : 1.0 / roots[i];
        return n;
    }
    if (a == 0.0)
        return 0;

    // The quartic as a x^4 + 4M x^3 + 6T x^2 + 4L x + E; F and G are the
    // tolerances passed last and second last.
    const double big_f = g;
    const double big_g = f;
    const double big_l = d / 4.0;
    const double big_m = b / 4.0;
    const double big_t = c / 6.0;
    double big_e = e;

    const double o = big_l * big_m - a * big_e;
    const double r = -3.0 * big_l;
    const double u = 3.0 * (big_t * big_m - big_l * a);
    const double v = 3.0 * (big_m * big_e - big_l * big_t);

    // Quadruple root.
    if (std::fabs(a * big_g) + std::fabs(big_e * big_f) > std::fabs(o) &&
        std::fabs(3.0 * big_m * big_g) > std::fabs(v) && std::fabs(r * big_f) > std::fabs(u)) {
        if (std::fabs(a) >= tiny && std::fabs(big_l) >= tiny) {
            roots[0] = -0.5 * (big_e / big_l + big_m / a);
            mult[0] = 4;
            return 1;
        }
        return 0;
    }

    const double w = -3.0 * big_t;
    const double big_a = -r * o + u * big_e - w * v;
    const double big_b = 3.0 * (big_m * big_m - big_t * a);
    const double big_c = u * a - 3.0 * big_m * big_b;
    const double big_d = -o * u - v * big_b;
    const double big_k = 3.0 * (big_t * big_e - big_l * big_l);
    const double big_p = -o * o - big_k * big_b;
    const double big_q = big_k * u - v * o;
    const double big_i = r * big_k + big_e * v;
    const double big_n = 3.0 * big_t * u - 3.0 * big_m * o + a * v;

    // Two double roots.
    if (std::fabs(big_a * big_f) + std::fabs(big_c * big_g) > std::fabs(big_d) &&
        std::fabs(big_i * big_f) + std::fabs(big_n * big_g) > std::fabs(big_q)) {
        const double z = big_n * big_a - big_i * big_c;
        const double delta1 = big_c * big_q - big_n * big_d;
        const double delta2 = big_a * big_q - big_i * big_d;
        if (std::fabs(z) * big_f > std::fabs(delta1) && std::fabs(z) * big_g > std::fabs(delta2)) {
            const double u1 = u + (delta1 / z) * r;
            const double o1 = o + a * (delta2 / z) - (delta1 / z) * big_e;
            const double b1 = big_b + (delta1 / z) * w;
            const double disc = u1 * u1 - 4.0 * o1 * b1;
            if (std::fabs((2.0 * r * u1 - 4.0 * (w * o1 - big_e * b1)) * big_f) +
                    std::fabs(4.0 * a * b1 * big_g) >
                disc)
                return 0;
            const double big_w = u1 > 0.0 ? std::sqrt(disc) + u1 : u1 - std::sqrt(disc);
            roots[0] = -0.5 * big_w / b1;
            mult[0] = 2;
            roots[1] = o1 / (roots[0] * b1);
            mult[1] = 2;
            return 2;
        }
    }

    const double big_h = 2.0 * big_e * o - w * big_k;
    const double big_j = big_i * big_d + big_a * big_q + 2.0 * big_h * big_p;
    const double o2 = 2.0 * a * o - 3.0 * big_t * big_b;
    const double l3 = big_n * big_d + big_c * big_q + 2.0 * o2 * big_p;
    const double m2 = big_p * big_p + big_q * big_d;

    // One double root: move a and E within their tolerances onto the quartics
    // that have a double root.
    if (std::fabs(big_j) * big_f + std::fabs(l3) * big_g > std::fabs(m2)) {
        double d_e, d_a;
        if (l3 * big_j > 0.0) {
            const double den = l3 * big_g + big_j * big_f;
            d_e = -m2 * big_g / den;
            d_a = m2 * big_f / den;
        } else {
            const double den = big_j * big_f - l3 * big_g;
            d_e = m2 * big_g / den;
            d_a = m2 * big_f / den;
        }
        const double d1 = big_d - d_a * big_a + d_e * big_c;
        if (std::fabs(d1) < tiny)
            return 0;
        const double x2 = -(-d_a * big_h + d_e * o2 + big_p) / d1;
        a -= d_a;
        big_e += d_e;
        const double x2_2 = x2 * x2;
        const double x2_4 = x2_2 * x2_2;
        const double residual = a * x2_4 + b * x2_2 * x2 + c * x2_2 + d * x2 + big_e;
        if (x2_4 * big_f + big_g > std::fabs(residual)) {
            roots[0] = x2;
            mult[0] = 2;
            // Deflate (x - x2)^2 and solve the remaining quadratic
            // a x^2 + 2 b' x + E'.
            const double b1 = x2 * a + b / 2.0;
            const double e1 = big_e / x2_2;
            const double s = b1 * b1 - e1 * a;
            if (s < 0.0)
                return 1;
            const double big_w = b1 > 0.0 ? std::sqrt(s) + b1 : b1 - std::sqrt(s);
            roots[1] = -big_w / a;
            mult[1] = 1;
            roots[2] = e1 / (roots[1] * a);
            mult[2] = 1;
            return 3;
        }
    }

    const int n = ferrari_monic(roots, b / a, c / a, d / a, big_e / a);
    for (int i = 0; i < n; ++i)
        mult[i] = 1;
    return n;
}

int QTW_polynomial::solve_linear_and_quadratic(double* xs, double* ys, int* mult,
                                               const double* line, const double* conic,
                                               double tol) {
    const double a = line[0], b = line[1], e = line[2];
    const double a00 = conic[0], a11 = conic[1], a01 = conic[2];
    const double a02 = conic[3], a12 = conic[4], a22 = conic[5];
    const double d = a * a + b * b;
    const double tol2 = tol * tol;
    if (tol2 > d)
        return 0;  // no line

    // Points of the line are P(v) = ((v b - a e) / d, -(v a + e b) / d);
    // substituted into the conic and scaled by d^2 they give t v^2 + 2 r v + g.
    const double t = a00 * b * b + a11 * a * a - 2.0 * a01 * a * b;
    const double r = a * b * e * (a11 - a00) + a01 * e * (a * a - b * b) +
                     d * (a02 * b - a12 * a);
    const double g = e * e * (a00 * a * a + a11 * b * b + 2.0 * a01 * a * b) -
                     2.0 * e * d * (a02 * a + a12 * b) + d * d * a22;
    if (tol2 > std::fabs(t))
        return 0;  // the line runs along an asymptotic direction

    auto point = [&](int i, double v, int m) {
        xs[i] = (v * b - a * e) / d;
        ys[i] = -(v * a + e * b) / d;
        mult[i] = m;
    };
    const double k = std::fabs(t) * tol;
    const double disc = r * r - g * t;
    if (disc < -k)
        return 0;
    if (disc < k) {
        point(0, -r / t, 2);
        return 1;
    }
    const double s = r > 0.0 ? 1.0 : -1.0;
    const double q1 = -(r + s * std::sqrt(disc)) / t;
    const double q2 = g / (q1 * t);
    point(0, q1, 1);
    point(1, q2, 1);
    return 2;
}

namespace {

struct sym3 {
    double m[3][3];
};

sym3 conic_matrix(const double* c) {
    return {{{c[0], c[2], c[3]}, {c[2], c[1], c[4]}, {c[3], c[4], c[5]}}};
}

double det3(const double m[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

void cross(const double* p, const double* q, double* out) {
    out[0] = p[1] * q[2] - p[2] * q[1];
    out[1] = p[2] * q[0] - p[0] * q[2];
    out[2] = p[0] * q[1] - p[1] * q[0];
}

// The null direction of a symmetric 3x3 matrix of rank 2 or less: the cross
// product of the two rows whose minor is largest, normalised (the zero vector
// stays zero).
void null_direction(const double s[3][3], double* out) {
    const double mz = std::fabs(s[0][0] * s[1][1] - s[0][1] * s[0][1]);
    const double my = std::fabs(s[0][0] * s[2][2] - s[0][2] * s[0][2]);
    const double mx = std::fabs(s[1][1] * s[2][2] - s[1][2] * s[1][2]);
    if (mz > my && mz > mx)
        cross(s[0], s[1], out);
    else if (my > mz && my > mx)
        cross(s[0], s[2], out);
    else
        cross(s[1], s[2], out);
    const double len = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (len > 0.0)
        for (int i = 0; i < 3; ++i)
            out[i] /= len;
}

// A degenerate conic split into the two lines whose product it is.
struct line_pair {
    double vertex[2] = {0.0, 0.0};  // meeting point of the lines, when finite
    double line1[3] = {0.0, 0.0, 0.0};
    double line2[3] = {0.0, 0.0, 0.0};
};

bool split_degenerate(const double* ca, const double* cb, double lambda, line_pair& out) {
    double c[6];
    for (int i = 0; i < 6; ++i)
        c[i] = ca[i] + lambda * cb[i];
    const sym3 s = conic_matrix(c);

    double null[3];
    null_direction(s.m, null);
    if (null[2] != 0.0) {
        out.vertex[0] = null[0] / null[2];
        out.vertex[1] = null[1] / null[2];
    }

    // The two non-zero eigenvalues are the roots of mu^2 - tr mu + s2; the
    // conic is a real line pair only when they differ in sign.
    const double tr = s.m[0][0] + s.m[1][1] + s.m[2][2];
    const double s2 = s.m[0][0] * s.m[1][1] + s.m[0][0] * s.m[2][2] + s.m[1][1] * s.m[2][2] -
                      s.m[0][1] * s.m[0][1] - s.m[0][2] * s.m[0][2] - s.m[1][2] * s.m[1][2];
    const double k = std::sqrt(std::fabs(tr * tr - 4.0 * s2));
    const double mu1 = (tr + k) / 2.0;
    const double mu2 = (tr - k) / 2.0;
    if (mu1 * mu2 > 0.0)
        return false;

    double shifted[3][3];
    double u1[3], u2[3];
    for (int pass = 0; pass < 2; ++pass) {
        const double mu = pass == 0 ? mu1 : mu2;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                shifted[i][j] = s.m[i][j] - (i == j ? mu : 0.0);
        null_direction(shifted, pass == 0 ? u1 : u2);
    }
    const double r1 = std::sqrt(std::fabs(mu1));
    const double r2 = std::sqrt(std::fabs(mu2));
    for (int i = 0; i < 3; ++i) {
        out.line1[i] = r1 * u1[i] + r2 * u2[i];
        out.line2[i] = r1 * u1[i] - r2 * u2[i];
    }
    return true;
}

double distance2(double x0, double y0, double x1, double y1) {
    return (x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1);
}

} // namespace

int QTW_polynomial::solve_simultaneous_quadratics(double* xs, double* ys, int* mult,
                                                  const double* conic_a,
                                                  const double* conic_b, double tol) {
    // The pencil det(A + lambda B) = det(B) lambda^3 + 3 beta lambda^2
    // + 3 gamma lambda + det(A); its roots are the degenerate conics through
    // the intersection points.
    const sym3 ma = conic_matrix(conic_a);
    const sym3 mb = conic_matrix(conic_b);
    auto mixed = [](const sym3& base, const sym3& rows) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            double m[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    m[i][j] = (i == k ? rows.m[i][j] : base.m[i][j]);
            sum += det3(m);
        }
        return sum;
    };
    const double det_a = det3(ma.m);
    const double det_b = det3(mb.m);
    const double beta = mixed(mb, ma) / 3.0;
    const double gamma = mixed(ma, mb) / 3.0;
    const double ta = (conic_a[0] + conic_a[1]) / 2.0;
    const double tb = (conic_b[0] + conic_b[1]) / 2.0;

    double lambdas[3];
    int lambda_mult[3];
    const int n_lambda =
        solve_cubic_m(lambdas, lambda_mult, det_b, beta, gamma, det_a,
                      (2.0 / 3.0) * tb * tb * ta * tol, (2.0 / 3.0) * ta * ta * tb * tol);

    line_pair pair;
    if (n_lambda == 1) {
        if (!split_degenerate(conic_a, conic_b, lambdas[0], pair))
            return 0;
        const int n1 = solve_linear_and_quadratic(xs, ys, mult, pair.line1, conic_a, tol);
        if (lambda_mult[0] == 3) {
            // All four intersections fall together.
            if (n1 < 1)
                return 0;
            mult[0] = 4;
            return 1;
        }
        const int n2 =
            solve_linear_and_quadratic(xs + n1, ys + n1, mult + n1, pair.line2, conic_a, tol);
        return n1 + n2;
    }

    if (n_lambda == 2) {
        const double lambda = lambda_mult[0] == 2 ? lambdas[0] : lambdas[1];
        if (!split_degenerate(conic_a, conic_b, lambda, pair)) {
            xs[0] = pair.vertex[0];
            ys[0] = pair.vertex[1];
            mult[0] = 2;
            return 1;
        }
        const int n1 = solve_linear_and_quadratic(xs, ys, mult, pair.line1, conic_a, 0.0);
        const int start2 = (n1 == 2) ? 2 : 0;
        const int n2 = solve_linear_and_quadratic(xs + start2, ys + start2, mult + start2,
                                                  pair.line2, conic_a, 0.0);
        const int written = std::max(n1, start2 + n2);

        if (n1 == 1 || n2 == 1) {
            // One line touches A: the point nearer the vertex is where the
            // conics osculate.
            if (written < 2) {
                mult[0] = 2;
                return written;
            }
            const double d0 = distance2(xs[0], ys[0], pair.vertex[0], pair.vertex[1]);
            const double d1 = distance2(xs[1], ys[1], pair.vertex[0], pair.vertex[1]);
            const int near = d0 < d1 ? 0 : 1;
            mult[near] = 3;
            mult[1 - near] = 1;
            return 2;
        }
        if (n1 == 2 && n2 == 2) {
            // One point of each line is the tangent point counted twice: merge
            // the closest pair across the lines.
            int best_i = 0, best_j = 2;
            double best = distance2(xs[0], ys[0], xs[2], ys[2]);
            for (int i = 0; i < 2; ++i)
                for (int j = 2; j < 4; ++j) {
                    const double dd = distance2(xs[i], ys[i], xs[j], ys[j]);
                    if (dd < best) {
                        best = dd;
                        best_i = i;
                        best_j = j;
                    }
                }
            const int other_i = 1 - best_i;
            const int other_j = best_j == 2 ? 3 : 2;
            xs[best_i] = 0.5 * (xs[best_i] + xs[best_j]);
            ys[best_i] = 0.5 * (ys[best_i] + ys[best_j]);
            mult[best_i] = 2;
            if (distance2(xs[other_i], ys[other_i], xs[other_j], ys[other_j]) < 2.0 * best) {
                xs[other_i] = 0.5 * (xs[other_i] + xs[other_j]);
                ys[other_i] = 0.5 * (ys[other_i] + ys[other_j]);
                mult[other_i] = 2;
                return 2;
            }
            mult[other_i] = 1;
            xs[2] = xs[other_j];
            ys[2] = ys[other_j];
            mult[2] = 1;
            return 3;
        }
        // One line misses A and the other cuts it: the points found are
        // reported as they are.
        return written;
    }

    if (n_lambda == 3) {
        const double r0 = lambdas[0], r1 = lambdas[1], r2 = lambdas[2];
        // The middle root when the last is the largest, else the smallest.
        double lambda;
        if (r2 >= r0 && r2 >= r1)
            lambda = std::max(r0, r1);
        else
            lambda = std::min(r0, std::min(r1, r2));
        if (!split_degenerate(conic_a, conic_b, lambda, pair))
            return 0;
        const int n1 = solve_linear_and_quadratic(xs, ys, mult, pair.line1, conic_a, tol);
        const int n2 =
            solve_linear_and_quadratic(xs + n1, ys + n1, mult + n1, pair.line2, conic_a, tol);
        return n1 + n2;
    }
    return 0;
}
