#ifndef KLN3_GRAPH_PROTO_GRAPH_H
#define KLN3_GRAPH_PROTO_GRAPH_H

// The abstract graph on which a partition is split into independently
// solvable pieces: vertices stand for geometry nodes, edges for the
// dimension, equation and radius nodes and for the geometry nodes that tie
// other geometry together. Vertices that count as fixed connect nothing.
// A proto graph hands out new reference-counted iterators over its vertices
// and edges; the partitioner computes the pieces, and a partition absorbs a
// piece by moving its vertices and edges into itself, copying the fixed
// vertices through a vertex-to-vertex map.

#include "common/utility/managed_ptr.h"
#include "kln3/include/kln3_export.h"

#include <cstddef>
#include <map>
#include <vector>

class KLN3_g_node;
class KLN3_i_partition;

// A position in a sequence of elements of type T (vertex or edge pointers).
template <typename T>
class KLN3_i_iterator {
public:
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool done() const = 0;
    // The current element; valid while not done.
    virtual T* current() = 0;
    virtual ~KLN3_i_iterator() {}
};

class KLN3_i_vertex_to_vertex_map;
class KLN3_i_vertex;
class KLN3_i_edge;

using KLN3_vertex_iterator_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_iterator<KLN3_i_vertex*>>;
using KLN3_edge_iterator_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_iterator<KLN3_i_edge*>>;
using KLN3_vertex_map_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_vertex_to_vertex_map>;

class KLN3_API KLN3_i_vertex {
public:
    // Whether the vertex allows the graph to be partitioned.
    virtual bool may_partition() = 0;
    // A fixed vertex connects nothing: it is copied into every piece that
    // uses it.
    virtual bool fixed_for_partitioning() = 0;
    virtual void move_to_partition(KLN3_i_partition* partition) = 0;
    // The vertex of the copy in that partition (made once per map), or null.
    virtual KLN3_i_vertex* copy_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) = 0;
    virtual ~KLN3_i_vertex() {}
};

class KLN3_API KLN3_i_edge {
public:
    virtual bool may_partition() = 0;
    // Moves the edge's node into the partition, re-binding its fixed ends
    // to their copies found in the map.
    virtual void move_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) = 0;
    // A new iterator over the vertices that the edge connects.
    virtual KLN3_vertex_iterator_ptr vertices() = 0;
    virtual ~KLN3_i_edge() {}
};

// From a geometry node of the source partition to its copy in one target
// partition.
class KLN3_API KLN3_i_vertex_to_vertex_map {
public:
    virtual ~KLN3_i_vertex_to_vertex_map() {}
    virtual std::size_t size() const = 0;
    virtual KLN3_g_node* find(KLN3_g_node* node) const = 0;
    virtual void add(KLN3_g_node* node, KLN3_g_node* copy) = 0;
};

class KLN3_API KLN3_vertex_to_vertex_map : public KLN3_i_vertex_to_vertex_map {
public:
    std::size_t size() const override { return copies_.size(); }
    KLN3_g_node* find(KLN3_g_node* node) const override;
    // An existing entry stays: the first copy of a node is the one used.
    void add(KLN3_g_node* node, KLN3_g_node* copy) override { copies_.emplace(node, copy); }

private:
    std::map<KLN3_g_node*, KLN3_g_node*> copies_;
};

class KLN3_API KLN3_i_proto_graph {
public:
    KLN3_i_proto_graph() = default;
    KLN3_i_proto_graph(const KLN3_i_proto_graph&) {}
    KLN3_i_proto_graph& operator=(const KLN3_i_proto_graph&) { return *this; }

    // Whether this graph may be split at all.
    virtual bool partitionable() = 0;
    // The number of vertices.
    virtual int size() = 0;
    virtual KLN3_vertex_iterator_ptr vertices() = 0;
    virtual KLN3_edge_iterator_ptr edges() = 0;
    // No vertices and no edges.
    virtual bool empty() = 0;
    virtual ~KLN3_i_proto_graph() {}
};

using KLN3_proto_graph_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_proto_graph>;

// Walks a vector of elements.
template <typename T>
class KLN3_vector_iterator : public KLN3_i_iterator<T> {
public:
    explicit KLN3_vector_iterator(const std::vector<T>& elements) : elements_(elements) {}

    void first() override { at_ = 0; }
    void next() override { ++at_; }
    bool done() const override { return at_ >= elements_.size(); }
    T* current() override { return &elements_[at_]; }

private:
    std::vector<T> elements_;
    std::size_t at_ = 0;
};

// Walks two iterators one after the other.
template <typename T>
class KLN3_combined_managed_iterators : public KLN3_i_iterator<T> {
public:
    using part = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_iterator<T>>;

    KLN3_combined_managed_iterators(const part& a, const part& b) : a_(a), b_(b) {}

    void first() override
    {
        a_->first();
        b_->first();
    }
    void next() override
    {
        if (!a_->done())
            a_->next();
        else
            b_->next();
    }
    bool done() const override { return a_->done() && b_->done(); }
    T* current() override { return !a_->done() ? a_->current() : b_->current(); }

private:
    part a_;
    part b_;
};

#endif
