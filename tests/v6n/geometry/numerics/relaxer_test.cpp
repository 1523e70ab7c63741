// The Newton relaxer: convergence on small systems, the singular limits of
// its linear systems, clipping of steps to the bounds, damping of a rising
// residual, and the restoring of the last estimate on every failure.

#include "v6n/geometry/numerics/relaxer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "v6n/geometry/tolerance/resolution.h"

namespace {

// A relaxer over a residual function given as a lambda: f(x, residual,
// jacobian or null) answers false when it cannot evaluate.
class function_relaxer : public VZ_relaxer {
public:
    using function = std::function<bool(const double* x, double* r, double (*j)[2])>;

    function_relaxer(int n, const VZ_resolution* res, function f)
        : VZ_relaxer(n, n == 1 ? static_cast<VZ_linear_system*>(&one) : &two, res), f_(std::move(f))
    {
    }
    int evaluate(int order) override
    {
        ++evaluations;
        if (!f_(values, residual, order >= 1 ? jacobian : nullptr))
            return -1;
        return order >= 1 ? 1 : 0;
    }

    VZ_linear_system_1x1 one;
    VZ_linear_system_2x2 two;
    int evaluations = 0;

private:
    function f_;
};

class Relaxer : public ::testing::Test {
protected:
    VZ_resolution res;
};

TEST_F(Relaxer, ALinearSystemConvergesAtOnce)
{
    // 2x + y = 3, x - y = 0.
    function_relaxer r(2, &res, [](const double* x, double* f, double (*j)[2]) {
        f[0] = 2 * x[0] + x[1] - 3;
        f[1] = x[0] - x[1];
        if (j) {
            j[0][0] = 2, j[0][1] = 1, j[1][0] = 1, j[1][1] = -1;
        }
        return true;
    });
    r.set_est(0, 10.0);
    r.set_est(1, -4.0);
    ASSERT_TRUE(r.doit());
    EXPECT_NEAR(r.values[0], 1.0, 1e-15);
    EXPECT_NEAR(r.values[1], 1.0, 1e-15);
    // One Newton step, then its check and a converging zero step.
    EXPECT_LE(r.evaluations, 4);
    EXPECT_FALSE(r.at_bound);
}

TEST_F(Relaxer, ANonlinearEquationConvergesQuadratically)
{
    function_relaxer r(1, &res, [](const double* x, double* f, double (*j)[2]) {
        f[0] = x[0] * x[0] - 2.0;
        if (j)
            j[0][0] = 2 * x[0];
        return true;
    });
    r.set_est(0, 3.0);
    ASSERT_TRUE(r.doit());
    EXPECT_NEAR(r.values[0], std::sqrt(2.0), 1e-12);
    EXPECT_LT(r.evaluations, 20);
}

TEST_F(Relaxer, SingularLimitsOfTheLinearSystems)
{
    double A[4] = {1e-10, 0, 0, 1e-11};
    double b[2] = {1, 1};
    double x[2] = {7, 7};
    VZ_linear_system_2x2 two;
    two.A = A;
    two.b = b;
    two.x = x;
    EXPECT_FALSE(two.solve(&res));  // det 1e-21
    A[3] = 1e-9;                    // det 1e-19
    ASSERT_TRUE(two.solve(&res));
    EXPECT_DOUBLE_EQ(x[0], -1e10);
    EXPECT_DOUBLE_EQ(x[1], -1e9);
    VZ_linear_system_1x1 one;
    one.A = A;
    one.b = b;
    one.x = x;
    A[0] = 0.5e-20;
    EXPECT_FALSE(one.solve(&res));
    A[0] = 2.0;
    ASSERT_TRUE(one.solve(&res));
    EXPECT_EQ(x[0], -0.5);
}

TEST_F(Relaxer, StepsAreClippedToTheBounds)
{
    // From inside across the upper bound of x: the whole step shrinks so
    // that x lands on it, y moving in proportion.
    double old_point[2] = {0.0, 0.0};
    double new_point[2] = {2.0, 4.0};
    const bool bounded[2] = {true, false};
    const double lower[2] = {-1.0, 0.0};
    const double upper[2] = {1.0, 0.0};
    EXPECT_EQ(VZ_clip_step_to_bounds(2, old_point, new_point, bounded, lower, upper), 0);
    EXPECT_EQ(new_point[0], 1.0);
    EXPECT_DOUBLE_EQ(new_point[1], 2.0);

    // No crossing: nothing moves.
    double a[2] = {0.0, 0.0};
    double b[2] = {0.5, 9.0};
    EXPECT_EQ(VZ_clip_step_to_bounds(2, a, b, bounded, lower, upper), 1);
    EXPECT_EQ(b[1], 9.0);

    // A start beyond one bound and an end beyond it, with another crossing:
    // the bounds cannot be met.
    const bool both[2] = {true, true};
    const double lo[2] = {-1.0, -1.0};
    const double hi[2] = {1.0, 1.0};
    double c[2] = {2.0, 0.0};
    double d[2] = {3.0, 5.0};
    EXPECT_EQ(VZ_clip_step_to_bounds(2, c, d, both, lo, hi), -1);

    // A relaxer whose root lies beyond its bound stops on the bound.
    function_relaxer r(1, &res, [](const double* x, double* f, double (*j)[2]) {
        f[0] = x[0] - 5.0;
        if (j)
            j[0][0] = 1.0;
        return true;
    });
    r.set_est(0, 0.0);
    r.set_bounds(0, -1.0, 1.0);
    ASSERT_TRUE(r.doit());
    EXPECT_EQ(r.values[0], 1.0);
    EXPECT_TRUE(r.at_bound);
    EXPECT_TRUE(r.at_bound_now());
}

TEST_F(Relaxer, FailuresRestoreTheLastEstimate)
{
    // An evaluation that fails away from the start.
    function_relaxer r(1, &res, [](const double* x, double* f, double (*j)[2]) {
        if (x[0] > 0.5)
            return false;
        f[0] = x[0] - 2.0;
        if (j)
            j[0][0] = 1.0;
        return true;
    });
    r.set_est(0, 0.0);
    EXPECT_FALSE(r.doit());
    EXPECT_EQ(r.values[0], 0.0);

    // A residual that keeps growing however the step is halved.
    function_relaxer rising(1, &res, [](const double* x, double* f, double (*j)[2]) {
        f[0] = 1.0 + std::fabs(x[0] - 1.0) * 1e6;
        if (j)
            j[0][0] = -1.0;  // points the wrong way
        return true;
    });
    rising.set_est(0, 1.0);
    EXPECT_FALSE(rising.doit());
    EXPECT_EQ(rising.values[0], 1.0);

    // A singular Jacobian.
    function_relaxer flat(1, &res, [](const double*, double* f, double (*j)[2]) {
        f[0] = 1.0;
        if (j)
            j[0][0] = 0.0;
        return true;
    });
    flat.set_est(0, 3.0);
    EXPECT_FALSE(flat.doit());
    EXPECT_EQ(flat.values[0], 3.0);
}

}  // namespace
