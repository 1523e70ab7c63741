#include "kln3/graph/all_connected_data.h"

#include "walk_fixture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <vector>

namespace {

using namespace walk_test;
using strings = std::vector<std::string>;

// The order of the half-bonds of a node's list, by dimension name and state.
strings bond_order(graph& gr, KLN3_basic_g_node* n)
{
    strings out;
    for (KLN3_node_iter it(n->h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        out.push_back(gr.name_of(h->dimension_node()) + ":" + std::to_string(h->status()));
    }
    return out;
}

TEST(HalfBondStates, ListsKeepActiveThenRedundantThenPassive)
{
    graph gr;
    node* a = gr.point("a");
    KLN3_h_node* h1 = gr.dim("d1", a, gr.point("b"))->active();
    KLN3_h_node* h2 = gr.dim("d2", a, gr.point("c"))->active();
    KLN3_h_node* h3 = gr.dim("d3", a, gr.point("e"))->active();
    KLN3_h_node* h4 = gr.dim("d4", a, gr.point("f"))->active();
    h1->passify();
    h2->make_redundant();
    EXPECT_EQ(bond_order(gr, a), (strings{"d3:0", "d4:0", "d2:1", "d1:2"}));
    h4->make_redundant();
    EXPECT_EQ(bond_order(gr, a), (strings{"d3:0", "d2:1", "d4:1", "d1:2"}));
    h2->activate();
    h3->passify();
    EXPECT_EQ(bond_order(gr, a), (strings{"d2:0", "d4:1", "d1:2", "d3:2"}));
    EXPECT_TRUE(h1->passive());
    EXPECT_TRUE(h1->first_half_bond());
    EXPECT_FALSE(h1->other()->first_half_bond());
}

TEST(GraphWalk, DepthFirstFollowsBondsInListOrderAndVisitsEachNodeOnce)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    gr.dim("d1", a, b);
    gr.dim("d2", b, c);
    gr.dim("d3", a, c);
    recorder data(gr);
    EXPECT_TRUE(a->all_connected(&data, nullptr, false));
    EXPECT_EQ(data.events, (strings{"visit a", "cross d1", "visit b", "cross d2", "visit c", "cross d3", "cross d3"}));
    EXPECT_EQ(data.visited().size(), 3);
    // A second walk with the same data starts at a marked node: nothing.
    data.events.clear();
    EXPECT_FALSE(b->all_connected(&data, nullptr, false));
    EXPECT_TRUE(data.events.empty());
}

TEST(GraphWalk, BreadthFirstVisitsLayerByLayer)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    node* d = gr.point("d");
    gr.dim("ab", a, b);
    gr.dim("ac", a, c);
    gr.dim("bd", b, d);
    recorder bfs(gr);
    a->breadth_first(&bfs);
    EXPECT_EQ(bfs.visited_names(), (strings{"a", "b", "c", "d"}));
    EXPECT_EQ(bfs.events, (strings{"visit a", "cross ab", "cross ac", "visit b", "cross ab", "cross bd", "visit c",
                                   "cross ac", "visit d", "cross bd"}));
    recorder dfs(gr);
    a->all_connected(&dfs, nullptr, false);
    EXPECT_EQ(dfs.visited_names(), (strings{"a", "b", "d", "c"}));
}

TEST(GraphWalk, FinishedStopsTheWalkBeforeAnyVisit)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    gr.dim("ab", a, b);
    for (int stop_after : {0, 1}) {
        recorder dfs(gr);
        dfs.stop_after = stop_after;
        a->all_connected(&dfs, nullptr, false);
        EXPECT_EQ(dfs.visits, stop_after);
        recorder bfs(gr);
        bfs.stop_after = stop_after;
        a->breadth_first(&bfs);
        EXPECT_EQ(bfs.visits, stop_after);
    }
}

TEST(GraphWalk, DeclinedNodesAreMarkedButNotExpanded)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    gr.dim("ab", a, b);
    gr.dim("bc", b, c);
    gr.dim("ac", a, c);
    recorder data(gr);
    data.on_visit = [&](KLN3_node* n) { return n != b; };
    a->all_connected(&data, nullptr, false);
    // b is declined: c is reached through a, and b is not asked again.
    EXPECT_EQ(data.events, (strings{"visit a", "cross ab", "visit b", "cross ac", "visit c", "cross bc"}));
    EXPECT_TRUE(data.marked(b));
}

TEST(GraphWalk, BondsInsideOneRigidSetAreOfferedOnlyWhenAsked)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    dimension* inside = gr.dim("ab", a, b);
    gr.dim("ac", a, c);
    gr.rigid_set("S", {a, b});
    {
        recorder data(gr);
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"a", "c"}));
    }
    {
        recorder data(gr);
        data.inside_sets = true;
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"a", "b", "c"}));
    }
    // A renormalised bond, or one with a variable value, is always offered.
    dimension* partner = gr.dim("partner", gr.point("x"), gr.point("y"));
    inside->set_renormalise_partner(partner, true);
    {
        recorder data(gr);
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"a", "b", "c"}));
    }
    inside->set_renormalise_partner(nullptr, false);
    gr.term(gr.var("v"), inside);
    {
        recorder data(gr);
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"a", "b", "c"}));
    }
}

TEST(GraphWalk, EnteredSetStopsAtItsFirstPassiveMemberUnlessPassiveIncluded)
{
    graph gr;
    node* m1 = gr.point("m1");
    node* m2 = gr.point("m2");
    node* m3 = gr.point("m3");
    set_node* s = gr.rigid_set("S", {m1, m2, m3});
    static_cast<KLN3_si_node*>(s->sinodes()->head()->next())->set_state(2);
    {
        recorder data(gr);
        s->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"S", "m1"}));
    }
    {
        recorder data(gr);
        s->all_connected(&data, nullptr, true);
        EXPECT_EQ(data.visited_names(), (strings{"S", "m1", "m2", "m3"}));
    }
    // From a member the set is entered only when the data says so.
    {
        recorder data(gr);
        m1->all_connected(&data, nullptr, true);
        EXPECT_EQ(data.events, (strings{"visit m1", "enter set S"}));
        recorder entering(gr);
        entering.sets = true;
        m1->all_connected(&entering, nullptr, true);
        EXPECT_EQ(entering.visited_names(), (strings{"m1", "S", "m2", "m3"}));
    }
}

TEST(GraphWalk, VariablesAndEquationsAreFollowedOnlyWhenAsked)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    variable* x = gr.var("x");
    variable* y = gr.var("y");
    dimension* d = gr.dim("d", a, b);
    gr.term(x, d);
    KLN3_e_node* e = gr.equation("e");
    gr.term(x, e);
    gr.term(y, e);
    {
        recorder data(gr);
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.events, (strings{"visit a", "cross d", "visit b", "to variable"}));
    }
    recorder data(gr);
    data.to_variable = data.variable_use = true;
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(data.events, (strings{"visit a", "cross d", "visit b", "to variable", "visit x", "variable use",
                                    "variable use", "visit e", "to variable", "to variable", "visit y",
                                    "variable use"}));
    // Started at the equation, which marks itself once.
    recorder from_e(gr);
    from_e.to_variable = true;
    e->all_connected(&from_e, false);
    EXPECT_EQ(from_e.visited_names(), (strings{"e", "x", "y"}));
}

TEST(GraphWalk, BondsBetweenGeometryAndVariable)
{
    graph gr;
    node* a = gr.point("a");
    variable* x = gr.var("x");
    gr.dim("ax", a, x);
    recorder data(gr);
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(data.visited_names(), (strings{"a"}));
    recorder crossing(gr);
    crossing.to_variable = true;
    a->all_connected(&crossing, nullptr, false);
    EXPECT_EQ(crossing.events, (strings{"visit a", "cross ax", "visit x"}));
    // And back from the variable to the geometry.
    recorder back(gr);
    back.from_variable = true;
    x->all_connected(&back, nullptr, false);
    EXPECT_EQ(back.events, (strings{"visit x", "cross ax", "visit a"}));
}

TEST(GraphWalk, EqualSizeClassesAreEnteredThroughTheirLinks)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* c = gr.point("c");
    node* e = gr.point("e");
    dimension* d1 = gr.dim("d1", a, b);
    dimension* d2 = gr.dim("d2", c, e);
    auto* q = gr.equal_size<KLN3_equal_dimension_value>("Q");
    gr.link(q, d1);
    gr.link(q, d2);
    {
        recorder data(gr);
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.events, (strings{"visit a", "cross d1", "visit b", "enter class Q"}));
    }
    recorder data(gr);
    data.classes = true;
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(data.events, (strings{"visit a", "cross d1", "visit b", "enter class Q", "visit c", "cross d2",
                                    "visit e"}));
    EXPECT_TRUE(data.marked(q));
}

TEST(GraphWalk, RadiusNodesAreMetWhileTheirHalfBondsAreActive)
{
    graph gr;
    node* a = gr.geometry_node("a", KLN3_GT_CIRCLE);
    node* c = gr.geometry_node("c", KLN3_GT_CIRCLE);
    KLN3_r_node* r1 = gr.radius("r1", a, a->verify_hr_list());
    gr.radius("r2", a, a->verify_hr_list(), true);
    KLN3_r_node* rc = gr.radius("rc", c, c->verify_hr_list());
    auto* q = gr.equal_size<KLN3_equal_radius>("Q");
    gr.link(q, nullptr, r1);
    gr.link(q, nullptr, rc);
    recorder data(gr);
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(data.events, (strings{"visit a", "meet r1", "enter class Q"}));
    recorder entering(gr);
    entering.classes = true;
    a->all_connected(&entering, nullptr, false);
    EXPECT_EQ(entering.events, (strings{"visit a", "meet r1", "enter class Q", "visit c", "meet rc"}));
}

TEST(GraphWalk, ParameterNodesOnBondsParentsChildrenAndAngularNodes)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    dimension* d = gr.dim("d", a, b);
    gr.parameter("p", d->active()->other());
    node* piece = gr.point("piece");
    a->children.push_back(piece);
    piece->parent_node = a;
    node* an = gr.point("an");
    a->add_angular(an);
    an->angular_of = a;
    recorder data(gr);
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(data.events, (strings{"visit a", "cross d", "visit p", "visit b", "child", "visit piece", "parent"}));
    recorder angular(gr);
    angular.angular = true;
    a->all_connected(&angular, nullptr, false);
    EXPECT_EQ(angular.visited_names(), (strings{"a", "p", "b", "piece", "an"}));
    // A parameter node entered without a bond visits its geometry and the
    // geometry across its bond.
    recorder from_p(gr);
    gr.names.at(d->active()->other()->p_node());
    d->active()->other()->p_node()->all_connected(&from_p, nullptr, false);
    EXPECT_EQ(from_p.visited_names(), (strings{"p", "b", "a", "piece"}));
}

TEST(GraphWalk, RemovedBondsAndRenormalisedPartners)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    dimension* removed = gr.dim("removed", a, b);
    for (KLN3_h_node* h : {removed->active(), removed->active()->other()}) {
        h->move_to_list(h->basic_gnode()->pruned_list(), nullptr);
        h->set_state(3);
    }
    {
        recorder data(gr);
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"a"}));
    }
    {
        recorder data(gr);
        data.removed = true;
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited_names(), (strings{"a", "b"}));
    }
    node* c = gr.point("c");
    node* far = gr.point("far");
    dimension* renormalised = gr.dim("ren", a, c);
    renormalised->set_renormalise_partner(renormalised, true);
    recorder data(gr);
    data.renormalised = [&](KLN3_h_node*) -> KLN3_g_node* { return far; };
    a->all_connected(&data, nullptr, false);
    EXPECT_EQ(data.visited_names(), (strings{"a", "c", "far"}));
}

TEST(GraphWalk, BreadthFirstFollowsThirdNodesAndSetMembers)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    node* t = gr.geometry_node("t", KLN3_GT_PLANE);
    dimension* sym = gr.dim("sym", a, b, 103);
    sym->set_third_bgnode(t);
    auto* hx = new KLN3_hx_node(gr.g(), t->verify_h3_list(), sym);
    gr.small_nodes.push_back(hx);
    {
        recorder data(gr);
        a->breadth_first(&data);
        EXPECT_EQ(data.visited_names(), (strings{"a", "b"}));
    }
    {
        recorder data(gr);
        data.third = true;
        a->breadth_first(&data);
        EXPECT_EQ(data.visited_names(), (strings{"a", "b", "t"}));
        recorder from_t(gr);
        from_t.third = true;
        t->breadth_first(&from_t);
        EXPECT_EQ(from_t.visited_names(), (strings{"t", "a", "b"}));
    }
    node* m = gr.point("m");
    set_node* s = gr.rigid_set("S", {m});
    recorder data(gr);
    s->breadth_first(&data);
    EXPECT_EQ(data.visited_names(), (strings{"S", "m"}));
}

TEST(GraphWalk, WalkDataLeavesNoMarksBehind)
{
    graph gr;
    node* a = gr.point("a");
    node* b = gr.point("b");
    variable* x = gr.var("x");
    dimension* d = gr.dim("d", a, b);
    gr.term(x, d);
    KLN3_flag_controller* pool = gr.sys.unshared.flag_controller();
    {
        recorder data(gr);
        data.to_variable = true;
        a->all_connected(&data, nullptr, false);
        EXPECT_EQ(data.visited().size(), 3);
        EXPECT_NE(pool->allocated_bits(), 0u);
        a->breadth_first(&data);  // everything is marked: nothing more
        EXPECT_EQ(data.visited().size(), 3);
    }
    EXPECT_EQ(pool->allocated_bits(), 0u);
    for (KLN3_node* n : {static_cast<KLN3_node*>(a), static_cast<KLN3_node*>(b), static_cast<KLN3_node*>(x)})
        EXPECT_EQ(n->flags().word(0) | n->flags().word(1), 0u);
}

// A chain of nodes long enough that a recursive walk would need far more
// than the thread's stack.
struct long_chain {
    static constexpr int length = 20000;
    int dfs = 0;
    int bfs = 0;

    static void* run(void* arg)
    {
        auto* self = static_cast<long_chain*>(arg);
        graph gr;
        std::vector<node*> chain;
        for (int i = 0; i < length; ++i)
            chain.push_back(gr.point("n"));
        for (int i = 1; i < length; ++i)
            gr.dim("d", chain[i - 1], chain[i]);
        {
            KLN3_all_connected_data data(gr.g());
            chain[0]->all_connected(&data, nullptr, false);
            self->dfs = data.visited().size();
        }
        {
            KLN3_all_connected_data data(gr.g());
            chain[length / 2]->breadth_first(&data);
            self->bfs = data.visited().size();
        }
        return nullptr;
    }
};

TEST(GraphWalk, LongChainWalksOnASmallStack)
{
    long_chain result;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, &long_chain::run, &result), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(result.dfs, long_chain::length);
    EXPECT_EQ(result.bfs, long_chain::length);
}

} // namespace
