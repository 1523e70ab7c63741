#include "kln3/graph/g_node_data.h"

#include "kln3/analysis/alignment_node.h"
#include "kln3/nodes/regeneration.h"
#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace walk_test;

// A kind of node data that says its geometry is rigid.
class rigid_data : public KLN3_g_node_data {
public:
    using KLN3_g_node_data::KLN3_g_node_data;
    bool rigid() const override { return true; }
    void reset_spline_data() override { ++resets; }
    void re_initialise() override { ++re_initialisations; }
    int resets = 0;
    int re_initialisations = 0;
};

TEST(GNodeData, BaseDataAnswersAsAnOrdinaryGeometry)
{
    graph gr;
    node* spline = gr.geometry_node("spline", KLN3_GT_SPLINE_CURVE);
    node* line = gr.geometry_node("line", KLN3_GT_LINE);
    KLN3_g_node_data* data = spline->g_node_data();
    EXPECT_EQ(data->gnode(), spline);
    EXPECT_EQ(data->geometry_data(), spline->geometry());
    EXPECT_FALSE(spline->rigid());
    EXPECT_FALSE(data->matches_type());
    EXPECT_TRUE(line->g_node_data()->matches_type());
    for (KLN3_geometry_type t : {KLN3_GT_SPLINE_SURFACE, KLN3_GT_LINEAR_PATTERN, KLN3_GT_CIRCULAR_PATTERN})
        EXPECT_FALSE(gr.geometry_node("kind", t)->g_node_data()->matches_type()) << t;
    EXPECT_TRUE(data->multipliers_match(-2, 2));
    EXPECT_FALSE(data->multipliers_match(-2, 3));
    EXPECT_EQ(data->spline_g_node_data(), nullptr);
    EXPECT_EQ(data->pattern_node_data(), nullptr);
    EXPECT_EQ(data->my_spline(), nullptr);
    EXPECT_FALSE(data->set_positioning_transform({}, KLN3_transform_3d()));
    EXPECT_TRUE(data->positioning_transform().am_i_identity(gr.g(), true, KLN3_current_accuracy()));
    EXPECT_EQ(data->get_assoc_g_nodes(4, nullptr, nullptr, false), 0);
    spline->set_degrees_of_freedom(-3);
    EXPECT_EQ(data->degrees_of_freedom(), 0);
    spline->set_degrees_of_freedom(5);
    EXPECT_EQ(data->degrees_of_freedom(), 5);
}

TEST(GNodeData, TheNodeForwardsToTheDataItHolds)
{
    graph gr;
    auto* n = new KLN3_g_node(gr.g(), &gr.nodes, KLN3_GT_POINT, 0x1, nullptr);
    auto* data = new rigid_data(nullptr);
    n->set_g_node_data(data);
    EXPECT_EQ(data->gnode(), n);
    EXPECT_TRUE(n->rigid());
    n->re_initialise();
    EXPECT_EQ(data->re_initialisations, 1);
    // Spline data is reset on its own call, not by re-initialising.
    EXPECT_EQ(data->resets, 0);
    n->reset_spline_data();
    EXPECT_EQ(data->resets, 1);
    data->set_output_status(KLN3_G_OVER_DEFINED);
    EXPECT_EQ(n->current_output_status(), KLN3_G_OVER_DEFINED);
}

TEST(GNodeData, CoincidentPlaneIsTheFirstPlaneACoincidenceReaches)
{
    graph gr;
    node* plane = gr.geometry_node("plane", KLN3_GT_PLANE);
    node* line = gr.geometry_node("line", KLN3_GT_LINE);
    node* point = gr.point("point");
    EXPECT_EQ(plane->g_node_data()->coincident_plane(), plane);
    EXPECT_FALSE(line->g_node_data()->planar());
    gr.dim("to point", line, point, 6);
    dimension* minimum = gr.dim("minimum", line, gr.geometry_node("other plane", KLN3_GT_PLANE), 6);
    minimum->is_minimum = true;
    EXPECT_EQ(line->g_node_data()->coincident_plane(), nullptr);
    gr.dim("in plane", line, plane, 6);
    EXPECT_EQ(line->g_node_data()->coincident_plane(), plane);
    EXPECT_TRUE(line->g_node_data()->planar());
}

TEST(GNodeData, CurrentlyRegeneratingFromADependenceOrTheRegeneration)
{
    struct regenerating : KLN3_regeneration {
        bool currently_regenerating() const override { return true; }
        bool apply_shape_change(KLN3_regen_state, KLN3_undo_state) override { return true; }
    };
    struct regenerated_node : node {
        using node::node;
        KLN3_regeneration* pb() override { return regeneration; }
        KLN3_regeneration* regeneration = nullptr;
    };
    graph gr;
    node* source = gr.point("source");
    node* dependent = gr.point("dependent");
    EXPECT_FALSE(dependent->g_node_data()->currently_regenerating());
    gr.dim("dependence", source, dependent, 15)->dependent_node = dependent;
    EXPECT_TRUE(dependent->g_node_data()->currently_regenerating());
    EXPECT_FALSE(source->g_node_data()->currently_regenerating());
    regenerating regeneration;
    auto* regenerated = new regenerated_node(gr.g(), &gr.nodes, KLN3_GT_POINT, nullptr, "regenerated");
    EXPECT_FALSE(regenerated->g_node_data()->currently_regenerating());
    regenerated->regeneration = &regeneration;
    EXPECT_TRUE(regenerated->g_node_data()->currently_regenerating());
}

TEST(GNodeData, ShapeChangeZeroesTheTransformForRegenerationsZeroAndTwo)
{
    for (KLN3_regen_state regen : {KLN3_REGEN_STATE_0, KLN3_REGEN_STATE_1, KLN3_REGEN_STATE_2}) {
        graph gr;
        node* n = gr.point("n");
        KLN3_transform_3d t;
        double m[4][4];
        t.get_transform(m);
        m[0][3] = 4.0;
        t.set_transform(m);
        n->geometry()->set_transform(&t);
        EXPECT_TRUE(n->g_node_data()->apply_shape_change(regen, KLN3_UNDO_STATE_NONE));
        EXPECT_EQ(n->geometry()->value().x(), regen == KLN3_REGEN_STATE_1 ? 4.0 : 0.0);
    }
}

TEST(GNodeData, NumericalResolvePassifiesTheActiveBonds)
{
    graph gr;
    node* n = gr.point("n");
    dimension* plain = gr.dim("plain", n, gr.point("a"));
    dimension* info = gr.dim("info", n, gr.point("b"));
    struct info_dimension : dimension {
        using dimension::dimension;
        bool info() override { return true; }
    };
    auto* in_set = new info_dimension(gr.g(), &gr.dimensions, 0, "in set");
    KLN3_h_node* h1 = gr.half_bond(n, in_set);
    KLN3_h_node* h2 = gr.half_bond(gr.point("c"), in_set);
    h1->set_other(h2);
    h2->set_other(h1);
    in_set->set_active(h1);
    (void)info;
    EXPECT_TRUE(n->g_node_data()->numerical_resolve(nullptr, nullptr));
    EXPECT_EQ(n->root_number(), -2);
    EXPECT_TRUE(plain->active()->passive());
    EXPECT_TRUE(plain->active()->other()->passive());
    EXPECT_EQ(plain->status(), KLN3_NS_UNKNOWN);  // untouched since construction
    EXPECT_EQ(in_set->status(), 16);
}

TEST(GNodeData, ResolveOfAPassiveSetMemberMarksItAndAsksTheBasicStep)
{
    graph gr;
    node* n = gr.point("n");
    n->passive_member = true;
    int out = 5;
    EXPECT_FALSE(n->g_node_data()->resolve(nullptr, nullptr, nullptr, nullptr, &out, false));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(n->root_number(), -4);
    EXPECT_EQ(n->resolution_kind(), 7);
}

TEST(DataDependences, ErasingANodeErasesTheNodesWhoseDataDependOnIt)
{
    graph gr;
    node* source = gr.point("source");
    node* first = gr.point("first");
    node* second = gr.point("second");
    node* bystander = gr.point("bystander");
    // first and second declare that their data depends on source.
    auto* d1 = new KLN3_gg_data_dependence_node(gr.g(), source, first->verify_gg_data_dependence_list(), false);
    new KLN3_gg_data_dependence_node(gr.g(), source, second->verify_gg_data_dependence_list(), false);
    ASSERT_NE(source->gg_data_dependence_list(), nullptr);
    EXPECT_EQ(source->gg_data_dependence_list()->count(), 2);
    EXPECT_TRUE(d1->other()->back());
    EXPECT_EQ(d1->other()->bgnode(), first);
    EXPECT_EQ(d1->other()->other(), d1);
    const int before = gr.nodes.count();
    source->erase();
    EXPECT_EQ(gr.nodes.count(), before - 3);
    EXPECT_EQ(gr.nodes.index(bystander) > 0, true);
    for (KLN3_node_iter it(&gr.nodes); it.cur(); it.next())
        EXPECT_NE(gr.name_of(it.cur()), "first");
}

TEST(DataDependences, ErasingADependentNodeLeavesTheSource)
{
    graph gr;
    node* source = gr.point("source");
    node* dependent = gr.point("dependent");
    new KLN3_gg_data_dependence_node(gr.g(), source, dependent->verify_gg_data_dependence_list(), false);
    dependent->erase();
    ASSERT_NE(source->gg_data_dependence_list(), nullptr);
    EXPECT_EQ(source->gg_data_dependence_list()->count(), 0);
    EXPECT_GT(gr.nodes.index(source), 0);
}

TEST(AlignmentNode, ValuesParameterNodesAndDirectionalKinds)
{
    graph gr;
    node* owner = gr.point("owner");
    KLN3_alignment_node a(gr.g(), &gr.values, owner);
    EXPECT_FALSE(a.has_values());
    a.set_values(1.0, 2.0);
    EXPECT_TRUE(a.has_values());
    EXPECT_DOUBLE_EQ(a.second_value(), 2.0);
    node* curve = gr.geometry_node("curve", KLN3_GT_SPLINE_CURVE);
    dimension* equal_direction = gr.dim("equal direction", curve, gr.point("x"), 19);
    param_node* p = gr.parameter("p", equal_direction->active());
    EXPECT_FALSE(a.directional());
    a.add_parameter_node(p);
    EXPECT_TRUE(a.holds_parameter_node(p));
    EXPECT_TRUE(a.directional());
    a.set_not_resolvable(9);
    EXPECT_EQ(owner->status(), 3);
    a.remove_node();
}

TEST(AlignmentNode, EqualSecondDerivativeMergesOnlyWithItsOwnKind)
{
    graph gr;
    node* curve = gr.geometry_node("curve", KLN3_GT_SPLINE_CURVE);
    auto parameter_of = [&](int type) {
        return gr.parameter("p", gr.dim("d", curve, gr.point("x"), type)->active());
    };
    auto alignment = [&](int type, double value) {
        auto* a = new KLN3_alignment_node(gr.g(), &gr.nodes, curve);
        a->add_parameter_node(parameter_of(type));
        a->set_value(value);
        return a;
    };
    KLN3_alignment_node* second = alignment(22, 1.0);
    EXPECT_TRUE(second->can_merge_with(alignment(22, 1.0)));
    EXPECT_FALSE(second->can_merge_with(alignment(21, 1.0)));
    EXPECT_FALSE(alignment(21, 1.0)->can_merge_with(second));
    EXPECT_FALSE(second->can_merge_with(alignment(22, 2.0)));  // values differ
    // Curvature directions and curvature vectors merge with each other
    // only; equal curvature never.
    EXPECT_TRUE(alignment(127, 0.0)->can_merge_with(alignment(59, 0.0)));
    EXPECT_FALSE(alignment(127, 0.0)->can_merge_with(alignment(19, 0.0)));
    EXPECT_FALSE(alignment(19, 0.0)->can_merge_with(alignment(59, 0.0)));
    EXPECT_TRUE(alignment(19, 0.0)->can_merge_with(alignment(21, 0.0)));
    EXPECT_FALSE(alignment(20, 0.0)->can_merge_with(alignment(19, 0.0)));
    // Without values, a shared parameter node is needed.
    auto* a = new KLN3_alignment_node(gr.g(), &gr.nodes, curve);
    auto* b = new KLN3_alignment_node(gr.g(), &gr.nodes, curve);
    param_node* shared = parameter_of(19);
    a->add_parameter_node(shared);
    b->add_parameter_node(parameter_of(19));
    EXPECT_FALSE(a->can_merge_with(b));
    b->add_parameter_node(shared);
    EXPECT_TRUE(a->can_merge_with(b));
}

} // namespace
