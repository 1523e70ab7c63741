#include "kln3/geometry/gl_integrator_data.h"

#include <cmath>

KLN3_gl_integrator_data::KLN3_gl_integrator_data(double tolerance)
{
    for (int n = 1; n <= max_order; ++n) {
        double* x = m_abscissae + offset(n);
        double* w = m_weights + offset(n);
        const int m = (n + 1) / 2;
        for (int i = 0; i < m; ++i) {
            double z = std::cos(M_PI * (i + 0.75) / (n + 0.5));
            double derivative = 0.0;
            bool last = false;
            // Newton's method on P(n); once converged, one more step.
            for (int iteration = 0; iteration < 100; ++iteration) {
                double p0 = 1.0, p1 = 0.0;
                for (int j = 0; j < n; ++j) {
                    const double p2 = p1;
                    p1 = p0;
                    p0 = ((2.0 * j + 1.0) * z * p1 - j * p2) / (j + 1.0);
                }
                // p0 = P(n), p1 = P(n - 1).
                derivative = n * (z * p0 - p1) / (z * z - 1.0);
                const double step = p0 / derivative;
                z -= step;
                if (last)
                    break;
                if (std::fabs(z) < tolerance || std::fabs(step) < tolerance * std::fabs(z))
                    last = true;
            }
            x[i] = -z;
            x[n - 1 - i] = z;
            const double weight = 2.0 / ((1.0 - z * z) * derivative * derivative);
            w[i] = weight;
            w[n - 1 - i] = weight;
        }
    }
}
