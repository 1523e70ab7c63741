#include "v6n/geometry/curves/cubic_hermite.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/hidden/low_degree_roots.h"

VZ_cubic_hermite::VZ_cubic_hermite(double t0, double p0, double d0, double t1, double p1, double d1,
                                   VZ_resolution const* res)
    : res_(res), t0_(t0), t1_(t1)
{
    double h = t1 - t0;
    if (std::fabs(h) < 1e-20)
        h = 1.0;
    const double h2 = h * h;
    const double h3 = h2 * h;
    B_ = p0 / h3;
    A_ = d0 / h2 + 3.0 * p0 / h3;
    C_ = 3.0 * p1 / h3 - d1 / h2;
    D_ = p1 / h3;
}

double VZ_cubic_hermite::evaluate(double t, int n_derivs, double* out) const
{
    const double r = t - t0_;
    const double s = t - t1_;
    const double value = A_ * s * s * r - B_ * s * s * s - C_ * s * r * r + D_ * r * r * r;
    if (out) {
        out[0] = value;
        const double P = A_ - 3.0 * B_;
        const double Q = 3.0 * D_ - C_;
        const double R = 2.0 * (A_ - C_);
        if (n_derivs >= 1)
            out[1] = P * s * s + Q * r * r + R * s * r;
        if (n_derivs >= 2)
            out[2] = 2.0 * Q * r + 2.0 * P * s + R * (r + s);
        if (n_derivs >= 3)
            out[3] = 2.0 * P + 2.0 * Q + 2.0 * R;
    }
    return value;
}

int VZ_cubic_hermite::find_roots(double a, double b, double* roots, bool skip_double) const
{
    const double t0 = t0_;
    const double t1 = t1_;
    const double c2 = 3.0 * (A_ - B_ + D_ - C_);
    const double c1 = 6.0 * t1 * B_ - 4.0 * t1 * A_ - 2.0 * t0 * A_ + 4.0 * t0 * C_ + 2.0 * t1 * C_ - 6.0 * t0 * D_;
    const double c0 = 2.0 * t0 * t1 * A_ - 3.0 * t1 * t1 * B_ + t1 * t1 * A_ - t0 * t0 * C_ - 2.0 * t0 * t1 * C_ +
                      3.0 * t0 * t0 * D_;
    double found[2];
    int n = 0;
    if (std::fabs(c2) > 1e-20) {
        const double tol = res_->resabs() < 1e-6 ? res_->resabs() : 1e-6;
        n = VZ_quadratic_roots(found, VZ_vec3(c2, c1, c0), &tol);
        if (n == 1 && skip_double)
            n = 0;
        if (n == 2 && found[0] > found[1]) {
            const double swap = found[0];
            found[0] = found[1];
            found[1] = swap;
        }
    } else if (std::fabs(c1) > res_->resabs()) {
        found[0] = -c0 / c1;
        n = 1;
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if ((a - found[i]) * (b - found[i]) < 0.0)
            roots[kept++] = found[i];
    return kept;
}
