#include "kln2/util/equation1d_solver.h"

#include "kln2/util/equation1d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// An equation from lambdas; counts its evaluations.
class lambda_equation : public QTW_equation1d {
public:
    lambda_equation(std::function<double(double)> f, std::function<double(double)> df = nullptr)
        : f_(std::move(f)), df_(std::move(df)) {}
    bool has_derivatives(int n) override { return n == 0 || (n == 1 && df_ != nullptr); }
    bool evaluate(double x, int nderiv, double* out, int* bound) override {
        ++evaluations;
        out[0] = f_(x);
        if (nderiv >= 1)
            out[1] = df_(x);
        if (bound != nullptr)
            *bound = bound_at(x);
        return true;
    }
    int bound_at(double x) override { return bounds ? bounds(x) : 0; }
    int start_bound() override { return 0; }
    int end_bound() override { return 0; }

    int evaluations = 0;
    std::function<int(double)> bounds;

private:
    std::function<double(double)> f_, df_;
};

TEST(QtwConvergenceMonitor, StallRules) {
    // Residuals shrinking by 10% a step (19% a pair) do not stall until the
    // 80th residual, which always does.
    QTW_convergence_monitor steady;
    double r = 0.05;
    for (int i = 0; i < 79; ++i, r *= 0.9)
        steady.add(r);
    EXPECT_FALSE(steady.stalled());
    steady.add(r);
    EXPECT_TRUE(steady.stalled());

    // Halving residuals stall once the older pair is negligible (converged).
    QTW_convergence_monitor halving;
    r = 0.05;
    for (int i = 0; i < 50; ++i, r *= 0.5)
        halving.add(r);
    EXPECT_FALSE(halving.stalled());
    for (int i = 0; i < 5; ++i, r *= 0.5)
        halving.add(r);
    EXPECT_TRUE(halving.stalled());

    // Residuals shrinking by only 2% a step stall once 40 are in.
    QTW_convergence_monitor slow;
    r = 0.05;
    for (int i = 0; i < 39; ++i, r *= 0.98)
        slow.add(r);
    EXPECT_FALSE(slow.stalled());
    slow.add(r);
    EXPECT_TRUE(slow.stalled());
    EXPECT_EQ(slow.count(), 40);

    // Large residuals stall too.
    QTW_convergence_monitor large;
    for (int i = 0; i < 40; ++i)
        large.add(1.0 / (i + 1.0));
    EXPECT_TRUE(large.stalled());
}

TEST(QtwEquation1dSolver, SameSignEndsAreRefused) {
    lambda_equation eq([](double x) { return x * x + 1.0; });
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 1e-12, 1.0, 2.0);
    double root = -1.0;
    EXPECT_EQ(solver.solve(&root), 2);
    EXPECT_EQ(eq.evaluations, 0);
    EXPECT_EQ(root, -1.0);
}

TEST(QtwEquation1dSolver, ExactEndIsTheRoot) {
    lambda_equation eq([](double x) { return x - 1.0; });
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 1e-12, -1.0, 0.0);
    double root = -1.0;
    EXPECT_EQ(solver.solve(&root), 1);
    EXPECT_EQ(root, 1.0);
    EXPECT_EQ(eq.evaluations, 0);
}

TEST(QtwEquation1dSolver, BrentFindsSimpleAndMultipleRoots) {
    struct {
        const char* name;
        std::function<double(double)> f;
        double lo, hi, root, tolerance, accuracy;
    } const cases[] = {
        {"cos", [](double x) { return std::cos(x); }, 0.0, 3.0, M_PI / 2.0, 1e-12, 1e-12},
        {"cubic", [](double x) { return x * x * x - 2.0; }, 0.0, 2.0, std::cbrt(2.0), 1e-12, 1e-12},
        // A triple root: the bracket test on the value ends near 0.7.
        {"triple", [](double x) { return (x - 0.7) * (x - 0.7) * (x - 0.7); }, 0.0, 1.0, 0.7, 1e-9,
         1e-3},
        {"steep", [](double x) { return std::exp(20.0 * x) - 2.0; }, -1.0, 1.0, std::log(2.0) / 20.0,
         1e-12, 1e-12},
    };
    for (const auto& c : cases) {
        lambda_equation eq(c.f);
        QTW_equation1d_solver solver(&eq, c.lo, c.hi, c.tolerance, c.f(c.lo), c.f(c.hi));
        double root = 0.0;
        EXPECT_EQ(solver.solve(&root), 1) << c.name;
        EXPECT_NEAR(root, c.root, c.accuracy) << c.name;
        EXPECT_LT(eq.evaluations, 80) << c.name;
    }
}

TEST(QtwEquation1dSolver, BrentClosesOnJump) {
    lambda_equation eq([](double x) { return x < 0.5 ? -1.0 : 1.0; });
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 1e-9, -1.0, 1.0);
    double root = 0.0;
    EXPECT_EQ(solver.solve(&root), 3);
    EXPECT_NEAR(root, 0.5, 1e-9);
}

TEST(QtwEquation1dSolver, BrentStallsOnFlatResiduals) {
    // |x - 0.3|^0.001 barely shrinks as the bracket closes: the monitor stops
    // the iteration long before the bracket reaches the spacing of doubles.
    auto f = [](double x) {
        const double d = x - 0.3;
        return (d < 0.0 ? -1.0 : 1.0) * std::pow(std::fabs(d), 0.001);
    };
    lambda_equation eq(f);
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 0.0, f(0.0), f(1.0));
    double root = 0.0;
    EXPECT_EQ(solver.solve(&root), 0);
    EXPECT_LE(eq.evaluations, 80);
}

TEST(QtwEquation1dSolver, NewtonStartsAtFittedQuadraticRoot) {
    lambda_equation eq([](double x) { return x * x - 0.49; }, [](double x) { return 2.0 * x; });
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 1e-12, -0.49, 0.51, 0.0, 2.0);
    double root = 0.0;
    EXPECT_EQ(solver.solve(&root), 1);
    EXPECT_NEAR(root, 0.7, 1e-15);
    EXPECT_EQ(eq.evaluations, 1);  // the start is the root
}

TEST(QtwEquation1dSolver, NewtonConvergesFromEitherOrder) {
    auto f = [](double x) { return std::sin(x) - 0.3; };
    auto df = [](double x) { return std::cos(x); };
    const double expected = std::asin(0.3);
    for (int swap = 0; swap < 2; ++swap) {
        lambda_equation eq(f, df);
        const double a = swap ? 1.2 : 0.0, b = swap ? 0.0 : 1.2;
        QTW_equation1d_solver solver(&eq, a, b, 1e-13, f(a), f(b), df(a), df(b));
        double root = 0.0;
        EXPECT_EQ(solver.solve(&root), 1) << swap;
        EXPECT_NEAR(root, expected, 1e-12) << swap;
        EXPECT_LT(eq.evaluations, 20);
    }

    // Decreasing through the root: the bracket is ordered by value.
    auto g = [](double x) { return 1.0 - x * x * x; };
    auto dg = [](double x) { return -3.0 * x * x; };
    lambda_equation eq(g, dg);
    QTW_equation1d_solver solver(&eq, 0.0, 3.0, 1e-13, g(0.0), g(3.0), dg(0.0), dg(3.0));
    double root = 0.0;
    EXPECT_EQ(solver.solve(&root), 1);
    EXPECT_NEAR(root, 1.0, 1e-12);
}

TEST(QtwEquation1dSolver, NewtonKeepsToTheSideWithinBounds) {
    // Points above 0.8 lie outside the function's bounds: the iteration never
    // stops there and still finds the root at 0.25.
    auto f = [](double x) { return x - 0.25; };
    lambda_equation eq(f, [](double) { return 1.0; });
    eq.bounds = [](double x) { return x > 0.8 ? 1 : 0; };
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 1e-12, -0.25, 0.75, 1.0, 1.0);
    double root = 0.0;
    EXPECT_EQ(solver.solve(&root), 1);
    EXPECT_NEAR(root, 0.25, 1e-12);
}

TEST(QtwEquation1dSolver, NewtonOnJumpReportsDiscontinuity) {
    lambda_equation eq([](double x) { return x < 0.3 ? -1.0 : 1.0; }, [](double) { return 0.0; });
    QTW_equation1d_solver solver(&eq, 0.0, 1.0, 1e-9, -1.0, 1.0, 0.0, 0.0);
    double root = 0.0;
    EXPECT_EQ(solver.solve(&root), 3);
    EXPECT_NEAR(root, 0.3, 1e-8);
}

} // namespace
