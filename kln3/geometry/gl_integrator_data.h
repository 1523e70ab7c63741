#ifndef KLN3_GEOMETRY_GL_INTEGRATOR_DATA_H
#define KLN3_GEOMETRY_GL_INTEGRATOR_DATA_H

// Gauss-Legendre abscissae and weights on [-1, 1] for every order from 1 to
// 40, computed once when the table is made: the roots of the Legendre
// polynomial of each order by Newton's method, abscissae in ascending order.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_gl_integrator_data {
public:
    static constexpr int max_order = 40;

    // The table to the given Newton tolerance.
    explicit KLN3_gl_integrator_data(double tolerance = 2.220446049250313e-15);
    KLN3_gl_integrator_data(const KLN3_gl_integrator_data&) = delete;
    KLN3_gl_integrator_data& operator=(const KLN3_gl_integrator_data&) = delete;

    // The n abscissae and weights of order n, n clamped into 1 to 40.
    const double* abscissae(int n) const { return m_abscissae + offset(clamp(n)); }
    const double* weights(int n) const { return m_weights + offset(clamp(n)); }
    static int clamp(int n) { return n < 1 ? 1 : n > max_order ? max_order : n; }

private:
    // The orders 1 to n - 1 take 1 + 2 + ... + (n - 1) places before order n.
    static int offset(int n) { return (n - 1) * n / 2; }

    double m_abscissae[max_order * (max_order + 1) / 2];
    double m_weights[max_order * (max_order + 1) / 2];
};

#endif
