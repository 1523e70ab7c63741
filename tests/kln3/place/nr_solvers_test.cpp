#include "kln3/place/nr_solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../geometry/shape_fakes.h"

namespace {

// A one-variable problem from a residual function and its derivative.
struct function_problem : KLN3_nr1_data {
    function_problem(std::function<double(double)> f, std::function<double(double)> df)
        : KLN3_nr1_data(shape_globals()), f(std::move(f)), df(std::move(df))
    {
        set_nr_info(&info);
    }
    bool evaluate(double* r, double* dr, double x) override
    {
        if (fails_at && x == *fails_at)
            return false;
        *r = f(x);
        *dr = df(x);
        return true;
    }
    std::function<double(double)> f, df;
    const double* fails_at = nullptr;
    KLN3_nr_info info;
};

TEST(SolveNr1, ConvergesAndReportsStatusOne)
{
    function_problem p([](double x) { return x * x - 2.0; }, [](double x) { return 2.0 * x; });
    double x = 0.0;
    ASSERT_TRUE(KLN3_solve_nr1(&x, p, 1.0));
    EXPECT_NEAR(x, std::sqrt(2.0), 1e-14);
    EXPECT_EQ(p.info.status, 1);
}

// Plain Newton on atan diverges from 1.5 (each step overshoots further);
// the line search damps the steps and the solve still finds the root.
TEST(SolveNr1, LineSearchTamesAnOvershootingNewtonStep)
{
    function_problem p([](double x) { return std::atan(x); }, [](double x) { return 1.0 / (1.0 + x * x); });
    double x = 0.0;
    ASSERT_TRUE(KLN3_solve_nr1(&x, p, 1.5));
    EXPECT_NEAR(x, 0.0, 1e-12);
}

// The root lies below the lower bound: two passes in a row clamped there
// stop the solve with status 4; with limit_ok the answer is the bound.
TEST(SolveNr1, ClampedTwiceAtTheLowerBound)
{
    function_problem p([](double x) { return x + 5.0; }, [](double) { return 1.0; });
    p.lower = 0.0;
    p.upper = 10.0;
    double x = -1.0;
    EXPECT_FALSE(KLN3_solve_nr1(&x, p, 4.0));
    EXPECT_EQ(p.info.status, 4);

    p.info = KLN3_nr_info(0, true);
    x = -1.0;
    EXPECT_FALSE(KLN3_solve_nr1(&x, p, 4.0));
    EXPECT_EQ(p.info.status, 4);
    EXPECT_EQ(x, 0.0);
    EXPECT_TRUE(p.limit_answer());
}

// A start where the derivative vanishes: the small-derivatives search walks
// to a point from which Newton heads for a root.
TEST(SolveNr1, StationaryStartIsLeftBySearch)
{
    function_problem p([](double x) { return x * x - 1.0; }, [](double x) { return 2.0 * x; });
    p.lower = -3.0;
    p.upper = 3.0;
    double x = 0.0;
    ASSERT_TRUE(KLN3_solve_nr1(&x, p, 0.0));
    EXPECT_NEAR(std::fabs(x), 1.0, 1e-14);
    EXPECT_EQ(p.info.status, 1);
}

// A residual flat everywhere has no start to find: status 9.
TEST(SolveNr1, FlatResidualEndsWithStatusNine)
{
    function_problem p([](double) { return 1.0; }, [](double) { return 0.0; });
    p.lower = -3.0;
    p.upper = 3.0;
    double x = 0.5;
    EXPECT_FALSE(KLN3_solve_nr1(&x, p, 0.5));
    EXPECT_EQ(p.info.status, 9);
}

TEST(SolveNr1, FailedStartEvaluationIsStatusTwelve)
{
    function_problem p([](double x) { return x; }, [](double) { return 1.0; });
    const double start = 2.0;
    p.fails_at = &start;
    double x = -7.0;
    EXPECT_FALSE(KLN3_solve_nr1(&x, p, start));
    EXPECT_EQ(p.info.status, 12);
    EXPECT_EQ(x, -7.0);
}

struct plane_problem : KLN3_nr1x2_data {
    plane_problem() : KLN3_nr1x2_data(shape_globals()) { set_nr_info(&info); }
    bool evaluate(double* r, double* rx, double* ry, double x, double y) override
    {
        *r = x * x + y * y + offset - 4.0 * target;
        *rx = 2.0 * x;
        *ry = 2.0 * y;
        return true;
    }
    bool acceptable_residual(double r) override { return std::fabs(r) < acceptable; }
    double offset = 0.0;
    double target = 1.0;
    double acceptable = 0.0;
    KLN3_nr_info info;
};

// One residual in two variables: the minimum-norm steps run from the start
// straight out to the circle x^2 + y^2 = 4.
TEST(SolveNr1x2, MinimumNormStepsReachTheCurve)
{
    plane_problem p;
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(KLN3_solve_nr1x2(&x, &y, p, 1.0, 1.0));
    EXPECT_NEAR(x * x + y * y, 4.0, 1e-14);
    EXPECT_NEAR(x, y, 1e-14);
    EXPECT_EQ(p.info.status, 1);
}

// A start that is acceptable but from which no step helps (the gradient
// vanishes there) comes back as the answer with status 2.
TEST(SolveNr1x2, AcceptableStartIsReturned)
{
    plane_problem p;
    p.target = 0.0;
    p.offset = 0.05;
    p.acceptable = 0.1;
    double x = 9.0, y = 9.0;
    ASSERT_TRUE(KLN3_solve_nr1x2(&x, &y, p, 0.0, 0.0));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(p.info.status, 2);

    p.acceptable = 0.0;
    EXPECT_FALSE(KLN3_solve_nr1x2(&x, &y, p, 0.0, 0.0));
    EXPECT_EQ(p.info.status, 7);
}

}  // namespace

namespace {

// Two residuals in two variables from functions of (x, y).
struct pair_problem : KLN3_nr2_data {
    using residuals = std::function<void(double, double, double*, double*, double*, double*, double*, double*)>;
    explicit pair_problem(residuals f) : KLN3_nr2_data(shape_globals()), f(std::move(f)) { set_nr_info(&info); }
    bool evaluate(double* r1, double* r2, double* a, double* b, double* c, double* d, double x, double y) override
    {
        f(x, y, r1, r2, a, b, c, d);
        return true;
    }
    residuals f;
    KLN3_nr_info info;
};

// The circle x^2 + y^2 = 4 meets the line y = x at (sqrt 2, sqrt 2); the
// accuracy level drops to approximate on convergence.
TEST(SolveNr2, IntersectionOfACircleAndALine)
{
    pair_problem p([](double x, double y, double* r1, double* r2, double* a, double* b, double* c, double* d) {
        *r1 = x * x + y * y - 4.0;
        *r2 = x - y;
        *a = 2.0 * x;
        *b = 2.0 * y;
        *c = 1.0;
        *d = -1.0;
    });
    int level = KLN3_current_accuracy::full;
    double x = 0.0, y = 0.0;
    ASSERT_TRUE(KLN3_solve_nr2(&x, &y, p, 1.0, 0.5, KLN3_current_accuracy(&level)));
    EXPECT_NEAR(x, std::sqrt(2.0), 1e-14);
    EXPECT_NEAR(y, std::sqrt(2.0), 1e-14);
    EXPECT_EQ(p.info.status, 1);
    EXPECT_EQ(level, KLN3_current_accuracy::approximate);
}

// A Jacobian that is singular because y moves nothing: the search along y
// finds no usable point, so y stays and x takes the step of the one
// equation that depends on it; the other residual cannot vanish.
TEST(SolveNr2, SingularJacobianMovesTheFreeVariableOnly)
{
    pair_problem p([](double x, double, double* r1, double* r2, double* a, double* b, double* c, double* d) {
        *r1 = x - 1.0;
        *r2 = 0.5;
        *a = 1.0;
        *b = 0.0;
        *c = 0.0;
        *d = 0.0;
    });
    p.lower_x = p.lower_y = -10.0;
    p.upper_x = p.upper_y = 10.0;
    double x = 0.0, y = 0.0;
    EXPECT_FALSE(KLN3_solve_nr2(&x, &y, p, 4.0, 3.0, KLN3_current_accuracy()));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 3.0);
    EXPECT_EQ(p.info.status, 7);
}

TEST(SingleParameterStep, OnlyOneUsableEquationGivesAStep)
{
    double step = 0.0;
    EXPECT_TRUE(KLN3_nr_single_parameter_step(2.0, 5.0, 4.0, 0.0, -10.0, 10.0, &step));
    EXPECT_EQ(step, -0.5);
    EXPECT_FALSE(KLN3_nr_single_parameter_step(2.0, 5.0, 4.0, 1.0, -10.0, 10.0, &step));
    // A step beyond the range makes an equation unusable.
    EXPECT_TRUE(KLN3_nr_single_parameter_step(2.0, 50.0, 4.0, 1.0, -10.0, 10.0, &step));
    EXPECT_EQ(step, -0.5);
    EXPECT_FALSE(KLN3_nr_single_parameter_step(2.0, 5.0, 0.0, 0.0, -10.0, 10.0, &step));
}

}  // namespace
