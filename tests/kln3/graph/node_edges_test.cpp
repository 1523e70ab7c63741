#include "kln3/graph/node_edges.h"

#include "kln3/graph/partition.h"
#include "kln3/nodes/array_pattern_g_node.h"
#include "kln3/nodes/pattern_node_data.h"
#include "kln3/nodes/ref_node.h"
#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace walk_test;

// A vertex known by the name of its node.
class named_vertex : public KLN3_i_vertex {
public:
    explicit named_vertex(std::string n) : name(std::move(n)) {}
    bool may_partition() override { return participates; }
    bool fixed_for_partitioning() override { return fixed; }
    void move_to_partition(KLN3_i_partition* p) override { moved_to = p; }
    KLN3_i_vertex* copy_to_partition(KLN3_i_partition*, const KLN3_vertex_map_ptr&) override { return nullptr; }

    std::string name;
    bool participates = true;
    bool fixed = false;
    KLN3_i_partition* moved_to = nullptr;
};

// A dimension with a fourth geometry node.
class four_ended : public dimension {
public:
    using dimension::dimension;
    KLN3_g_node* fourth_gnode() override { return fourth; }
    KLN3_g_node* fourth = nullptr;
};

// An array pattern whose instances the test gives.
class test_array : public KLN3_array_pattern_g_node {
public:
    test_array(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_geometry* geometry)
        : KLN3_array_pattern_g_node(g, list, static_cast<KLN3_geometry_type>(29), 0x1000000, geometry)
    {
    }
    int n_instances() override { return static_cast<int>(instances.size()); }
    KLN3_g_node* instance(int i) override { return instances[static_cast<std::size_t>(i)]; }
    std::vector<KLN3_g_node*> instances;
};

// The vertices outlive the graph whose nodes point at them.
struct edge_graph {
    std::vector<std::unique_ptr<named_vertex>> vertices;
    graph gr;

    template <class N>
    N* named(N* n, const std::string& name)
    {
        vertices.push_back(std::make_unique<named_vertex>(name));
        n->set_vertex(vertices.back().get());
        return n;
    }
    node* point(const std::string& name) { return named(gr.point(name), name); }
    variable* var(const std::string& name) { return named(gr.var(name), name); }
    named_vertex* vertex(KLN3_basic_g_node* n) { return static_cast<named_vertex*>(n->vertex()); }
    // A dimension of the given class joined to its two ends.
    template <class D = dimension>
    D* dim(KLN3_basic_g_node* a, KLN3_basic_g_node* b)
    {
        auto* d = new D(gr.g(), &gr.dimensions, 0, "d");
        d->move_to_tail();
        KLN3_h_node* h1 = gr.half_bond(a, d);
        KLN3_h_node* h2 = gr.half_bond(b, d);
        h1->set_other(h2);
        h2->set_other(h1);
        d->set_active(h1);
        return d;
    }
};

std::vector<std::string> walk(KLN3_i_iterator<KLN3_i_vertex*>& it)
{
    std::vector<std::string> out;
    for (it.first(); !it.done(); it.next())
        out.push_back(static_cast<named_vertex*>(*it.current())->name);
    return out;
}

std::vector<std::string> walk(const KLN3_vertex_iterator_ptr& it)
{
    return walk(*it.get());
}

using names = std::vector<std::string>;

TEST(DimensionVertices, OtherEndFirstThenActiveEndAndRepeatsASharedNode)
{
    edge_graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    KLN3_d_node_edge plain(t.dim(a, b));
    EXPECT_EQ(walk(plain.vertices()), (names{"b", "a"}));
    KLN3_d_node_edge looped(t.dim(a, a));
    EXPECT_EQ(walk(looped.vertices()), (names{"a", "a"}));
    EXPECT_TRUE(plain.may_partition());
}

TEST(DimensionVertices, AllParts_InReverseOrder_GrowBeyondTheInlinePlaces)
{
    edge_graph t;
    node* a = t.point("a");
    node* b = t.point("b");
    node* c = t.point("c");
    node* f = t.point("f");
    variable* v = t.var("v");
    auto* d = t.dim<four_ended>(a, b);
    d->set_third_bgnode(c);
    d->fourth = f;
    d->set_variable_g(v);
    t.named(t.gr.parameter("p1", d->active()), "p1");
    t.named(t.gr.parameter("p2", d->active()->other()), "p2");

    KLN3_d_node_connected_vertex_iterator it(d);
    EXPECT_EQ(walk(it), (names{"p2", "p1", "v", "f", "c", "b", "a"}));
    EXPECT_GT(it.capacity(), 6u);
    // A restart collects from the model as it is then, keeping the grown
    // buffer.
    const std::size_t grown = it.capacity();
    d->fourth = nullptr;
    d->set_variable_g(nullptr);
    EXPECT_EQ(walk(it), (names{"p2", "p1", "c", "b", "a"}));
    EXPECT_EQ(it.capacity(), grown);
    // next on a finished walk leaves it finished.
    it.next();
    EXPECT_TRUE(it.done());
}

TEST(EquationVertices, TheVariablesOfTheTermsInReverse)
{
    edge_graph t;
    KLN3_e_node* e = t.gr.equation("e");
    // The equation owns its edge.
    auto* own = dynamic_cast<KLN3_e_node_edge*>(e->edge());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->node(), e);
    EXPECT_TRUE(walk(own->vertices()).empty());
    // More terms than the iterator keeps in place.
    for (int i = 0; i < 130; ++i)
        t.gr.term(t.var("x" + std::to_string(i)), e);
    // The reverse of the order in which the equation lists its variables.
    std::vector<KLN3_variable_g_node*> listed(130);
    ASSERT_EQ(e->get_assoc_v_nodes(130, listed.data(), nullptr), 130);
    std::vector<std::string> expected;
    for (auto it = listed.rbegin(); it != listed.rend(); ++it)
        expected.push_back(t.vertex(*it)->name);
    KLN3_e_node_vertex_iterator it(e);
    EXPECT_EQ(walk(it), expected);
    EXPECT_GT(it.capacity(), 128u);
    EXPECT_EQ(*it.current(), nullptr);  // none past the first-pushed term
}

TEST(RadiusVertices, TheSizedNodeThenItsVariable)
{
    edge_graph t;
    node* a = t.point("a");
    KLN3_r_node* r = t.gr.radius("r", a, a->verify_hr_list());
    KLN3_r_node_edge edge(r);
    EXPECT_EQ(walk(edge.vertices()), (names{"a"}));
    r->set_variable_g(t.var("v"));
    EXPECT_EQ(walk(edge.vertices()), (names{"a", "v"}));
}

TEST(GeometryEdges, PatternArrayAndSetListThemselvesFirst)
{
    edge_graph t;
    // A pattern with and without its reference node.
    node* p = t.named(t.gr.geometry_node("p", static_cast<KLN3_geometry_type>(20)), "p");
    auto* data = new KLN3_pattern_node_data(p);
    p->set_g_node_data(data);
    ASSERT_NE(p->edge(), nullptr);
    EXPECT_EQ(walk(p->edge()->vertices()), (names{"p"}));
    node* ref = t.point("ref");
    data->set_pattern_ref_node(ref);
    EXPECT_EQ(walk(p->edge()->vertices()), (names{"p", "ref"}));

    // An array pattern and its instances.
    auto* array = t.named(new test_array(t.gr.g(), &t.gr.nodes,
                                         new geometry(t.gr.g(), static_cast<KLN3_geometry_type>(29),
                                                      KLN3_vec_3d(0, 0, 0), KLN3_vec_3d(0, 0, 1))),
                          "arr");
    array->move_to_tail();
    EXPECT_EQ(walk(array->edge()->vertices()), (names{"arr"}));
    array->instances = {t.point("i0"), t.point("i1")};
    EXPECT_EQ(walk(array->edge()->vertices()), (names{"arr", "i0", "i1"}));

    // A rigid set and its members.
    set_node* s = t.named(t.gr.rigid_set("s", {}), "s");
    EXPECT_EQ(walk(s->edge()->vertices()), (names{"s"}));
    t.gr.add_member(s, t.point("m0"));
    t.gr.add_member(s, t.point("m1"));
    EXPECT_EQ(walk(s->edge()->vertices()), (names{"s", "m0", "m1"}));

    // The edges ask the vertex their node holds at the time and move as it.
    t.vertex(s)->participates = false;
    EXPECT_FALSE(s->edge()->may_partition());
    t.vertex(s)->participates = true;
    EXPECT_TRUE(s->edge()->may_partition());
    KLN3_partition target(t.gr.g(), nullptr);
    s->edge()->move_to_partition(&target, KLN3_vertex_map_ptr(new KLN3_vertex_to_vertex_map));
    EXPECT_EQ(t.vertex(s)->moved_to, &target);
    s->set_vertex(nullptr);
    EXPECT_FALSE(s->edge()->may_partition());
}

TEST(EdgeListIterator, OnlyTheNodesThatCarryAnEdge)
{
    edge_graph t;
    KLN3_node_list list;
    {
        KLN3_basic_g_node_edge_list_iterator none(&list);
        EXPECT_TRUE(none.done());
    }
    node* a = t.point("a");
    set_node* s = t.named(t.gr.rigid_set("s", {}), "s");
    node* b = t.point("b");
    node* p = t.named(t.gr.geometry_node("p", static_cast<KLN3_geometry_type>(21)), "p");
    p->set_g_node_data(new KLN3_pattern_node_data(p));
    node* c = t.point("c");
    for (KLN3_node* n : std::vector<KLN3_node*>{a, s, b, p, c}) {
        n->move_to_list(&list, nullptr);
        n->move_to_tail();
    }
    std::vector<KLN3_i_edge*> edges;
    KLN3_basic_g_node_edge_list_iterator it(&list);
    for (; !it.done(); it.next())
        edges.push_back(*it.current());
    EXPECT_EQ(edges, (std::vector<KLN3_i_edge*>{s->edge(), p->edge()}));
    // A list with no edge-carrying node is done at once.
    s->move_to_list(&t.gr.nodes, nullptr);
    p->move_to_list(&t.gr.nodes, nullptr);
    it.first();
    EXPECT_TRUE(it.done());
    for (KLN3_node* n : std::vector<KLN3_node*>{a, b, c})
        n->move_to_list(&t.gr.nodes, nullptr);
}

TEST(DimensionEdge, MoveKeepsTheListKindAndReattachesFixedEnds)
{
    edge_graph t;
    KLN3_partition source(t.gr.g(), nullptr);
    KLN3_partition target(t.gr.g(), nullptr);
    node* fixed_with_copy = t.point("f");
    node* fixed_without_copy = t.point("g");
    node* free_node = t.point("h");
    node* copy = t.point("f'");
    t.vertex(fixed_with_copy)->fixed = true;
    t.vertex(fixed_without_copy)->fixed = true;

    dimension* d1 = t.dim(fixed_with_copy, free_node);
    dimension* d2 = t.dim(free_node, fixed_without_copy);
    d1->move_to_list(source.dimension_list(), nullptr);
    d2->move_to_list(source.info_dimension_list(), nullptr);

    KLN3_vertex_map_ptr map(new KLN3_vertex_to_vertex_map);
    map->add(fixed_with_copy, copy);
    KLN3_d_node_edge(d1).move_to_partition(&target, map);
    KLN3_d_node_edge(d2).move_to_partition(&target, map);

    EXPECT_EQ(d1->owner(), target.dimension_list());
    EXPECT_EQ(d2->owner(), target.info_dimension_list());
    // With a copy the end is re-attached to it; without one it is reset to
    // its original node; free ends are not touched.
    EXPECT_EQ(d1->active()->geometry_node(), copy);
    EXPECT_EQ(d1->active()->other()->geometry_node(), free_node);
    EXPECT_EQ(d2->active()->geometry_node(), free_node);
    EXPECT_EQ(d2->active()->other()->geometry_node(), fixed_without_copy);
    // The dimensions go back to the fixture's list before the partitions.
    d1->move_to_list(&t.gr.dimensions, nullptr);
    d2->move_to_list(&t.gr.dimensions, nullptr);
}

} // namespace
