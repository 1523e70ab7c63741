#ifndef KLN3_ANALYSIS_ALIGNMENT_NODE_H
#define KLN3_ANALYSIS_ALIGNMENT_NODE_H

// The geometry node that the alignment analysis makes for an alignment
// direction: it gathers the parameter nodes whose bonds align to it (most
// recent first), the values they hold it to, and its alignment half-links.

#include "common/stl/stack.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/nodes/g_node.h"

class KLN3_p_node;

// The list of an alignment node's half-links.
class KLN3_API KLN3_hal_node_list : public KLN3_node_list {
public:
    KLN3_hal_node_list() : KLN3_node_list("hal_node_list") {}
};

// Two parameter nodes stand for the same parameter: the same node, or
// nodes of the same dimension end.
KLN3_API bool KLN3_p_node_equal_to(KLN3_p_node* a, KLN3_p_node* b);

class KLN3_API KLN3_alignment_node : public KLN3_g_node {
public:
    using p_node_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_p_node*, 128>;

    // A node in the list, whose owner geometry is told when the node cannot
    // be resolved.
    KLN3_alignment_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* owner_geometry);
    // A node in the list over a geometry of the type (the node takes the
    // geometry and its internal geometry over).
    KLN3_alignment_node(KLN3_kln3_globals& g, KLN3_node_list* list, KLN3_g_node* owner_geometry,
                        KLN3_geometry_type type, KLN3_geometry* geometry);
    // The node's half-links go with it, and their dimensions forget them.
    ~KLN3_alignment_node() override;

    void set_value(double value);
    void set_values(double first, double second);
    bool has_values() const { return has_values_; }
    double first_value() const { return first_; }
    double second_value() const { return second_; }

    void add_parameter_node(KLN3_p_node* p) { parameter_nodes_.push(p); }
    bool holds_parameter_node(KLN3_p_node* p) const { return parameter_nodes_.contains(p); }
    const p_node_stack& parameter_nodes() const { return parameter_nodes_; }
    KLN3_hal_node_list* hal_list() { return &hal_list_; }

    // The dimension of the most recent parameter node's bond aligns a
    // direction: equal direction (19), equal first derivative (21), equal
    // curvature vector (59), equal curvature direction (127).
    bool directional() const;
    // Passes status 3 to the geometry that owns the node's list.
    void set_not_resolvable(KLN3_node_status status) override;
    // Whether the two alignments can be merged into one.
    bool can_merge_with(KLN3_alignment_node* other);

private:
    // The type of the dimension of the most recent parameter node's bond,
    // or -1.
    int recent_type() const;

    KLN3_g_node* owner_geometry_;
    p_node_stack parameter_nodes_;
    double first_ = 0.0;
    double second_ = 0.0;
    bool has_values_ = false;
    KLN3_hal_node_list hal_list_;
};

// The link between a dimension and the alignment node that stands in for
// one of its ends; it lives in the alignment node's list of half-links.
class KLN3_API KLN3_hal_node : public KLN3_node {
public:
    KLN3_hal_node(KLN3_d_node* d, KLN3_alignment_node* a);

    KLN3_d_node* d_node() const { return d_node_; }
    KLN3_alignment_node* alignment_node() const { return alignment_node_; }

private:
    KLN3_d_node* d_node_;
    KLN3_alignment_node* alignment_node_;
};

#endif
