#ifndef KLN3_NODES_H_NODE_H
#define KLN3_NODES_H_NODE_H

// The half-bond that joins a dimension node to the geometry at one of its
// ends; the two half-bonds of a dimension are each other's partner.
//
// The half-bonds of a basic node live on the three lists of its container
// (the active list with its active, redundant and passive runs, the pruned
// list and the dormant list), which count their active members.

#include "kln3/analysis/apr_node.h"
#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"
#include "common/utility/managed_ptr.h"

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_g_node;
class KLN3_p_node;
class KLN3_variable_g_node;
class KLN3_relationship_node;
class KLN3_tc_h_node;
class KLN3_type_class;
class KLN3_h_list_container;
class KLN3_set_g_node;
class KLN3_i_partition;
class KLN3_h_node;

// One of the three lists of a basic node's half-bond container.
class KLN3_API KLN3_h_node_list : public KLN3_apr_simple_list {
public:
    KLN3_h_node_list(KLN3_h_list_container* container, KLN3_basic_g_node* owner, const char* name);
    KLN3_h_list_container* container() const { return container_; }
    KLN3_basic_g_node* owner_node() const { return owner_; }
    KLN3_h_node* head() const;

private:
    KLN3_h_list_container* container_;
    KLN3_basic_g_node* owner_;
};

// Moves an end of a bond back to its original node; handed out inside a
// counted pointer, the last release deletes it.
class KLN3_API KLN3_i_original_bond_end_relocator {
public:
    virtual ~KLN3_i_original_bond_end_relocator() {}
    // Moves the end onto b, which becomes its original node.
    virtual void relocate(KLN3_basic_g_node* b) = 0;
    // Moves the end back to the node the application attached it to.
    virtual void reset() = 0;
};
using KLN3_bond_end_relocator_ptr = Orvane::kln3::utility::v1::managed_ptr<KLN3_i_original_bond_end_relocator>;

class KLN3_API KLN3_h_node : public KLN3_apr_node {
public:
    // An active end of d on b, in the active list of b's container; b is
    // its original node and the node the application attached it to.
    KLN3_h_node(KLN3_d_node* dimension, KLN3_basic_g_node* end);
    // The same, kept on the caller's list when that is not a half-bond
    // list of a container.
    KLN3_h_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_d_node* dimension, KLN3_basic_g_node* end);
    // A half-bond deleted while still on a list leaves the list first.
    ~KLN3_h_node() override;
    // Erases the parameter node, the result cache and the relationship
    // nodes, clears the partner's link, then leaves the list.
    void erase() override;

    // The component code of the end that the half-bond applies to.
    virtual int calculate_applies_to();
    // The applies-to component of the end as it was made (before any moves).
    virtual int original_applies_to();
    // The geometry node of the original node (null when that is not one).
    virtual KLN3_g_node* original_geometry_node();

    // The applies-to component, computed once and kept on the end.
    int applies_to()
    {
        if (!applies_to_cached_) {
            applies_to_ = calculate_applies_to();
            applies_to_cached_ = true;
        }
        return applies_to_;
    }
    bool applies_to_cached() const { return applies_to_cached_; }
    // Forgets the cached component.
    void reset_applies_to()
    {
        applies_to_ = 0;
        applies_to_cached_ = false;
    }
    void reset_original_applies_to() { original_applies_to_ = 0; }
    // The component as the end acts: a cylinder or sphere end acts on its
    // axis or centre (no radius), a whole circle coplanar with the other
    // end's geometry on its axis line.
    int effectively_applies_to();
    // Whether the end, for component c, acts on g.
    bool effectively_to(KLN3_g_node* g, int c);
    // The component as the application's dimension data sees it on the
    // original node (1 for an angle).
    int application_applies_to();
    // The geometry node that holds this end's help point (the dimension
    // node's gact_hp or goth_hp).
    KLN3_g_node* geom_hp();
    // The two bonds constrain the same thing twice (the bond comparison, on
    // h then this end, with the contact loci checked); false for this end.
    bool equivalent(KLN3_h_node* h);
    // How the node at the end is dimensioned to, by the component the end
    // applies to (0 without a geometry node).
    int dim_to();
    // Whether the end applies to the component of a class.
    bool applies_to_type_class(KLN3_type_class* c);

    // The end's state: 0 active, 1 active redundant, 2 passive, 3 removed,
    // 4 dormant (the list status).
    int state() const { return static_cast<int>(KLN3_apr_node::status()); }
    void set_state(int s) { KLN3_apr_node::set_status(static_cast<KLN3_apr_node_status>(s)); }
    bool active_state() const { return state() == 0; }
    bool dormant_state() const { return state() == 4; }

    KLN3_d_node* d_node() const { return dimension_; }
    // The relationship node that the end carries in the classes of a table
    // family (or of the current family).
    KLN3_relationship_node* relationship_node(int family) const { return relationship_nodes_[family]; }
    KLN3_relationship_node* relationship_node() const;
    void set_relationship_node(KLN3_relationship_node* n, int family) { relationship_nodes_[family] = n; }
    void set_relationship_node(KLN3_relationship_node* n);
    // Forgets the node in whichever family holds it.
    void forget_relationship_node(const KLN3_relationship_node* n);
    // The end's bond record in its class for a component (current family).
    KLN3_tc_h_node* tc_h_node(int code);

    // Moves the end to another geometry node; with update the type classes
    // follow the move.
    void move_to_g_node(KLN3_g_node* g, bool update);
    void update_type_class_on_move(KLN3_g_node* old);

    KLN3_d_node* dimension_node() const { return dimension_; }
    KLN3_h_node* other() const { return other_; }
    void set_other(KLN3_h_node* h) { other_ = h; }
    // The current geometry node of the end (null for an end that is not a
    // geometry node), and the basic node of the end.
    KLN3_g_node* gnode() const { return gnode_; }
    void set_gnode(KLN3_g_node* g) { gnode_ = g; }
    KLN3_basic_g_node* basic_gnode() const { return basic_gnode_; }
    // The node the end belongs to originally (set at construction and by
    // every move to an original node), and its geometry or variable node.
    KLN3_basic_g_node* original_basic_gnode() const { return original_basic_gnode_; }
    KLN3_variable_g_node* original_variable_gnode() const;
    // The node the application attached the end to (never changed).
    KLN3_basic_g_node* original_application_basic_gnode() const { return original_application_basic_gnode_; }
    KLN3_g_node* original_application_gnode() const;
    // The graph node of the end's basic node.
    KLN3_basic_g_node* graph_node() const;
    // The end is on another geometry node than its original one.
    bool moved() { return gnode_ != original_geometry_node(); }
    // The rigid set of the end's geometry node, or null.
    KLN3_set_g_node* inside_set() const;
    // The partition that owns the dimension node.
    KLN3_i_partition* partition() const;
    // The dimension node's view of the geometry at the end.
    int dimensioned_to();
    // The class of the end's geometry node for what the end applies to, and
    // of its original node for what it applied to there (null without).
    KLN3_type_class* type_class();
    KLN3_type_class* original_type_class();

    // Services of the graph walks. The geometry node at the end (null for
    // a variable end), the variable at the end (null for a geometry end),
    // the end's list state and the parameter node placed at the end.
    KLN3_g_node* geometry_node() const { return gnode_; }
    KLN3_variable_g_node* variable_gnode() const;
    int status() const { return state(); }
    KLN3_p_node* p_node() const { return p_node_; }
    void set_p_node(KLN3_p_node* p) { p_node_ = p; }
    // The end's state within an effectively fixed group: 0 none, 1 active
    // (this end directs), 2 passive, 3 redundant. The constrained-to-excited
    // conversion sets it.
    int effective_fixed_state() const { return effective_fixed_state_; }
    void set_effective_fixed_state(int s) { effective_fixed_state_ = s; }
    void set_effective_fixed_active();
    void set_effective_fixed_redundant();
    bool effective_fixed_directed() const { return effective_fixed_state_ != 0; }
    bool effective_fixed_redundant() const { return effective_fixed_state_ == 3; }
    bool effective_fixed_active_passive() const;
    // One entry per sub class of the geometry node, made zeroed on first
    // request.
    bool* get_eff_fixed_od_result_cache();
    // The end is its dimension's first half-bond.
    bool first_half_bond() const;
    // State changes of the list status; the type-class half-bond of the
    // end follows. Only an active end becomes redundant.
    void activate() override;
    void passify() override;
    void make_redundant() override;
    void remove_from_graph() override;
    void restore_to_graph() override;
    // Before each solve: no effective fixed mark, no over-defined result
    // cache, and (unless a star node keeps them) no relationship nodes.
    void initialise();
    // The geometry node of the latest move.
    KLN3_g_node* geometry_node_before_reassign() const { return before_reassign_; }
    void set_geometry_node_before_reassign(KLN3_g_node* g) { before_reassign_ = g; }
    // Moves the end to g and makes g its original node.
    void move_to_original_g_node(KLN3_g_node* g);
    // A relocator bound to this end, in a fresh counted pointer.
    KLN3_bond_end_relocator_ptr original_bond_end_relocator();
    // Whether the bond constrains g: g is at the other end, or the bond is
    // a parallel or perpendicular whose other end is parallel to g.
    bool constraint_to(KLN3_g_node* g);

    // The parameter node at the end: the freedoms it takes from the
    // dimension's count; whether it is fixed (fixed type above 2); whether
    // the help points of this end and the other end's (each settled) lie
    // apart.
    int n_pnode_constraints();
    bool fixed_pnode() const;
    bool cannot_be_equal_p_node(KLN3_h_node* other);

private:
    int effective_fixed_state_ = 0;
    KLN3_d_node* dimension_;
    KLN3_basic_g_node* basic_gnode_;
    KLN3_basic_g_node* original_basic_gnode_;
    KLN3_basic_g_node* original_application_basic_gnode_;
    bool* od_result_cache_ = nullptr;
    bool erased_ = false;
    KLN3_g_node* gnode_ = nullptr;
    KLN3_h_node* other_ = nullptr;
    int applies_to_ = 0;
    int original_applies_to_ = 0;
    bool applies_to_cached_ = false;
    KLN3_relationship_node* relationship_nodes_[7] = {};
    KLN3_p_node* p_node_ = nullptr;
    KLN3_g_node* before_reassign_ = nullptr;
};

// The relocator of a half-bond end.
template <typename H>
class KLN3_h_node_original_bond_end_relocator : public KLN3_i_original_bond_end_relocator {
public:
    explicit KLN3_h_node_original_bond_end_relocator(H* end) : end_(end) {}
    void relocate(KLN3_basic_g_node* b) override;
    void reset() override;

private:
    H* end_;
};

// Walks the active half-bonds at the head of a list: it stops at the first
// member that is not active, or when it comes back to the head.
class KLN3_API KLN3_active_h_node_iter {
public:
    explicit KLN3_active_h_node_iter(KLN3_h_node_list* list) : list_(list) { first(); }
    KLN3_active_h_node_iter(const KLN3_active_h_node_iter&) = default;
    KLN3_active_h_node_iter& operator=(const KLN3_active_h_node_iter&) = default;

    void first();
    void next();
    KLN3_active_h_node_iter& operator++()
    {
        next();
        return *this;
    }
    KLN3_h_node* cur() const { return cur_; }
    operator KLN3_h_node*() const { return cur_; }
    KLN3_h_node* operator->() const { return cur_; }

private:
    bool check() const;

    KLN3_h_node_list* list_;
    KLN3_h_node* cur_ = nullptr;
};

#endif
