#include "kln3/base/line_search_minimum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A line search over a given function with a given bracket and tolerance,
// recording every evaluation.
class Search : public KLN3_line_search_minimum {
public:
    Search(std::function<double(double)> f, double a, double b, double tol, bool has_bracket = true)
        : f_(std::move(f)), a0_(a), b0_(b), tol0_(tol), has_bracket_(has_bracket)
    {
    }

    bool bracket(double* a, double* fa, double* b, double* fb) override
    {
        if (!has_bracket_)
            return false;
        *a = a0_;
        *b = b0_;
        *fa = f_(a0_);
        *fb = f_(b0_);
        return true;
    }
    double tolerance() override
    {
        ++tolerance_calls;
        return tol0_;
    }
    double evaluate(double t) override
    {
        evaluations.push_back(t);
        return f_(t);
    }

    std::vector<double> evaluations;
    int tolerance_calls = 0;

private:
    std::function<double(double)> f_;
    double a0_, b0_, tol0_;
    bool has_bracket_;
};

} // namespace

TEST(LineSearchMinimum, EarlyReturns)
{
    Search none([](double t) { return t; }, 0, 1, 1e-6, false);
    EXPECT_FALSE(none.minimise(20));

    Search downhill([](double t) { return -t; }, 0, 1, 1e-6);
    EXPECT_TRUE(downhill.minimise(20)) << "fa > fb: the full step stands";
    EXPECT_TRUE(downhill.evaluations.empty());
    EXPECT_EQ(downhill.tolerance_calls, 0);

    Search narrow([](double t) { return t * t; }, 0, 1e-12, 1e-9);
    EXPECT_TRUE(narrow.minimise(20));
    EXPECT_EQ(narrow.tolerance_calls, 1);
    EXPECT_TRUE(narrow.evaluations.empty());
}

TEST(LineSearchMinimum, FlatFunctionTakesTheLongestEqualStep)
{
    // Never below f(0) = 1, equal to it for steps up to 0.25.
    Search flat([](double t) { return t <= 0.25 ? 1.0 : 2.0; }, 0, 1, 1e-6);
    ASSERT_TRUE(flat.minimise(8));
    EXPECT_EQ(flat.x(), 0.25);
    EXPECT_EQ(flat.fx(), 1.0);
    EXPECT_EQ(flat.evaluations.back(), 0.25) << "the largest equal step is evaluated last";
}

TEST(LineSearchMinimum, QuadraticsAreMinimisedToTwiceTheTolerance)
{
    const double tol = 1e-6;
    for (double m : {0.3, 0.05, 0.45}) {
        Search q([m](double t) { return (t - m) * (t - m) + 1.0; }, 0, 1, tol);
        ASSERT_TRUE(q.minimise(60));
        EXPECT_NEAR(q.x(), m, 2 * tol) << "minimum at " << m;
        EXPECT_LT(q.evaluations.size(), 40u) << "a few steps suffice";
        EXPECT_EQ(q.evaluations.back(), q.x()) << "the last evaluation is at the best point";
    }
}

TEST(LineSearchMinimum, SmoothNonQuadraticMinimum)
{
    // exp(2t) - 3t has its minimum at ln(1.5) / 2 = 0.2027...; the step is
    // halved twice before the function falls below f(0).
    const double tol = 1e-7;
    Search s([](double t) { return std::exp(2 * t) - 3 * t; }, 0, 1, tol);
    ASSERT_TRUE(s.minimise(100));
    EXPECT_NEAR(s.x(), std::log(1.5) / 2, 2 * tol);
    EXPECT_EQ(s.evaluations[2], 0.25);
}
