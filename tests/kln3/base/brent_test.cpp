#include "kln3/base/brent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// A root search of f over the bracket [a, b] with an absolute value
// tolerance; an evaluation hook can fail, change the function, or count.
class RootSearch : public KLN3_brent, public KLN3_brent_stepper, public KLN3_brent_enquiry {
public:
    RootSearch(std::function<double(double)> f, double a0, double b0, double ftol, int max_it = 50)
        : KLN3_brent(*this, *this, max_it), KLN3_brent_stepper(static_cast<KLN3_brent_enquiry&>(*this)), f_(std::move(f)), a0_(a0),
          b0_(b0), ftol_(ftol)
    {
    }

    bool initialise() override
    {
        a = a0_;
        b = b0_;
        fa = f_(a);
        fb = f_(b);
        c = b;
        fc = fb;
        return true;
    }
    bool evaluate(double x, double* f, bool* changed) override
    {
        ++evaluations;
        if (fail_at_evaluation == evaluations)
            return false;
        *f = f_(x);
        if (on_evaluate)
            *changed = on_evaluate(x, f_);
        return true;
    }
    bool converged(double f, double) override { return std::fabs(f) < ftol_; }
    double value_tolerance() override { return ftol_; }

    std::function<bool(double, std::function<double(double)>&)> on_evaluate;
    int evaluations = 0;
    int fail_at_evaluation = -1;

private:
    std::function<double(double)> f_;
    double a0_, b0_, ftol_;
};

} // namespace

TEST(BrentRootSearch, EndsWithoutSignChangeOrAlreadyConverged)
{
    RootSearch same([](double x) { return x * x + 1; }, -1, 2, 1e-12);
    double x = 99, f = 99;
    int it = -1;
    EXPECT_EQ(same.solve(&x, &f, &it), KLN3_brent::no_sign_change);
    EXPECT_EQ(it, 0);
    EXPECT_EQ(same.evaluations, 0);

    RootSearch at_end([](double x) { return x - 2; }, -1, 2, 1e-12);
    EXPECT_EQ(at_end.solve(&x, &f, &it), KLN3_brent::root_found);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(it, 0);
}

TEST(BrentRootSearch, KnownRoots)
{
    struct Case {
        const char* name;
        std::function<double(double)> f;
        double a, b, root;
        int max_iterations_used;
    };
    const Case cases[] = {
        {"linear: secant", [](double x) { return 3 * x - 1; }, 0, 1, 1.0 / 3, 2},
        {"cubic", [](double x) { return x * x * x - 2 * x - 5; }, 2, 3, 2.0945514815423265, 12},
        {"cosine", [](double x) { return std::cos(x); }, 0, 3, M_PI / 2, 12},
        {"steep exponential", [](double x) { return std::exp(10 * x) - 2; }, -1, 1,
         std::log(2.0) / 10, 30},
        {"reversed bracket", [](double x) { return 1 - x * x; }, 3, 0, 1.0, 15},
    };
    for (const Case& c : cases) {
        RootSearch s(c.f, c.a, c.b, 1e-13);
        double x = 0, f = 0;
        int it = 0;
        ASSERT_EQ(s.solve(&x, &f, &it), KLN3_brent::root_found) << c.name;
        EXPECT_NEAR(x, c.root, 1e-12) << c.name;
        EXPECT_LT(std::fabs(f), 1e-13) << c.name;
        EXPECT_LE(it, c.max_iterations_used) << c.name;
    }
}

TEST(BrentRootSearch, CollapsedBracketAndIterationLimit)
{
    // A jump without a zero: the bracket collapses onto the discontinuity.
    RootSearch jump([](double x) { return x < 0.3 ? -1.0 : 1.0; }, 0, 1, 1e-12, 200);
    double x = 0, f = 0;
    int it = 0;
    EXPECT_EQ(jump.solve(&x, &f, &it), KLN3_brent::collapsed);
    EXPECT_NEAR(x, 0.3, 1e-14);
    EXPECT_EQ(std::fabs(f), 1.0);

    RootSearch limited([](double x) { return x < 0.3 ? -1.0 : 1.0; }, 0, 1, 1e-12, 5);
    EXPECT_EQ(limited.solve(&x, &f, &it), KLN3_brent::iteration_limit);
    EXPECT_EQ(it, 5);
}

TEST(BrentRootSearch, FailedEvaluationsEndTheSearch)
{
    RootSearch s([](double x) { return x - 0.25; }, 0, 1, 1e-14);
    s.fail_at_evaluation = 1;
    double x = 0, f = 0;
    int it = -1;
    EXPECT_EQ(s.solve(&x, &f, &it), KLN3_brent::evaluation_failed);
    EXPECT_EQ(it, 1);

    struct FailingInit : RootSearch {
        using RootSearch::RootSearch;
        bool initialise() override { return false; }
    } failing([](double x) { return x; }, -1, 1, 1e-14);
    EXPECT_EQ(failing.solve(&x, &f, &it), KLN3_brent::evaluation_failed);
    EXPECT_EQ(it, 0);
}

TEST(BrentRootSearch, ChangedFunctionRefreshesTheOtherEnd)
{
    // The search starts on x - 0.6 over [0, 1]. At its first trial point
    // the function switches to x - 0.2 (an inequality changing state) and
    // reports the change: the end whose value has the other sign (0) is
    // evaluated again before the search goes on to the new root.
    struct Switching : RootSearch {
        using RootSearch::RootSearch;
        bool initialise() override
        {
            a = 0;
            b = 1;
            fa = -0.6;
            fb = 0.4;
            c = b;
            fc = fb;
            return true;
        }
        bool evaluate(double x, double* f, bool* changed) override
        {
            points.push_back(x);
            *changed = points.size() == 1;
            *f = x - 0.2;
            return true;
        }
        std::vector<double> points;
    } s([](double x) { return x; }, 0, 1, 1e-13);
    double x = 0, f = 0;
    int it = 0;
    ASSERT_EQ(s.solve(&x, &f, &it), KLN3_brent::root_found);
    EXPECT_NEAR(x, 0.2, 1e-13);
    ASSERT_GE(s.points.size(), 3u);
    EXPECT_DOUBLE_EQ(s.points[0], 0.6) << "secant step from the first bracket";
    EXPECT_EQ(s.points[1], 0.0) << "the other-sign end is refreshed";
}
