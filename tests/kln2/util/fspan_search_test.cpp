#include "kln2/util/fspan.h"

#include "kln2/util/fval.h"
#include "kln2/util/fval_fixtures.h"
#include "kln2/util/resolution.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kln2_test::function_spec;
using kln2_test::make_spec;
using kln2_test::test_fval;

const QTW_resolution res(1e-8, 1e-11);

// One span over [t0, t1] of a function, with its values owned by the list.
class one_span {
public:
    one_span(std::shared_ptr<function_spec> spec, double t0, double t1) : spec_(std::move(spec)) {
        span = QTW_get_fspan(new test_fval(t0, res, spec_), new test_fval(t1, res, spec_), &list,
                             res, nullptr);
    }
    ~one_span() { span->erase(); }
    QTW_fspan_list list;
    QTW_fspan* span;

private:
    std::shared_ptr<function_spec> spec_;
};

TEST(QtwFspanSearch, ApproxExtremesOfParabola) {
    auto spec = make_spec([](double t) { return (t - 0.5) * (t - 0.5) - 0.01; },
                          [](double t) { return 2.0 * (t - 0.5); });
    one_span s(spec, 0.0, 1.0);
    double values[2], params[2];
    ASSERT_EQ(s.span->approx_extremes(values, params), 1);
    EXPECT_NEAR(params[0], 0.5, 1e-15);
    EXPECT_NEAR(values[0], -0.01, 1e-15);  // the cubic model reproduces a parabola

    QTW_fval* opposite = nullptr;
    ASSERT_TRUE(s.span->find_opposite(&opposite));
    ASSERT_NE(opposite, nullptr);
    EXPECT_NEAR(opposite->t(), 0.5, 1e-15);
    EXPECT_LT(opposite->value(), 0.0);
    delete opposite;
    EXPECT_EQ(spec->live, 2);
}

TEST(QtwFspanSearch, ApproxExtremesOfCubicInIncreasingOrder) {
    // f = (t - 0.2)(t - 0.5)(t - 0.9) has extremes at the roots of f'.
    auto f = [](double t) { return (t - 0.2) * (t - 0.5) * (t - 0.9); };
    auto df = [](double t) { return 3.0 * t * t - 3.2 * t + 0.73; };
    one_span s(make_spec(f, df), 0.0, 1.0);
    double values[2], params[2];
    ASSERT_EQ(s.span->approx_extremes(values, params), 2);
    const double disc = std::sqrt(3.2 * 3.2 - 12.0 * 0.73);
    EXPECT_NEAR(params[0], (3.2 - disc) / 6.0, 1e-14);
    EXPECT_NEAR(params[1], (3.2 + disc) / 6.0, 1e-14);
    EXPECT_NEAR(values[0], f(params[0]), 1e-14);
    EXPECT_NEAR(values[1], f(params[1]), 1e-14);
}

TEST(QtwFspanSearch, NoOppositeAboveZero) {
    auto spec = make_spec([](double t) { return (t - 0.5) * (t - 0.5) + 1.0; },
                          [](double t) { return 2.0 * (t - 0.5); });
    one_span s(spec, 0.0, 1.0);
    QTW_fval* opposite = reinterpret_cast<QTW_fval*>(&s);
    EXPECT_TRUE(s.span->find_opposite(&opposite));
    EXPECT_EQ(opposite, nullptr);
    EXPECT_EQ(spec->live, 2);  // the candidate was released
}

TEST(QtwFspanSearch, EqualEndsWithFlatExtremeGiveNothing) {
    // The extreme stands out from the mean of the equal end values by far
    // less than the value resolution.
    auto spec = make_spec([](double t) { return 1e-12 * (t - 0.5) * (t - 0.5) + 1.0; },
                          [](double t) { return 2e-12 * (t - 0.5); });
    spec->value_resolution = 1e-8;
    one_span s(spec, 0.0, 1.0);
    double values[2], params[2];
    EXPECT_EQ(s.span->approx_extremes(values, params), 0);
}

TEST(QtwFspanSearch, FindRootNewtonAndBrent) {
    auto f = [](double t) { return t * t * t - 0.2; };
    auto df = [](double t) { return 3.0 * t * t; };
    {
        // Ends with derivatives: the Newton variant.
        auto spec = make_spec(f, df);
        one_span s(spec, 0.0, 1.0);
        s.span->start_fval()->prepare_derivs(1);
        s.span->end_fval()->prepare_derivs(1);
        QTW_fval* root = nullptr;
        ASSERT_TRUE(s.span->find_root(&root, false));
        ASSERT_NE(root, nullptr);
        EXPECT_NEAR(root->t(), std::cbrt(0.2), 1e-10);
        EXPECT_FALSE(root->discontinuous());
        delete root;
    }
    {
        // Ends without derivatives: the Brent variant.
        auto spec = make_spec(f, df);
        one_span s(spec, 0.0, 1.0);
        QTW_fval* root = nullptr;
        ASSERT_TRUE(s.span->find_root(&root, false));
        ASSERT_NE(root, nullptr);
        EXPECT_NEAR(root->t(), std::cbrt(0.2), 1e-10);
        delete root;
    }
}

TEST(QtwFspanSearch, RootOnJumpCarriesDiscontinuity) {
    auto spec = make_spec([](double t) { return t < 0.5 ? -1.0 : 1.0; }, [](double) { return 0.0; });
    one_span s(spec, 0.0, 1.0);
    QTW_fval* root = nullptr;
    ASSERT_TRUE(s.span->find_root(&root, false));
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->t(), 0.5, 1e-8);
    ASSERT_TRUE(root->discontinuous());
    double left = 0.0, right = 0.0;
    EXPECT_TRUE(root->discontinuity()->l_value(&left));
    EXPECT_TRUE(root->discontinuity()->r_value(&right));
    EXPECT_EQ(left, -1.0);
    EXPECT_EQ(right, 1.0);
    delete root;
}

TEST(QtwFspanSearch, ConvergedRootWithLargeValueIsRejected) {
    // The function jumps from -41 to +41 value resolutions: the bracket
    // closes with a residual below 1e-10 (a root to the solver), but 41
    // resolutions is no root of the function.
    const double vr = 1e-12;
    auto spec = make_spec([vr](double t) { return t < 0.5 ? -41.0 * vr : 41.0 * vr; },
                          [](double) { return 0.0; });
    spec->value_resolution = vr;
    one_span s(spec, 0.0, 1.0);
    QTW_fval* root = reinterpret_cast<QTW_fval*>(&s);
    EXPECT_TRUE(s.span->find_root(&root, false));
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(spec->live, 2);

    // With 39 resolutions the same root is accepted.
    auto near_spec = make_spec([vr](double t) { return t < 0.5 ? -39.0 * vr : 39.0 * vr; },
                               [](double) { return 0.0; });
    near_spec->value_resolution = vr;
    one_span n(near_spec, 0.0, 1.0);
    QTW_fval* accepted = nullptr;
    EXPECT_TRUE(n.span->find_root(&accepted, false));
    ASSERT_NE(accepted, nullptr);
    delete accepted;
}

TEST(QtwFspanSearch, ExactExtremeOfDerivative) {
    auto spec = make_spec([](double t) { return (t - 0.3) * (t - 0.3) - 0.5; },
                          [](double t) { return 2.0 * (t - 0.3); });
    one_span s(spec, 0.0, 1.0);
    QTW_fval* extreme = nullptr;
    ASSERT_EQ(s.span->exact_extremes(&extreme), 1);
    ASSERT_NE(extreme, nullptr);
    EXPECT_NEAR(extreme->t(), 0.3, 1e-10);
    delete extreme;

    // No sign change of the derivative: nothing.
    one_span monotone(make_spec([](double t) { return t; }, [](double) { return 1.0; }), 0.0, 1.0);
    EXPECT_EQ(monotone.span->exact_extremes(&extreme), 0);
    EXPECT_EQ(extreme, nullptr);
}

TEST(QtwFspanSearch, OppositeFallsBackToExactExtreme) {
    // The ends (value 0.1, slopes -2 and +2) make the model the parabola
    // 0.1 - 2t + 2t^2, whose extreme at 0.5 predicts -0.4. A bump that
    // vanishes with its slope at both ends lifts the function to 0.05 there,
    // a poor approximation, while its true minimum, left of 0.5, is negative:
    // the exact extreme is searched and returned.
    auto f = [](double t) {
        const double u = t * (1.0 - t);
        return 0.1 - 2.0 * t + 2.0 * t * t + 7.2 * u * u * (1.0 + 4.0 * (t - 0.5));
    };
    auto df = [](double t) {
        const double u = t * (1.0 - t);
        const double du = 1.0 - 2.0 * t;
        return -2.0 + 4.0 * t + 7.2 * (2.0 * u * du * (1.0 + 4.0 * (t - 0.5)) + 4.0 * u * u);
    };
    ASSERT_NEAR(f(0.5), 0.05, 1e-15);
    auto spec = make_spec(f, df);
    one_span s(spec, 0.0, 1.0);
    double values[2], params[2];
    ASSERT_EQ(s.span->approx_extremes(values, params), 1);
    EXPECT_NEAR(values[0], -0.4, 1e-14);
    QTW_fval* opposite = nullptr;
    ASSERT_TRUE(s.span->find_opposite(&opposite));
    ASSERT_NE(opposite, nullptr);
    EXPECT_LT(opposite->value(), 0.0);
    EXPECT_LT(opposite->t(), 0.5);
    EXPECT_NEAR(df(opposite->t()), 0.0, 1e-8);
    delete opposite;
    EXPECT_EQ(spec->live, 2);
}

TEST(QtwFspanSearch, SafePointInsideStart) {
    auto spec = make_spec([](double t) { return t; }, [](double) { return 1.0; });
    spec->parameter_resolution = 0.125;
    {
        one_span s(spec, 0.0, 0.25);  // two tolerances long: no interior
        QTW_fval* safe = reinterpret_cast<QTW_fval*>(&s);
        EXPECT_TRUE(s.span->find_safe(&safe));
        EXPECT_EQ(safe, nullptr);
    }
    {
        one_span s(spec, 0.0, 1.25);  // ten tolerances
        QTW_fval* safe = nullptr;
        EXPECT_TRUE(s.span->find_safe(&safe));
        ASSERT_NE(safe, nullptr);
        EXPECT_DOUBLE_EQ(safe->t(), 0.125 + 0.008 * 0.125);
        delete safe;
    }
    // Where the function has no value near the start, farther fractions are
    // tried.
    auto partial = std::make_shared<function_spec>();
    partial->parameter_resolution = 0.125;
    partial->f = [](double t, int, double* v, double* d) {
        *v = t;
        if (d != nullptr)
            *d = 1.0;
        return t > 0.2 || t == 0.0 || t == 1.25;
    };
    one_span s(partial, 0.0, 1.25);
    QTW_fval* safe = nullptr;
    EXPECT_TRUE(s.span->find_safe(&safe));
    ASSERT_NE(safe, nullptr);
    EXPECT_DOUBLE_EQ(safe->t(), 0.125 + 0.1 * 1.0);
    delete safe;
}

} // namespace
