// Two variables tied by a satisfied equation with coefficients +1 and -1.

#include "node_fixture.h"

#include "kln2/geometry/variable.h"
#include "kln2/nodes/e_node.h"

namespace {

using kln2_node_test::NodeTest;

class UnitEquationTest : public NodeTest {
protected:
    ~UnitEquationTest() override { equations.delete_all(); }
    KLN2_variable_g_node* variable(double value) {
        return new KLN2_variable_g_node(nullptr, system->unknown_list, counts, mg, value);
    }
    // The equation a u + b v + constant = 0 over the two variables.
    KLN2_e_node* equation(int kind, KLN2_g_node* u, double a, KLN2_g_node* v, double b, double constant) {
        auto* e = new KLN2_e_node(kind, &equations, mg);
        e->add_term(u, a);
        e->add_term(v, b);
        e->constant = constant;
        return e;
    }
    KLN2_e_node_list equations;
};

TEST_F(UnitEquationTest, CoefficientsKindsAndResiduals) {
    const double tol = 2.220446049250313e-15;  // the numerical tolerance
    struct row {
        int kind;
        double a;
        double b;
        double constant;  // u = 3, v = 5
        bool expected;
    };
    const row rows[] = {
        {0, 1.0, -1.0, 2.0, true},           // u - v + 2 = 0
        {3, -1.0, 1.0, -2.0, true},          // -u + v - 2 = 0
        {0, 1.0, -1.0, 1.0, false},          // not satisfied
        {1, 1.0, -1.0, 2.0, false},          // not a linear kind
        {0, 1.0, 1.0, -8.0, false},          // u + v = 8: same signs
        {0, 2.0, -2.0, 4.0, false},          // not unit coefficients
        {0, 1.0 + 0.2 * tol, -1.0, 2.0, true},  // within the tolerance
        {0, 1.0 + 4.0 * tol, -1.0, 2.0 - 12.0 * tol, false},  // satisfied, coefficient off
    };
    for (const row& r : rows) {
        KLN2_variable_g_node* u = variable(3.0);
        KLN2_variable_g_node* v = variable(5.0);
        equation(r.kind, u, r.a, v, r.b, r.constant);
        EXPECT_EQ(u->shares_unit_equation_with(v), r.expected) << r.kind << " " << r.a << " " << r.b;
        EXPECT_EQ(v->shares_unit_equation_with(u), r.expected);
    }
}

TEST_F(UnitEquationTest, OnlyVariablesSharingTheEquation) {
    KLN2_variable_g_node* u = variable(3.0);
    KLN2_variable_g_node* v = variable(5.0);
    KLN2_variable_g_node* w = variable(5.0);
    equation(0, u, 1.0, w, 1.0, -8.0);  // u + w = 8
    auto* single = new KLN2_e_node(0, &equations, mg);  // v - 5 = 0
    single->add_term(v, 1.0);
    single->constant = -5.0;
    EXPECT_FALSE(u->shares_unit_equation_with(v));
    EXPECT_FALSE(v->shares_unit_equation_with(u));
    equation(0, u, 1.0, v, -1.0, 2.0);
    EXPECT_TRUE(u->shares_unit_equation_with(v));
    // Plain geometry nodes are no variables.
    KLN2_g_node* p = point(0, 0);
    EXPECT_FALSE(u->shares_unit_equation_with(p));
    EXPECT_FALSE(p->shares_unit_equation_with(u));
    EXPECT_FALSE(u->shares_unit_equation_with(nullptr));
    // An equation that goes takes its computed-from entries with it.
    ASSERT_EQ(v->cf_node_count(), 2);
    single->remove_and_delete();
    EXPECT_EQ(v->cf_node_count(), 1);
    EXPECT_TRUE(u->shares_unit_equation_with(v));
}

} // namespace
