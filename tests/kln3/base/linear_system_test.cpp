#include "kln3/base/linear_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

std::unique_ptr<KLN3_LINEAR_SYSTEM> make(int n)
{
    return std::unique_ptr<KLN3_LINEAR_SYSTEM>(KLN3_LINEAR_SYSTEM::construct_linear_system(n));
}

} // namespace

TEST(LinearSystem, FactoryChoosesTheKindByOrder)
{
    EXPECT_NE(dynamic_cast<KLN3_LINEAR_SYSTEM_1x1*>(make(1).get()), nullptr);
    EXPECT_NE(dynamic_cast<KLN3_LINEAR_SYSTEM_2x2*>(make(2).get()), nullptr);
    EXPECT_NE(dynamic_cast<KLN3_LINEAR_SYSTEM_nxn*>(make(3).get()), nullptr);
    EXPECT_NE(dynamic_cast<KLN3_LINEAR_SYSTEM_nxn*>(make(0).get()), nullptr);
}

TEST(LinearSystem, OneByOne)
{
    auto s = make(1);
    double a = 2, b = 4, x = 0;
    s->set_up(&a, &b, &x);
    ASSERT_TRUE(s->solve());
    EXPECT_EQ(x, -2.0);
    a = 1e-15;
    x = 7;
    EXPECT_FALSE(s->solve()) << "the test is made on every call";
    EXPECT_EQ(x, 7.0);
}

TEST(LinearSystem, TwoByTwoKeepsItsDeterminantForNewRightHandSides)
{
    auto s = make(2);
    double a[4] = {1, 2, 3, 4}, b[2] = {1, 1}, x[2] = {0, 0};
    s->set_up(a, b, x);
    ASSERT_TRUE(s->solve());
    EXPECT_DOUBLE_EQ(x[0], 1.0);
    EXPECT_DOUBLE_EQ(x[1], -1.0);

    double sing[4] = {1, 2, 2, 4};
    s->set_up(sing, b, x);
    EXPECT_FALSE(s->solve());
    double b2[2] = {3, 6};
    s->set_up_rhs_only(b2, x);
    EXPECT_FALSE(s->solve()) << "still singular without a new left-hand side";
    s->set_up(a, b2, x);
    EXPECT_TRUE(s->solve());
}

TEST(LinearSystem, OrderZeroAndIdentityAndZeroRow)
{
    auto zero = make(0);
    zero->set_up(nullptr, nullptr, nullptr);
    EXPECT_TRUE(zero->solve());

    auto s = make(3);
    double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, b[3] = {1, 2, 3}, x[3];
    s->set_up(id, b, x);
    ASSERT_TRUE(s->solve());
    EXPECT_EQ(x[0], -1.0);
    EXPECT_EQ(x[2], -3.0);

    double zr[9] = {1, 2, 3, 0, 0, 0, 4, 5, 6};
    s->set_up(zr, b, x);
    EXPECT_FALSE(s->solve());
    s->set_up_rhs_only(b, x);
    EXPECT_FALSE(s->solve()) << "singular until the left-hand side is set up again";

    // A row negligible against the largest one (1e-16 relative).
    double tiny[9] = {1, 0, 0, 0, 1e-16, 0, 0, 0, 1};
    s->set_up(tiny, b, x);
    EXPECT_FALSE(s->solve());
}

TEST(LinearSystem, FactorsAreReusedAcrossRightHandSides)
{
    auto s = make(3);
    double a[9] = {2, 1, 0, 1, 3, 1, 0, 1, 4}, b[3] = {1, 0, 0}, x[3];
    s->set_up(a, b, x);
    ASSERT_TRUE(s->solve());
    a[0] = 1000; // ignored: only set_up makes a new left-hand side
    double b2[3] = {0, 0, 1}, x2[3];
    s->set_up_rhs_only(b2, x2);
    ASSERT_TRUE(s->solve());
    const double original[9] = {2, 1, 0, 1, 3, 1, 0, 1, 4};
    for (int i = 0; i < 3; ++i) {
        double r = 0;
        for (int k = 0; k < 3; ++k)
            r += original[i * 3 + k] * x2[k];
        EXPECT_NEAR(r, -b2[i], 1e-15);
    }
}

TEST(LinearSystem, LargeBadlyScaledSystemsSolveToRounding)
{
    std::mt19937 rng(4242); // fixed seed
    std::uniform_real_distribution<double> v(-1.0, 1.0);
    for (int n : {4, 10, 11, 25}) {
        // Rows scaled from 1 to 1e6 apart; the solution is known.
        std::vector<double> a(n * n), xs(n), b(n), x(n);
        for (int i = 0; i < n; ++i) {
            const double scale = std::pow(10.0, 6.0 * (i % 2));
            for (int j = 0; j < n; ++j)
                a[i * n + j] = scale * (v(rng) + (i == j ? 3.0 : 0.0));
        }
        for (int j = 0; j < n; ++j)
            xs[j] = j + 1;
        for (int i = 0; i < n; ++i) {
            double s = 0;
            for (int j = 0; j < n; ++j)
                s += a[i * n + j] * xs[j];
            b[i] = -s;
        }
        KLN3_LINEAR_SYSTEM_nxn s(n);
        s.set_up(a.data(), b.data(), x.data());
        ASSERT_TRUE(s.solve()) << n;
        for (int j = 0; j < n; ++j)
            EXPECT_NEAR(x[j], xs[j], 1e-12 * n) << "order " << n << " entry " << j;
    }
}

TEST(LinearSystem, PivotRuleComparesRatioWithTheWinnersAbsoluteEntry)
{
    // Column 0 entries 1 (row scale 1) and 2 (row scale 1000): the first
    // row wins with ratio 1 and the running value becomes |1| = 1; the
    // second row's ratio 0.002 does not beat it. Either pivot gives the same
    // solution to rounding; the check is that the solve succeeds exactly.
    double a[9] = {1, 0, 0, 2, 1000, 0, 0, 0, 1}, b[3] = {1, 2, 3}, x[3];
    KLN3_LINEAR_SYSTEM_nxn s(3);
    s.set_up(a, b, x);
    ASSERT_TRUE(s.solve());
    EXPECT_EQ(x[0], -1.0);
    EXPECT_EQ(x[1], 0.0);
    EXPECT_EQ(x[2], -3.0);
}
