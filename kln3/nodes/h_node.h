#ifndef KLN3_NODES_H_NODE_H
#define KLN3_NODES_H_NODE_H

// The half-bond that joins a dimension node to the geometry at one of its
// ends; the two half-bonds of a dimension are each other's partner.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the class grows with the dimension nodes.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_g_node;
class KLN3_p_node;
class KLN3_variable_g_node;
class KLN3_relationship_node;
class KLN3_tc_h_node;
class KLN3_type_class;

class KLN3_API KLN3_h_node : public KLN3_node {
public:
    KLN3_h_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_d_node* dimension, KLN3_basic_g_node* end)
        : KLN3_node(g, owner, nullptr), dimension_(dimension), basic_gnode_(end)
    {
    }

    // The component code of the end that the half-bond applies to.
    virtual int calculate_applies_to();
    // The applies-to component of the end as it was made (before any moves).
    virtual int original_applies_to();
    // The geometry node the end was made on.
    virtual KLN3_g_node* original_geometry_node() { return gnode_; }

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
    // How the node at the end is dimensioned to, by the component the end
    // applies to (0 without a geometry node).
    int dim_to();
    // Whether the end applies to the component of a class.
    bool applies_to_type_class(KLN3_type_class* c);

    // The end's state: 0 active, 1 active redundant, 2 passive, 3 removed,
    // 4 dormant.
    int state() const { return state_; }
    void set_state(int s) { state_ = s; }
    bool active_state() const { return state_ == 0; }
    bool dormant_state() const { return state_ == 4; }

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
    // The part of its geometry that the end names to the host.
    // The basic node the end was made on.
    KLN3_basic_g_node* original_basic_gnode() const { return basic_gnode_; }

    // Services of the graph walks. The geometry node at the end (null for
    // a variable end), the variable at the end (null for a geometry end),
    // the end's list state and the parameter node placed at the end.
    KLN3_g_node* geometry_node() const { return gnode_; }
    KLN3_variable_g_node* variable_gnode() const;
    int status() const { return state_; }
    bool passive() const { return state_ == 2; }
    KLN3_p_node* p_node() const { return p_node_; }
    void set_p_node(KLN3_p_node* p) { p_node_ = p; }
    // The end's state within an effectively fixed group: 0 not effectively
    // fixed, 1 effectively fixed and active, 2 effectively fixed and
    // passive. The effectively-fixed analysis sets it.
    int effective_fixed_state() const { return effective_fixed_state_; }
    void set_effective_fixed_state(int s) { effective_fixed_state_ = s; }
    // The end is its dimension's first half-bond.
    bool first_half_bond() const;
    // State changes that keep the end's list in the order active,
    // redundant, passive.
    void activate();
    void passify();
    void make_redundant();
    // The geometry node the end was on before it was reassigned, or null.
    KLN3_g_node* geometry_node_before_reassign() const { return before_reassign_; }
    void set_geometry_node_before_reassign(KLN3_g_node* g) { before_reassign_ = g; }

    // The parameter node at the end: the freedoms it takes from the
    // dimension's count; whether it is fixed (fixed type above 2); whether
    // the help points of this end and the other end's (each settled) lie
    // apart.
    int n_pnode_constraints();
    bool fixed_pnode() const;
    // The parameter node of the end goes with the half-bond.
    void erase() override;
    bool cannot_be_equal_p_node(KLN3_h_node* other);

private:
    int effective_fixed_state_ = 0;
    KLN3_d_node* dimension_;
    KLN3_basic_g_node* basic_gnode_;
    KLN3_g_node* gnode_ = nullptr;
    KLN3_h_node* other_ = nullptr;
    int applies_to_ = 0;
    int original_applies_to_ = 0;
    bool applies_to_cached_ = false;
    int state_ = 0;
    KLN3_relationship_node* relationship_nodes_[7] = {};
    KLN3_p_node* p_node_ = nullptr;
    KLN3_g_node* before_reassign_ = nullptr;
};

#endif
