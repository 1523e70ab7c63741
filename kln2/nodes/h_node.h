#ifndef KLN2_NODES_H_NODE_H
#define KLN2_NODES_H_NODE_H

// Bond entries (half-bonds) and their counted lists. A dimension node does
// not sit in the lists of the geometry nodes it joins: each of its two ends
// is an entry in the bond list of the geometry node at that end, and the two
// entries point at each other. Rigid-relation nodes are attached to the nodes
// they refer to, renormalise relations to their radius freedoms, and value
// nodes to the nodes computed from them, in the same way.
//
// Entries are active or passive. A counted list keeps its active entries in
// front of every passive one and counts both, so the number of open bonds of
// a node is known at once and the open ones are the first active_count
// entries from the head.

#include "kln2/nodes/node.h"

#include <cstdint>

class KLN2_ap_node_list;
class KLN2_hren_node_list;
class KLN2_r_node;
class KLN2_geometry;
class KLN2_dimension_pair;
class KLN2_g2_globals;

class KLN2_ap_node : public KLN2_node {
public:
    // Linked at the head of the list, active; both counts rise by one.
    KLN2_ap_node(KLN2_node* target, KLN2_ap_node_list* list, KLN2_manager_globals* context);
    // A linked entry lowers the counts of its list as it goes.
    ~KLN2_ap_node() override;

    // The plain node move; the counts are not touched.
    void move_to_list(KLN2_node_list* list, KLN2_node* before) override;
    // Lowers the counts (the active count only for an active entry), then
    // unlinks and deletes the entry.
    void remove_and_delete() override;
    int priority() override;
    int compare(KLN2_node* other) override;

    // Active to passive: to the tail, active count lowered. Nothing for a
    // passive entry.
    void set_passive();
    // Passive to active: to the head, active count raised. Nothing for an
    // active entry.
    void set_active();
    // Into another counted list, keeping the passive state: an active entry
    // goes to the head of the new list, a passive one to its tail; both
    // lists' counts follow.
    void move_to_list_with_counts(KLN2_ap_node_list* list);
    // Into the bond list of a geometry node.
    void move_to_node_list_of(KLN2_g_node* node);
    // Into the reference list of a geometry node, made when it has none.
    void move_to_reference_list_of(KLN2_g_node* node);

    bool is_active() const { return passive == 0; }
    KLN2_ap_node_list* counted_list() const;

    // 0 active, 1 passive.
    std::int32_t passive = 0;
    // The value node the entry stands for.
    KLN2_node* target;
};

// The end of a dimension node in the bond list of one of its geometry nodes.
class KLN2_h_node : public KLN2_ap_node {
public:
    // An entry of the dimension node in the node's bond list, with the
    // node's solver context.
    KLN2_h_node(KLN2_d_node* d_node, KLN2_g_node* g_node);

    KLN2_d_node* d_node() const;
    // The geometry node whose bond list holds the entry.
    KLN2_g_node* owner() const;
    // The geometry node at the other end (the owner of the partner's list).
    KLN2_g_node* far_node() const;
    // Along a chain of free nodes that each have exactly one open bond whose
    // far entry is passive, from the partner on; the last entry reached.
    KLN2_h_node* chain_end();
    // The far node's geometry was just inverted (bit 0x8 of its inversion
    // flags), the entry is active, and the owner is of no oriented type and
    // has exactly one active bond (end_sides.cpp).
    bool far_end_single_oriented() const;

    // --- Placement from the bonds of the owner --------------------------------
    // The pairs that place the owner equally far from two points (this
    // entry, second and third: two members of one equal group to points and
    // one further bond): the perpendicular bisector of the two points and
    // the further bond; with the two points closer than the resolution only
    // the further bond, and *out_second becomes null. With use_values the
    // further bond's value is taken; false when it has none. False, with
    // the outs untouched, when the three entries are not of that form.
    bool equidistant_placement_pairs(KLN2_h_node* second, KLN2_h_node* third, KLN2_geometry* line,
                                     KLN2_dimension_pair* out_first, KLN2_dimension_pair** out_second,
                                     bool use_values);

    // --- Placement codes (placement_codes.cpp) ------------------------------------------------
    // Placement codes of the owner from this entry and the further entries
    // given (all of the owner's bond list): -1 not supported, 0 handled,
    // other values the codes of the pair solvers. out_flag, when given, is
    // a byte of the caller's that the solvers may set to 0.
    //
    // Equally far from two points (an equal group's two members among the
    // three entries) and one further bond: the two pairs solved, or with the
    // points together only the further pair's side settled; 0 when the
    // entries are not of that form.
    int equidistant_placement_code(KLN2_h_node* second, KLN2_h_node* third, std::uint8_t* out_flag,
                                   KLN2_g2_globals* g2, KLN2_manager_globals* globals);
    int placement_code_one(std::uint8_t* out_flag);
    // general: the owner is placed as a general node even when it is a
    // radius-driven circle.
    int placement_code_two(KLN2_h_node* second, bool general, std::uint8_t* out_flag);
    int placement_code_three(KLN2_h_node* second, KLN2_h_node* third, std::uint8_t* out_flag);
    int placement_code_four(KLN2_h_node* second, KLN2_h_node* third, KLN2_h_node* fourth);
    // The owner is an ellipse held by this entry and second.
    int ellipse_two_bond_code(KLN2_h_node* second, std::uint8_t* out_flag);
    // Four bonds of a point: 1 or 2 plus 16 or 32 from two pairs of bonds;
    // 0 when the pairs cannot be picked.
    int four_bond_code(KLN2_h_node* second, KLN2_h_node* third, KLN2_h_node* fourth);

    KLN2_h_node* partner = nullptr;
};

// The attachment of a rigid-relation node to a geometry node it refers to.
class KLN2_hr_node : public KLN2_ap_node {
public:
    // An entry of the relation node in the node's reference list (made when
    // the node has none).
    KLN2_hr_node(KLN2_r_node* r_node, KLN2_g_node* g_node);
    KLN2_r_node* r_node() const;
};

// The attachment of a renormalise relation to a radius freedom.
class KLN2_hren_node : public KLN2_ap_node {
public:
    KLN2_hren_node(KLN2_node* relation, KLN2_hren_node_list* list, KLN2_manager_globals* context);
};

// Counted lists of entries; the owner is the geometry node whose bonds,
// references or computed-from entries the list holds.
class KLN2_ap_node_list : public KLN2_node_list {
public:
    explicit KLN2_ap_node_list(KLN2_g_node* owner) : owner(owner) {}

    // Calls the function on every entry's target, in order; the result of
    // the last call (0 for an empty list).
    template <class F>
    int for_each_entry(F&& function) {
        return for_each([&function](KLN2_node* entry) { return function(static_cast<KLN2_ap_node*>(entry)->target); });
    }
    // Makes every entry active (last entry first), then sorts the list by
    // priority.
    void activate_all_and_sort(KLN2_manager_globals* context, bool by_priority_only);
    // The entry at 0-based index i from the head; null outside the list.
    KLN2_ap_node* entry(int i) const;

    KLN2_g_node* owner;
    std::int32_t active_count = 0;
    std::int32_t total_count = 0;
};

class KLN2_h_node_list : public KLN2_ap_node_list {
public:
    using KLN2_ap_node_list::KLN2_ap_node_list;
    KLN2_h_node* first() const { return static_cast<KLN2_h_node*>(head()); }
};
class KLN2_hr_node_list : public KLN2_ap_node_list {
public:
    using KLN2_ap_node_list::KLN2_ap_node_list;
};
class KLN2_hren_node_list : public KLN2_ap_node_list {
public:
    // An empty list owned by a radius freedom.
    explicit KLN2_hren_node_list(KLN2_g_node* freedom) : KLN2_ap_node_list(freedom) {}
};
class KLN2_cf_node_list : public KLN2_ap_node_list {
public:
    using KLN2_ap_node_list::KLN2_ap_node_list;
};

// --- Reading a bond from one of its entries ----------------------------------

// The effective node (the node, or its owning set or chain) of the entry's
// geometry node.
KLN2_g_node* KLN2_bond_effective_g_node(const KLN2_h_node* entry);
// The dimension node's answer for the node at the other end, asked with the
// entry's own geometry node.
KLN2_g_node* KLN2_bond_other_g_node(const KLN2_h_node* entry);
// For a pattern-membership bond (internal type 39): the entry's node when
// it is a linear or circular pattern, else the node at the first end of the
// dimension node that the far node's pattern link holds; null otherwise.
KLN2_g_node* KLN2_bond_pattern_g_node(const KLN2_h_node* entry);
// For a type-39 bond, the pattern link of the far node; null otherwise.
KLN2_d_node* KLN2_bond_pattern_partner(const KLN2_h_node* entry);
// True unless the entry's node is a circle (type 2) that the dimension node
// does not accept as an end.
bool KLN2_bond_check_circle_end(const KLN2_h_node* entry);
// False unless the given node is a circle of either kind; then true when the
// entry's node acts as a point, else the dimension node's test of the end.
bool KLN2_bond_is_point_like_end(const KLN2_h_node* entry, KLN2_g_node* node);

#endif
