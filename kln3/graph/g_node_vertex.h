#ifndef KLN3_GRAPH_G_NODE_VERTEX_H
#define KLN3_GRAPH_G_NODE_VERTEX_H

// The vertices that geometry-like nodes give the partitioner, and the
// iterator over a node list that yields its nodes' vertices or edges.
//
// A vertex that counts as fixed connects nothing: pieces that meet only at
// fixed geometry are independent, and a fixed vertex is copied into every
// partition that uses it. A geometry node counts as fixed when it is fixed
// (through its rigid set when it has one), simple (no data dependences,
// no spline, pattern or relative-transform kind, no spline point) and not
// an internal geometry; a rigid set also needs no half-bonds of its own and
// simple members only.

#include "kln3/base/node.h"
#include "kln3/graph/proto_graph.h"

class KLN3_basic_g_node;
class KLN3_g_node;
class KLN3_set_g_node;

class KLN3_API KLN3_basic_g_node_vertex : public KLN3_i_vertex {
public:
    explicit KLN3_basic_g_node_vertex(KLN3_basic_g_node* node) : node_(node) {}

    bool may_partition() override { return false; }
    bool fixed_for_partitioning() override;
    // Moves the node into the partition's unknown list (nothing for a node
    // made while partitioning).
    void move_to_partition(KLN3_i_partition* partition) override;
    KLN3_i_vertex* copy_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) override
    {
        (void)partition, (void)map;
        return nullptr;
    }

    KLN3_basic_g_node* node() const { return node_; }

protected:
    KLN3_basic_g_node* node_;
};

class KLN3_API KLN3_unfixed_basic_g_node_vertex : public KLN3_basic_g_node_vertex {
public:
    using KLN3_basic_g_node_vertex::KLN3_basic_g_node_vertex;

    bool may_partition() override { return true; }
    bool fixed_for_partitioning() override { return false; }
};

class KLN3_API KLN3_g_node_vertex : public KLN3_basic_g_node_vertex {
public:
    explicit KLN3_g_node_vertex(KLN3_g_node* node);

    // Geometry types 0 to 10, 12 to 17, 19 to 21 and 29 allow partitioning.
    bool may_partition() override;
    bool fixed_for_partitioning() override;
    // The node's fixed copy in the partition: the one the map holds, or a
    // new one (none for a node made while partitioning or a rigid set).
    KLN3_i_vertex* copy_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map) override;

    // A node without data dependences, of no spline, sweep-spline, pattern
    // or relative-transform kind, and no spline point.
    static bool simple(KLN3_g_node* node);

protected:
    KLN3_g_node* gnode_;
};

class KLN3_API KLN3_set_g_node_vertex : public KLN3_g_node_vertex {
public:
    explicit KLN3_set_g_node_vertex(KLN3_set_g_node* set);

    bool fixed_for_partitioning() override;

private:
    KLN3_set_g_node* set_;
};

// Walks a node list from the node that was its head when the iterator was
// made, yielding what the extractor gives for each node and skipping nodes
// for which it gives null.
template <typename T, typename Extract>
class KLN3_list_iterator : public KLN3_i_iterator<T> {
public:
    KLN3_list_iterator(const KLN3_node_list* list, Extract extract)
        : first_(list ? list->head() : nullptr), extract_(extract)
    {
        first();
    }

    void first() override
    {
        node_ = first_;
        settle();
    }
    void next() override
    {
        step();
        settle();
    }
    bool done() const override { return node_ == nullptr; }
    T* current() override { return &value_; }

private:
    void step()
    {
        if (node_) {
            node_ = node_->next();
            if (node_ == first_)
                node_ = nullptr;
        }
    }
    // Passes over the nodes that yield nothing.
    void settle()
    {
        while (node_ && !(value_ = extract_(node_)))
            step();
    }

    KLN3_node* first_;
    KLN3_node* node_ = nullptr;
    T value_ = nullptr;
    Extract extract_;
};

template <typename T, typename Extract>
Orvane::kln3::utility::v1::managed_ptr<KLN3_i_iterator<T>> KLN3_make_list_iterator(const KLN3_node_list* list,
                                                                                     Extract extract)
{
    return Orvane::kln3::utility::v1::managed_ptr<KLN3_i_iterator<T>>(
        new KLN3_list_iterator<T, Extract>(list, extract));
}

#endif
