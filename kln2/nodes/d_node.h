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
class KLN2_dimension_pair;
class KLN2_d_node_list;
class KLN2_e_node;

// Concentric, parallel, perpendicular, coincident, tangent, equal radius and
// the internal types 41 and 42.
bool KLN2_is_shape_relation_type(int type);

// The symmetry relation that a symmetric dimension node stands for: the two
// symmetric nodes, the axis, the owner (the star node whose centre and two
// further nodes are told when the relation contradicts itself), the side
// test and the dimension data whose flag word carries the settled bit.
struct KLN2_symmetry_relation {
    KLN2_g_node* first = nullptr;
    KLN2_g_node* second = nullptr;
    KLN2_g_node* axis = nullptr;
    KLN2_g_node* owner = nullptr;
    bool side = false;
    KLN2_dimension_data* data = nullptr;
};

class KLN2_v_node : public KLN2_s_node {
public:
    KLN2_v_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before = nullptr)
        : KLN2_s_node(list, context, before) {}

    KLN2_v_node* as_v_node() override { return this; }
    int priority() override { return priority_value; }
    // Value nodes take every priority.
    bool set_priority(int value) override {
        priority_value = value;
        return true;
    }

    // Kind code of the node's family (3 for radius references); -1 here.
    virtual int kind_code() const { return -1; }
    // The equation node kinds answer themselves; null for other kinds.
    virtual KLN2_e_node* as_e_node() { return nullptr; }
    // Whether list walks hand the node its operation only after all others.
    virtual bool defers() const { return false; }
    // Whether computed-from entries may be made from this value node for the
    // geometry node.
    virtual bool accepts_computed_from(const KLN2_g_node*) const { return true; }
    // Whether a computed-from entry made from this node is recorded with it.
    virtual bool keeps_computed_from() const { return true; }

    // The alignment code i of the node (0 or 1; 0 for any other i).
    virtual int end_alignment(int i) const { return (i == 0 || i == 1) ? alignment_codes[i] : 0; }

    // The value state of the node and its saved copy (kept by snapshots).
    virtual void set_value_state(int value) { value_state = value; }

    int priority_value = 0;
    std::int32_t value_state = 0;
    std::int32_t saved_value_state = 0;
    // Alignment code 0 and alignment code 1 (codes of KLN2_encode_alignment).
    std::int32_t alignment_codes[2] = {0, 0};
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
    static constexpr std::uint32_t IMPLIED = 0x8u;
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
    // Starts again from code 0 and side 0 and adjusts code 1 and side 1 to
    // the kinds and states at both ends (end_sides.cpp).
    virtual void update_end_sides();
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
    // The constraint test of the dimension kinds for one of its entries.
    virtual bool constraint_test(const KLN2_h_node*) const { return true; }
    // The node's own test of a bond for the all-connected searches: true
    // when the bond holds its ends rigidly enough that a search need not
    // consider it; no plain kind does.
    virtual bool holds_rigidly(const KLN2_h_node*) const { return false; }
    // The twin of a dimension node made in pairs, and the twin's entry that
    // corresponds to `entry`; none for the plain kinds.
    virtual KLN2_d_node* twin() const { return nullptr; }
    virtual KLN2_h_node* twin_entry(const KLN2_h_node*) const { return nullptr; }
    // For a curve-length bond whose far end is its own node: the node the
    // dimension names for that end; null here.
    virtual KLN2_g_node* named_end_node(const KLN2_h_node*) const { return nullptr; }
    // The alignment of the dimension: 1 same, 2 opposite.
    virtual void set_alignment(int alignment);
    // The current value of the dimension measured on its geometries; false
    // when it cannot be measured.
    virtual bool measure_current_value(double* out) const;
    // The value the dimension asks for.
    virtual double target_value() const { return value(); }
    // The current value (the measured one when it can be measured).
    virtual double current_value() const;
    // The perpendicular test of a renormalise dimension node.
    virtual bool renormalise_perpendicular_test() const { return true; }
    // The end-configuration test for a relation kind.
    virtual bool test_end_configuration(int) const { return true; }
    // Whether the node joins its two ends for a relation kind 0 to 6:
    // 0 coincidence, 1 direction, 2 set membership, 3 parallel,
    // 4 concentricity, 5 equal radius, 6 tangency. Set memberships join for
    // kinds 0 and 2.
    virtual bool joins_for_kind(int kind) const;
    virtual bool is_equal_member_d_node() const { return false; }
    // The group dimension node of an equal-group member; null for others.
    virtual KLN2_d_node* stored_d_node() const { return nullptr; }
    // A key equal for the members of one equal group.
    virtual int equal_group_key() const { return 0; }
    // The value the dimension imposes between its ends and its type; false
    // when it imposes none.
    virtual bool centre_value(int* out_kind, double* out_value) const;
    // Fills a dimension pair with the placement the dimension implies from
    // the end of `entry`.
    virtual void compute_placement(KLN2_dimension_pair& pair, const KLN2_h_node* entry, int, int) const;
    // The value the dimension data keep for the node's end on g's geometry
    // (for a curve, the parameter of the contact).
    virtual double value_for_g_node(const KLN2_g_node* g) const;
    // The alignment state bits of internal directed kinds (0 for others).
    virtual int internal_alignment_state() const { return 0; }
    // Concentric or parallel bonds (and flagged coincident ones) on points,
    // lines and circles.
    virtual bool is_rigidifying_kind() const;
    // The star node of a star dimension node; null for plain ones.
    virtual KLN2_g_node* star_node() const { return nullptr; }
    // For a pattern bond: the node it names as its pattern end.
    virtual KLN2_g_node* pattern_end_node() const { return nullptr; }
    // For a pattern bond: the step of instance index from the end node
    // `from` to the other end; 0 for other dimension nodes.
    virtual int pattern_index_step(const KLN2_g_node* from) const {
        (void)from;
        return 0;
    }
    // For the internal type-37 kinds: the third node (a line) that the
    // dimension names beside its two ends; null for other dimension nodes.
    virtual KLN2_g_node* named_line_node() const { return nullptr; }
    // The kind test that the curve code asks of the bonds of a curve; no
    // plain kind answers it.
    virtual bool curve_code_kind() const { return false; }
    // For a dimension node between points or lines: whether its first end
    // has a plain, enabled distance of the main list, with effectively free
    // ends, to a node of the second end's coincidence class.
    bool has_free_distance_to_class() const;
    // The symmetry relation of a symmetric dimension node; false for others.
    virtual bool symmetry_relation(KLN2_symmetry_relation*) const { return false; }
    // The count the node stores and a second test (false here).
    virtual int stored_count() const { return 0; }
    virtual bool second_test() const { return false; }
    // The row of the node in numerical solving refreshes.
    virtual void refresh_row() {}
    // The companions of detach_h_nodes and restore_h_nodes.
    virtual void on_detach() {}
    virtual void on_restore() {}
    // The side analysis (flip both ends, flip end 0, flip end 1) and the
    // side operation of a valued distance between two lines.
    virtual void side_analysis(bool* both, bool* end_0, bool* end_1) const;
    virtual void two_line_sides(bool, bool) {}
    // The status operation of the scaling kinds (the node's status).
    virtual void set_relation_status(int code) { set_status(code, 0); }
    // The centre point node of a dimension about a centre; null here.
    virtual KLN2_g_node* centre_point_node() const { return nullptr; }
    // The end tests of the dimension kinds (end 0 and end 1).
    virtual bool end_test(int) const { return true; }
    // The same-kind bit of a coincidence between handle and node.
    virtual void recompute_same_kind_bit() {}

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
    // The implied test: an internal parallel made by the implied-parallel
    // pass.
    bool is_implied() const { return type == 4 && (flags & IMPLIED) != 0; }
    bool is_shape_relation_type() const { return KLN2_is_shape_relation_type(type); }
    // Under status behaviour 4: the alignment that the fixed lines reached
    // through parallels and perpendiculars from both ends imply, when it
    // differs from the current one.
    void settle_implied_alignment();
    // Angle, parallel and perpendicular.
    bool is_directional_kind() const { return type == 1 || type == 4 || type == 5; }
    // The types that carry a value.
    bool is_valued_type() const;
    // The equal family with kind code 0.
    bool is_plain_equal_d_node() const { return is_equal_d_node() && type == 0; }
    // The status becomes the code; a disabled node whose first entry is
    // active keeps its status unless the code is RESOLVED.
    void change_status(int code);
    // Detaches the node from its geometry nodes and deletes it.
    void release() { remove_and_delete(); }
    // Both end nodes resolve to one and the same set node.
    bool within_one_set() const;
    // True unless the node lies in the first dimension list (the main one)
    // of the system that owns its list.
    bool outside_first_list() const;
    // The end bits (bit 0 end 0, bit 1 end 1) and the two end side values.
    std::uint32_t end_bits = 0;
    std::int32_t end_side_values[2] = {0, 0};
    // Sets alignment code `code` under the end-side flag S: nothing while S
    // is clear; i = 0 sets code 0 and then code 1, i = 1 code 1 only. Code 1
    // keeps its value when the data are locked and the new value differs.
    void set_end_alignment(int code, bool side_flag, int i);
    // Sets code 1 under the lock rule, without the end-side flag.
    void set_code_1(int code);
    // The flip at node n (Part of the dimension kinds): at the first end,
    // component 0 of code 1 and data bit 0x40000; at the second, component 1
    // and bit 0x80000; at no end, all three components.
    void flip_at(const KLN2_g_node* n);
    // The end-side flag of the system of the first end node.
    bool end_side_flag() const;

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

// A renormalise dimension node: the internal relation that keeps a freedom
// of a scaled node at its normal size.
class KLN2_renormalise_d_node : public KLN2_d_node {
public:
    KLN2_renormalise_d_node(KLN2_g_node* first, KLN2_g_node* second, KLN2_node_list* list, int type)
        : KLN2_d_node(nullptr, first, second, list, type) {}
    bool is_renormalise_d_node() const override { return true; }
};

// Makes a renormalise dimension node of the type between two nodes in a list
// and initialises its status.
KLN2_d_node* KLN2_create_renormalise_d_node(KLN2_g_node* first, KLN2_g_node* second, KLN2_node_list* list,
                                            int type);

// A symmetry between two geometry nodes about an axis node.
class KLN2_symmetric_d_node : public KLN2_d_node {
public:
    KLN2_symmetric_d_node(KLN2_dimension* dimension, KLN2_g_node* first, KLN2_g_node* second, KLN2_g_node* axis,
                          KLN2_node_list* list);
    bool names_in_other_role(const KLN2_g_node* node) const override { return node == axis; }
    bool symmetry_relation(KLN2_symmetry_relation* out) const override;
    KLN2_g_node* axis;
    // The star node that carries the relation in the graph; null when none.
    KLN2_g_node* owner = nullptr;
    // The side test of the relation.
    bool side = false;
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
