#include "kln3/nodes/r_node.h"

#include "kln3/geometry/dimension_data.h"
#include "kln3/geometry/internal_dimension.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/graph/cached_data.h"
#include "kln3/nodes/ref_node.h"

#include "../graph/walk_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace walk_test;

struct radius_graph : graph {
    // A node of the type whose size of dimension type `size_type` is
    // `size`, with a radius node of type `type` and value `value` on it.
    KLN3_r_node* radius_node(KLN3_geometry_type geometry_type, int type, double value, int size_type, double size)
    {
        node* n = geometry_node("n", geometry_type);
        static_cast<geometry*>(n->geometry())->freedoms[size_type] = size;
        auto* r = new KLN3_r_node(g(), new KLN3_int_dim_tv(g(), static_cast<dimension_type>(type), value), n,
                                  &values, type, nullptr, nullptr);
        r->move_to_tail();
        small_nodes.push_back(r->hrnode());
        return r;
    }
};

TEST(RadiusNode, ComponentsOfTheTypes)
{
    radius_graph gr;
    struct row {
        int type;
        int applies_to;
        int freedom;
    };
    for (const row& r : {row{3, 2, 6}, row{10, 2, 6}, row{11, 4, 7}, row{51, 8, 6}, row{63, 16, 6}, row{105, 0, 6},
                         row{106, 0, 7}, row{128, 65536, 6}}) {
        KLN3_r_node* n = gr.radius_node(KLN3_GT_CIRCLE, r.type, 1.0, 3, 1.0);
        EXPECT_EQ(n->type(), r.type);
        EXPECT_EQ(n->applies_to(), r.applies_to) << r.type;
        EXPECT_EQ(n->internal_freedom_component(), r.freedom) << r.type;
        EXPECT_EQ(n->n_constraints(), 1);
        EXPECT_FALSE(n->make_interp_param_row());
    }
}

TEST(RadiusNode, SatisfiedAndCheckedByTheResolution)
{
    radius_graph gr;
    const double res = gr.g().resabs();
    KLN3_r_node* r = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.0);
    EXPECT_TRUE(r->satisfied(false));
    EXPECT_EQ(r->check_computation(false), 0);
    double m = 0.0;
    EXPECT_TRUE(r->measured_value(&m));
    EXPECT_DOUBLE_EQ(m, 2.0);

    // A linear pattern value one resolution off: not satisfied, but met.
    KLN3_r_node* off = gr.radius_node(KLN3_GT_LINEAR_PATTERN, 63, 0.0, 63, res);
    EXPECT_FALSE(off->an_angle());
    EXPECT_FALSE(off->satisfied(false));
    EXPECT_EQ(off->check_computation(false), 1);
    EXPECT_TRUE(off->check_satisfied(0));

    // A circular pattern value is an angle: judged by the angular resolution
    // when satisfied, by the linear one when checked.
    const double small = 100.0 * gr.g().resnor();
    KLN3_r_node* angle = gr.radius_node(KLN3_GT_CIRCULAR_PATTERN, 63, 0.0, 63, small);
    KLN3_r_node* length = gr.radius_node(KLN3_GT_LINEAR_PATTERN, 63, 0.0, 63, small);
    EXPECT_TRUE(angle->an_angle());
    EXPECT_FALSE(angle->satisfied(false));
    EXPECT_TRUE(length->satisfied(false));
    EXPECT_EQ(angle->check_computation(false), 1);

    // Far off: not met; pruned it checks as satisfied unless measured.
    KLN3_r_node* wrong = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 3.0);
    EXPECT_EQ(wrong->check_computation(false), 2);
    EXPECT_FALSE(wrong->check_satisfied(0));
    wrong->hrnode()->passify();
    EXPECT_TRUE(wrong->pruned());
    EXPECT_EQ(wrong->check_computation(false), 0);
    EXPECT_EQ(wrong->check_computation(true), 2);
}

TEST(RadiusNode, TooSmallRadiiAndUnknownTypes)
{
    radius_graph gr;
    const double res = gr.g().resabs();
    for (int type : {3, 10, 11}) {
        KLN3_r_node* r = gr.radius_node(KLN3_GT_TORUS, type, res / 2, type, res / 2);
        double v = 0.0;
        EXPECT_FALSE(r->value(&v)) << type;
        EXPECT_FALSE(r->satisfied(false)) << type;
        EXPECT_EQ(r->check_computation(false), 2) << type;
    }
    // A half angle that small is a valid value.
    KLN3_r_node* half = gr.radius_node(KLN3_GT_CONE, 51, res / 2, 51, res / 2);
    EXPECT_TRUE(half->value(nullptr));
    KLN3_r_node* strange = gr.radius_node(KLN3_GT_CIRCLE, 4, 1.0, 3, 1.0);
    EXPECT_FALSE(strange->satisfied(false));
    EXPECT_EQ(strange->check_computation(false), 3);
}

TEST(RadiusNode, JiggleLimits)
{
    radius_graph gr;
    double out = 0.0;
    KLN3_r_node* radius = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.5);
    EXPECT_TRUE(radius->can_jiggle());
    EXPECT_TRUE(radius->max_distance_jiggle(&out));
    EXPECT_DOUBLE_EQ(out, 2.5);
    EXPECT_FALSE(radius->max_angle_jiggle(&out));
    KLN3_r_node* major = gr.radius_node(KLN3_GT_TORUS, 10, 2.0, 10, 2.0);
    EXPECT_FALSE(major->max_distance_jiggle(&out));
    KLN3_r_node* minor = gr.radius_node(KLN3_GT_TORUS, 11, 0.5, 11, 0.75);
    EXPECT_TRUE(minor->max_distance_jiggle(&out));
    EXPECT_DOUBLE_EQ(out, 0.75);
    KLN3_r_node* half = gr.radius_node(KLN3_GT_CONE, 51, 0.3, 51, 0.4);
    EXPECT_TRUE(half->max_angle_jiggle(&out));
    EXPECT_DOUBLE_EQ(out, 0.4);
    EXPECT_FALSE(half->max_distance_jiggle(&out));
    // A radius on a fixed geometry is not jiggled.
    static_cast<node*>(radius->gnode())->fixed = 7;
    EXPECT_TRUE(radius->on_rigid(false));
    EXPECT_FALSE(radius->can_jiggle());
    EXPECT_FALSE(radius->max_distance_jiggle(&out));
}

TEST(RadiusNode, InitialiseMarksAnInvalidRigidRadius)
{
    radius_graph gr;
    const double res = gr.g().resabs();
    KLN3_r_node* r = gr.radius_node(KLN3_GT_CIRCLE, 3, res / 2, 3, 1.0);
    r->hrnode()->passify();
    r->set_status(6);
    r->initialise();  // not rigid: stays
    EXPECT_EQ(r->status(), 6);
    EXPECT_FALSE(r->pruned());
    auto* x = new KLN3_variable_g_node(gr.g(), &gr.nodes, 2);
    x->move_to_tail();
    x->tie_to(r);
    gr.small_nodes.push_back(x->cf_of_variable_v());
    x->set_fixed_status(7);
    r->initialise();
    EXPECT_EQ(r->status(), KLN3_NS_NOT_RESOLVABLE);
    // The variable's only term is its tie: the radius goes passive with it.
    x->passify_transient_bonds();
    EXPECT_TRUE(r->pruned());
    x->activate_transient_bonds();
    EXPECT_FALSE(r->pruned());
    r->set_cf_of_variable_g(nullptr);
}

TEST(RadiusNode, SackedByAFixedVariableOfTheSameValue)
{
    radius_graph gr;
    // A radius of 2 on a fixed circle of radius 2 driven by a variable.
    KLN3_r_node* r = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.0);
    static_cast<node*>(r->gnode())->fixed = 7;
    auto* x = new KLN3_variable_g_node(gr.g(), &gr.nodes, 2);
    x->move_to_tail();
    x->tie_to(r);
    gr.small_nodes.push_back(x->cf_of_variable_v());
    x->set_value(2.5);
    x->sack();  // free: nothing
    EXPECT_FALSE(r->pruned());
    x->set_fixed_status(7);
    x->sack();  // another value: nothing
    EXPECT_FALSE(r->pruned());
    EXPECT_FALSE(x->cf_of_variable_v()->passive());
    {
        KLN3_temp_apply_transforms none(gr.g(), KLN3_AT_NONE);
        x->set_value(2.0);
    }
    x->sack();
    EXPECT_TRUE(r->pruned());
    EXPECT_TRUE(x->cf_of_variable_v()->passive());
    r->set_cf_of_variable_g(nullptr);
}

TEST(RadiusNode, RigidThroughItsVariable)
{
    radius_graph gr;
    KLN3_r_node* r = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.0);
    EXPECT_FALSE(r->rigid());
    EXPECT_FALSE(r->fixed_value(nullptr));
    EXPECT_EQ(r->excitation_int(0), 3);
    auto* x = new KLN3_variable_g_node(gr.g(), &gr.nodes, 2);
    x->move_to_tail();
    x->tie_to(r);
    gr.small_nodes.push_back(x->cf_of_variable_v());
    KLN3_variable_g_node* found = nullptr;
    EXPECT_EQ(r->get_assoc_v_nodes(&found, nullptr), 1);
    EXPECT_EQ(found, x);
    EXPECT_FALSE(r->can_jiggle());  // the value is a variable
    x->set_fixed_status(7);
    EXPECT_TRUE(r->rigid());
    double v = -1.0;
    EXPECT_TRUE(r->fixed_value(&v));
    EXPECT_DOUBLE_EQ(v, 2.0);
    r->set_cf_of_variable_g(nullptr);
}

TEST(RadiusNode, StatusAgreesWithTheGeometry)
{
    radius_graph gr;
    KLN3_r_node* r = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.0);
    KLN3_g_node* g = r->gnode();
    struct row {
        KLN3_d_node_status d;
        KLN3_g_node_status g;
        bool agrees;
    };
    const row rows[] = {{KLN3_D_UNKNOWN, KLN3_G_FIXED, true},
                        {KLN3_D_OVER_DEFINED, KLN3_G_OVER_DEFINED, true},
                        {KLN3_D_OVER_DEFINED, KLN3_G_UNKNOWN, false},
                        {KLN3_D_NOT_CONSISTENT, KLN3_G_NOT_CONSISTENT_OTHER, true},
                        {KLN3_D_NOT_CONSISTENT_DIMENSIONS, KLN3_G_FIXED, false},
                        {KLN3_D_NOT_CHANGED, KLN3_G_NOT_CHANGED, true},
                        {KLN3_D_NOT_CHANGED, KLN3_G_UNKNOWN, false},
                        {KLN3_D_SOLVED, KLN3_G_FIXED, false},
                        {KLN3_D_SOLVED, KLN3_G_UNKNOWN, true}};
    r->set_status(6);
    for (const row& x : rows) {
        r->set_current_output_status(x.d);
        g->set_current_output_status(x.g);
        EXPECT_EQ(r->check_status(), x.agrees) << x.d << " " << x.g;
    }
    // Not changed between fixed nodes agrees whatever the geometry says.
    r->set_current_output_status(KLN3_D_NOT_CHANGED);
    g->set_current_output_status(KLN3_G_UNKNOWN);
    r->set_status(KLN3_NS_BETWEEN_FIXED);
    EXPECT_TRUE(r->check_status());
}

TEST(RadiusNode, PruneRestoreAndSatisfiedValue)
{
    radius_graph gr;
    KLN3_r_node* r = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.5);
    r->set_status(6);
    r->prune(KLN3_NS_SOLVED, false);
    EXPECT_TRUE(r->pruned());
    EXPECT_EQ(r->status(), KLN3_NS_SOLVED);
    r->prune(KLN3_NS_RIGID, false);  // already pruned: nothing
    EXPECT_EQ(r->status(), KLN3_NS_SOLVED);
    r->restore();
    EXPECT_FALSE(r->pruned());
    EXPECT_EQ(r->status(), KLN3_NS_UNKNOWN);

    // The data of an internal dimension keeps no satisfied value: the
    // attempt fails and leaves nothing behind.
    EXPECT_FALSE(r->satisfied(false));
    EXPECT_FALSE(r->set_at_satisfied_value());
    EXPECT_FALSE(r->already_made_satisfied());

    // Ignorable only when rigid on its geometry.
    EXPECT_FALSE(r->ignorable(false));
    static_cast<node*>(r->gnode())->fixed = 7;
    EXPECT_TRUE(r->ignorable(false));
}

TEST(RadiusNode, DefiningAnEqualSize)
{
    radius_graph gr;
    KLN3_r_node* a = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.0);
    KLN3_r_node* b = gr.radius_node(KLN3_GT_CIRCLE, 3, 2.0, 3, 2.0);
    EXPECT_FALSE(a->defining_equal_size());  // no group
    auto* radii = gr.equal_size<KLN3_equal_radius>("radii");
    KLN3_hes_node* la = gr.link(radii, nullptr, a);
    gr.link(radii, nullptr, b);
    la->set_defining(true);
    EXPECT_TRUE(a->defining_equal_size());
    EXPECT_FALSE(b->defining_equal_size());
    static_cast<node*>(b->gnode())->fixed = 7;
    EXPECT_TRUE(b->defining_equal_size());
}

TEST(ReferenceLists, LoadStackStopsAtThePassiveTail)
{
    graph gr;
    KLN3_cached_data data(gr.g(), nullptr);
    KLN3_ref_v_node_list* values = data.r_node_ref_list();
    KLN3_r_node* r[3];
    KLN3_ref_v_node* refs[3];
    for (int i = 0; i < 3; ++i) {
        r[i] = new KLN3_r_node(gr.g(), &gr.values, gr.point("p"));
        refs[i] = new KLN3_ref_v_node(values, r[i]);
    }
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128> out;
    values->load_stack(out, false);
    EXPECT_EQ(out.size(), 3);
    out.clear();
    refs[1]->passify();
    values->load_stack(out, false);
    EXPECT_EQ(out.size(), 2);
    out.clear();
    refs[0]->passify();
    refs[2]->passify();
    values->load_stack(out, false);  // the head is passive
    EXPECT_EQ(out.size(), 0);
    values->load_stack(out, true);
    EXPECT_EQ(out.size(), 3);

    KLN3_ref_bg_node_list* nodes = data.g_node_ref_list(KLN3_GT_PLANE);
    KLN3_ref_bg_node* a = new KLN3_ref_bg_node(nodes, gr.geometry_node("a", KLN3_GT_PLANE));
    new KLN3_ref_bg_node(nodes, gr.geometry_node("b", KLN3_GT_PLANE));
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128> geometries;
    nodes->load_stack(geometries, false);
    EXPECT_EQ(geometries.size(), 2);
    geometries.clear();
    a->passify();
    nodes->load_stack(geometries, false);
    EXPECT_EQ(geometries.size(), 1);
    geometries.clear();
    nodes->load_stack(geometries, true);
    EXPECT_EQ(geometries.size(), 2);
}

} // namespace
