#include "kln3/nodes/variable_g_node.h"

#include "kln3/base/jiggle_iterator.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/inequality_e_node.h"

#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace walk_test;

constexpr double pi = std::numbers::pi;

struct var_graph : graph {
    // A variable of the kind (0 distance, 1 angle, 2 simple) at a value.
    KLN3_variable_g_node* var(int kind, double value)
    {
        auto* v = new KLN3_variable_g_node(g(), &nodes, kind);
        v->move_to_tail();
        v->set_value(value);
        return v;
    }
    KLN3_cf_node* term(KLN3_e_node* e, KLN3_variable_g_node* x, double c)
    {
        auto* cf = new KLN3_cf_node(g(), x->cf_list(), x, e, c);
        cf->move_to_tail();
        cf->set_coefficient_value(c);
        small_nodes.push_back(cf);
        e->add_term(cf);
        return cf;
    }
    // Rigid c x + k >= 0 and c x + k = 0 on one variable.
    KLN3_e_node* inequality(KLN3_variable_g_node* x, double c, double k)
    {
        auto* e = new KLN3_inequality_e_node(g(), nullptr, &values, k);
        e->move_to_tail();
        term(e, x, c);
        return e;
    }
    KLN3_e_node* equality(KLN3_variable_g_node* x, double c, double k)
    {
        auto* e = new KLN3_e_node(g(), nullptr, &values, false, k);
        e->move_to_tail();
        term(e, x, c);
        return e;
    }
    // x - y = 0.
    KLN3_e_node* equivalence(KLN3_variable_g_node* x, KLN3_variable_g_node* y)
    {
        auto* e = new KLN3_e_node(g(), nullptr, &values, false, 0.0);
        e->move_to_tail();
        term(e, x, 1.0);
        term(e, y, -1.0);
        return e;
    }
    // A variable bounded below by `lower` and above by `upper`.
    KLN3_variable_g_node* bounded(double value, double lower, double upper, int kind = 2)
    {
        KLN3_variable_g_node* x = var(kind, value);
        inequality(x, 1.0, -lower);
        inequality(x, -1.0, upper);
        return x;
    }
};

TEST(VariableNode, NearestBoundAndSetWithinBounds)
{
    struct row {
        double value;
        double nearest;
        double kept;
        double within;
    };
    const row rows[] = {{2.5, 3.0, 2.5, 2.5}, {1.9, 1.0, 1.9, 1.9}, {4.0, 3.0, 3.0, 3.0}, {0.0, 1.0, 1.0, 1.0}};
    for (const row& r : rows) {
        var_graph gr;
        KLN3_variable_g_node* x = gr.bounded(r.value, 1.0, 3.0);
        double upper = 0, lower = 0;
        bool has_upper = false, has_lower = false;
        ASSERT_TRUE(x->bounds(&upper, &has_upper, &lower, &has_lower, false));
        EXPECT_TRUE(has_upper && has_lower);
        EXPECT_DOUBLE_EQ(lower, 1.0);
        EXPECT_DOUBLE_EQ(upper, 3.0);
        double out = 0.0;
        EXPECT_TRUE(x->nearest_bound(&out, false));
        EXPECT_DOUBLE_EQ(out, r.nearest) << r.value;
        EXPECT_TRUE(x->nearest_bound(&out, true));
        EXPECT_DOUBLE_EQ(out, r.kept) << r.value;
        x->set_within_bounds();
        EXPECT_DOUBLE_EQ(x->value(), r.within) << r.value;
    }
    // One-sided and no bounds.
    var_graph gr;
    KLN3_variable_g_node* free = gr.var(2, 5.0);
    double out = 0.0;
    EXPECT_FALSE(free->nearest_bound(&out, false));
    EXPECT_DOUBLE_EQ(out, 5.0);
    KLN3_variable_g_node* above = gr.var(2, 5.0);
    gr.inequality(above, 1.0, -2.0);  // x >= 2
    EXPECT_TRUE(above->nearest_bound(&out, true));
    EXPECT_DOUBLE_EQ(out, 5.0);
    EXPECT_TRUE(above->nearest_bound(&out, false));
    EXPECT_DOUBLE_EQ(out, 2.0);
    EXPECT_DOUBLE_EQ(above->map_into_bound(1.0), 2.0);
    bool on_lower = true, on_upper = true;
    above->on_bound(&on_lower, &on_upper);
    EXPECT_FALSE(on_lower);
    EXPECT_FALSE(on_upper);
    above->set_value(2.0 + gr.g().resabs() / 2);
    above->on_bound(&on_lower, &on_upper);
    EXPECT_TRUE(on_lower);
    EXPECT_FALSE(on_upper);
}

TEST(VariableNode, ContradictingBounds)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.bounded(2.0, 3.0, 1.0);  // lower 3, upper 1
    double upper = 0, lower = 0;
    bool has_upper = false, has_lower = false;
    EXPECT_FALSE(x->bounds(&upper, &has_upper, &lower, &has_lower, false));
    EXPECT_DOUBLE_EQ(x->map_into_bound(7.0), 7.0);
    EXPECT_FALSE(x->offset_from_bounds());
    EXPECT_DOUBLE_EQ(x->value(), 2.0);
    double v = 2.0;
    EXPECT_FALSE(x->compute_from_inequalities(nullptr, &v));
    // Bounds closer than the resolution do not contradict.
    const double res = gr.g().resabs();
    KLN3_variable_g_node* y = gr.bounded(2.0, 2.0 + res / 2, 2.0);
    EXPECT_TRUE(y->bounds(&upper, &has_upper, &lower, &has_lower, false));
    // Only the inequalities that hold this variable alone with only_own.
    KLN3_variable_g_node* z = gr.var(2, 0.0);
    KLN3_e_node* shared = gr.inequality(z, 1.0, -4.0);
    gr.term(shared, gr.var(2, 0.0), 0.0);
    EXPECT_TRUE(z->bounds(&upper, &has_upper, &lower, &has_lower, true));
    EXPECT_FALSE(has_lower);
    EXPECT_TRUE(z->bounds(&upper, &has_upper, &lower, &has_lower, false));
    EXPECT_TRUE(has_lower);
}

TEST(VariableNode, OffsetFromBounds)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.bounded(3.0, 1.0, 3.0);
    EXPECT_TRUE(x->offset_from_bounds());
    EXPECT_DOUBLE_EQ(x->value(), 3.0 - 10.0 * gr.g().resabs());
    EXPECT_FALSE(x->offset_from_bounds());

    // A variable driving an angle keeps 1000 angular resolutions away.
    KLN3_variable_g_node* a = gr.bounded(1.0, 0.0, 1.0, 2);
    a->tie_to(gr.dim("angle", gr.point("p"), gr.point("q"), 1));
    gr.small_nodes.push_back(a->cf_of_variable_v());
    a->set_value(1.0);
    EXPECT_TRUE(a->offset_from_bounds());
    EXPECT_DOUBLE_EQ(a->value(), 1.0 - 1000.0 * gr.g().resnor());
}

TEST(VariableNode, AnglesMapNearTheCurrentValue)
{
    var_graph gr;
    KLN3_variable_g_node* a = gr.var(2, 0.5);
    a->tie_to(gr.dim("angle", gr.point("p"), gr.point("q"), 1));
    gr.small_nodes.push_back(a->cf_of_variable_v());
    a->set_value(0.5);
    EXPECT_EQ(a->variable_type(), 1);
    double x = 7.0;
    a->map_angular_variable_into_range(&x);
    EXPECT_DOUBLE_EQ(x, 7.0 - 2.0 * pi);
    x = 0.5 - 7.0;
    a->map_angular_variable_into_range(&x);
    EXPECT_DOUBLE_EQ(x, 0.5 - 7.0 + 2.0 * pi);
    // A variable that drives no angle is left alone.
    KLN3_variable_g_node* s = gr.var(2, 0.5);
    x = 7.0;
    s->map_angular_variable_into_range(&x);
    EXPECT_DOUBLE_EQ(x, 7.0);
}

TEST(VariableNode, ContradictingRigidEquationsMarkTheVariable)
{
    const double res = 1e-8;  // the default linear resolution
    struct row {
        const char* what;
        double a, b;  // the values asked for
        bool inequalities;
        bool marked;
    };
    const row rows[] = {
        {"equal values", 1.0, 1.0 + res / 2, false, false},
        {"values apart", 1.0, 1.0 + 2 * res, false, true},
        {"lower 5 above upper 4", 5.0, 4.0, true, true},
        {"lower 4 below upper 5", 4.0, 5.0, true, false},
    };
    for (const row& r : rows) {
        var_graph gr;
        ASSERT_DOUBLE_EQ(gr.g().resabs(), res);
        KLN3_variable_g_node* x = gr.var(2, 0.0);
        KLN3_e_node* e1 = r.inequalities ? gr.inequality(x, 1.0, -r.a) : gr.equality(x, 1.0, -r.a);
        KLN3_e_node* e2 = r.inequalities ? gr.inequality(x, -1.0, r.b) : gr.equality(x, 1.0, -r.b);
        x->set_status(6);
        e1->set_status(6);
        e2->set_status(6);
        x->mark_over_defined();
        const int expected = r.marked ? KLN3_NS_NOT_RESOLVABLE : 6;
        EXPECT_EQ(x->status(), expected) << r.what;
        EXPECT_EQ(e1->status(), expected) << r.what;
        EXPECT_EQ(e2->status(), expected) << r.what;
    }
}

TEST(VariableNode, JiggleStepsBySizeOfTheIterator)
{
    var_graph gr;
    const double step = gr.g().resabs() / std::sqrt(gr.g().resnor()) * 1.23456789;
    KLN3_variable_g_node* x = gr.var(2, 1.0);
    KLN3_jiggle_iterator at_zero(0);
    EXPECT_TRUE(x->jiggle_variable(&at_zero));
    EXPECT_DOUBLE_EQ(x->value(), 1.0 + step);
    KLN3_variable_g_node* y = gr.var(2, 1.0);
    KLN3_jiggle_iterator at_ten(10);
    y->jiggle_variable(&at_ten);
    EXPECT_DOUBLE_EQ(y->value(), 1.0 + 2.0 * step);
}

TEST(VariableNode, FixingAndFreedoms)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.var(2, 1.5);
    EXPECT_EQ(x->degrees_of_freedom(), 1);
    x->set_fixed_status(6);
    EXPECT_EQ(x->degrees_of_freedom(), 1);  // fixed by the solver: keeps its freedom
    x->set_value(4.0);
    x->compute_effectively_fixed();
    EXPECT_DOUBLE_EQ(x->value(), 1.5);  // the value held when fixed
    x->set_fixed_status(7);
    EXPECT_EQ(x->degrees_of_freedom(), 0);
    x->unfix();
    EXPECT_EQ(x->fixed_type(false), 0);
    EXPECT_TRUE(x->save_transform());
    x->set_value(9.0);
    x->restore_transform();
    EXPECT_DOUBLE_EQ(x->value(), 1.5);
}

TEST(VariableNode, ComputeFromItsEquations)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.var(2, 0.0);
    gr.equality(x, 1.0, -2.0);  // x = 2
    EXPECT_EQ(x->compute(nullptr), 1);
    EXPECT_DOUBLE_EQ(x->value(), 0.0);  // not resolved: nothing to do
    x->set_status(KLN3_NS_SOLVED);
    EXPECT_EQ(x->compute(nullptr), 1);
    EXPECT_DOUBLE_EQ(x->value(), 2.0);
    EXPECT_EQ(x->status(), KLN3_NS_UNDER_DEFINED);

    // A redundant equation that asks for another value.
    KLN3_variable_g_node* y = gr.var(2, 0.0);
    gr.equality(y, 1.0, -2.0);
    KLN3_e_node* other = gr.equality(y, 1.0, -3.0);
    other->terms()[0]->set_state(1);
    EXPECT_EQ(y->n_cf_active(), 1);
    EXPECT_EQ(y->cf_active_red(), other->terms()[0]);
    y->set_status(KLN3_NS_SOLVED);
    EXPECT_EQ(y->compute(nullptr), -2);

    // Two inequalities: clamped into the bounds; contradicting ones fail.
    KLN3_variable_g_node* z = gr.bounded(5.0, 1.0, 3.0);
    z->set_status(KLN3_NS_SOLVED);
    EXPECT_EQ(z->compute(nullptr), 1);
    EXPECT_DOUBLE_EQ(z->value(), 3.0);
    KLN3_variable_g_node* w = gr.bounded(5.0, 3.0, 1.0);
    w->set_status(KLN3_NS_SOLVED);
    EXPECT_EQ(w->compute(nullptr), -1);

    // A user-fixed variable stays.
    KLN3_variable_g_node* f = gr.var(2, 0.0);
    gr.equality(f, 1.0, -2.0);
    f->set_status(KLN3_NS_SOLVED);
    f->set_fixed_status(7);
    EXPECT_EQ(f->compute(nullptr), 1);
    EXPECT_DOUBLE_EQ(f->value(), 0.0);
}

TEST(VariableNode, KindsOfItsEquations)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.bounded(2.0, 1.0, 3.0);
    EXPECT_TRUE(x->in_only_inequalities());
    EXPECT_TRUE(x->in_only_rigid_inequalities());
    EXPECT_FALSE(x->in_only_non_rigid_inequalities());
    KLN3_variable_g_node::equation_stack rigid;
    x->collect_rigid_inequalities(rigid);
    EXPECT_EQ(rigid.size(), 2);
    // One inequality per side: only the classing counts.
    EXPECT_EQ(x->n_effective_active_equations(), 1);
    gr.inequality(x, 1.0, -0.5);  // a second lower bound, rigid
    EXPECT_EQ(x->n_effective_active_equations(), 1);
    gr.equality(x, 1.0, -2.0);
    EXPECT_FALSE(x->in_only_inequalities());
    EXPECT_EQ(x->n_effective_active_equations(), 2);
    EXPECT_EQ(x->get_assoc_e_nodes(0, nullptr, nullptr), 4);
    KLN3_e_node* first[2] = {nullptr, nullptr};
    EXPECT_EQ(x->get_assoc_e_nodes(2, first, nullptr), 4);
    EXPECT_NE(first[1], nullptr);
    EXPECT_FALSE(x->attached_to_a_forcing_equation());
}

TEST(VariableNode, EquivalenceChains)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.var(2, 1.0);
    KLN3_variable_g_node* y = gr.var(2, 1.0);
    KLN3_variable_g_node* z = gr.var(2, 1.0);
    KLN3_variable_g_node* lone = gr.var(2, 1.0);
    KLN3_e_node* xy = gr.equivalence(x, y);
    KLN3_e_node* yz = gr.equivalence(y, z);
    EXPECT_TRUE(x->has_equivalence());
    EXPECT_FALSE(lone->has_equivalence());
    KLN3_variable_g_node::equation_stack path;
    EXPECT_TRUE(x->equivalent(z, &path));
    ASSERT_EQ(path.size(), 2);
    EXPECT_EQ(path[1], yz);
    EXPECT_EQ(path.top(), xy);  // the equation at this node pushed last
    EXPECT_TRUE(x->equivalent(x, nullptr));
    EXPECT_FALSE(x->equivalent(lone, nullptr));
}

TEST(VariableNode, RelativeRank)
{
    var_graph gr;
    KLN3_variable_g_node* small = gr.var(2, 1.0);
    KLN3_variable_g_node* large = gr.var(2, 2.0);
    KLN3_variable_g_node* angle = gr.var(1, 0.0);
    EXPECT_EQ(small->relative_rank(gr.point("p")), 1);
    EXPECT_EQ(small->relative_rank(large), 1);
    EXPECT_EQ(large->relative_rank(small), -1);
    EXPECT_EQ(small->relative_rank(gr.var(2, 1.0 + gr.g().resabs() / 2)), 0);
    EXPECT_EQ(angle->relative_rank(small), 1);
    EXPECT_EQ(small->relative_rank(angle), -1);
}

TEST(VariableNode, StatusesFromTheTransformCopies)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.var(2, 1.0);
    {
        KLN3_temp_apply_transforms jiggled(gr.g(), KLN3_AT_JIGGLED);
        x->set_value(1.0);
    }
    {
        KLN3_temp_apply_transforms jiggled(gr.g(), KLN3_AT_JIGGLED_DIMENSIONS);
        x->set_value(1.0);
    }
    EXPECT_TRUE(x->well_defined());
    EXPECT_TRUE(x->rigid_to_fixed());
    x->set_solved_status();
    EXPECT_EQ(x->status(), KLN3_NS_RIGID);
    {
        KLN3_temp_apply_transforms jiggled(gr.g(), KLN3_AT_JIGGLED);
        x->set_value(1.5);
    }
    EXPECT_FALSE(x->well_defined());
    EXPECT_TRUE(x->solutions_differ(KLN3_AT_JIGGLED, KLN3_AT_NORMAL));
    x->set_solved_status();
    EXPECT_EQ(x->status(), KLN3_NS_UNDER_DEFINED);
    // Within bounds: the jiggled-dimensions copy stayed with the normal one.
    x->set_within_bounds_status();
    EXPECT_EQ(x->status(), KLN3_NS_WITHIN_BOUNDS);
    {
        KLN3_temp_apply_transforms jiggled(gr.g(), KLN3_AT_JIGGLED_DIMENSIONS);
        x->set_value(2.0);
    }
    EXPECT_FALSE(x->rigid_to_fixed());
}

TEST(VariableNode, IteratorStandsOnVariables)
{
    var_graph gr;
    gr.point("p");
    KLN3_variable_g_node* a = gr.var(2, 0.0);
    gr.point("q");
    KLN3_variable_g_node* b = gr.var(0, 0.0);
    KLN3_variable_g_node_iter it(&gr.nodes);
    EXPECT_EQ(it.cur(), a);
    EXPECT_EQ(it.next(), b);
    EXPECT_EQ(it.next(), nullptr);
    EXPECT_EQ(it.first(), a);
    KLN3_node_list none;
    EXPECT_EQ(KLN3_variable_g_node_iter(&none).cur(), nullptr);
}

} // namespace

namespace {

TEST(VariableNodeResolve, FreedomsAndTheTermsOfOtherVariables)
{
    var_graph gr;
    KLN3_g_node_list* unknown = nullptr;
    // A free variable without equations keeps its freedom.
    KLN3_variable_g_node* lone = gr.var(2, 0.0);
    int count = -1;
    EXPECT_TRUE(lone->resolve(nullptr, nullptr, unknown, nullptr, &count, false));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lone->status(), KLN3_NS_SOLVED);
    // Fixed: no freedom.
    KLN3_variable_g_node* fixed = gr.var(2, 0.0);
    fixed->set_fixed_status(7);
    count = -1;
    fixed->resolve(nullptr, nullptr, unknown, nullptr, &count, false);
    EXPECT_EQ(count, 0);
    // In x - y = 0: the equation is solved by x and y's term goes passive.
    KLN3_variable_g_node* x = gr.var(2, 0.0);
    KLN3_variable_g_node* y = gr.var(2, 0.0);
    KLN3_e_node* e = gr.equivalence(x, y);
    count = 5;
    x->resolve(nullptr, nullptr, unknown, nullptr, &count, false);
    EXPECT_EQ(count, 5);  // an equality leaves the count alone
    EXPECT_EQ(e->status(), KLN3_NS_SOLVED);
    EXPECT_TRUE(e->term_of(y)->passive());
    EXPECT_FALSE(e->term_of(x)->passive());
    // Only rigid inequalities: one freedom left.
    KLN3_variable_g_node* b = gr.bounded(2.0, 1.0, 3.0);
    count = 0;
    b->resolve(nullptr, nullptr, unknown, nullptr, &count, false);
    EXPECT_EQ(count, 1);
}

TEST(VariableNodeStatus, NotConsistentBySource)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.var(2, 0.0);
    x->set_status(KLN3_NS_RIGID);
    x->not_consistent(false);
    EXPECT_EQ(x->status(), KLN3_NS_NOT_CONSISTENT_UNKNOWN);
    KLN3_variable_g_node* y = gr.var(2, 0.0);
    y->set_status(KLN3_NS_RIGID);
    y->set_jiggled_computed(true);
    y->not_consistent(false);
    EXPECT_EQ(y->status(), KLN3_NS_NOT_CONSISTENT_DIMENSIONS);
}

} // namespace

namespace {

TEST(VariableNodeTerms, ReferencesAndEqualities)
{
    var_graph gr;
    KLN3_variable_g_node* x = gr.var(0, 1.0);
    KLN3_variable_g_node* y = gr.var(0, 1.0);
    dimension* d = gr.dim("d", gr.point("p"), gr.point("q"));
    EXPECT_EQ(x->add_reference(d, 2.0), nullptr);  // a dimension takes no coefficient
    KLN3_cf_node* use = x->add_reference(d);
    ASSERT_NE(use, nullptr);
    gr.small_nodes.push_back(use);
    EXPECT_EQ(use->vnode(), d);
    EXPECT_EQ(use->variable_g(), x);
    // x - y = 0 holds them equal.
    KLN3_e_node* e = x->make_equal(y, &gr.values);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->terms().size(), 2);
    for (KLN3_cf_node* t : e->terms())
        gr.small_nodes.push_back(t);
    EXPECT_TRUE(e->equivalence());
    EXPECT_TRUE(x->equivalent(y, nullptr));
    y->set_value(3.0);
    double r = 0.0;
    ASSERT_TRUE(e->required_value(e->term_of(x), &r));
    EXPECT_DOUBLE_EQ(r, 3.0);
    EXPECT_EQ(x->make_equal(nullptr, &gr.values), nullptr);
}

} // namespace

#include "kln3/solve/solver.h"

namespace {

// The solver reads a node's compute answer into its status.
TEST(ComputeNode, AnswersBecomeStatuses)
{
    var_graph gr;
    KLN3_variable_g_node* ok = gr.var(2, 0.0);
    gr.equality(ok, 1.0, -2.0);
    ok->set_status(KLN3_NS_SOLVED);
    EXPECT_EQ(KLN3_solver::compute_node(ok, nullptr), 1);
    EXPECT_EQ(ok->status(), KLN3_NS_UNDER_DEFINED);
    KLN3_variable_g_node* bad = gr.bounded(2.0, 3.0, 1.0);
    bad->set_status(KLN3_NS_SOLVED);
    EXPECT_EQ(KLN3_solver::compute_node(bad, nullptr), -1);
    EXPECT_EQ(bad->status(), KLN3_NS_NOT_CONSISTENT_UNKNOWN);  // not changed, then not consistent
    EXPECT_EQ(KLN3_solver::compute_node(nullptr, nullptr), 0);
}

} // namespace
