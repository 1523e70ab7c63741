#ifndef KLN3_NODES_RENORMALISE_D_NODE_H
#define KLN3_NODES_RENORMALISE_D_NODE_H

// The dimension nodes that the graph splitting makes for itself: the
// renormalised bond that stands, across a separation pair, for what the
// cut-off side imposes between the pair, and the copy of a dimension
// between split children. Both own their internal dimension and the two
// half-bonds they made, and are system nodes.
//
// Only what the graph splitting uses is declared so far; the dimension
// kinds grow with the dimension nodes.

#include "kln3/base/globals.h"
#include "kln3/nodes/d_node.h"

#include <memory>

class KLN3_d_node_list;
class KLN3_internal_dimension;

// Joins a dimension to two geometry nodes with a half-bond at each (active,
// at the head of each node's bond list, the first at a); the first
// half-bond, which the dimension records as its own.
KLN3_API KLN3_h_node* KLN3_make_bond_ends(KLN3_d_node* d, KLN3_g_node* a, KLN3_g_node* b);
// Erases the half-bonds of a dimension made by KLN3_make_bond_ends.
KLN3_API void KLN3_erase_bond_ends(KLN3_d_node* d);

class KLN3_API KLN3_renormalise_d_node : public KLN3_d_node {
public:
    // A renormalised bond of the internal dimension's type (the bond owns
    // the internal dimension) between a and b, at the head of the list.
    KLN3_renormalise_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension, KLN3_g_node* a,
                            KLN3_g_node* b, KLN3_d_node_list* list);
    ~KLN3_renormalise_d_node() override;

    KLN3_renormalise_d_node* renormalise_d_node() override { return this; }
    bool system() override { return true; }
    KLN3_internal_dimension* internal_dimension() const { return dimension_.get(); }
    // The first-made bond of a pair of partners.
    bool primary() const { return primary_; }
    void set_primary(bool on) { primary_ = on; }
    // The side that needs a parameter node for this bond (a parametric
    // geometry), or null.
    KLN3_g_node* parametric_side() const { return parametric_side_; }
    void set_parametric_side(KLN3_g_node* g) { parametric_side_ = g; }

    // The ring's state changes. Freeing the subgraph clears this member's
    // primary mark; the one member still primary then becomes passive and
    // solved. Where a member and its partner differ in their marks, the
    // primary one's bonds are passified for a transient pass and activated
    // again after it (also when the subgraph is restored).
    void free_subgraph() override;
    void passify_transient_bonds() override;
    void activate_transient_bonds() override;
    void restore_subgraph() override;
    // Also the partner, when neither of its half-bonds is active.
    void make_non_redundant() override;
    // When exactly one member of the ring is primary, its end geometry and
    // the parameter nodes at its ends move on to the list first.
    void move_dependent(KLN3_g_node_list* list) override;

private:
    std::unique_ptr<KLN3_internal_dimension> dimension_;
    bool primary_ = false;
    KLN3_g_node* parametric_side_ = nullptr;
};

// A dimension copied between two split children from a dimension of the
// host (or, for a system dimension, a plain dimension of its type).
class KLN3_API KLN3_copy_d_node : public KLN3_d_node {
public:
    KLN3_copy_d_node(KLN3_kln3_globals& g, KLN3_d_node* original, KLN3_g_node* a, KLN3_g_node* b,
                     KLN3_d_node_list* list);
    // The copy of model between end1 and end2 (the assembly-motion
    // library's order of arguments).
    KLN3_copy_d_node(KLN3_kln3_globals& g, KLN3_g_node* end1, KLN3_g_node* end2, KLN3_d_node* model,
                     KLN3_d_node_list* list);
    ~KLN3_copy_d_node() override;
    // The assembly-motion links and status changes are the original's.
    void set_rnv_d_node(RNV_d_node* p) override { original_->set_rnv_d_node(p); }
    RNV_d_node* rnv_d_node() override { return original_->rnv_d_node(); }
    KLN3_d_node* rnv_contact_d_node() override { return original_->rnv_contact_d_node(); }
    void set_status_for_rnv(KLN3_node_status s, KLN3_flagged<KLN3_v_node*>& flagged) override
    {
        original_->set_status_for_rnv(s, flagged);
    }

    bool system() override { return true; }
    KLN3_d_node* original() override { return original_; }
    bool same_centre() override { return original_->same_centre(); }
    int to_alias_type(KLN3_g_node* end) override;
    int n_constraints() override { return original_->n_constraints(); }
    // The copy keeps no dimension data: it reads its original's (and so its
    // circle root and effective type), and stores the original's count.
    KLN3_dimension_data* dimension_data() override { return original_->dimension_data(); }
    void set_n_constraints() override { KLN3_d_node::set_n_constraints(original_->n_constraints()); }
    // The original's value; a distance is measured again between the copy's
    // own ends.
    bool effective_value(double* out, bool flag) override;
    // The copy makes its ends equivalent as the original makes its own.
    int equivalence_constraining() override { return original_->equivalence_constraining(); }
    // Answered by the original: its kinds, data, fixed value, implied
    // parallel, direction needs, effective type and angle axis.
    bool fixed_value(double* v) override { return original_->fixed_value(v); }
    bool implied_parallel() override { return original_->implied_parallel(); }
    KLN3_d_node* my_equal_derivative_d_node() override { return original_->my_equal_derivative_d_node(); }
    bool needs_direction() override { return original_->needs_direction(); }
    int effective_type() override { return original_->effective_type(); }
    KLN3_g_node* angle_axis() override { return original_->angle_axis(); }
    // A copy writes nothing back to the host and is no host node.
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }
    void output_instant_status() override {}
    bool user() override { return false; }

private:
    KLN3_d_node* original_;
};

#endif
