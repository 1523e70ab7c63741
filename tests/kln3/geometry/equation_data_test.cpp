#include "kln3/geometry/equation_data.h"

#include <gtest/gtest.h>

#include "kln3/geometry/number.h"
#include "kln3/solve/dimension_jiggler.h"
#include "tests/kln3/base/system_fixture.h"
#include "tests/kln3/null_frustum.h"

namespace {

KLN3_application_equation* equation(int i) { return reinterpret_cast<KLN3_application_equation*>(0x100 * i); }
KLN3_application_variable* variable(int i) { return reinterpret_cast<KLN3_application_variable*>(0x200 * i); }
KLN3_application_eqn_coefficient* coefficient(int i)
{
    return reinterpret_cast<KLN3_application_eqn_coefficient*>(0x300 * i);
}

// A host that answers the equation callbacks from its fields and counts the
// calls.
struct equation_host : null_frustum {
    double constant = 0.0;
    double coefficient = 0.0;
    double derivative = 0.0;
    KLN3_equation_status residual_answer = KLN3_EQUATION_OK;
    KLN3_equation_status derivative_answer = KLN3_EQUATION_OK;
    int calls = 0;
    int statuses = 0;
    double equation_constant_value(KLN3_application_equation*) override
    {
        ++calls;
        return constant;
    }
    double equation_coefficient_value(KLN3_application_equation*, KLN3_application_variable*, void*) override
    {
        ++calls;
        return coefficient;
    }
    KLN3_equation_status equation_residual(KLN3_application_equation*, double* out) override
    {
        ++calls;
        *out = 0.125;
        return residual_answer;
    }
    KLN3_equation_status equation_derivative_value(KLN3_application_equation*, KLN3_application_variable*, void*,
                                                   double* out) override
    {
        ++calls;
        *out = derivative;
        return derivative_answer;
    }
    void e_status(KLN3_d_node_status, KLN3_d_node_status, KLN3_application_equation*) override { ++statuses; }
};

// Amount i, scales 10 (angles) and 1000 (distances).
struct counting_jiggler : KLN3_dimension_jiggler {
    explicit counting_jiggler(KLN3_g3_globals& g, int start) : KLN3_dimension_jiggler(g, true, start, start) {}
    double amount(int i) const override { return i; }
    double angle_scale() const override { return 10.0; }
    double distance_scale() const override { return 1000.0; }
};

struct EquationData : ::testing::Test {
    test_system sys;
    KLN3_g3_globals& g = sys.globals;
    equation_host host;
};

TEST_F(EquationData, JigglersAdvanceEachCounterAndWrapPastAThousand)
{
    counting_jiggler j(g, 999);
    EXPECT_EQ(j.next_angle_offset(), 10000.0);
    EXPECT_EQ(j.next_angle_offset(), 1000.0);  // 1001 restarts at 100
    EXPECT_EQ(j.angle_counter(), 100);
    EXPECT_EQ(j.distance_counter(), 999);
    EXPECT_EQ(j.next_distance_offset(), 1000000.0);
}

TEST_F(EquationData, AFixedConstantIsNeverAskedOrJiggled)
{
    KLN3_cached_equation_data data(g, 2.5, equation(1), &host);
    EXPECT_TRUE(data.fixed_constant());
    EXPECT_TRUE(data.host_status());
    EXPECT_EQ(data.value(), 2.5);
    EXPECT_FALSE(data.update_cache(true));
    counting_jiggler j(g, 9);
    data.jiggle(&j, false);
    EXPECT_EQ(data.jiggle_value(), 0.0);
    EXPECT_EQ(j.distance_counter(), 9);
    EXPECT_EQ(host.calls, 0);
}

TEST_F(EquationData, SatisfiedValuesReplaceTheConstantUntilReset)
{
    KLN3_cached_equation_data data(g, equation(1), &host);
    counting_jiggler j(g, 9);
    data.jiggle(&j, true);
    EXPECT_EQ(data.jiggle_value(), 100.0);
    EXPECT_FALSE(data.already_made_satisfied());
    data.set_satisfied_value(-4.0);
    data.set_satisfied_value(-3.0);
    EXPECT_TRUE(data.already_made_satisfied());
    EXPECT_EQ(data.value(), -3.0 + 100.0);
    data.reset_satisfied_value();
    EXPECT_FALSE(data.already_made_satisfied());
    EXPECT_EQ(data.value(), 0.0 + 100.0);
    data.jiggle(nullptr, true);
    EXPECT_EQ(data.value(), 0.0);
}

TEST_F(EquationData, UpdatingTheCachedConstantFollowsTheKind)
{
    struct case_t {
        int kind;
        double new_constant;
        bool report;
        bool answer;
        double stored;
        int calls;
    };
    const case_t cases[] = {
        {1, 7.0, false, true, 0.0, 0},         // non-linear: true at once
        {100, 7.0, true, false, 0.0, 0},       // bounded-dimension bounds
        {0, 7.0, true, true, 7.0, 1},          // linear equation
        {2, 7.0, true, true, 7.0, 1},          // linear inequality
        {0, 7.0, false, false, 7.0, 1},        // no report asked
        {0, 1e-15, true, false, 1e-15, 1},     // moved, but not beyond 10 eps
        {0, 3e-15, true, true, 3e-15, 1},
    };
    for (const case_t& c : cases) {
        host.calls = 0;
        host.constant = c.new_constant;
        KLN3_cached_equation_data data(g, equation(2), &host);
        data.set_kind(c.kind);
        EXPECT_EQ(data.update_cache(c.report), c.answer) << c.kind << " " << c.new_constant;
        EXPECT_EQ(data.constant(), c.stored);
        EXPECT_EQ(host.calls, c.calls);
    }
}

TEST_F(EquationData, HostResidualsAndStatuses)
{
    KLN3_cached_equation_data data(g, equation(3), &host);
    double r = 0.0;
    EXPECT_TRUE(data.residual(&r));
    EXPECT_EQ(r, 0.125);
    host.residual_answer = KLN3_EQUATION_FAIL;
    EXPECT_FALSE(data.residual(&r));
    EXPECT_EQ(r, 1.0);

    data.status_changed(KLN3_d_node_status{}, KLN3_d_node_status{});
    EXPECT_EQ(host.statuses, 0);
    data.status_changed(KLN3_d_node_status{}, static_cast<KLN3_d_node_status>(1));
    EXPECT_EQ(host.statuses, 1);
    EXPECT_FALSE(data.inequality());
    data.set_kind(2);
    EXPECT_TRUE(data.inequality());
}

TEST_F(EquationData, TheBaseKindAnswersFromItsBoundedDimensionInequality)
{
    KLN3_equation_data data(g, new KLN3_internal_bd_inequality(true, false));
    data.set_kind(KLN3_equation_data::bounded_dimension_kind);
    EXPECT_TRUE(data.has_lower());
    EXPECT_FALSE(data.has_upper());
    data.set_lower_limit(-2.0);
    data.set_upper_limit(5.0);
    EXPECT_EQ(data.lower_limit(), -2.0);
    EXPECT_EQ(data.upper_limit(), 5.0);
    double r = 9.0;
    EXPECT_FALSE(data.residual(&r));
    EXPECT_EQ(r, 9.0);
    EXPECT_FALSE(data.inequality());
    EXPECT_FALSE(data.fixed_constant());
    EXPECT_FALSE(data.update_cache(true));
    counting_jiggler j(g, 9);
    data.jiggle(&j, false);
    EXPECT_EQ(data.value(), 0.0 + 10000.0);

    // Without an internal equation everything answers nothing.
    KLN3_equation_data empty(g, nullptr);
    empty.set_upper_limit(1.0);
    EXPECT_EQ(empty.upper_limit(), 0.0);
    EXPECT_FALSE(empty.has_upper());
}

TEST_F(EquationData, CoefficientsFromTheHost)
{
    KLN3_cached_equation_data linear(g, equation(1), &host);
    KLN3_variable v(g, variable(1), &host);

    KLN3_equation_coefficient numeric(g, 1.5, &linear, &v);
    host.coefficient = 8.0;
    EXPECT_FALSE(numeric.update_cache(true));
    EXPECT_EQ(numeric.value(), 1.5);
    counting_jiggler j(g, 9);
    numeric.jiggle(&j);
    EXPECT_EQ(numeric.value(), 1.5);

    KLN3_equation_coefficient hosted(g, coefficient(1), &linear, &v);
    EXPECT_EQ(hosted.value(), 0.0);
    EXPECT_TRUE(hosted.update_cache(true));
    EXPECT_EQ(hosted.value(), 8.0);
    EXPECT_FALSE(hosted.update_cache(true));  // unchanged
    hosted.jiggle(&j);
    EXPECT_EQ(hosted.value(), 8.0 + 100.0);
    hosted.jiggle(nullptr);
    EXPECT_EQ(hosted.value(), 8.0);

    // Derivatives come only for a non-linear host equation over a host
    // variable.
    double d = 0.0;
    host.derivative = 0.5;
    EXPECT_FALSE(hosted.derivative_value(&d));
    linear.set_kind(1);
    EXPECT_FALSE(hosted.update_cache(true));
    EXPECT_TRUE(hosted.derivative_value(&d));
    EXPECT_EQ(d, 0.5);
    host.derivative_answer = KLN3_EQUATION_FAIL;
    EXPECT_FALSE(hosted.derivative_value(&d));
    KLN3_variable internal(g, nullptr, &host);
    host.derivative_answer = KLN3_EQUATION_OK;
    KLN3_equation_coefficient on_internal(g, coefficient(2), &linear, &internal);
    EXPECT_FALSE(on_internal.derivative_value(&d));
}

}  // namespace
