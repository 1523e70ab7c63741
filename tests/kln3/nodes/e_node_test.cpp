#include "kln3/nodes/e_node.h"

#include "kln3/nodes/inequality_e_node.h"
#include "kln3/solve/dimension_jiggler.h"
#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace walk_test;

// A variable whose type the test sets (1 an angle).
class typed_variable : public variable {
public:
    typed_variable(KLN3_kln3_globals& g, KLN3_node_list* list, int type) : variable(g, list, "v"), type(type) {}
    int variable_type() override { return type; }
    int type;
};

struct eq_graph : graph {
    typed_variable* var_of(int type, double value)
    {
        auto* v = new typed_variable(g(), &nodes, type);
        v->set_value(value);
        return v;
    }
    KLN3_cf_node* add(KLN3_e_node* e, KLN3_variable_g_node* x, double c)
    {
        auto* cf = new KLN3_cf_node(g(), x->cf_list(), x, e, c);
        cf->set_coefficient_value(c);
        small_nodes.push_back(cf);
        e->add_term(cf);
        return cf;
    }
    // An equation with a fixed constant.
    template <class T = KLN3_e_node>
    T* fixed(double k)
    {
        auto* e = new T(g(), nullptr, &values, k);
        return e;
    }
    KLN3_e_node* linear(double k) { return new KLN3_e_node(g(), nullptr, &values, false, k); }
};

constexpr double pi = std::numbers::pi;

TEST(ENode, LinearResidualSolveForAndTermOrder)
{
    eq_graph t;
    auto* x = t.var_of(2, 1.0);
    auto* y = t.var_of(2, 2.0);
    KLN3_e_node* e = t.linear(4.0);  // 2x - 3y + 4
    KLN3_cf_node* cx = t.add(e, x, 2.0);
    KLN3_cf_node* cy = t.add(e, y, -3.0);
    EXPECT_DOUBLE_EQ(e->residual(), 0.0);
    EXPECT_TRUE(e->satisfied(false));
    y->set_value(2.1);
    EXPECT_NEAR(e->residual(), -0.3, 1e-12);
    EXPECT_FALSE(e->satisfied(false));
    EXPECT_DOUBLE_EQ(e->maximum_term_value(), std::fabs(-3.0 * 2.1));

    // Solving for x puts the equation back to zero.
    double xv = 0.0;
    ASSERT_TRUE(e->required_value(cx, &xv));
    x->set_value(xv);
    EXPECT_NEAR(e->residual(), 0.0, 1e-12);

    // Newest term first; the other variable of a two-term equation.
    KLN3_variable_g_node* vars[3] = {};
    EXPECT_EQ(e->get_assoc_v_nodes(1, vars, nullptr), 2);
    EXPECT_EQ(vars[0], y);
    EXPECT_EQ(vars[1], nullptr);
    EXPECT_EQ(e->other_variable(x), y);
    EXPECT_EQ(e->other_variable(y), x);
    EXPECT_EQ(e->other_variable(t.var_of(2, 0.0)), nullptr);
    EXPECT_EQ(e->term_of(x), cx);

    // A term below the angular resolution cannot be solved for, and the
    // output is left alone; removing a term keeps the others' order.
    auto* z = t.var_of(2, 0.0);
    KLN3_cf_node* cz = t.add(e, z, 1e-12);
    double out = 42.0;
    EXPECT_FALSE(e->solve_for(cz, 0.0, &out));
    EXPECT_EQ(out, 42.0);
    EXPECT_TRUE(e->remove_term(cy));
    EXPECT_FALSE(e->remove_term(cy));
    ASSERT_EQ(e->terms().size(), 2);
    EXPECT_EQ(e->terms()[0], cz);
    EXPECT_EQ(e->terms()[1], cx);
    e->add_term(cy);  // back, so that the fixture's teardown finds it
}

TEST(ENode, Equivalence)
{
    struct row {
        double c1, c2, k;
        int type2;
        bool fixed_constant;
        bool expected;
    };
    const row rows[] = {
        {2.0, -2.0, 0.0, 2, true, true},     // 2x - 2y = 0
        {2.0, -2.0, 1e-14, 2, true, false},  // constant too large
        {2.0, -1.9, 0.0, 2, true, false},    // coefficients do not cancel
        {2.0, -2.0, 0.0, 1, true, false},    // an angle and a length
        {2.0, -2.0, 0.0, 2, false, false},   // constant not fixed: not rigid
    };
    for (const row& r : rows) {
        eq_graph t;
        KLN3_e_node* e = r.fixed_constant ? t.linear(r.k) : new KLN3_e_node(t.g(), &t.values, true, false);
        t.add(e, t.var_of(2, 1.0), r.c1);
        t.add(e, t.var_of(r.type2, 1.0), r.c2);
        EXPECT_EQ(e->equivalence(), r.expected) << r.c2 << " " << r.k << " " << r.type2;
    }
    // A host coefficient makes the equation not rigid.
    eq_graph t;
    KLN3_e_node* e = t.linear(0.0);
    int host = 0;
    auto* a = t.var_of(2, 1.0);
    auto* cf = new KLN3_cf_node(t.g(), a->cf_list(), a, e, static_cast<void*>(&host));
    t.small_nodes.push_back(cf);
    e->add_term(cf);
    t.add(e, t.var_of(2, 1.0), -2.0);
    EXPECT_FALSE(e->rigid());
    EXPECT_FALSE(e->equivalence());
}

TEST(ENode, AngleToleranceGrowsWithLargestTerm)
{
    struct row {
        int type;
        double coefficient, residual;
        bool expected;
    };
    // Default resolutions: 1e-8 linear, 1e-11 angular.
    const row rows[] = {
        {2, 1.0, 1e-10, true},   // lengths: the linear resolution
        {1, 1.0, 1e-10, false},  // angles: the angular resolution
        {1, 1e5, 1e-9, true},    // 1e5 x 2.2e-14 exceeds the angular one
        {1, 1e5, 1e-8, false},
    };
    for (const row& r : rows) {
        eq_graph t;
        auto* x = t.var_of(r.type, 1.0);
        KLN3_e_node* e = t.linear(-r.coefficient + r.residual);
        t.add(e, x, r.coefficient);
        EXPECT_EQ(e->angle_expression(), r.type == 1);
        EXPECT_EQ(e->satisfied(false), r.expected) << r.type << " " << r.coefficient << " " << r.residual;
    }
    eq_graph t;
    KLN3_e_node* e = t.linear(0.0);
    t.add(e, t.var_of(1, 1.0), 1.0);
    t.add(e, t.var_of(2, 1.0), 1.0);
    EXPECT_TRUE(e->mixed_expression());
    EXPECT_FALSE(e->angle_expression());
}

TEST(ENode, InequalityResidualAndRequiredValue)
{
    eq_graph t;
    // Sum exactly 0 and sum -0.5.
    for (double x : {3.0, 2.5}) {
        auto* v = t.var_of(2, x);
        auto* e = t.fixed<KLN3_inequality_e_node>(-3.0);
        t.add(e, v, 1.0);
        EXPECT_TRUE(e->an_inequality());
        EXPECT_EQ(e->residual(), x == 3.0 ? 0.0 : -0.5);
    }
    struct row {
        double c, k, x, expected;
    };
    const row rows[] = {
        {1.0, -3.0, 2.0, 3.0},  // x - 3 >= 0 violated: onto the limit
        {1.0, -3.0, 5.0, 5.0},  // satisfied: stays
        {-1.0, 3.0, 5.0, 3.0},  // -x + 3 >= 0 violated
        {-1.0, 3.0, 1.0, 1.0},
    };
    for (const row& r : rows) {
        auto* v = t.var_of(2, r.x);
        auto* e = t.fixed<KLN3_inequality_e_node>(r.k);
        KLN3_cf_node* cf = t.add(e, v, r.c);
        double out = -1.0;
        ASSERT_TRUE(e->required_value(cf, &out));
        EXPECT_DOUBLE_EQ(out, r.expected) << r.c << " " << r.x;
    }
    auto* e = t.fixed<KLN3_inequality_e_node>(-3.0);
    KLN3_cf_node* cf = t.add(e, t.var_of(2, 0.0), 1e-12);
    double out = 7.0;
    EXPECT_FALSE(e->required_value(cf, &out));
    EXPECT_EQ(out, 7.0);
}

// A bounded inequality over a variable that carries a dimension of the
// given type (1 an angle, 0 a distance).
struct bounded : eq_graph {
    KLN3_bd_inequality_e_node* make(int dimension_type, bool has_lower, double lower, bool has_upper, double upper,
                                    double x = 0.0)
    {
        auto* limits = new KLN3_internal_bd_inequality(has_lower, has_upper);
        limits->set_lower_limit(lower);
        limits->set_upper_limit(upper);
        auto* e = new KLN3_bd_inequality_e_node(g(), &values, nullptr, limits);
        auto* d = new dimension(g(), &dimensions, dimension_type, "bounded");
        auto* v = var_of(2, x);
        v->set_variable_v(d);
        term_cf = add(e, v, 1.0);
        return e;
    }
    KLN3_cf_node* term_cf = nullptr;
};

TEST(BdInequalityENode, NearestLimitOfADistance)
{
    bounded t;
    KLN3_bd_inequality_e_node* e = t.make(0, true, -1.0, true, 1.0);
    EXPECT_FALSE(e->angle_expression());
    struct row {
        double x, expected;
        int side;
    };
    for (const row& r : {row{-3.0, -1.0, -1}, row{2.0, 1.0, 1}, row{0.5, 0.5, 0}}) {
        int side = 9;
        EXPECT_EQ(e->nearest_bound_value(r.x, 0.0, 2 * pi, &side), r.expected);
        EXPECT_EQ(side, r.side);
    }
    // Only a lower limit.
    KLN3_bd_inequality_e_node* low = t.make(0, true, 1.0, false, 0.0);
    EXPECT_EQ(low->nearest_bound_value(5.0, 0.0, 2 * pi), 5.0);
    EXPECT_EQ(low->nearest_bound_value(0.0, 0.0, 2 * pi), 1.0);
    // The residual and the required value follow the variable's value.
    KLN3_bd_inequality_e_node* e2 = t.make(0, true, -1.0, true, 1.0, 3.0);
    EXPECT_DOUBLE_EQ(e2->residual(), 2.0);
    double x = 0.0;
    ASSERT_TRUE(e2->required_value(t.term_cf, &x));
    EXPECT_EQ(x, 1.0);
    EXPECT_TRUE(e2->within_bounds(1.0 + 1e-9, true, false));
    EXPECT_FALSE(e2->within_bounds(1.0 + 1e-7, true, false));
}

TEST(BdInequalityENode, NearestLimitOfAnAngle)
{
    bounded t;
    // Limits spanning more than a period allow everything.
    KLN3_bd_inequality_e_node* wide = t.make(1, true, -1.0, true, 7.0);
    EXPECT_TRUE(wide->angle_expression());
    EXPECT_EQ(wide->nearest_bound_value(3.0, 0.0, 2 * pi), 3.0);

    // Period 8 keeps the distances exact. Limits [1, 2], then [6, 9]
    // (wrapping past 8: allowed [6, 8) and [0, 1]); at equal distance the
    // lower limit wins.
    KLN3_bd_inequality_e_node* inside = t.make(1, true, 1.0, true, 2.0);
    KLN3_bd_inequality_e_node* wraps = t.make(1, true, 6.0, true, 9.0);
    // Limits given a period too high are shifted down first.
    KLN3_bd_inequality_e_node* shifted = t.make(1, true, 17.0, true, 18.0);
    struct row {
        KLN3_bd_inequality_e_node* e;
        double x, expected;
        int side;
    };
    const row rows[] = {
        {inside, 1.5, 1.5, 0},   {inside, 0.5, 1.0, -1},  {inside, 4.0, 2.0, 1},
        {inside, 5.5, 1.0, -1},  {inside, 5.0, 2.0, 1},   {inside, 13.5, 1.0, -1},
        {wraps, 0.5, 0.5, 0},    {wraps, 7.0, 7.0, 0},    {wraps, 3.5, 6.0, -1},
        {wraps, 3.0, 1.0, 1},    {wraps, 4.5, 6.0, -1},   {shifted, 0.5, 1.0, -1},
        {shifted, 1.5, 1.5, 0},
    };
    for (const row& r : rows) {
        int side = 9;
        EXPECT_EQ(r.e->nearest_bound_value(r.x, 0.0, 8.0, &side), r.expected) << r.x;
        EXPECT_EQ(side, r.side) << r.x;
    }

    // Unsigned angles (high pi): limits [-0.5, 0.3] mirror to [0, 0.5].
    KLN3_bd_inequality_e_node* mirrored = t.make(1, true, -0.5, true, 0.3);
    int side = 9;
    EXPECT_EQ(mirrored->nearest_bound_value(-0.4, 0.0, pi, &side), -0.4);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(mirrored->nearest_bound_value(1.0, 0.0, pi, &side), 0.5);
    EXPECT_EQ(side, 1);

    // Within the angular resolution of a limit counts as within.
    EXPECT_TRUE(inside->within_bounds(2.0 + 1e-13, true, true));
    EXPECT_FALSE(inside->within_bounds(2.0 + 1e-9, true, false));
    EXPECT_TRUE(inside->within_bounds(1.25, true, true));
}

TEST(BdInequalityENode, CopySharesTheInternalEquation)
{
    bounded t;
    KLN3_bd_inequality_e_node* e = t.make(0, true, -1.0, true, 1.0);
    KLN3_e_node* copy = KLN3_copy_e_node(t.g(), e, &t.values);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->equation_data(), nullptr);
    EXPECT_EQ(copy->equation_data()->kind(), e->equation_data()->kind());
    // Changes through the copy reach the original's equation and back.
    copy->equation_data()->set_upper_limit(4.0);
    EXPECT_EQ(e->equation_data()->upper_limit(), 4.0);
    e->equation_data()->set_lower_limit(-2.0);
    EXPECT_EQ(copy->equation_data()->lower_limit(), -2.0);
    EXPECT_TRUE(copy->equation_data()->has_lower());
    // Nothing to copy from an equation without an internal equation.
    EXPECT_EQ(KLN3_copy_e_node(t.g(), t.linear(1.0), &t.values), nullptr);
}

// x^2 y - 3, which cannot be evaluated for x above a limit.
class product_e_node : public KLN3_e_node {
public:
    using KLN3_e_node::KLN3_e_node;
    bool residual(double* r) override
    {
        const double x = terms()[1]->variable_value();
        const double y = terms()[0]->variable_value();
        if (x > limit)
            return false;
        *r = x * x * y - 3.0;
        return true;
    }
    using KLN3_e_node::residual;
    double limit = 1e300;
};

TEST(CfNode, NumericDerivatives)
{
    eq_graph t;
    auto* x = t.var_of(2, 2.0);
    auto* y = t.var_of(2, 3.0);
    auto* e = new product_e_node(t.g(), &t.values, false, false);
    KLN3_cf_node* cx = t.add(e, x, 1.0);
    KLN3_cf_node* cy = t.add(e, y, 1.0);
    // No own value node: the angular resolution sets the step.
    EXPECT_DOUBLE_EQ(cx->step_in_variable(), 2.0 * std::sqrt(t.g().resnor()));

    double d = 0.0;
    ASSERT_TRUE(cx->derivative_value(&d));
    EXPECT_NEAR(d, 12.0, 1e-3);
    EXPECT_GT(d, 12.0);  // forward difference of a convex function
    EXPECT_EQ(cx->variable_value(), 2.0);
    EXPECT_NEAR(cy->derivative_value(), 4.0, 1e-3);

    // The forward evaluation fails: the backward difference answers.
    e->limit = 2.0;
    ASSERT_TRUE(cx->derivative_value(&d));
    EXPECT_NEAR(d, 12.0, 1e-3);
    EXPECT_LT(d, 12.0);
    EXPECT_EQ(cx->variable_value(), 2.0);
    e->limit = 1e300;

    ASSERT_TRUE(cx->second_derivative(cx, &d));
    EXPECT_NEAR(d, 6.0, 1e-3);
    ASSERT_TRUE(cx->second_derivative(cy, &d));
    EXPECT_NEAR(d, 4.0, 1e-3);
    EXPECT_NEAR(cy->second_derivative(cy), 0.0, 1e-3);
    EXPECT_EQ(cx->variable_value(), 2.0);
    EXPECT_EQ(cy->variable_value(), 3.0);

    // Nothing evaluates at all: failure is reported.
    e->limit = -1.0;
    EXPECT_FALSE(cx->derivative_value(&d));
}

TEST(ENode, MovingTheConstantAndStates)
{
    eq_graph t;
    auto* x = t.var_of(2, 1.5);
    auto* y = t.var_of(2, 2.0);
    // The host's constant is not fixed: it may move.
    auto* e = new KLN3_e_node(t.g(), &t.values, true, false);
    e->set_equation_data(new KLN3_cached_equation_data(t.g(), nullptr, nullptr));
    t.add(e, x, 2.0);
    t.add(e, y, -1.0);
    EXPECT_FALSE(e->satisfied(false));
    ASSERT_TRUE(e->can_be_made_satisfied());
    EXPECT_TRUE(e->set_at_satisfied_value());
    EXPECT_TRUE(e->already_made_satisfied());
    EXPECT_DOUBLE_EQ(e->residual(), 0.0);
    e->reset_satisfied_value();
    EXPECT_FALSE(e->already_made_satisfied());
    EXPECT_DOUBLE_EQ(e->residual(), 1.0);

    // A fixed constant cannot move.
    auto* f = new KLN3_e_node(t.g(), &t.values, true, false);
    f->set_equation_data(new KLN3_cached_equation_data(t.g(), 3.0, nullptr, nullptr));
    t.add(f, x, 1.0);
    EXPECT_FALSE(f->can_be_made_satisfied());
    EXPECT_FALSE(f->set_at_satisfied_value());

    // Redundancy leaves passive terms alone; not resolvable activates all.
    KLN3_cf_node* first = e->terms()[1];
    KLN3_cf_node* second = e->terms()[0];
    second->set_state(2);
    EXPECT_TRUE(e->make_redundant(0, false));
    EXPECT_EQ(first->state(), 1);
    EXPECT_EQ(second->state(), 2);
    e->set_not_resolvable();
    EXPECT_EQ(e->status(), 3);
    EXPECT_EQ(x->status(), 3);
    EXPECT_TRUE(e->all_active());
}

TEST(ENode, InitialiseAndSack)
{
    struct row {
        double k;
        bool fixed;
        bool with_term;
        int status;
    };
    // Initialised and not settled at once: unresolved (6).
    for (const row& r : {row{0.0, true, false, 16}, row{1e-14, true, false, 6}, row{0.0, false, false, 6},
                         row{0.0, true, true, 6}}) {
        eq_graph t;
        KLN3_e_node* e = r.fixed ? t.linear(r.k) : new KLN3_e_node(t.g(), &t.values, true, false);
        if (r.with_term)
            t.add(e, t.var_of(2, 0.0), 1.0);
        e->initialise();
        EXPECT_EQ(e->status(), r.status) << r.k << " " << r.fixed << " " << r.with_term;
    }
    // x - 2 = 0 over a fixed x = 2 is sacked; over a free x it is not.
    for (int fixed : {7, 0}) {
        eq_graph t;
        auto* x = t.var_of(2, 2.0);
        x->fixed = fixed;
        KLN3_e_node* e = t.linear(-2.0);
        KLN3_cf_node* cf = t.add(e, x, 1.0);
        e->sack();
        EXPECT_EQ(e->status(), fixed ? 16 : KLN3_NS_UNKNOWN);
        EXPECT_EQ(cf->passive(), fixed != 0);
    }
}

// Offsets i x scale: angles by 1e-3, distances by 1e-6.
class counting_jiggler : public KLN3_dimension_jiggler {
public:
    explicit counting_jiggler(KLN3_g3_globals& g) : KLN3_dimension_jiggler(g, true, 0, 0) {}
    double amount(int i) const override { return i; }
    double angle_scale() const override { return 1e-3; }
    double distance_scale() const override { return 1e-6; }
};

TEST(ENode, JiggleMovesConstantAndHostCoefficients)
{
    eq_graph t;
    counting_jiggler reference(t.g());
    const double constant_offset = reference.next_distance_offset();
    const double coefficient_offset = reference.next_angle_offset();
    ASSERT_NE(constant_offset, 0.0);
    ASSERT_NE(coefficient_offset, 0.0);

    auto* e = new KLN3_e_node(t.g(), &t.values, true, false);
    e->set_equation_data(new KLN3_cached_equation_data(t.g(), nullptr, nullptr));
    int host = 0;
    auto* x = t.var_of(2, 1.0);
    auto* hosted = new KLN3_cf_node(t.g(), x->cf_list(), x, e, static_cast<void*>(&host));
    t.small_nodes.push_back(hosted);
    e->add_term(hosted);
    KLN3_cf_node* given = t.add(e, t.var_of(2, 1.0), 2.0);
    counting_jiggler j(t.g());
    ASSERT_TRUE(e->jiggle(&j));
    EXPECT_DOUBLE_EQ(e->equation_data()->jiggle_value(), constant_offset);
    EXPECT_DOUBLE_EQ(hosted->coefficient_value(), coefficient_offset);
    EXPECT_DOUBLE_EQ(given->coefficient_value(), 2.0);

    // A rigid equation does not jiggle.
    KLN3_e_node* rigid = t.linear(1.0);
    KLN3_cf_node* term = t.add(rigid, t.var_of(2, 1.0), 3.0);
    EXPECT_FALSE(rigid->jiggle(&j));
    EXPECT_DOUBLE_EQ(term->coefficient_value(), 3.0);

    // A non-linear equation keeps the jiggled term sum.
    auto* nl = new KLN3_non_linear_e_node(t.g(), nullptr, &t.values);
    nl->set_equation_data(new KLN3_cached_equation_data(t.g(), nullptr, nullptr));
    t.add(nl, t.var_of(2, 4.0), 0.5);
    ASSERT_TRUE(nl->jiggle(&j));
    EXPECT_DOUBLE_EQ(nl->stored_sum(), 2.0);
}

}  // namespace
