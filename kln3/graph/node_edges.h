#ifndef KLN3_GRAPH_NODE_EDGES_H
#define KLN3_GRAPH_NODE_EDGES_H

// The edges that the nodes tying geometry together give the partitioner,
// and the iterators over the vertices each edge joins and over the edges of
// a basic geometry node list.
//
// Dimension, equation and radius nodes each own one edge; a geometry node
// that binds other geometry (a rigid set, a pattern, an array pattern)
// gives one through KLN3_g_node::edge(). A geometry-node edge keeps no
// vertex of its own: it asks the vertex its node holds at the time and
// moves exactly as that vertex does.
//
// The two stack-based iterators (over a dimension's and an equation's
// vertices) collect their items when first() runs and hand them out in the
// reverse of the order they were collected; the others read the model as
// they step.

#include "kln3/graph/proto_graph.h"
#include "kln3/include/kln3_export.h"

#include <cstddef>
#include <vector>

class KLN3_array_pattern_g_node;
class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_e_node;
class KLN3_g_node;
class KLN3_node;
class KLN3_node_list;
class KLN3_r_node;
class KLN3_set_g_node;
class KLN3_si_node;

// A stack of pointers that keeps its first N places inline and doubles on
// the heap beyond them; a grown buffer is kept across restarts.
template <typename T, std::size_t N>
class KLN3_inline_stack {
public:
    KLN3_inline_stack() = default;
    KLN3_inline_stack(const KLN3_inline_stack&) = delete;
    KLN3_inline_stack& operator=(const KLN3_inline_stack&) = delete;

    void clear() { size_ = 0; }
    void push(T item)
    {
        if (size_ == capacity()) {
            heap_.resize(capacity() * 2);
            if (size_ == N)
                for (std::size_t i = 0; i < N; ++i)
                    heap_[i] = inline_[i];
        }
        data()[size_++] = item;
    }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return heap_.empty() ? N : heap_.size(); }
    T& operator[](std::size_t i) { return data()[i]; }

private:
    T* data() { return heap_.empty() ? inline_ : heap_.data(); }

    T inline_[N] = {};
    std::vector<T> heap_;
    std::size_t size_ = 0;
};

// --- Edges ------------------------------------------------------------

class KLN3_API KLN3_d_node_edge : public KLN3_i_edge {
public:
    explicit KLN3_d_node_edge(KLN3_d_node* node) : node_(node) {}

    bool may_partition() override { return true; }
    // The dimension keeps its list kind in the target (the second
    // dimension-node list, else the first); its reference follows it; each
    // end on fixed geometry is re-attached to the target's copy, or reset
    // to its original node when the map holds none.
    void move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) override;
    KLN3_vertex_iterator_ptr vertices() override;

    KLN3_d_node* node() const { return node_; }

private:
    KLN3_d_node* node_;
};

class KLN3_API KLN3_e_node_edge : public KLN3_i_edge {
public:
    explicit KLN3_e_node_edge(KLN3_e_node* node) : node_(node) {}

    bool may_partition() override { return true; }
    // The equation moves to the target's equation list, its reference
    // with it.
    void move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) override;
    KLN3_vertex_iterator_ptr vertices() override;

    KLN3_e_node* node() const { return node_; }

private:
    KLN3_e_node* node_;
};

class KLN3_API KLN3_r_node_edge : public KLN3_i_edge {
public:
    explicit KLN3_r_node_edge(KLN3_r_node* node) : node_(node) {}

    bool may_partition() override { return true; }
    // The radius node moves to the target's radius list, its reference
    // with it.
    void move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) override;
    KLN3_vertex_iterator_ptr vertices() override;

    KLN3_r_node* node() const { return node_; }

private:
    KLN3_r_node* node_;
};

// The participation test and the move of a geometry node's own vertex
// (false and nothing while the node has no vertex).
KLN3_API bool KLN3_g_node_vertex_participates(KLN3_basic_g_node* node);
KLN3_API void KLN3_g_node_vertex_move(KLN3_basic_g_node* node, KLN3_i_partition* partition);

// The edge of a geometry node of kind N that binds other geometry; Iterator
// lists the vertices it joins.
template <typename N, typename Iterator>
class KLN3_g_node_edge : public KLN3_i_edge {
public:
    explicit KLN3_g_node_edge(N* node) : node_(node) {}

    bool may_partition() override { return KLN3_g_node_vertex_participates(node_); }
    void move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) override
    {
        (void)map;
        KLN3_g_node_vertex_move(node_, partition);
    }
    KLN3_vertex_iterator_ptr vertices() override { return KLN3_vertex_iterator_ptr(new Iterator(node_)); }

    N* node() const { return node_; }

private:
    N* node_;
};

// --- Iterators ----------------------------------------------------------

// The edges of the nodes of a basic geometry node list, skipping the nodes
// that carry none.
class KLN3_API KLN3_basic_g_node_edge_list_iterator : public KLN3_i_iterator<KLN3_i_edge*> {
public:
    explicit KLN3_basic_g_node_edge_list_iterator(const KLN3_node_list* list);

    void first() override;
    void next() override;
    bool done() const override { return node_ == nullptr; }
    KLN3_i_edge** current() override { return &edge_; }

    // The edge of a node by its internal geometry type: spline curves (10),
    // sweep spline surfaces (16), rigid sets (17), linear and circular
    // patterns (20, 21) and array patterns (29) carry one; others none.
    static KLN3_i_edge* edge_of(KLN3_basic_g_node* node);

private:
    const KLN3_node_list* list_;
    KLN3_node* node_ = nullptr;
    KLN3_i_edge* edge_ = nullptr;
};

// The vertices a dimension joins: its first end's, its other end's, its
// third node's, its fourth node's, its variable's and its two parameter
// nodes', where present, given in the reverse of that order.
class KLN3_API KLN3_d_node_connected_vertex_iterator : public KLN3_i_iterator<KLN3_i_vertex*> {
public:
    explicit KLN3_d_node_connected_vertex_iterator(KLN3_d_node* node);

    void first() override;
    void next() override
    {
        if (cursor_ >= 0)
            --cursor_;
    }
    bool done() const override { return cursor_ < 0; }
    KLN3_i_vertex** current() override { return &stack_[static_cast<std::size_t>(cursor_)]; }

    // Places kept inline and places now available.
    std::size_t capacity() const { return stack_.capacity(); }

private:
    void push(KLN3_basic_g_node* node);

    KLN3_d_node* node_;
    KLN3_inline_stack<KLN3_i_vertex*, 6> stack_;
    long cursor_ = -1;
};

// The vertices of the basic nodes that hold an equation's terms (its
// variables), given in the reverse of the terms' order.
class KLN3_API KLN3_e_node_vertex_iterator : public KLN3_i_iterator<KLN3_i_vertex*> {
public:
    explicit KLN3_e_node_vertex_iterator(KLN3_e_node* node);

    void first() override;
    void next() override;
    bool done() const override { return cursor_ < 0; }
    KLN3_i_vertex** current() override { return &vertex_; }

    std::size_t capacity() const { return stack_.capacity(); }

private:
    void settle();

    KLN3_e_node* node_;
    KLN3_inline_stack<KLN3_basic_g_node*, 128> stack_;
    long cursor_ = -1;
    KLN3_i_vertex* vertex_ = nullptr;
};

// The vertex of the node a radius node sizes, then its variable's.
class KLN3_API KLN3_r_node_vertex_iterator : public KLN3_i_iterator<KLN3_i_vertex*> {
public:
    explicit KLN3_r_node_vertex_iterator(KLN3_r_node* node);

    void first() override;
    void next() override;
    bool done() const override { return vertex_ == nullptr; }
    KLN3_i_vertex** current() override { return &vertex_; }

private:
    KLN3_r_node* node_;
    KLN3_i_vertex* vertex_ = nullptr;
};

// A linear or circular pattern node, then its reference node.
class KLN3_API KLN3_pattern_node_connects_iterator : public KLN3_i_iterator<KLN3_i_vertex*> {
public:
    explicit KLN3_pattern_node_connects_iterator(KLN3_g_node* node);

    void first() override;
    void next() override;
    bool done() const override { return vertex_ == nullptr; }
    KLN3_i_vertex** current() override { return &vertex_; }

private:
    KLN3_g_node* node_;
    KLN3_i_vertex* vertex_ = nullptr;
};

// An array pattern node, then its instances in order.
class KLN3_API KLN3_array_pattern_g_node_connects_iterator : public KLN3_i_iterator<KLN3_i_vertex*> {
public:
    explicit KLN3_array_pattern_g_node_connects_iterator(KLN3_array_pattern_g_node* node);

    void first() override;
    void next() override;
    bool done() const override { return vertex_ == nullptr; }
    KLN3_i_vertex** current() override { return &vertex_; }

private:
    KLN3_array_pattern_g_node* node_;
    KLN3_i_vertex* vertex_ = nullptr;
    int index_ = 0;
};

// A rigid set node, then its active members in list order.
class KLN3_API KLN3_set_g_node_connects_iterator : public KLN3_i_iterator<KLN3_i_vertex*> {
public:
    explicit KLN3_set_g_node_connects_iterator(KLN3_set_g_node* node);

    void first() override;
    void next() override;
    bool done() const override { return vertex_ == nullptr; }
    KLN3_i_vertex** current() override { return &vertex_; }

private:
    KLN3_set_g_node* node_;
    KLN3_i_vertex* vertex_ = nullptr;
    KLN3_si_node* link_ = nullptr;
};

// The edge classes of the geometry nodes built so far.
using KLN3_pattern_node_edge = KLN3_g_node_edge<KLN3_g_node, KLN3_pattern_node_connects_iterator>;
using KLN3_array_pattern_g_node_edge =
    KLN3_g_node_edge<KLN3_array_pattern_g_node, KLN3_array_pattern_g_node_connects_iterator>;
using KLN3_set_g_node_edge = KLN3_g_node_edge<KLN3_set_g_node, KLN3_set_g_node_connects_iterator>;

#endif
