// The narrowing of a bracket to where |f| falls to a tolerance: convergence
// to the boundary, failed evaluations, the step limit and the first step of
// each constructor.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "v6n/model/span_boundary_finder.h"

namespace {

// f(x) = x - c with or without its derivative; records where it was
// evaluated and can be made to fail from some call on.
class linear_function : public VZ_span_boundary_function {
public:
    linear_function(double c, bool derivative) : c_(c), derivative_(derivative) {}
    bool provides_derivative(int order) override { return order == 1 && derivative_; }
    bool evaluate(double x, bool with_derivative, double out[2]) override
    {
        calls.push_back(x);
        if (fail_from >= 0 && static_cast<int>(calls.size()) > fail_from)
            return false;
        out[0] = x - c_;
        if (with_derivative)
            out[1] = 1.0;
        return true;
    }
    std::vector<double> calls;
    int fail_from = -1;

private:
    double c_;
    bool derivative_;
};

// |f| stays within the tolerance everywhere.
class flat_function : public VZ_span_boundary_function {
public:
    bool provides_derivative(int) override { return false; }
    bool evaluate(double, bool, double out[2]) override
    {
        out[0] = 0.0;
        out[1] = 0.0;
        return true;
    }
};

TEST(SpanBoundaryFinder, FindsWhereTheValueLeavesTheTolerance)
{
    // |x - 0| <= 0.25 holds at a = 0, not at b = 1: the boundary is 0.25.
    for (bool derivative : {false, true}) {
        linear_function f(0.0, derivative);
        VZ_span_boundary_finder finder(f, 0.0, 1.0, 1e-9, 0.25, 1.0);
        double root = -1.0;
        ASSERT_EQ(finder.solve(&root), 1) << derivative;
        EXPECT_NEAR(root, 0.25, 1e-9) << derivative;
        // The root is the midpoint of the final bracket.
        EXPECT_DOUBLE_EQ(root, (finder.a() + finder.b()) / 2.0);
        EXPECT_LE(std::fabs(finder.a()), 0.25);
        EXPECT_GT(std::fabs(finder.b()), 0.25);
    }
}

TEST(SpanBoundaryFinder, AFunctionInsideTheBandMovesATowardsB)
{
    flat_function f;
    VZ_span_boundary_finder finder(f, 0.0, 1.0, 1e-6, 0.1, 1.0);
    double root = -1.0;
    ASSERT_EQ(finder.solve(&root), 1);
    EXPECT_NEAR(root, 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(finder.b(), 1.0);
}

TEST(SpanBoundaryFinder, StopsAfterFortySteps)
{
    flat_function f;
    VZ_span_boundary_finder finder(f, 0.0, 1.0, 0.0, 0.1, 1.0);
    double root = -7.0;
    EXPECT_EQ(finder.solve(&root), 0);
    EXPECT_DOUBLE_EQ(root, -7.0);
}

TEST(SpanBoundaryFinder, AFailedEvaluationEndsWithoutARoot)
{
    linear_function f(0.0, false);
    f.fail_from = 0;
    VZ_span_boundary_finder finder(f, 0.0, 1.0, 1e-9, 0.25, 1.0);
    double root = -7.0;
    EXPECT_EQ(finder.solve(&root), 2);
    EXPECT_DOUBLE_EQ(root, -7.0);

    // With derivatives the first constructor evaluates at b: a failure
    // there makes the finder failed before solving.
    linear_function g(0.0, true);
    g.fail_from = 0;
    VZ_span_boundary_finder failed(g, 0.0, 1.0, 1e-9, 0.25, 1.0);
    EXPECT_TRUE(failed.failed());
    EXPECT_EQ(failed.solve(&root), 2);
    EXPECT_EQ(g.calls.size(), 1u);
}

TEST(SpanBoundaryFinder, TheFirstStepOfEachConstructor)
{
    // The first constructor starts with a bisection.
    linear_function f(0.0, false);
    VZ_span_boundary_finder first(f, 0.0, 1.0, 1e-9, 0.25, 1.0);
    double root = 0.0;
    first.solve(&root);
    ASSERT_FALSE(f.calls.empty());
    EXPECT_DOUBLE_EQ(f.calls[0], 0.5);

    // The second one starts with the derivative model step
    // b - (2 fb - 4 dfb b) / dfb, kept as it lies inside the bracket.
    linear_function g(0.0, false);
    VZ_span_boundary_finder second(g, 0.0, 1.0, 1e-9, 0.01, 1.0, 4.5);
    second.solve(&root);
    ASSERT_FALSE(g.calls.empty());
    const double model = 1.0 - (2.0 * 1.0 - 4.0 * 4.5 * 1.0) / 4.5;
    ASSERT_GT(model, 1.0);  // outside [0, 1]: the midpoint instead
    EXPECT_DOUBLE_EQ(g.calls[0], 0.5);

    linear_function h(0.0, false);
    VZ_span_boundary_finder inside(h, 0.0, 1.0, 1e-9, 0.01, 4.2, 2.0);
    inside.solve(&root);
    const double step = 1.0 - (2.0 * 4.2 - 4.0 * 2.0 * 1.0) / 2.0;
    ASSERT_TRUE(step > 0.0 && step < 1.0) << step;
    EXPECT_DOUBLE_EQ(h.calls[0], step);
    EXPECT_NE(h.calls[0], 0.5);
}

}  // namespace
