#include "split_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <pthread.h>
#include <random>
#include <set>

namespace {

std::vector<KLN3_split_edge*> arcs_of(KLN3_split_component* c)
{
    std::vector<KLN3_split_edge*> out;
    for (KLN3_node_iter it(&c->edges); it.cur(); it.next())
        out.push_back(static_cast<KLN3_split_edge_wrapper_node*>(it.cur())->edge);
    return out;
}

int real_arcs(KLN3_split_component* c)
{
    int n = 0;
    for (KLN3_split_edge* e : arcs_of(c))
        n += e->is_virtual() ? 0 : 1;
    return n;
}

// Sorting, numbering and the path search, without merging.
void decompose_unmerged(KLN3_split& s, KLN3_split_vertex* root)
{
    s.sort_adjacency_lists();
    s.number_for_path_search(root);
    s.path_search(root);
    s.resolve_one_point_parents();
}

struct SplitGraph : split_fixture, ::testing::Test {};

TEST_F(SplitGraph, SingleNodeWithoutBondsIsOneVertex)
{
    split_node* a = point(0.0);
    auto s = splitter();
    bool not_resolvable = false;
    KLN3_split_vertex* v = s->build_piece(a, nullptr, true, &not_resolvable);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(s->vertices().count(), 1);
    EXPECT_EQ(v->arc_count, 0);
    EXPECT_EQ(a->split_vertex(), v);
    EXPECT_FALSE(not_resolvable);
    s->reset();
    EXPECT_EQ(a->split_vertex(), nullptr);
}

TEST_F(SplitGraph, ThreeBondsBetweenTwoNodesFormOneRootBond)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    bond(a, b);
    bond(a, b);
    bond(a, b);
    auto s = splitter();
    bool nr = false;
    KLN3_split_vertex* root = s->build_piece(a, nullptr, true, &nr);
    // One tree arc and two fronds, all between the two vertices.
    EXPECT_EQ(root->arc_count + b->split_vertex()->arc_count, 3);
    EXPECT_EQ(root->descendants, 2);
    s->decompose(root);
    ASSERT_EQ(s->components().count(), 1);
    auto* c = static_cast<KLN3_split_component*>(s->components().head());
    EXPECT_EQ(c->type, KLN3_SPLIT_BOND);
    EXPECT_EQ(c->cut, KLN3_SPLIT_ROOT);
    EXPECT_EQ(real_arcs(c), 3);
}

TEST_F(SplitGraph, ChainGivesOnePointComponentAndRoot)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    split_node* c = point(2.0);
    bond(a, b);
    bond(b, c);
    auto s = splitter();
    bool nr = false;
    KLN3_split_vertex* root = s->build_piece(a, nullptr, true, &nr);
    s->decompose(root);
    std::vector<KLN3_split_component*> order = s->components_in_creation_order();
    ASSERT_EQ(order.size(), 2u);
    // The one-point component at b holds the arc b -> c.
    EXPECT_EQ(order[0]->cut, KLN3_SPLIT_ONE_POINT);
    EXPECT_EQ(order[0]->type, KLN3_SPLIT_BOND);
    ASSERT_EQ(arcs_of(order[0]).size(), 1u);
    EXPECT_EQ(arcs_of(order[0])[0]->source->node, b);
    EXPECT_EQ(arcs_of(order[0])[0]->target->node, c);
    EXPECT_EQ(order[0]->parent(), order[1]);
    // The root component holds a -> b.
    EXPECT_EQ(order[1]->cut, KLN3_SPLIT_ROOT);
    EXPECT_EQ(order[1]->type, KLN3_SPLIT_BOND);
    ASSERT_EQ(arcs_of(order[1]).size(), 1u);
    EXPECT_EQ(arcs_of(order[1])[0]->source->node, a);
}

TEST_F(SplitGraph, AnchoredStartBuildsFromGroundVertices)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    split_node* c = point(2.0);
    a->fixed = true;
    c->fixed = true;
    bond(a, b);
    bond(b, c);
    auto s = splitter();
    bool nr = false;
    KLN3_split_vertex* root = s->build_anchored_piece(a, &nr);
    ASSERT_EQ(root, s->ground());
    EXPECT_EQ(s->ground()->number, 1);
    EXPECT_EQ(s->ground_partner()->number, 2);
    EXPECT_EQ(a->split_vertex()->number, 3);
    // The start has a frond to ground only; another anchored node to both.
    const auto targets = [](KLN3_split_vertex* v) {
        std::multiset<int> t;
        for (KLN3_node_iter it(&v->arcs); it.cur(); it.next())
            t.insert(static_cast<KLN3_split_edge*>(it.cur())->target->number);
        return t;
    };
    EXPECT_EQ(targets(a->split_vertex()).count(1), 1u);
    EXPECT_EQ(targets(a->split_vertex()).count(2), 0u);
    EXPECT_EQ(targets(c->split_vertex()).count(1), 1u);
    EXPECT_EQ(targets(c->split_vertex()).count(2), 1u);
    EXPECT_EQ(s->ground()->descendants, 5);
}

TEST_F(SplitGraph, SplittingEquivalentsShareOneVertex)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    split_node* c = point(2.0);
    split_dimension* link = bond(a, b, 2);
    link->centre_link = true;
    bond(b, c);
    auto s = splitter();
    bool nr = false;
    s->build_piece(a, nullptr, true, &nr);
    EXPECT_EQ(a->split_vertex(), b->split_vertex());
    EXPECT_NE(a->split_vertex(), c->split_vertex());
    EXPECT_EQ(s->vertices().count(), 2);
    // No arc joins the vertex to itself.
    for (KLN3_node_iter it(&a->split_vertex()->arcs); it.cur(); it.next())
        EXPECT_NE(static_cast<KLN3_split_edge*>(it.cur())->target, a->split_vertex());
}

TEST_F(SplitGraph, NodeThatCannotBeResolvedIsReported)
{
    split_node* a = point(0.0);
    split_node* b = point(1.0);
    bond(a, b);
    b->set_status(3);
    auto s = splitter();
    bool nr = false;
    s->build_piece(a, nullptr, true, &nr);
    EXPECT_TRUE(nr);
}

// A graph of numbered nodes given by its edges.
struct graph_case {
    int n;
    std::vector<std::pair<int, int>> edges;
};

std::set<int> articulation_points(const graph_case& g)
{
    const auto connected_without = [&](int removed) {
        std::vector<int> seen(static_cast<std::size_t>(g.n), 0);
        int start = removed == 0 ? 1 : 0;
        std::vector<int> todo{start};
        seen[static_cast<std::size_t>(start)] = 1;
        while (!todo.empty()) {
            const int x = todo.back();
            todo.pop_back();
            for (auto [a, b] : g.edges)
                for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}})
                    if (from == x && to != removed && !seen[static_cast<std::size_t>(to)]) {
                        seen[static_cast<std::size_t>(to)] = 1;
                        todo.push_back(to);
                    }
        }
        for (int i = 0; i < g.n; ++i)
            if (i != removed && !seen[static_cast<std::size_t>(i)])
                return false;
        return true;
    };
    std::set<int> out;
    for (int i = 0; i < g.n; ++i)
        if (!connected_without(i))
            out.insert(i);
    return out;
}

graph_case random_connected_graph(std::mt19937& rng)
{
    graph_case g;
    g.n = std::uniform_int_distribution<int>(3, 9)(rng);
    for (int i = 1; i < g.n; ++i)
        g.edges.push_back({std::uniform_int_distribution<int>(0, i - 1)(rng), i});
    const int extra = std::uniform_int_distribution<int>(0, g.n)(rng);
    for (int k = 0; k < extra; ++k) {
        const int a = std::uniform_int_distribution<int>(0, g.n - 1)(rng);
        const int b = std::uniform_int_distribution<int>(0, g.n - 1)(rng);
        if (a != b)
            g.edges.push_back({a, b});
    }
    return g;
}

// Every real arc stands in exactly one component, and the arcs of each
// component with its descendants meet the other arcs only at its cut.
void check_decomposition(KLN3_split& s, const std::map<KLN3_basic_g_node*, int>& index, const graph_case& g)
{
    std::vector<KLN3_split_component*> comps = s.components_in_creation_order();
    int real = 0;
    for (KLN3_split_component* c : comps)
        for (KLN3_split_edge* e : arcs_of(c)) {
            ASSERT_EQ(e->component, c);
            real += e->is_virtual() ? 0 : 1;
        }
    EXPECT_EQ(real, static_cast<int>(g.edges.size()));
    const auto in_subtree = [](KLN3_split_component* x, KLN3_split_component* c) {
        for (; x; x = x->parent())
            if (x == c)
                return true;
        return false;
    };
    const auto id = [&](KLN3_split_vertex* v) { return index.at(v->node); };
    for (KLN3_split_component* c : comps) {
        if (c->cut == KLN3_SPLIT_ROOT)
            continue;
        std::set<int> cut;
        KLN3_split_edge* first = c->first_arc();
        ASSERT_NE(first, nullptr);
        if (c->cut == KLN3_SPLIT_ONE_POINT) {
            cut.insert(id(first->source->number < first->target->number ? first->source : first->target));
        } else {
            cut.insert(id(first->source));
            cut.insert(id(first->target));
        }
        std::set<int> inside;
        std::set<int> outside;
        for (KLN3_split_component* d : comps)
            for (KLN3_split_edge* e : arcs_of(d)) {
                if (e->is_virtual())
                    continue;
                std::set<int>& side = in_subtree(d, c) ? inside : outside;
                side.insert(id(e->source));
                side.insert(id(e->target));
            }
        for (int v : inside)
            if (outside.count(v)) {
                EXPECT_TRUE(cut.count(v)) << "vertex " << v << " joins a cut-off part outside its cut";
            }
    }
}

TEST_F(SplitGraph, RandomGraphsAgreeWithBruteForce)
{
    // Seed recorded so that a failing case can be replayed.
    std::mt19937 rng(20240611u);
    // Components seen, by cut kind and component type.
    std::map<int, int> kinds;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE(trial);
        const graph_case g = random_connected_graph(rng);
        std::vector<split_node*> nodes;
        std::map<KLN3_basic_g_node*, int> index;
        for (int i = 0; i < g.n; ++i) {
            nodes.push_back(point(static_cast<double>(i), static_cast<double>(trial)));
            index[nodes.back()] = i;
        }
        std::vector<split_dimension*> dims;
        for (auto [a, b] : g.edges)
            dims.push_back(bond(nodes[static_cast<std::size_t>(a)], nodes[static_cast<std::size_t>(b)]));
        {
            auto s = splitter();
            bool nr = false;
            KLN3_split_vertex* root = s->build_piece(nodes[0], nullptr, true, &nr);
            ASSERT_EQ(s->vertices().count(), g.n);
            decompose_unmerged(*s, root);
            check_decomposition(*s, index, g);
            std::set<int> one_point;
            for (KLN3_split_component* c : s->components_in_creation_order())
                if (c->cut == KLN3_SPLIT_ONE_POINT) {
                    KLN3_split_edge* first = c->first_arc();
                    KLN3_split_vertex* v = first->source->number < first->target->number ? first->source
                                                                                          : first->target;
                    one_point.insert(index.at(v->node));
                }
            EXPECT_EQ(one_point, articulation_points(g));
            for (KLN3_split_component* c : s->components_in_creation_order())
                ++kinds[c->cut * 3 + c->type];
            // Merging keeps every arc in one component with the cut
            // property.
            s->merge_components();
            check_decomposition(*s, index, g);
        }
        for (split_dimension* d : dims)
            d->erase();
        for (split_node* n : nodes)
            n->erase();
    }
    // The cases reach every kind of cut and of component.
    for (int k = 0; k < 9; ++k)
        EXPECT_GT(kinds[k], 0) << "cut " << k / 3 << " type " << k % 3;
}

TEST_F(SplitGraph, SeparationPairIsFound)
{
    // Two blocks joined at s and t: a two-point cut at {s, t}.
    split_node* s_node = point(0.0);
    split_node* t_node = point(1.0);
    split_node* x = point(2.0);
    split_node* y = point(3.0);
    split_node* u = point(4.0);
    split_node* w = point(5.0);
    for (auto [a, b] : std::vector<std::pair<split_node*, split_node*>>{
             {s_node, x}, {x, y}, {y, t_node}, {s_node, y}, {x, t_node}, {s_node, u}, {u, w}, {w, t_node},
             {s_node, w}, {u, t_node}})
        bond(a, b);
    auto s = splitter();
    bool nr = false;
    KLN3_split_vertex* root = s->build_piece(s_node, nullptr, true, &nr);
    decompose_unmerged(*s, root);
    bool pair_found = false;
    for (KLN3_split_component* c : s->components_in_creation_order())
        if (c->cut == KLN3_SPLIT_TWO_POINT) {
            KLN3_split_edge* first = c->first_arc();
            std::set<KLN3_basic_g_node*> pair{first->source->node, first->target->node};
            pair_found = pair_found || pair == std::set<KLN3_basic_g_node*>{s_node, t_node};
        }
    EXPECT_TRUE(pair_found);
    for (KLN3_split_component* c : s->components_in_creation_order())
        EXPECT_NE(c->cut, KLN3_SPLIT_ONE_POINT);
}

// A long chain built on a thread with a small stack: the walks keep their
// frames on the heap.
struct chain_run {
    split_fixture* fixture;
    std::vector<split_node*>* nodes;
    int components = 0;
    bool aborted = false;
    bool overflow = false;
};

void* run_chain(void* arg)
{
    auto* run = static_cast<chain_run*>(arg);
    auto s = run->fixture->splitter();
    bool nr = false;
    KLN3_split_vertex* root = s->build_piece(run->nodes->front(), nullptr, true, &nr);
    run->aborted = s->aborted();
    if (!s->aborted())
        s->decompose(root);
    run->components = s->components().count();
    run->overflow = run->fixture->system.stack_overflow();
    return nullptr;
}

void run_on_small_stack(chain_run& run)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, run_chain, &run), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST_F(SplitGraph, LongChainOnSmallStack)
{
    constexpr int n = 6000;
    std::vector<split_node*> nodes;
    for (int i = 0; i < n; ++i) {
        nodes.push_back(point(static_cast<double>(i)));
        if (i > 0)
            bond(nodes[static_cast<std::size_t>(i - 1)], nodes.back());
    }
    chain_run run{this, &nodes};
    run_on_small_stack(run);
    EXPECT_FALSE(run.aborted);
    EXPECT_FALSE(run.overflow);
    // A one-point component at every inner node, and the root.
    EXPECT_EQ(run.components, n - 1);
}

TEST_F(SplitGraph, ChainBeyondRecursionBudgetIsNotDecomposed)
{
    // 100 units a level against a budget of 1,000,000.
    constexpr int n = 10050;
    std::vector<split_node*> nodes;
    for (int i = 0; i < n; ++i) {
        nodes.push_back(point(static_cast<double>(i)));
        if (i > 0)
            bond(nodes[static_cast<std::size_t>(i - 1)], nodes.back());
    }
    chain_run run{this, &nodes};
    run_on_small_stack(run);
    EXPECT_TRUE(run.aborted);
    EXPECT_TRUE(run.overflow);
    EXPECT_EQ(run.components, 0);
}

} // namespace
