#ifndef KLN3_NODES_STAR_NODE_H
#define KLN3_NODES_STAR_NODE_H

// A star: a node (geometry kind 27) that ties three geometries through three
// star dimensions, an active and an other geometry and a third node (a
// plane, a pattern node or a relative-transform node). A rigid star records
// which components it still ties.
//
// Only the part that the type classes use is declared so far; the classes
// grow with the node kinds.

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"

class KLN3_rigid_star_node;
class KLN3_snl_node;

class KLN3_API KLN3_star_node : public KLN3_basic_g_node {
public:
    KLN3_star_node(KLN3_kln3_globals& g, KLN3_node_list* owner) : KLN3_basic_g_node(g, owner)
    {
        set_geometry_type(static_cast<KLN3_geometry_type>(27));
    }

    // The solving operations of this kind: nothing to resolve or compute
    // here yet (its resolving and computation come with the node kinds of
    // the solver), statuses and output as a plain unknown.
    bool anything_resolvable(bool flag) override
    {
        (void)flag;
        return false;
    }
    int n_resolves() const override { return 0; }
    const KLN3_resolve_case* resolve_case(int i) const override
    {
        (void)i;
        return nullptr;
    }
    void set_solved_status() override {}
    bool rigid_to_fixed() override { return false; }
    void use_dynamic_undo() override {}
    int compute(KLN3_compute_args* args) override
    {
        (void)args;
        return KLN3_COMPUTATION_NOT_SOLVED;
    }
    void set_failed_ancestor(bool flag) override { (void)flag; }
    void not_changed(bool flag) override { (void)flag; }
    void not_consistent(bool during_drag) override { (void)during_drag; }
    void apply_output_status(KLN3_undo_mode mode) override { (void)mode; }
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }

    // The star's entry in the snl list of the node its active bond ends on.
    KLN3_snl_node* snl_node() const { return snl_node_; }
    void set_snl_node(KLN3_snl_node* n) { snl_node_ = n; }

    virtual KLN3_rigid_star_node* rigid_star_node() { return nullptr; }
    // A mid-point star.
    virtual bool mid_point() { return false; }

    // The three dimensions and the three geometries of the star.
    void set_bonds(KLN3_d_node* first, KLN3_d_node* second, KLN3_d_node* third)
    {
        bonds_[0] = first, bonds_[1] = second, bonds_[2] = third;
    }
    void set_nodes(KLN3_g_node* active, KLN3_g_node* other, KLN3_g_node* third)
    {
        nodes_[0] = active, nodes_[1] = other, nodes_[2] = third;
    }
    KLN3_d_node* first_bond() const { return bonds_[0]; }
    KLN3_d_node* second_bond() const { return bonds_[1]; }
    KLN3_d_node* third_bond() const { return bonds_[2]; }
    KLN3_g_node* gact_node() const { return nodes_[0]; }
    KLN3_g_node* goth_node() const { return nodes_[1]; }
    KLN3_g_node* third_node() const { return nodes_[2]; }
    // The star dimension on the other side of one of the first two.
    KLN3_d_node* partner_bond(const KLN3_d_node* d) const
    {
        return d == bonds_[0] ? bonds_[1] : d == bonds_[1] ? bonds_[0] : nullptr;
    }
    // The geometry on the star's other side of the active or other one.
    KLN3_g_node* partner(const KLN3_g_node* g) const
    {
        return g == nodes_[0] ? nodes_[1] : g == nodes_[1] ? nodes_[0] : nullptr;
    }

private:
    KLN3_snl_node* snl_node_ = nullptr;
    KLN3_d_node* bonds_[3] = {};
    KLN3_g_node* nodes_[3] = {};
};

class KLN3_API KLN3_rigid_star_node : public KLN3_star_node {
public:
    using KLN3_star_node::KLN3_star_node;

    KLN3_rigid_star_node* rigid_star_node() override { return this; }
    // Whether the star still ties a component (none of its bits pruned).
    virtual bool active(int code) { return (code & pruned_) == 0; }
    // The star still ties the centre (every component but the direction),
    // and the angle (the direction).
    bool active_centre() { return active(~1); }
    bool active_angle() { return active(1); }
    virtual void prune(int code, bool flag)
    {
        (void)flag;
        pruned_ |= code;
    }

    // The components the star ties on its end pair and on its third node,
    // as set when its bonds are set, and the counts of the equations they
    // stand for on the third node.
    int pair_g_comp() const { return pair_g_comp_; }
    int g_comp_third() const { return g_comp_third_; }
    void set_g_comp_third(int c) { g_comp_third_ = c; }
    void set_pair_components(int pair, int third)
    {
        pair_g_comp_ = pair;
        g_comp_third_ = third;
    }
    // The positional equations of a component set: 3 for the centre, 2 for
    // an axis position, 1 each for a plane position and a cone component.
    static int n_pos_con(int c)
    {
        return ((c & 32) ? 3 : 0) + ((c & 64) ? 2 : 0) + ((c & 128) ? 1 : 0) + ((c & 256) ? 1 : 0);
    }
    virtual int n_third_angular_constraints();
    virtual int n_third_positional_constraints();
    virtual int n_third_intf_constraints() { return 0; }
    // Forgets the applies-to caches of the three bonds' half-bonds.
    void reset_applies_to();

private:
    int pruned_ = 0;
    int pair_g_comp_ = 0;
    int g_comp_third_ = 0;
};

// A dimension of a star: its first end at a geometry of the star.
class KLN3_API KLN3_star_d_node : public KLN3_d_node {
public:
    KLN3_star_d_node(KLN3_kln_globals& g, KLN3_node_list* owner, int type, KLN3_star_node* star)
        : KLN3_d_node(g, owner, type), star_(star)
    {
    }

    KLN3_star_d_node* star_d_node() override { return this; }
    KLN3_star_node* star_node() override { return star_; }
    // The component the star dimension applies to at its first end.
    int active_applies_to() override;
    // Star bond records in the classes of its ends.
    void update_type_classes() override;

protected:
    // Joins the dimension's end to its star by a pair of half-bonds, the
    // one at the end active.
    void join_end_to_star(KLN3_kln_globals& g, KLN3_g_node* end);
    // Erases that pair of half-bonds (nothing when the join is gone).
    void erase_star_join();

private:
    KLN3_star_node* star_;
};

#endif
