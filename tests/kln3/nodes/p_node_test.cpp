#include "kln3/nodes/p_node.h"

#include "kln3/geometry/dd_help_point.h"
#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/help_point.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/numeric/matrix_row.h"
#include "kln3/numeric/numeric_g.h"

#include "../geometry/polynomial_curve.h"
#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace walk_test;

// A curve whose first derivative vanishes everywhere.
struct flat_curve : polynomial_curve {
    using polynomial_curve::polynomial_curve;
    void parametric_curve_evaluator(double t, KLN3_vec_3d* p, KLN3_vec_3d* d1, KLN3_vec_3d* d2,
                                    KLN3_discontinuity_side s, bool j, bool tr) override
    {
        polynomial_curve::parametric_curve_evaluator(t, p, nullptr, d2, s, j, tr);
        if (d1)
            *d1 = KLN3_vec_3d(0, 0, 0);
    }
};

// A closed curve: its parameter range is periodic.
struct closed_curve : polynomial_curve {
    using polynomial_curve::polynomial_curve;
    KLN3_parametric_type parametric_curve_limits(double* lo, double* hi) override
    {
        polynomial_curve::parametric_curve_limits(lo, hi);
        return KLN3_PARAMETRIC_PERIODIC;
    }
};

// A dimension with data of its own: a help point on its first end.
class data_dimension : public dimension {
public:
    using dimension::dimension;
    KLN3_dimension_data* dimension_data() override { return data.get(); }
    bool pruned() override { return is_pruned; }
    bool equal_derivative() override { return false; }
    std::unique_ptr<KLN3_dimension_data> data;
    bool is_pruned = false;
};

// A value node on a parameter node whose value the test sets.
class parameter_value : public KLN3_r_node {
public:
    parameter_value(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_basic_g_node* on, int type)
        : KLN3_r_node(g, list, on)
    {
        set_dimension_type(type);
    }
    bool value(double* v) override
    {
        if (has && v)
            *v = x;
        return has;
    }
    bool has = true;
    double x = 0.0;
};

struct p_graph : graph {
    // A curve node (the given geometry) and a point, with a distance from
    // the curve (first end) to the point; the curve end has a help point at
    // parameter t.
    node* curve_node(KLN3_geometry* geo, KLN3_geometry_type type = KLN3_GT_PARAMETRIC_CURVE)
    {
        auto* n = new node(g(), &nodes, type, geo, "curve");
        n->move_to_tail();
        geo->set_my_gnode(n);
        return n;
    }
    data_dimension* distance(node* curve, node* other, double t, int type = 0, bool help_point = true)
    {
        auto* d = new data_dimension(g(), &dimensions, type, "d");
        d->move_to_tail();
        KLN3_h_node* h1 = half_bond(curve, d);
        KLN3_h_node* h2 = half_bond(other, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        KLN3_help_point h(g(), curve->geometry(), KLN3_ALIAS_NONE);
        h.set_value(t);
        d->data = std::make_unique<KLN3_dimension_data>(
            g(),
            new KLN3_int_dim_tvhp(g(), static_cast<dimension_type>(type), 2.0, curve->geometry(), other->geometry(),
                                  help_point ? &h : nullptr, nullptr),
            curve->geometry(), other->geometry());
        return d;
    }
    // A host parameter node at the curve end of d.
    KLN3_p_node* parameter_node(data_dimension* d, bool system = false)
    {
        auto* p = new KLN3_p_node(g(), this, d->active(), &nodes, system);
        p->move_to_tail();
        return p;
    }
    parameter_value* value_on(KLN3_p_node* p, int type, double x)
    {
        auto* r = new parameter_value(g(), &values, p, type);
        r->move_to_tail();
        r->x = x;
        small_nodes.push_back(new KLN3_hr_node(g(), p->verify_hr_list(), r));
        return r;
    }
    double help_parameter(data_dimension* d) { return d->data->enquire_help_point(true)->parameter(); }
    int first_lock(data_dimension* d) { return d->data->enquire_help_point(true)->lock_first(); }
};

TEST(ParameterNode, FreedomsByGeometryKind)
{
    struct row {
        KLN3_geometry_type type;
        int n;
    };
    const row rows[] = {{KLN3_GT_POINT, 0},         {KLN3_GT_LINE, 0},
                        {KLN3_GT_CIRCLE, 0},        {KLN3_GT_ELLIPSE, 1},
                        {KLN3_GT_PLANE, 0},         {KLN3_GT_CYLINDER, 0},
                        {KLN3_GT_SPHERE, 0},        {KLN3_GT_TORUS, 1},
                        {KLN3_GT_CONE, 1},          {KLN3_GT_PARAMETRIC_CURVE, 1},
                        {KLN3_GT_SPLINE_CURVE, 1},  {KLN3_GT_ISO_PARAMETRIC_CURVE, 0},
                        {KLN3_GT_SWEEP_SURFACE, 1}, {KLN3_GT_SPIN_SURFACE, 1},
                        {KLN3_GT_PARAMETRIC_SURFACE, 2}, {KLN3_GT_SPLINE_SURFACE, 2},
                        {KLN3_GT_SWEEP_SPLINE_SURFACE, 1}, {KLN3_GT_LINEAR_PATTERN, 0}};
    graph gr;
    for (const row& r : rows)
        EXPECT_EQ(gr.geometry_node("n", r.type)->n_p_node_freedoms(), r.n) << r.type;
}

TEST(ParameterNode, IdsAndDimensionTypes)
{
    EXPECT_EQ(KLN3_parameter_id_of(static_cast<dimension_type>(106)), KLN3_PARAMETER_V);
    EXPECT_EQ(KLN3_parameter_id_of(static_cast<dimension_type>(105)), KLN3_PARAMETER_U);
    EXPECT_EQ(KLN3_parameter_id_of(static_cast<dimension_type>(3)), KLN3_PARAMETER_U);
    EXPECT_EQ(KLN3_dimension_type_of(KLN3_PARAMETER_V), 106);
    EXPECT_EQ(KLN3_dimension_type_of(KLN3_PARAMETER_U), 105);
    EXPECT_EQ(KLN3_dimension_type_of(static_cast<KLN3_parameter_id>(5)), 105);
}

TEST(ParameterNode, MadeOnlyForDistancesWithAHelpPointOnACurve)
{
    p_graph gr;
    node* pt = gr.point("p");
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    data_dimension* d = gr.distance(curve, pt, 1.0);
    KLN3_p_node* p = nullptr;
    int app = 0;
    ASSERT_TRUE(curve->make_parameter_node(&app, d, &p, true));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(d->active()->p_node(), p);
    EXPECT_EQ(curve->parameter_node(d), p);
    EXPECT_EQ(pt->parameter_node(d), nullptr);
    EXPECT_EQ(p->n_freedoms(), 1);
    EXPECT_EQ(p->type(), 28);
    EXPECT_EQ(p->type_bp(), 1u << 30);
    EXPECT_TRUE(p->system());
    EXPECT_EQ(p->application_pointer(), &app);
    // Asked again for the host: the same node, now a host node.
    KLN3_p_node* again = nullptr;
    ASSERT_TRUE(curve->make_parameter_node(nullptr, d, &again, false));
    EXPECT_EQ(again, p);
    EXPECT_FALSE(p->system());

    // An angle, a dimension without a help point, a torus end: none.
    data_dimension* angle = gr.distance(gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0)), pt, 1.0, 1);
    EXPECT_FALSE(angle->active()->geometry_node()->make_parameter_node(nullptr, angle, &p, false));
    data_dimension* no_point =
        gr.distance(gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0)), pt, 1.0, 0, false);
    EXPECT_FALSE(no_point->active()->geometry_node()->make_parameter_node(nullptr, no_point, &p, false));
    node* torus = gr.geometry_node("torus", KLN3_GT_TORUS);
    data_dimension* on_torus = gr.distance(torus, pt, 1.0);
    EXPECT_EQ(torus->n_p_node_freedoms(), 1);
    EXPECT_FALSE(torus->make_parameter_node(nullptr, on_torus, &p, false));
    EXPECT_EQ(on_torus->active()->p_node(), nullptr);
}

TEST(ParameterNode, ValuesLiveInTheDimensionsHelpPoint)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 1.0, 0.0));
    data_dimension* d = gr.distance(curve, gr.point("p"), 1.0);
    KLN3_p_node* p = gr.parameter_node(d);
    EXPECT_DOUBLE_EQ(p->value(0), 1.0);
    p->set_value(KLN3_PARAMETER_U, 1.5);
    EXPECT_DOUBLE_EQ(gr.help_parameter(d), 1.5);
    // One freedom: the second parameter is the first.
    EXPECT_DOUBLE_EQ(p->value(KLN3_PARAMETER_V, nullptr), 1.5);
    EXPECT_DOUBLE_EQ(p->value(7), 0.0);
    p->set_internal_freedom(3, 9.0);  // no such parameter
    EXPECT_DOUBLE_EQ(gr.help_parameter(d), 1.5);
    EXPECT_DOUBLE_EQ(p->measured_internal_freedom(0), 1.5);
    const KLN3_vec_3d at = p->vector();
    EXPECT_DOUBLE_EQ(at.x(), 1.5);
    EXPECT_DOUBLE_EQ(at.y(), 2.25);

    // Resolution: linear resolution over the derivative's length (1, 2t).
    p->set_value(KLN3_PARAMETER_U, 1.0);
    double r = 0.0;
    p->value(KLN3_PARAMETER_U, &r);
    EXPECT_DOUBLE_EQ(r, gr.g().resabs() / std::sqrt(5.0));
}

TEST(ParameterNode, ResolutionWhereTheDerivativeVanishes)
{
    p_graph gr;
    node* curve = gr.curve_node(new flat_curve(gr.g(), 0.0, 0.0));
    KLN3_p_node* p = gr.parameter_node(gr.distance(curve, gr.point("p"), 1.0));
    double r = 0.0;
    p->value(KLN3_PARAMETER_U, &r);
    EXPECT_DOUBLE_EQ(r, gr.g().resabs());
}

TEST(ParameterNode, AtParameterLimit)
{
    p_graph gr;
    const double res = gr.g().resabs();  // the derivative (1, 0, 0) has length 1
    struct row {
        double t;
        bool at;
        double limit;
    };
    const row rows[] = {{0.0, false, 0.0}, {10.0 - res / 2, true, 10.0}, {-10.0 + res / 2, true, -10.0},
                        {10.0 - 2 * res, false, 0.0}};
    for (const row& r : rows) {
        node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
        KLN3_p_node* p = gr.parameter_node(gr.distance(curve, gr.point("p"), r.t));
        double limit = 0.0;
        EXPECT_EQ(p->at_parameter_limit(static_cast<dimension_type>(105), &limit), r.at) << r.t;
        if (r.at) {
            EXPECT_DOUBLE_EQ(limit, r.limit);
        }
    }
    // A periodic curve has no limit.
    node* closed = gr.curve_node(new closed_curve(gr.g(), 0.0, 0.0));
    KLN3_p_node* p = gr.parameter_node(gr.distance(closed, gr.point("p"), 10.0));
    double limit = 0.0;
    EXPECT_FALSE(p->at_parameter_limit(static_cast<dimension_type>(105), &limit));
}

TEST(ParameterNode, CheckStepKeepsTheParameterInItsRange)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0, KLN3_vec_3d(0, 0, 0), 0.0, 4.0));
    KLN3_p_node* p = gr.parameter_node(gr.distance(curve, gr.point("p"), 3.0));
    const auto t = static_cast<dimension_type>(105);
    EXPECT_DOUBLE_EQ(p->check_step(0.5, 3.0, t, nullptr), 2.0);
    EXPECT_DOUBLE_EQ(p->check_step(2.0, 3.0, t, nullptr), 0.5);   // overshoots the upper limit twice
    EXPECT_DOUBLE_EQ(p->check_step(-2.0, 1.0, t, nullptr), 0.5);  // and the lower one
    EXPECT_DOUBLE_EQ(p->check_step(0.0, 5.0, t, nullptr), 2.0);   // no step from outside: no division
    // Without a numeric record the vector form takes no limit.
    Orvane::kln3::utility::v1::vector<double, 16> steps(2);
    steps[0] = 0.0;
    steps[1] = 2.0;
    EXPECT_DOUBLE_EQ(p->check_step(steps, t, nullptr), 2.0);
    // With one, the step is scaled by the first size value.
    KLN3_node_list records;
    auto* record = new KLN3_numeric_g(gr.g(), &records);
    KLN3_row_geometry_state state(2.0, 4.0);
    record->set_geometry_state(&state);
    p->set_numeric_g(record);
    EXPECT_DOUBLE_EQ(p->check_step(steps, t, nullptr), 2.0);  // not a column
    record->set_parameter_column(6, 1);
    EXPECT_DOUBLE_EQ(p->check_step(steps, t, nullptr), 2.0);  // 3 + 2/2 stays inside
    steps[1] = 4.0;
    EXPECT_DOUBLE_EQ(p->check_step(steps, t, nullptr), 0.5);
    p->set_numeric_g(nullptr);
    record->erase();
}

TEST(ParameterNode, FixingTransitions)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    data_dimension* d = gr.distance(curve, gr.point("p"), 1.0);
    KLN3_p_node* p = gr.parameter_node(d);
    struct row {
        int from;
        int fixed;
        int unfixed;
    };
    for (const row& r : {row{0, 7, 0}, row{4, 5, 4}, row{3, 3, 0}, row{6, 6, 6}}) {
        p->set_fixed_status(r.from);
        p->fix();
        EXPECT_EQ(p->fixed_type(false), r.fixed) << r.from;
        EXPECT_EQ(gr.first_lock(d), 1) << r.from;
        p->unfix();
        EXPECT_EQ(p->fixed_type(false), r.unfixed) << r.from;
        EXPECT_EQ(gr.first_lock(d), 0) << r.from;
    }
    // Freedoms: none above fixed type 2.
    p->set_fixed_status(2);
    EXPECT_EQ(p->degrees_of_freedom(), 1);
    p->set_fixed_status(6);
    EXPECT_EQ(p->degrees_of_freedom(), 0);
    EXPECT_EQ(p->internal_dof(), 0);

    // Toggling: a host node unfixed gets status 21; type 6 does not toggle.
    p->set_fixed_status(0);
    p->set_status(16);
    EXPECT_TRUE(p->toggle_fix());
    EXPECT_EQ(p->fixed_type(false), 7);
    EXPECT_TRUE(p->fixed());
    EXPECT_EQ(p->kln_status(), KLN3_G_FIXED);
    EXPECT_TRUE(p->toggle_fix());
    EXPECT_EQ(p->fixed_type(false), 0);
    EXPECT_EQ(p->status(), KLN3_NS_UNKNOWN);
    p->set_fixed_status(6);
    EXPECT_FALSE(p->toggle_fix());
    EXPECT_EQ(p->fixed_type(false), 6);

    KLN3_p_node* own = gr.parameter_node(gr.distance(curve, gr.point("q"), 1.0), true);
    own->fix();
    own->set_status(16);
    EXPECT_TRUE(own->toggle_fix());
    EXPECT_EQ(own->status(), 16);
}

TEST(ParameterNode, PrunedDimensionFixesItsNodeUntilCleanUp)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    data_dimension* d = gr.distance(curve, gr.point("p"), 1.0);
    d->is_pruned = true;
    KLN3_p_node* p = gr.parameter_node(d);
    EXPECT_EQ(p->fixed_type(false), 6);
    EXPECT_EQ(gr.first_lock(d), 1);
    EXPECT_FALSE(p->active_bond());
    p->clean_up();
    EXPECT_EQ(p->fixed_type(false), 0);
    EXPECT_EQ(gr.first_lock(d), 0);
}

TEST(ParameterNode, RigidToFixedOnlyForRigidStatus)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    KLN3_p_node* p = gr.parameter_node(gr.distance(curve, gr.point("p"), 1.0));
    p->set_status(KLN3_NS_UNDER_DEFINED);
    EXPECT_FALSE(p->rigid_to_fixed());
    p->set_status(KLN3_NS_RIGID);
    EXPECT_TRUE(p->rigid_to_fixed());
    p->set_status(6);
    p->set_solved_status();
    EXPECT_EQ(p->status(), KLN3_NS_RIGID);
}

TEST(ParameterNode, ComputeTakesTheValuesOnTheNode)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    data_dimension* d = gr.distance(curve, gr.point("p"), 1.0);
    KLN3_p_node* p = gr.parameter_node(d);
    EXPECT_EQ(p->compute(nullptr), 1);  // no value node: the parameter stays
    EXPECT_DOUBLE_EQ(gr.help_parameter(d), 1.0);
    EXPECT_EQ(d->data->enquire_help_point(true)->compute_lock_first(), 1);
    p->re_initialise();  // unlocks for the next compute
    EXPECT_EQ(d->data->enquire_help_point(true)->compute_lock_first(), 0);
    parameter_value* u = gr.value_on(p, 105, 2.5);
    EXPECT_EQ(p->n_con(KLN3_PARAMETER_U), 1);
    EXPECT_EQ(p->n_con(KLN3_PARAMETER_V), 0);
    EXPECT_EQ(p->compute(nullptr), 1);
    EXPECT_DOUBLE_EQ(gr.help_parameter(d), 2.5);
    u->has = false;
    EXPECT_EQ(p->compute(nullptr), -1);
    u->has = true;
    gr.value_on(p, 3, 1.0);  // a radius has nothing to say here
    EXPECT_EQ(p->compute(nullptr), -2);
    // A fixed node is not computed.
    u->x = 3.5;
    p->set_fixed_status(7);
    EXPECT_EQ(p->compute(nullptr), 1);
    EXPECT_DOUBLE_EQ(gr.help_parameter(d), 2.5);
}

TEST(ParameterNode, CountsOfTheDimensionsParameterNodes)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    node* other = gr.point("p");
    data_dimension* d = gr.distance(curve, other, 1.0);
    KLN3_p_node *a = nullptr, *b = nullptr;
    EXPECT_EQ(d->find_pnodes(&a, &b), 0);
    KLN3_p_node* p = gr.parameter_node(d);
    EXPECT_EQ(d->find_pnodes(&a, &b), 1);
    EXPECT_EQ(a, p);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(d->n_pnode_constraints(&a, &b), 1);
    EXPECT_EQ(a, p);
    EXPECT_EQ(d->n_unfixed_pnode_constraints(), 1);
    EXPECT_EQ(d->n_fixed_pnode_constraints(), 0);
    // One free freedom without a value: no constraint on the half-bond.
    EXPECT_EQ(d->active()->n_pnode_constraints(), 0);
    gr.value_on(p, 105, 0.5);
    EXPECT_EQ(d->active()->n_pnode_constraints(), 1);
    EXPECT_EQ(d->active()->other()->n_pnode_constraints(), 0);
    p->set_fixed_status(7);
    EXPECT_TRUE(d->active()->fixed_pnode());
    EXPECT_EQ(d->n_fixed_pnode_constraints(), 1);
    EXPECT_EQ(d->n_unfixed_pnode_constraints(), 0);
    // A resolved node no longer counts.
    p->set_status(16);
    EXPECT_EQ(d->n_pnode_constraints(&a, &b), 0);
    EXPECT_EQ(a, nullptr);
}

TEST(ParameterNode, FixedPointsApartCannotBeEqual)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    KLN3_p_node* p = gr.parameter_node(gr.distance(curve, gr.point("p"), 1.0));
    KLN3_p_node* q = gr.parameter_node(gr.distance(curve, gr.point("q"), 2.0));
    KLN3_p_node* same = gr.parameter_node(gr.distance(curve, gr.point("r"), 1.0));
    EXPECT_FALSE(p->cannot_be_equal(q));  // both free
    p->set_fixed_status(7);
    q->set_fixed_status(6);
    same->set_fixed_status(7);
    EXPECT_TRUE(p->cannot_be_equal(q));
    EXPECT_FALSE(p->cannot_be_equal(same));
    EXPECT_TRUE(p->h_node()->cannot_be_equal_p_node(q->h_node()));
    // An end without a parameter node outside a rigid set is not settled.
    EXPECT_FALSE(p->h_node()->cannot_be_equal_p_node(q->h_node()->other()));
    // Fixed and on the same curve at the same place: identical.
    EXPECT_TRUE(p->identical(same));
    EXPECT_FALSE(p->identical(q));
}

TEST(ParameterNode, NumericRowQueries)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    data_dimension* d = gr.distance(curve, gr.point("p"), 1.0);
    KLN3_p_node* p = gr.parameter_node(d);
    const auto t = static_cast<dimension_type>(105);
    EXPECT_FALSE(p->numeric_parameter_fixed(t));  // no row
    EXPECT_FALSE(p->is_matrix_row_variable(6));
    KLN3_help_parameter_row row(4, 5);
    row.set_fixed(0, true);
    KLN3_matrix_row_holder holder;
    holder.set_row(curve, &row);
    d->set_matrix_row_holder(&holder);
    EXPECT_TRUE(p->numeric_parameter_fixed(t));
    KLN3_node_list records;
    auto* record = new KLN3_numeric_g(gr.g(), &records);
    record->set_parameter_column(6, 4);
    record->set_parameter_column(7, 4);
    p->set_numeric_g(record);
    EXPECT_TRUE(p->is_matrix_row_variable(6));
    EXPECT_FALSE(p->is_matrix_row_variable(7));  // compared with the second entry, 5
    d->set_matrix_row_holder(nullptr);
    p->set_numeric_g(nullptr);
    record->erase();
}

TEST(ParameterNode, HostEnquiries)
{
    p_graph gr;
    node* curve = gr.curve_node(new polynomial_curve(gr.g(), 0.0, 0.0));
    data_dimension* d = gr.distance(curve, gr.point("p"), 1.0);
    KLN3_p_node* p = gr.parameter_node(d);
    KLN3_g_node* g = nullptr;
    EXPECT_EQ(p->get_assoc_g_nodes(&g, nullptr), 1);
    EXPECT_EQ(g, curve);
    KLN3_d_node* ds[2] = {nullptr, nullptr};
    EXPECT_EQ(p->get_assoc_d_nodes(2, ds, nullptr), 1);
    EXPECT_EQ(ds[0], d);
    EXPECT_EQ(p->get_assoc_d_nodes(0, nullptr, nullptr), 1);
}

} // namespace

#include "../graph/graph_fixture.h"
#include "kln3/graph/cached_data.h"
#include "kln3/nodes/ref_node.h"

namespace {

// A curve-length dimension between two parameter nodes.
class curve_length_dimension : public KLN3_d_node {
public:
    curve_length_dimension(KLN3_kln_globals& g, KLN3_node_list* list, KLN3_p_node* a, KLN3_p_node* b, bool own)
        : KLN3_d_node(g, list, 25), a(a), b(b), own(own)
    {
    }
    KLN3_p_node* curve_length_pn1() override { return a; }
    KLN3_p_node* curve_length_pn2() override { return b; }
    bool system() override { return own; }
    KLN3_p_node* a;
    KLN3_p_node* b;
    bool own;
};

TEST(ParameterNodeEnquiries, CurveLengthDimensionsAreCountedBeyondTheArray)
{
    graph_fixture f;
    KLN3_i_partition* p = f.graph().unique_partition();
    test_node* curve = f.model.node(p, false, KLN3_GT_PARAMETRIC_CURVE);
    auto* pn = new KLN3_p_node(f.globals(), p->unknown_list(), curve, nullptr);
    auto* other = new KLN3_p_node(f.globals(), p->unknown_list(), curve, nullptr);
    int host_a = 0, host_b = 0;
    auto* first = new curve_length_dimension(f.globals(), p->dimension_list(), pn, other, false);
    auto* second = new curve_length_dimension(f.globals(), p->dimension_list(), other, pn, false);
    new curve_length_dimension(f.globals(), p->dimension_list(), pn, other, true);  // a system one
    new curve_length_dimension(f.globals(), p->dimension_list(), other, other, false);
    first->set_application_pointer(&host_a);
    second->set_application_pointer(&host_b);
    KLN3_d_node* d[3] = {nullptr, nullptr, nullptr};
    void* apps[3] = {nullptr, nullptr, nullptr};
    // Entry 0 is the node's own dimension (none here); only it is written.
    EXPECT_EQ(pn->get_assoc_d_nodes(1, d, apps), 3);
    EXPECT_EQ(d[1], nullptr);
    EXPECT_EQ(pn->get_assoc_d_nodes(3, d, apps), 3);
    EXPECT_TRUE((d[1] == first && d[2] == second) || (d[1] == second && d[2] == first));
    EXPECT_TRUE(apps[1] == &host_a || apps[1] == &host_b);

    // Erasing the node erases every curve length on it, the system one too.
    KLN3_ref_v_node_list* lengths = p->cached_data()->d_node_ref_list(25);
    ASSERT_NE(lengths, nullptr);
    for (KLN3_node_iter it(p->dimension_list()); KLN3_node* x = it.cur(); it.next())
        new KLN3_ref_v_node(lengths, static_cast<KLN3_d_node*>(x));
    EXPECT_EQ(p->cached_data()->number_of_d_nodes(25), 4);
    pn->erase();
    EXPECT_EQ(p->cached_data()->number_of_d_nodes(25), 1);
}

} // namespace
