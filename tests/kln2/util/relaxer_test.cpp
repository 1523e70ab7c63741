#include "kln2/util/relaxer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

TEST(QtwLinearSystem, SolvesForMinusRightHandSide) {
    double a1[1] = {2.0}, b1[1] = {4.0}, x1[1] = {0.0};
    QTW_linear_system_1x1 one;
    one.set(a1, b1, x1);
    ASSERT_TRUE(one.solve());
    EXPECT_EQ(x1[0], -2.0);
    a1[0] = 1e-21;
    x1[0] = 7.0;
    EXPECT_FALSE(one.solve());
    EXPECT_EQ(x1[0], 7.0);

    // [1 2; 3 4] x = -(1, 1) gives x = (1, -1).
    double a2[4] = {1.0, 2.0, 3.0, 4.0}, b2[2] = {1.0, 1.0}, x2[2] = {0.0, 0.0};
    QTW_linear_system_2x2 two;
    two.set(a2, b2, x2);
    ASSERT_TRUE(two.solve());
    EXPECT_DOUBLE_EQ(x2[0], 1.0);
    EXPECT_DOUBLE_EQ(x2[1], -1.0);
    double singular[4] = {1.0, 2.0, 2.0, 4.0};
    two.set(singular, b2, x2);
    EXPECT_FALSE(two.solve());
}

// A relaxer over equations given as lambdas.
class test_relaxer : public QTW_relaxer {
public:
    using equations = std::function<bool(test_relaxer&, bool)>;
    test_relaxer(int n, QTW_linear_system* sys, double confactor, double res_tol, equations eq)
        : QTW_relaxer(n, sys, confactor, res_tol), eq_(std::move(eq)) {}
    int evaluate(int with_jacobian) override {
        ++calls;
        if (!eq_(*this, with_jacobian == 1))
            return -1;
        return with_jacobian == 1 ? 1 : 0;
    }
    int calls = 0;

private:
    equations eq_;
};

TEST(QtwRelaxer, SquareRootOfTwoConverges) {
    QTW_linear_system_1x1 sys;
    test_relaxer r(1, &sys, 1e-12, 1e-9, [](test_relaxer& self, bool jac) {
        const double x = self.x(0);
        self.set_f(0, x * x - 2.0);
        if (jac)
            self.set_df(0, 2.0 * x);
        return true;
    });
    r.set_est(0, 1.0);
    ASSERT_TRUE(r.doit());
    EXPECT_NEAR(r.x(0), std::sqrt(2.0), 1e-12);
}

TEST(QtwRelaxer, TwoVariablesCircleAndLine) {
    // x^2 + y^2 = 4 and x = y, from (1, 0.5): the solution (sqrt 2, sqrt 2).
    QTW_linear_system_2x2 sys;
    test_relaxer r(2, &sys, 1e-13, 1e-10, [](test_relaxer& self, bool jac) {
        const double x = self.x(0), y = self.x(1);
        self.set_f(0, x * x + y * y - 4.0);
        self.set_f(1, x - y);
        if (jac) {
            self.set_df(0, 2.0 * x);
            self.set_df(1, 2.0 * y);
            self.set_df(2, 1.0);
            self.set_df(3, -1.0);
        }
        return true;
    });
    r.set_est(0, 1.0);
    r.set_est(1, 0.5);
    ASSERT_TRUE(r.doit());
    EXPECT_NEAR(r.x(0), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(r.x(1), std::sqrt(2.0), 1e-12);
}

TEST(QtwRelaxer, SingularJacobianKeepsStart) {
    QTW_linear_system_1x1 sys;
    test_relaxer r(1, &sys, 1e-12, 1e-9, [](test_relaxer& self, bool jac) {
        self.set_f(0, 1.0);
        if (jac)
            self.set_df(0, 0.0);
        return true;
    });
    r.set_est(0, 3.0);
    EXPECT_FALSE(r.doit());
    EXPECT_EQ(r.x(0), 3.0);
}

TEST(QtwRelaxer, FailedEvaluationRestores) {
    QTW_linear_system_1x1 sys;
    test_relaxer r(1, &sys, 1e-12, 1e-9, [](test_relaxer&, bool) { return false; });
    r.set_est(0, 3.0);
    EXPECT_FALSE(r.doit());
    EXPECT_EQ(r.x(0), 3.0);
}

TEST(QtwRelaxer, StepClippedToBound) {
    // f = x - 10 from 0 with bounds [0, 4]: the first Newton step (to 10) is
    // cut at the upper bound; the next starts there and goes beyond, and the
    // step from the bound outwards is clipped to nothing.
    QTW_linear_system_1x1 sys;
    double max_seen = -1.0;
    test_relaxer r(1, &sys, 1e-12, 1e-9, [&](test_relaxer& self, bool jac) {
        max_seen = std::fmax(max_seen, self.x(0));
        self.set_f(0, self.x(0) - 10.0);
        if (jac)
            self.set_df(0, 1.0);
        return true;
    });
    r.set_est(0, 0.0);
    r.set_bounds(0, 0.0, 4.0);
    r.doit();
    EXPECT_NEAR(max_seen, 4.0, 1e-15);
    EXPECT_LE(r.x(0), 4.0);
}

TEST(QtwRelaxer, StartBeyondBoundAndStepFurtherFails) {
    QTW_linear_system_1x1 sys;
    test_relaxer r(1, &sys, 1e-12, 1e-9, [](test_relaxer& self, bool jac) {
        self.set_f(0, self.x(0) + 10.0);  // root at -10, beyond the lower bound
        if (jac)
            self.set_df(0, 1.0);
        return true;
    });
    r.set_est(0, -1.0);
    r.set_bounds(0, 0.0, 4.0);
    EXPECT_FALSE(r.doit());
    EXPECT_EQ(r.x(0), -1.0);
}

TEST(QtwRelaxer, AlreadySolvedKeepsStartingPoint) {
    QTW_linear_system_1x1 sys;
    test_relaxer r(1, &sys, 1e-6, 1e-3, [](test_relaxer& self, bool jac) {
        self.set_f(0, 1e-8 * (self.x(0) - 1.0));
        if (jac)
            self.set_df(0, 1.0);  // a step of ~1e-8, below the confactor
        return true;
    });
    r.set_est(0, 2.0);
    EXPECT_TRUE(r.doit());
    EXPECT_EQ(r.x(0), 2.0);
}

TEST(QtwRelaxer, GrowingResidualIsHalvedThenGivesUp) {
    // f = atan(x) from 1.5 overshoots with pure Newton steps; halving brings
    // the residual down and the iteration still converges to 0.
    QTW_linear_system_1x1 sys;
    test_relaxer r(1, &sys, 1e-12, 1e-12, [](test_relaxer& self, bool jac) {
        const double x = self.x(0);
        self.set_f(0, std::atan(x));
        if (jac)
            self.set_df(0, 1.0 / (1.0 + x * x));
        return true;
    });
    r.set_est(0, 1.5);
    EXPECT_TRUE(r.doit());
    EXPECT_NEAR(r.x(0), 0.0, 1e-10);

    // A residual that grows whichever way the step goes cannot be halved into
    // descent: after ten halvings the relaxation fails and keeps the start
    // of the rejected step.
    int evals = 0;
    test_relaxer worse(1, &sys, 1e-12, 1e-12, [&](test_relaxer& self, bool jac) {
        ++evals;
        self.set_f(0, evals == 1 ? 1.0 : 1.0 + evals);  // rises at every call
        if (jac)
            self.set_df(0, 1.0);
        return true;
    });
    worse.set_est(0, 0.0);
    EXPECT_FALSE(worse.doit());
    EXPECT_EQ(worse.x(0), 0.0);
    EXPECT_EQ(evals, 1 + 1 + 10);  // first point, stepped point, ten halvings
}

} // namespace
