#include "kln2/geometry/gl_table.h"

#include <cmath>

namespace {

// Guards the Newton iteration against a root that never settles.
constexpr int max_newton_steps = 100;

} // namespace

KLN2_gl_table::KLN2_gl_table(double accuracy) { build(accuracy); }

KLN2_gl_table::~KLN2_gl_table() { release(); }

void KLN2_gl_table::release() {
    for (int k = 0; k < max_points; ++k) {
        delete[] nodes_[k];
        delete[] weights_[k];
        nodes_[k] = nullptr;
        weights_[k] = nullptr;
    }
}

void KLN2_gl_table::build(double accuracy) {
    release();
    const double pi = 3.14159265358979323846;
    for (int n = 1; n <= max_points; ++n) {
        double* x = new double[n];
        double* w = new double[n];
        const int roots = (n + 1) / 2;
        for (int i = 0; i < roots; ++i) {
            double z = std::cos(pi * (i + 0.75) / (n + 0.5));
            double derivative = 1.0;
            bool finishing = false;
            for (int step = 0; step < max_newton_steps; ++step) {
                // P_n(z) and P_(n-1)(z) by the three-term recurrence.
                double p1 = 1.0;
                double p2 = 0.0;
                for (int j = 0; j < n; ++j) {
                    const double p3 = p2;
                    p2 = p1;
                    p1 = ((2.0 * j + 1.0) * z * p2 - j * p3) / (j + 1.0);
                }
                derivative = n * (z * p1 - p2) / (z * z - 1.0);
                const double delta = p1 / derivative;
                z -= delta;
                if (finishing)
                    break;
                // Once converged, one more step polishes the root.
                if (std::fabs(z) < accuracy || std::fabs(delta) < accuracy * std::fabs(z))
                    finishing = true;
            }
            x[i] = -z;
            x[n - 1 - i] = z;
            w[i] = 2.0 / ((1.0 - z * z) * derivative * derivative);
            w[n - 1 - i] = w[i];
        }
        nodes_[n - 1] = x;
        weights_[n - 1] = w;
    }
}
