#include "kln3/geometry/gl_integrator_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GlIntegratorData, LowOrdersAreTheKnownRules)
{
    const KLN3_gl_integrator_data t;
    EXPECT_NEAR(t.abscissae(1)[0], 0.0, 1e-15);
    EXPECT_NEAR(t.weights(1)[0], 2.0, 1e-15);
    EXPECT_NEAR(t.abscissae(2)[0], -1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(t.abscissae(2)[1], 1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(t.weights(2)[1], 1.0, 1e-15);
    EXPECT_NEAR(t.abscissae(3)[2], std::sqrt(0.6), 1e-15);
    EXPECT_NEAR(t.weights(3)[1], 8.0 / 9.0, 1e-15);
    // Orders outside 1 to 40 are clamped.
    EXPECT_EQ(t.abscissae(0), t.abscissae(1));
    EXPECT_EQ(t.weights(99), t.weights(40));
}

// Every order n integrates the polynomials up to degree 2n - 1 exactly, its
// abscissae ascend inside (-1, 1) and its weights are positive.
TEST(GlIntegratorData, EveryOrderIsExactForItsDegree)
{
    const KLN3_gl_integrator_data t;
    for (int n = 1; n <= KLN3_gl_integrator_data::max_order; ++n) {
        const double* x = t.abscissae(n);
        const double* w = t.weights(n);
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(w[i], 0.0);
            EXPECT_GT(x[i], -1.0);
            EXPECT_LT(x[i], 1.0);
            if (i > 0) {
                EXPECT_LT(x[i - 1], x[i]) << n;
            }
        }
        for (int k : {0, 2, 2 * n - 2, 2 * n - 1}) {
            if (k > 2 * n - 1)
                continue;
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                sum += w[i] * std::pow(x[i], k);
            const double exact = k % 2 == 1 ? 0.0 : 2.0 / (k + 1);
            EXPECT_NEAR(sum, exact, 1e-13) << "order " << n << " degree " << k;
        }
    }
}

} // namespace
