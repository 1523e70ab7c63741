#include "kln3/graph/cached_data.h"

#include "kln3/nodes/ref_node.h"
#include "graph_fixture.h"
#include "walk_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace walk_test;

// A bounded dimension whose rigidity the test sets.
class bounded_dimension : public dimension {
public:
    using dimension::dimension;
    bool a_bounded_dimension() override { return true; }
};

// A node of the partial-freedom kind.
class pf_node : public node {
public:
    using node::node;
    bool pf() override { return true; }
};

struct cached_graph : graph {
    KLN3_cached_data data{g(), nullptr};

    KLN3_ref_bg_node* reference(KLN3_basic_g_node* n)
    {
        KLN3_ref_bg_node_list* list =
            n->variable_gnode() ? data.variable_g_node_ref_list() : data.g_node_ref_list(n->type());
        return new KLN3_ref_bg_node(list, n);
    }
    KLN3_ref_v_node* reference(KLN3_d_node* d) { return new KLN3_ref_v_node(data.d_node_ref_list(d->type()), d); }
};

TEST(CachedData, IndexesGeometryByTypeAndDimensionsByKind)
{
    cached_graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    node* c = t.point("c");
    node* plane = t.geometry_node("plane", KLN3_GT_PLANE);
    variable* x = t.var("x");
    for (KLN3_basic_g_node* n : {static_cast<KLN3_basic_g_node*>(a), static_cast<KLN3_basic_g_node*>(b),
                                 static_cast<KLN3_basic_g_node*>(c), static_cast<KLN3_basic_g_node*>(plane),
                                 static_cast<KLN3_basic_g_node*>(x)})
        t.reference(n);
    dimension* distance = t.dim("distance", a, b, 0);
    dimension* internal = t.dim("internal", a, plane, 130);
    t.reference(distance);
    t.reference(internal);
    EXPECT_EQ(t.data.number_of_g_nodes(KLN3_GT_POINT), 3);
    EXPECT_EQ(t.data.number_of_g_nodes(KLN3_GT_PLANE), 1);
    EXPECT_TRUE(t.data.any_g_nodes_exist(KLN3_GT_PLANE));
    EXPECT_FALSE(t.data.any_g_nodes_exist(KLN3_GT_CIRCLE));
    EXPECT_EQ(t.data.number_of_variable_g_nodes(), 1);
    EXPECT_EQ(t.data.number_of_d_nodes(0), 1);
    // Types 129 and 130 share one container.
    EXPECT_EQ(t.data.number_of_d_nodes(129), 1);
    EXPECT_EQ(t.data.d_node_ref_list(129), t.data.d_node_ref_list(130));
    EXPECT_EQ(a->ref_node()->g_node(), a);
    EXPECT_EQ(x->ref_node()->variable_g_node(), x);
    EXPECT_EQ(distance->ref_node()->d_node(), distance);
    // Erasing a node takes its reference with it.
    c->erase();
    EXPECT_EQ(t.data.number_of_g_nodes(KLN3_GT_POINT), 2);
    distance->erase();
    EXPECT_EQ(t.data.number_of_d_nodes(0), 0);
    node* lone = t.point("lone");
    t.reference(lone);
    EXPECT_EQ(t.data.number_of_g_nodes(KLN3_GT_POINT), 3);
    lone->erase();
    EXPECT_EQ(t.data.number_of_g_nodes(KLN3_GT_POINT), 2);
}

TEST(CachedData, TypesWithoutAListMakeNothing)
{
    cached_graph t;
    for (int type : {18, 22, 25, 28, 30, 31})
        EXPECT_EQ(t.data.g_node_ref_list(type), nullptr) << type;
    for (int type : {3, 10, 11, 51, 60, 63, 116, 117, 126, 128})
        EXPECT_EQ(t.data.d_node_ref_list(type), nullptr) << type;
    EXPECT_EQ(t.data.number_of_d_nodes(3), 0);
    EXPECT_EQ(t.data.number_of_g_nodes(22), 0);
    EXPECT_NE(t.data.g_node_ref_list(11), nullptr);
    EXPECT_EQ(t.data.array_pattern_bg_ref_list(), t.data.g_node_ref_list(29));
    EXPECT_EQ(t.data.ladder_class_bg_ref_list(), t.data.g_node_ref_list(24));
    EXPECT_EQ(t.data.relative_trans_ref_list(), t.data.g_node_ref_list(19));
    EXPECT_NE(t.data.d_node_ref_list(124), nullptr);
}

TEST(CachedData, EquationsInequalitiesAndRadiusNodes)
{
    cached_graph t;
    auto* eq = new KLN3_e_node(t.g(), &t.values, true, false);
    auto* ineq = new KLN3_e_node(t.g(), &t.values, true, true);
    auto* r = new KLN3_r_node(t.g(), &t.values, t.point("c"));
    new KLN3_ref_v_node(t.data.equation_ref_list(), eq);
    new KLN3_ref_v_node(t.data.inequality_ref_list(), ineq);
    new KLN3_ref_v_node(t.data.r_node_ref_list(), r);
    EXPECT_EQ(t.data.number_of_equations(), 1);
    EXPECT_EQ(t.data.number_of_inequalities(), 1);
    EXPECT_EQ(t.data.number_of_e_nodes(), 2);
    EXPECT_TRUE(t.data.any_r_nodes_exist());
    EXPECT_EQ(eq->ref_node()->e_node(), eq);
    EXPECT_EQ(r->ref_node()->r_node(), r);
}

TEST(CachedData, SweepSplineSurfacesAreNoSurfacesHere)
{
    cached_graph t;
    t.reference(t.geometry_node("sweep spline", KLN3_GT_SWEEP_SPLINE_SURFACE));
    EXPECT_FALSE(t.data.any_surfaces());
    for (KLN3_geometry_type type : {KLN3_GT_PLANE, KLN3_GT_CYLINDER, KLN3_GT_SPHERE, KLN3_GT_CONE, KLN3_GT_TORUS,
                                    KLN3_GT_SWEEP_SURFACE, KLN3_GT_SPIN_SURFACE, KLN3_GT_PARAMETRIC_SURFACE,
                                    KLN3_GT_SPLINE_SURFACE}) {
        cached_graph u;
        u.reference(u.geometry_node("surface", type));
        EXPECT_TRUE(u.data.any_surfaces()) << type;
    }
}

TEST(CachedData, NonRigidDimensionsAreSoughtAmongTheActiveOnes)
{
    cached_graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    dimension* fixed_distance = t.dim("fixed distance", a, b, 0);
    fixed_distance->set_fixed_value(2.0);
    t.reference(fixed_distance);
    EXPECT_FALSE(t.data.any_non_rigid_dimensions());
    dimension* free_angle = t.dim("free angle", a, b, 1);
    KLN3_ref_v_node* ref = t.reference(free_angle);
    EXPECT_TRUE(t.data.any_non_rigid_dimensions());
    ref->passify();
    EXPECT_FALSE(t.data.any_non_rigid_dimensions());
    // A free internal dimension of kind 130 counts too.
    t.reference(t.dim("internal", a, b, 130));
    EXPECT_TRUE(t.data.any_non_rigid_dimensions());
    // The question makes no container.
    cached_graph empty;
    EXPECT_FALSE(empty.data.any_non_rigid_dimensions());
    EXPECT_EQ(empty.data.number_of_d_nodes(0), 0);
}

TEST(CachedData, CountersFollowTheReferences)
{
    cached_graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    auto* rigid = new bounded_dimension(t.g(), &t.dimensions, 0, "rigid");
    rigid->set_rigid(true);
    auto* loose = new bounded_dimension(t.g(), &t.dimensions, 0, "loose");
    t.reference(rigid);
    t.reference(loose);
    t.reference(t.dim("plain", a, b, 0));
    EXPECT_EQ(t.data.number_of_rigid_bounded_dimensions(), 1);
    EXPECT_EQ(t.data.number_of_non_rigid_bounded_dimensions(), 1);
    loose->erase();
    EXPECT_EQ(t.data.number_of_non_rigid_bounded_dimensions(), 0);
    auto* pf = new pf_node(t.g(), &t.nodes, KLN3_GT_POINT, nullptr, "pf");
    t.reference(pf);
    EXPECT_EQ(t.data.number_of_pf(), 1);
    pf->erase();
    EXPECT_EQ(t.data.number_of_pf(), 0);
}

struct CachedDataLists : ::testing::Test {
    graph_fixture f;
    KLN3_cached_data data{f.globals(), f.graph().unique_partition()};
};

TEST_F(CachedDataLists, OnlyTheKeptTypesHaveLists)
{
    for (int type : {18, 22, 25, 28, 30, -1})
        EXPECT_EQ(data.g_node_ref_list(type), nullptr) << type;
    for (int type : {0, 11, 17, 19, 21, 23, 24, 26, 27, 29})
        EXPECT_NE(data.g_node_ref_list(type), nullptr) << type;
    // Radius, major and minor radius, half angle, planar angle and pattern
    // value have no container.
    for (int type : {3, 10, 11, 51, 60, 63, 116, 117, 126, 128, 133})
        EXPECT_EQ(data.d_node_ref_list(type), nullptr) << type;
    for (int type : {0, 7, 62, 100, 115, 118, 125, 127, 131, 132})
        EXPECT_NE(data.d_node_ref_list(type), nullptr) << type;
    EXPECT_EQ(data.d_node_ref_list(129), data.d_node_ref_list(130));
    EXPECT_NE(data.g_node_ref_list(20), data.g_node_ref_list(21));
    EXPECT_EQ(data.g_node_ref_list(20), data.g_node_ref_list(20));
}

TEST_F(CachedDataLists, CountsAreThoseOfTheListsAndAskingMakesNone)
{
    EXPECT_FALSE(data.any_g_nodes_exist(20));
    EXPECT_EQ(data.number_of_d_nodes(104), 0);
    KLN3_node_list* patterns = data.g_node_ref_list(20);
    auto* a = new KLN3_node(f.globals(), patterns, nullptr);
    new KLN3_node(f.globals(), patterns, nullptr);
    EXPECT_TRUE(data.any_g_nodes_exist(20));
    EXPECT_EQ(data.number_of_g_nodes(20), 2);
    EXPECT_FALSE(data.any_g_nodes_exist(21));
    a->erase();
    EXPECT_EQ(data.number_of_g_nodes(20), 1);

    new KLN3_node(f.globals(), data.d_node_ref_list(130), nullptr);
    EXPECT_TRUE(data.any_d_nodes_exist(129));
    EXPECT_FALSE(data.any_d_nodes_exist(3));
}

TEST(CachedDataOfAPartition, NodesRegisterThroughTheirListsPartition)
{
    graph_fixture f;
    KLN3_i_partition* p = f.graph().unique_partition();
    KLN3_cached_data* data = p->cached_data();
    ASSERT_NE(data, nullptr);
    auto* circle = new KLN3_g_node(f.globals(), nullptr, p->unknown_list(), KLN3_GT_CIRCLE, nullptr, false, true,
                                   nullptr);
    EXPECT_EQ(data->number_of_g_nodes(KLN3_GT_CIRCLE), 1);
    ASSERT_NE(circle->ref_node(), nullptr);
    EXPECT_EQ(circle->ref_node()->g_node(), circle);
    auto* d = new KLN3_d_node(f.globals(), p->dimension_list(), 7);
    ASSERT_NE(KLN3_ref_v_node::make(d), nullptr);
    EXPECT_EQ(data->number_of_d_nodes(7), 1);
    d->erase();
    circle->erase();
    EXPECT_EQ(data->number_of_g_nodes(KLN3_GT_CIRCLE), 0);
    EXPECT_EQ(data->number_of_d_nodes(7), 0);
    // Outside a partition's lists a node picks no list.
    KLN3_node_list loose;
    KLN3_g_node outside(f.globals(), &loose, KLN3_GT_POINT, 0x1, nullptr);
    EXPECT_EQ(KLN3_ref_bg_node::make(&outside), nullptr);
    outside.remove_node();
}

} // namespace
