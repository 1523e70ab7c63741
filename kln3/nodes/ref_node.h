#ifndef KLN3_NODES_REF_NODE_H
#define KLN3_NODES_REF_NODE_H

// Reference nodes: each node of a partition keeps itself registered in the
// partition's cached data (the index of nodes by geometry type and
// dimension type) through one reference node in the list of its kind. A
// reference node tells the cached data when it joins and before it leaves
// its list, so that the cached data's counters follow.
//
// Geometry-like nodes are referenced from active/passive lists; value nodes
// (dimensions, equations, radius nodes) from the main list of a reference
// container, in which active entries come first and passive ones stay at
// the tail.

#include "common/stl/stack.h"
#include "kln3/analysis/apr_node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_cached_data;
class KLN3_d_node;
class KLN3_e_node;
class KLN3_g_node;
class KLN3_generated_surface_g_node;
class KLN3_r_node;
class KLN3_set_g_node;
class KLN3_v_node;
class KLN3_variable_g_node;

class KLN3_API KLN3_ref_bg_node_list : public KLN3_ap_node_list {
public:
    explicit KLN3_ref_bg_node_list(KLN3_cached_data* owner) : KLN3_ap_node_list("ref_bg_node_list"), owner_(owner) {}
    KLN3_cached_data* owner() const { return owner_; }
    // Pushes the referenced nodes from the head; without all only the
    // active ones at the head.
    void load_stack(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_basic_g_node*, 128>& out, bool all);

private:
    KLN3_cached_data* owner_;
};

class KLN3_API KLN3_ref_bg_node : public KLN3_ap_node {
public:
    // A reference in the given list; the node records it.
    KLN3_ref_bg_node(KLN3_ref_bg_node_list* list, KLN3_basic_g_node* node);
    // A reference in the list that the node picks (its kind's list in its
    // partition's cached data), or null when it picks none.
    static KLN3_ref_bg_node* make(KLN3_basic_g_node* node);
    // Tells the cached data before leaving the list.
    void erase() override;

    KLN3_basic_g_node* bgnode() const { return node_; }
    KLN3_g_node* g_node() const;
    KLN3_variable_g_node* variable_g_node() const;
    KLN3_set_g_node* set_gnode() const;
    KLN3_generated_surface_g_node* generated_surface_g_node() const;

private:
    KLN3_basic_g_node* node_;
};

class KLN3_ref_v_node_container;

class KLN3_API KLN3_ref_v_node_list : public KLN3_apr_simple_list {
public:
    explicit KLN3_ref_v_node_list(KLN3_ref_v_node_container* owner);
    KLN3_ref_v_node_container* container() const { return container_; }
    // Pushes the referenced nodes from the head; without all it stops at
    // the first passive member.
    void load_stack(Orvane::kln3::zq_stl::v1::X1::stack<KLN3_v_node*, 128>& out, bool all);

private:
    KLN3_ref_v_node_container* container_;
};

// A reference container: it owns exactly one list of value-node references
// (and the pruned and dormant lists when asked for).
class KLN3_API KLN3_ref_v_node_container : public KLN3_apr_node_list {
public:
    explicit KLN3_ref_v_node_container(KLN3_cached_data* owner) : owner_(owner) {}
    void verify_list() override;
    void verify_pruned_list() override;
    void verify_dormant_list() override;

    KLN3_cached_data* owner() const { return owner_; }
    KLN3_ref_v_node_list* ref_list() const { return static_cast<KLN3_ref_v_node_list*>(list()); }

private:
    KLN3_cached_data* owner_;
};

class KLN3_API KLN3_ref_v_node : public KLN3_apr_node {
public:
    KLN3_ref_v_node(KLN3_ref_v_node_list* list, KLN3_v_node* node);
    static KLN3_ref_v_node* make(KLN3_v_node* node);
    void erase() override;

    KLN3_v_node* v_node() const { return node_; }
    KLN3_d_node* d_node() const;
    KLN3_e_node* e_node() const;
    KLN3_r_node* r_node() const;

private:
    KLN3_v_node* node_;
};

#endif
