#include "kln3/numeric/inequality_brent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An inequality whose residual along the step fraction t is t - 0.3: it
// reaches its limit at t = 0.3.
class LinearInequality : public KLN3_inequality_brent {
public:
    using KLN3_inequality_brent::KLN3_inequality_brent;

    bool bracket(double* ta, double* tb, double* f_a, double* f_b) override
    {
        *ta = 1.0;
        *tb = 0.0;
        ++bracket_calls;
        if (bracket_fails)
            return false;
        bool changed = false;
        return evaluate(*ta, f_a, &changed) && evaluate(*tb, f_b, &changed);
    }
    bool evaluate(double t, double* f, bool* changed) override
    {
        ++evaluations;
        *changed = false;
        *f = t - 0.3;
        return !(fail_at > 0 && evaluations == fail_at);
    }
    double value_tolerance() override { return 1e-12; }

    bool bracket_fails = false;
    int bracket_calls = 0;
    int evaluations = 0;
    int fail_at = 0;
};

struct InequalityBrentTest : ::testing::Test {
    KLN3_kln3_globals g{nullptr, nullptr, nullptr, nullptr};
};

} // namespace

TEST_F(InequalityBrentTest, FindsWhereTheInequalityBecomesActive)
{
    LinearInequality search(g, 20);
    EXPECT_EQ(search.max_iterations, 20);
    double t = 0, f = 0;
    int it = 0;
    ASSERT_EQ(search.solve(&t, &f, &it), KLN3_brent::root_found);
    EXPECT_NEAR(t, 0.3, 1e-12);
    EXPECT_LT(std::fabs(f), 1e-12);
    EXPECT_EQ(search.bracket_calls, 1);
    EXPECT_LE(it, 2) << "linear residual: the secant step lands on it";
}

TEST_F(InequalityBrentTest, FallsBackToEvaluatingBothEnds)
{
    LinearInequality search(g, 20);
    search.bracket_fails = true;
    double t = 0, f = 0;
    int it = 0;
    ASSERT_EQ(search.solve(&t, &f, &it), KLN3_brent::root_found);
    EXPECT_NEAR(t, 0.3, 1e-12);

    LinearInequality failing(g, 20);
    failing.bracket_fails = true;
    failing.fail_at = 1;
    EXPECT_EQ(failing.solve(&t, &f, &it), KLN3_brent::evaluation_failed);
}

TEST_F(InequalityBrentTest, ConvergedComparesWithTheValueTolerance)
{
    LinearInequality search(g, 20);
    EXPECT_TRUE(search.converged(9e-13, 0.5));
    EXPECT_TRUE(search.converged(-9e-13, 0.5));
    EXPECT_FALSE(search.converged(1e-12, 0.5));
}
