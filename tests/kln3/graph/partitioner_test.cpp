#include "kln3/graph/partitioner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct test_vertex : KLN3_i_vertex {
    test_vertex(std::string n, bool f = false) : name(std::move(n)), fixed(f) {}
    bool may_partition() override { return true; }
    bool fixed_for_partitioning() override { return fixed; }
    void move_to_partition(KLN3_i_partition*) override {}
    KLN3_i_vertex* copy_to_partition(KLN3_i_partition*, const KLN3_vertex_map_ptr&) override { return nullptr; }

    std::string name;
    bool fixed;
};

struct test_edge : KLN3_i_edge {
    explicit test_edge(std::vector<KLN3_i_vertex*> v) : ends(std::move(v)) {}
    bool may_partition() override { return true; }
    void move_to_partition(KLN3_i_partition*, const KLN3_vertex_map_ptr&) override {}
    KLN3_vertex_iterator_ptr vertices() override
    {
        return KLN3_vertex_iterator_ptr(new KLN3_vector_iterator<KLN3_i_vertex*>(ends));
    }

    std::vector<KLN3_i_vertex*> ends;
};

// A graph of named vertices ("*" marks a fixed one) joined by edges given
// as strings of vertex letters.
struct test_graph : KLN3_i_proto_graph {
    test_graph(const std::string& names, const std::vector<std::string>& edge_ends)
    {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == '*')
                continue;
            const bool fixed = i + 1 < names.size() && names[i + 1] == '*';
            owned_vertices.push_back(std::make_unique<test_vertex>(std::string(1, names[i]), fixed));
            vertex_list.push_back(owned_vertices.back().get());
        }
        for (const std::string& e : edge_ends) {
            std::vector<KLN3_i_vertex*> ends;
            for (char c : e)
                ends.push_back(find(c));
            owned_edges.push_back(std::make_unique<test_edge>(ends));
            edge_list.push_back(owned_edges.back().get());
        }
    }
    KLN3_i_vertex* find(char c)
    {
        for (auto& v : owned_vertices)
            if (v->name[0] == c)
                return v.get();
        return nullptr;
    }

    bool partitionable() override { return true; }
    int size() override { return static_cast<int>(vertex_list.size()); }
    KLN3_vertex_iterator_ptr vertices() override
    {
        return KLN3_vertex_iterator_ptr(new KLN3_vector_iterator<KLN3_i_vertex*>(vertex_list));
    }
    KLN3_edge_iterator_ptr edges() override
    {
        return KLN3_edge_iterator_ptr(new KLN3_vector_iterator<KLN3_i_edge*>(edge_list));
    }
    bool empty() override { return vertex_list.empty() && edge_list.empty(); }

    std::vector<std::unique_ptr<test_vertex>> owned_vertices;
    std::vector<std::unique_ptr<test_edge>> owned_edges;
    std::vector<KLN3_i_vertex*> vertex_list;
    std::vector<KLN3_i_edge*> edge_list;
};

// The pieces as "vertices/number of edges", e.g. "abc/2".
std::vector<std::string> pieces_of(test_graph& g)
{
    KLN3_partitioner partitioner(g);
    std::vector<KLN3_proto_graph_ptr> result;
    partitioner.partition(result);
    std::vector<std::string> out;
    for (auto& piece : result) {
        std::string text;
        KLN3_vertex_iterator_ptr v = piece->vertices();
        for (v->first(); !v->done(); v->next())
            text += static_cast<test_vertex*>(*v->current())->name;
        int edges = 0;
        KLN3_edge_iterator_ptr e = piece->edges();
        for (e->first(); !e->done(); e->next())
            ++edges;
        EXPECT_EQ(piece->size(), static_cast<int>(text.size()));
        out.push_back(text + "/" + std::to_string(edges));
    }
    return out;
}

using pieces = std::vector<std::string>;

TEST(Partitioner, PiecesMeetOnlyAtFixedGeometry)
{
    // Two triangles sharing the fixed point f: two pieces, f in both.
    test_graph g("abcf*de", {"ab", "bc", "af", "fd", "de", "ef"});
    // c joins a before b does, so it follows the root a.
    EXPECT_EQ(pieces_of(g), (pieces{"acbf/3", "def/3"}));
}

TEST(Partitioner, UnusedFixedGeometryAndFixedOnlyEdgesFormTheLeftoverFirst)
{
    test_graph g("ab*c*de", {"bc", "de"});
    EXPECT_EQ(pieces_of(g), (pieces{"bc/1", "a/0", "de/1"}));
    test_graph lone("b*", {});
    EXPECT_EQ(pieces_of(lone), (pieces{"b/0"}));
}

TEST(Partitioner, UnboundGeometryIsAPieceOfItsOwn)
{
    test_graph g("abc", {"ab"});
    EXPECT_EQ(pieces_of(g), (pieces{"ab/1", "c/0"}));
}

TEST(Partitioner, EqualPiecesKeepTheRootMetFirstOnTheEdge)
{
    // The piece of the edge's first vertex keeps its root, and the other
    // piece follows it in the ring.
    test_graph forward("ab", {"ab"});
    EXPECT_EQ(pieces_of(forward), (pieces{"ab/1"}));
    test_graph backward("ab", {"ba"});
    EXPECT_EQ(pieces_of(backward), (pieces{"ba/1"}));
    // The larger piece keeps its root whatever the order.
    test_graph larger("abc", {"bc", "ab"});
    EXPECT_EQ(pieces_of(larger), (pieces{"bac/2"}));
}

TEST(Partitioner, GraphWithoutVerticesGivesOneEmptyPieceForItsEdges)
{
    test_graph none("", {});
    EXPECT_TRUE(pieces_of(none).empty());
    test_graph edges_only("", {""});
    EXPECT_EQ(pieces_of(edges_only), (pieces{"/1", "/0"}));
}

TEST(Partitioner, LargeChainsUniteByRingRuns)
{
    // Two chains of 40 vertices each, joined in an order that merges pieces
    // of every size; each ends as one contiguous piece.
    std::string names;
    std::vector<std::string> edges;
    for (int i = 0; i < 80; ++i)
        names += static_cast<char>('0' + i);
    for (int step : {1, 2, 4, 8, 16, 32})
        for (int i = 0; i + step < 40; i += 2 * step) {
            edges.push_back(std::string(1, names[i]) + names[i + step]);
            edges.push_back(std::string(1, names[40 + i]) + names[40 + i + step]);
        }
    for (int i = 0; i < 39; ++i) {
        edges.push_back(std::string(1, names[i]) + names[i + 1]);
        edges.push_back(std::string(1, names[40 + i]) + names[40 + i + 1]);
    }
    test_graph g(names, edges);
    const pieces p = pieces_of(g);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].size(), 40u + 1 + std::to_string(edges.size() / 2).size());
    EXPECT_EQ(p[0].substr(41), std::to_string(edges.size() / 2));
}

TEST(VertexToVertexMap, FirstCopyStays)
{
    KLN3_vertex_to_vertex_map map;
    auto* a = reinterpret_cast<KLN3_g_node*>(0x10);
    auto* b = reinterpret_cast<KLN3_g_node*>(0x20);
    auto* c = reinterpret_cast<KLN3_g_node*>(0x30);
    EXPECT_EQ(map.find(a), nullptr);
    map.add(a, b);
    map.add(a, c);
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.find(a), b);
}

} // namespace
