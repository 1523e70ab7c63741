#ifndef KLN2_NODES_D_NODE_H
#define KLN2_NODES_D_NODE_H

// Value nodes and dimension nodes of the 2D graph, as far as the geometry
// nodes use them. A value node carries a status, a priority, a level and
// the computed-from entries made from it. A dimension node joins two
// geometry nodes: it makes one bond entry in the bond list of each, keeps
// the first entry and its two end nodes, its type, flag word and kind mask,
// and owns its dimension data (which owns the dimension record it was made
// with). The dimension kinds refine the virtual operations declared here.

#include "kln2/evaluate/s_node.h"
#include "kln2/nodes/h_node.h"

#include "common/stl/stack.h"

#include <cstdint>

class KLN2_dimension;
class KLN2_dimension_data;
class KLN2_d_node_list;

class KLN2_v_node : public KLN2_s_node {
public:
    KLN2_v_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before = nullptr)
        : KLN2_s_node(list, context, before) {}

    int priority() override { return priority_value; }
    // Value nodes take every priority.
    bool set_priority(int value) override {
        priority_value = value;
        return true;
    }

    // Kind code of the node's family (3 for radius references); -1 here.
    virtual int kind_code() const { return -1; }
    // Whether list walks hand the node its operation only after all others.
    virtual bool defers() const { return false; }
    // Whether computed-from entries may be made from this value node for the
    // geometry node.
    virtual bool accepts_computed_from(const KLN2_g_node*) const { return true; }
    // Whether a computed-from entry made from this node is recorded with it.
    virtual bool keeps_computed_from() const { return true; }

    int priority_value = 0;
    // The node's level value, read by the level fold.
    std::int32_t level = 2;
    std::uint32_t flags = 0;
    // The computed-from entries made from this node (not owned).
    Orvane::kln2::zq_stl::v1::X1::stack<KLN2_ap_node*, 128> cf_entries;
};

class KLN2_d_node : public KLN2_v_node {
public:
    // Flag word bits.
    static constexpr std::uint32_t SET_MEMBERSHIP = 0x1u;
    static constexpr std::uint32_t DISABLED = 0x2u;
    static constexpr std::uint32_t ENDS_IN_ONE_SET = 0x4u;
    static constexpr std::uint32_t SPECIAL_PAIR = 0x100u;
    static constexpr std::uint32_t PATTERN_VALUE = 0x1000u;

    // Makes the dimension data (owning the dimension, when given), one bond
    // entry at the head of each end node's bond list with the two partner
    // links, and records both ends. `flags` may carry the set-membership
    // and disabled bits; 0x4 is added when both ends lie in one set, 0x100
    // for a distance between two lines, a concentric, internal type 40 and
    // a coincidence that is also a set membership.
    KLN2_d_node(KLN2_dimension* dimension, KLN2_g_node* first, KLN2_g_node* second, KLN2_node_list* list,
                int type, std::uint32_t flags = 0);
    // Deletes both bond entries (lowering their lists' counts) and the data.
    ~KLN2_d_node() override;

    KLN2_d_node* as_d_node() override { return this; }
    // Takes both entries away and deletes the node.
    void remove_and_delete() override;
    // -1 this first: by type (smaller first), then by the first ends'
    // comparison, then by the second ends'.
    int compare(KLN2_node* other) override;

    // --- Dimension-node operations -------------------------------------------
    // The status initialisation run after construction (argument 0).
    virtual void initialise_status(int mode);
    // Equations (freedoms) the node takes.
    virtual int equation_count() const { return 1; }
    // What the node adds to a geometry node's freedom count.
    virtual int freedom_contribution(std::uint32_t shifted_flags) const;
    virtual void forget_solved_value() {}
    virtual void settle() {}
    // The per-bond update of the active bonds of a node.
    virtual void update_for_bond() {}
    virtual void update_end_sides() {}
    virtual bool is_equal_d_node() const { return false; }
    virtual bool is_renormalise_d_node() const { return false; }
    // The internal d_node of a two-dimensional pattern answers true.
    virtual bool is_pattern_internal() const { return false; }
    virtual bool is_loop_spoke() const { return false; }
    // The test of a link to a profile-loop hub node (geometry type 20).
    virtual bool kind20_test() const { return false; }
    // Whether the node is held outside its system's main dimension list.
    virtual bool outside_main_list() const;
    // Whether the node names `node` in a role other than its two ends.
    virtual bool names_in_other_role(const KLN2_g_node*) const { return false; }
    // The tests of a circle end and of a point-like end.
    virtual bool accepts_circle_end(const KLN2_h_node*) const { return true; }
    virtual bool point_like_end(const KLN2_h_node*) const { return false; }
    // The pattern link kept with a pattern bond.
    virtual KLN2_d_node* pattern_link() const { return nullptr; }
    // The node at the other end from `node`.
    virtual KLN2_g_node* other_end(const KLN2_g_node* node) const;
    // For a distance of value 0 between two lines: the internal parallel
    // between them, unless one already joins them or (without
    // skip_class_test) they are parallel by class; written to out.
    virtual bool add_implied_parallel(KLN2_d_node_list* d_list, bool skip_class_test, KLN2_d_node** out);

    // --- Small tests ---------------------------------------------------------------
    // Exactly one end has node flag 0x8000, or the node is not disabled and
    // its status is BETWEEN_FIXED, BETWEEN_SET_MEMBERS or REDUNDANT.
    bool is_inert() const;
    bool is_set_membership() const { return (flags & SET_MEMBERSHIP) != 0; }
    bool is_disabled() const { return (flags & DISABLED) != 0; }
    // Neither end of a geometry type 3 to 22 other than 10 and 18, and the
    // node a set membership or a concentric.
    bool end_types_supported() const;
    // For the dependence types (15, 24, 52, 63): the node at the first entry
    // and the node at its far end; null for other types.
    KLN2_g_node* dependence_g_node1() const;
    KLN2_g_node* dependence_g_node2() const;
    // Both entries passive, respectively active again.
    void detach_h_nodes();
    void restore_h_nodes();
    double value() const;
    KLN2_h_node* second_h() const { return first_h != nullptr ? first_h->partner : nullptr; }

    std::int32_t type;
    std::uint32_t kind_mask = 0;
    // The variable node that drives the value; null when none.
    KLN2_g_node* value_node = nullptr;
    std::int32_t freedom_usage = 0;
    KLN2_h_node* first_h = nullptr;
    KLN2_g_node* first_node;
    KLN2_g_node* second_node;
    KLN2_dimension_data* data = nullptr;
};

// A symmetry between two geometry nodes about an axis node.
class KLN2_symmetric_d_node : public KLN2_d_node {
public:
    KLN2_symmetric_d_node(KLN2_dimension* dimension, KLN2_g_node* first, KLN2_g_node* second, KLN2_g_node* axis,
                          KLN2_node_list* list);
    bool names_in_other_role(const KLN2_g_node* node) const override { return node == axis; }
    KLN2_g_node* axis;
};

// A midpoint relation: the two ends are bonded, the midpoint node named.
class KLN2_midpoint_d_node : public KLN2_d_node {
public:
    KLN2_midpoint_d_node(KLN2_dimension* dimension, KLN2_g_node* end1, KLN2_g_node* end2, KLN2_g_node* midpoint,
                         KLN2_node_list* list);
    bool names_in_other_role(const KLN2_g_node* node) const override { return node == midpoint; }
    KLN2_g_node* midpoint;
};

// Computed-from entries: an entry in a geometry node's computed-from list
// that stands for the value node a variable (or, with its index, one freedom
// of the node) is computed from.
class KLN2_cf_node : public KLN2_ap_node {
public:
    KLN2_cf_node(KLN2_node_list* owner_list, KLN2_v_node* value_node, KLN2_cf_node_list* list,
                 KLN2_manager_globals* context)
        : KLN2_ap_node(value_node, list, context), owner_list(owner_list) {}
    KLN2_node_list* owner_list;
};

class KLN2_gcf_node : public KLN2_cf_node {
public:
    KLN2_gcf_node(KLN2_node_list* owner_list, KLN2_v_node* value_node, KLN2_cf_node_list* list,
                  KLN2_manager_globals* context, int freedom_index)
        : KLN2_cf_node(owner_list, value_node, list, context), freedom_index(freedom_index) {}
    int freedom_index;
};

#endif
