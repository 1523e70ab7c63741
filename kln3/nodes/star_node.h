#ifndef KLN3_NODES_STAR_NODE_H
#define KLN3_NODES_STAR_NODE_H

// Stars. A relation among three geometries (a symmetry about a plane, a
// midpoint, a planar angle about an axis, a pattern instance, an equal
// relative transform, a curve length) stands in the graph as a node of its
// own, the star (geometry type 27, no host geometry), joined to end A, end
// O and the third node by three star dimensions (bonds): the act bond, the
// oth bond and the third bond. Each bond's first half-bond is at the
// geometry, its second at the star. The star answers its own resolve case
// (it resolves once nothing at it is active), and carries pruning,
// redundancy and statuses to its three bonds at once.
//
// A rigid star acts on the rigid components of its ends: it keeps the set
// of components of the end pair it still constrains and the component of
// the third node, prunes them one by one as they become implied, and
// counts the equations they stand for.

#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/solve/resolve_case.h"

#include <vector>

class KLN3_bond_data;
class KLN3_curve_length_star;
class KLN3_midpt_star;
class KLN3_planar_angle_star;
class KLN3_rigid_star_node;
class KLN3_snl_node;
class KLN3_star_d_node;

class KLN3_API KLN3_star_node : public KLN3_g_node, public KLN3_simple_resolve_case {
public:
    // A node of geometry type 27 in the list (the partition's geometry-node
    // list), without host or internal geometry.
    KLN3_star_node(KLN3_kln3_globals& g, KLN3_node_list* list);

    // Operations of the geometry node that a star answers.
    ~KLN3_star_node() override;
    // Clears the type-class records of the end bonds, erases the three
    // bonds (their own dimension erase), the star-list entry, then the
    // node.
    void erase() override;
    // The geometry node's initialisation of the kind (bits as given).
    using KLN3_g_node::initialise;
    void initialise(int kind) override { KLN3_g_node::initialise(static_cast<KLN3_g_initialisation>(kind)); }
    bool anything_resolvable(bool flag) override;
    int n_resolves() const override { return KLN3_simple_resolve_case::n_resolves(); }
    const KLN3_resolve_case* resolve_case(int i) const override { return KLN3_simple_resolve_case::resolve_case(i); }
    KLN3_star_node* star_node() override { return this; }
    void generate_foa_data(KLN3_foa_processor* processor) override { (void)processor; }
    void set_worse_output_status(KLN3_g_node_status s) override;
    bool solutions_differ(KLN3_at_status a, KLN3_at_status b) override
    {
        (void)a, (void)b;
        return false;
    }
    int type_class_excitation(int* out, int family) override;
    bool resolve(const KLN3_resolve_case* c, KLN3_g_node_list* resolved, KLN3_g_node_list* unresolved,
                 KLN3_d_node_list* dimensions, int* n, bool flag) override;
    int compute(KLN3_compute_args* args) override;
    int canonical_alias_type() override { return 4; }
    // No active and no redundant half-bond at the star.
    bool resolvable(bool flag) override;
    void propagate_overdefined(KLN3_flagged<KLN3_node*>* flagged) override;

    // Operations a star adds.
    virtual void set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third) = 0;
    virtual KLN3_midpt_star* midpt_star() { return nullptr; }
    virtual KLN3_curve_length_star* curve_length_star() { return nullptr; }
    virtual KLN3_planar_angle_star* planar_angle_star() { return nullptr; }
    virtual bool anti_aligning() { return false; }
    virtual bool original_anti_aligning() { return false; }
    virtual void update_tc_h_nodes();
    virtual void passify_tch_nodes();
    virtual void activate_tch_nodes();
    virtual int n_angular_constraints() { return 0; }
    virtual int n_positional_constraints() { return 1; }
    virtual bool instance_defining() { return false; }
    virtual KLN3_int_vector effective_multiplier() { return KLN3_int_vector(); }
    virtual std::vector<KLN3_g_node*> effective_third_nodes(KLN3_g_node* g)
    {
        (void)g;
        return {};
    }
    virtual bool check_satisfied(bool flag)
    {
        (void)flag;
        return false;
    }
    virtual bool pattern_value_only() { return false; }
    virtual void set_pattern_value_only(bool on) { (void)on; }
    virtual bool incremental_impose_implied_equivalences() { return false; }
    virtual void move_dependent(KLN3_g_node_list* list);
    // A star the subdiagram handles is resolved (status 16, into the
    // resolved list); the geometries at its bonds that it handles move into
    // the list.
    virtual void numerical_move_dependent(KLN3_subdiagram* sd, KLN3_g_node_list* list);
    // Tests the relation between fixed or rigid geometries (mode 2 acts
    // here): a relation that cannot hold marks its bonds with status 3; one
    // that holds is made redundant, or pruned when it is settled by fixed
    // geometry of which the star's nodes are not all.
    virtual void sack_between_rigid(int mode);
    // The dimension that made the star (null in the base); kinds may answer
    // the const form only.
    virtual KLN3_d_node* originating_bond()
    {
        return const_cast<KLN3_d_node*>(static_cast<const KLN3_star_node*>(this)->originating_bond());
    }
    virtual const KLN3_d_node* originating_bond() const { return nullptr; }
    virtual bool satisfied(int components)
    {
        (void)components;
        return false;
    }

    // The star as a rigid star (null in the base), and whether it is a
    // midpoint star (the type-class upkeep asks).
    KLN3_rigid_star_node* rigid_star_node() override { return nullptr; }
    virtual bool mid_point() { return false; }

    // The three bonds, set once by set_star.
    KLN3_star_d_node* act_bond() const { return act_bond_; }
    KLN3_star_d_node* oth_bond() const { return oth_bond_; }
    KLN3_star_d_node* third_bond() const { return third_bond_; }
    // The same two bonds under the names the graph walks use.
    KLN3_star_d_node* first_bond() const { return act_bond_; }
    KLN3_star_d_node* second_bond() const { return oth_bond_; }
    // The current geometry nodes at the bonds (the geometry of each bond's
    // first half-bond), their basic nodes, and the original ones.
    KLN3_g_node* gact_node() const;
    KLN3_g_node* goth_node() const;
    KLN3_g_node* third_node() const;
    KLN3_basic_g_node* bgact_node() const;
    KLN3_basic_g_node* bgoth_node() const;
    KLN3_basic_g_node* third_bgnode() const;
    KLN3_g_node* orig_a_node() const;
    KLN3_g_node* orig_o_node() const;
    KLN3_g_node* orig_third_node() const;
    KLN3_basic_g_node* orig_a_bgnode() const;
    KLN3_basic_g_node* orig_o_bgnode() const;
    KLN3_basic_g_node* orig_third_bgnode() const;
    // The other end of end A or end O (current), or null.
    KLN3_g_node* partner(const KLN3_g_node* g) const;
    // The original other end of end A or end O, given as original or
    // current node, or null.
    KLN3_g_node* original_partner(const KLN3_g_node* g) const;
    // The other end bond of an end bond, or null.
    KLN3_d_node* partner_bond(const KLN3_d_node* d) const;

    // The star's entry in the star list of its third node.
    KLN3_snl_node* snl_node() const { return snl_node_; }
    void set_snl_node(KLN3_snl_node* n) { snl_node_ = n; }
    void update_snl_node();
    // Components for which a between-rigid test found the relation not
    // satisfiable.
    void set_gc_not_resolvable(int c) { gc_not_resolvable_ |= c; }
    bool gc_not_resolvable(int c) const { return (gc_not_resolvable_ & c) == c; }
    bool gc_any_not_resolvable() const { return gc_not_resolvable_ != 0; }
    // The public status of the relation, from the star's own status.
    KLN3_d_node_status d_node_status() const;

    // Queries on the three nodes.
    bool between_fixed() const;
    bool was_between_fixed() const;
    bool between_rigid() const;
    KLN3_set_g_node* inside_set() const;
    bool was_between_rigid(bool strict) const;
    bool moved() const;
    bool active_star() const;
    bool not_active() const;
    bool pruned() const;
    bool all_ends_external() const;
    bool an_end_matches(const KLN3_g_node* g) const;
    bool ends_match(const KLN3_star_node* other) const;
    int worst_support(KLN3_g_node* g, int accuracy) const;

    // Actions on the three bonds, in the order act, oth, third.
    virtual void prune_whole(KLN3_node_status status);
    void make_redundant(int reason);
    void make_non_redundant();
    // Every half-bond at the star from the first while not passive: its
    // dimension gets status 16 and the half-bond at the geometry is
    // passified.
    void free_subgraph();
    // A public dimension status, made worse where it is worse: on the three
    // bonds, the original nodes at both ends of each, and the originating
    // dimension.
    void set_worse_output_status(KLN3_d_node_status s);
    // A bond's erase asks the star while this is false.
    bool erasing() const { return erasing_; }

    // Stores the three bonds (what every set_star does first).
    void set_bonds(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third);
    // The nodes a star without bonds stands between (a star with bonds
    // reads them from its bonds).
    void set_nodes(KLN3_g_node* active, KLN3_g_node* other, KLN3_g_node* third)
    {
        nodes_[0] = active, nodes_[1] = other, nodes_[2] = third;
    }

private:
    KLN3_g_node* node_of(const KLN3_star_d_node* b, int i, bool original) const;
    KLN3_tc_h_node* end_tch(KLN3_star_d_node* b) const;
    // The type-class records of the act and oth bonds for the original end
    // A's whole component.
    bool end_tch_pair(KLN3_tc_h_node** a, KLN3_tc_h_node** o) const;

    KLN3_star_d_node* act_bond_ = nullptr;
    KLN3_star_d_node* oth_bond_ = nullptr;
    KLN3_star_d_node* third_bond_ = nullptr;
    KLN3_snl_node* snl_node_ = nullptr;
    int gc_not_resolvable_ = 0;
    KLN3_g_node* nodes_[3] = {};
    bool erasing_ = false;
};

class KLN3_API KLN3_rigid_star_node : public KLN3_star_node {
public:
    KLN3_rigid_star_node(KLN3_kln3_globals& g, KLN3_node_list* list) : KLN3_star_node(g, list) {}

    // The ladder classes of the star learn that it goes; then the star's
    // erase.
    void erase() override;
    int g_comp() override { return g_comp_; }
    void numerical_resolve(KLN3_subdiagram* sd, KLN3_basic_g_node_stack* stack) override;
    KLN3_rigid_star_node* rigid_star_node() override { return this; }
    void move_dependent(KLN3_g_node_list* list) override;
    void numerical_move_dependent(KLN3_subdiagram* sd, KLN3_g_node_list* list) override;
    // Stores the bonds; the pair set is what both ends have as rigid
    // bodies, the third set the third node's components.
    void set_star(KLN3_d_node* act, KLN3_d_node* oth, KLN3_d_node* third) override;
    // The relation tested once for the whole pair set and, where that
    // cannot be decided, once per equivalence sub class of end A (modes 1
    // and 2).
    void sack_between_rigid(int mode) override;
    void update_tc_h_nodes() override;
    void passify_tch_nodes() override;
    void activate_tch_nodes() override;
    int n_angular_constraints() override { return (g_comp_ & 1) != 0 ? 2 : 0; }
    int n_positional_constraints() override { return n_pos_con(g_comp_); }
    virtual int n_third_angular_constraints();
    virtual int n_third_positional_constraints();
    virtual int n_third_planar_constraints() { return 0; }
    virtual int n_third_centre_constraints() { return n_third_positional_constraints(); }
    virtual int n_third_intf_constraints() { return 0; }

    // The sets.
    int active_pair_g_comp() { return g_comp(); }
    int g_comp_third() const { return g_comp_third_; }
    int original_g_comp() const { return original_g_comp_; }
    int original_g_comp_third() const { return original_g_comp_third_; }
    void update_original_gc()
    {
        original_g_comp_ = g_comp_;
        original_g_comp_third_ = g_comp_third_;
    }

    // The code of the pair set that callers test (0x1 direction, 0x4
    // centre, 0x10 axis position, 0x20 plane position, 0x40 cone, 0x100
    // pattern transform).
    int components_code() const { return components_code(KLN3_g_component(g_comp_)); }
    static int components_code(const KLN3_g_component& c);
    // Positional constraints of a set: 3 for a centre, 2 for an axis
    // position, 1 each for a plane position and a cone component.
    static int n_pos_con(int g);

    bool active(int c) const { return (c & g_comp_) != 0; }
    bool active_angle() const { return (g_comp_ & 1) != 0; }
    bool active_position() const { return (g_comp_ & ~1) != 0; }
    bool active_centre() const;
    bool third_active_angle() const { return (g_comp_third_ & 1) != 0; }
    bool third_active_centre() const { return (g_comp_third_ & ~1) != 0; }
    bool sub_class_active(int c) const;
    bool active_or_equiv_not_self_laddering(int c) const;
    int currently_dimensioned_to() const;

    int n_constraints() { return n_positional_constraints() + n_angular_constraints(); }
    void n_constraint_parts(int* ang, int* pos)
    {
        *ang = n_angular_constraints();
        *pos = n_positional_constraints();
    }
    int n_planar_constraints() const { return (g_comp_ & 128) != 0 ? 1 : 0; }
    int n_centre_constraints();
    void n_third_constraint_parts(int* ang, int* pos)
    {
        *ang = n_third_angular_constraints();
        *pos = n_third_positional_constraints();
    }
    int n_third_constraints();

    // Component changes.
    void prune(int c, bool update_tc);
    void unprune(int c, bool update_tc);
    void set_g_comp(int c);
    void prune_angle_component();
    void prune_centre_component();
    void prune_positional_components();
    void prune_whole(KLN3_node_status status) override;
    void make_components_redundant(int c);
    void reset_applies_to();

    // Sets the current pair and third sets as they are given (the recorded
    // ones stay), for kinds that choose their components themselves.
    void set_components(int pair, int third)
    {
        g_comp_ = pair;
        g_comp_third_ = third;
    }

protected:
    // The star's ladder classes (those not resolved, for the notice) are
    // told that it changed, the last gathered first.
    void notify_ladder_class();
    void update_ladder_class();

private:
    void update_gc_third();
    // After bits left g: the third set follows; an empty pair set prunes
    // the whole star.
    void after_pair_shrank();
    // The sub classes of the original end A that take part in the
    // type-class records, walked with the two records of each.
    template <typename F>
    void for_each_tch_pair(F f, bool simple_only);

    int g_comp_ = 0;
    int g_comp_third_ = 0;
    int original_g_comp_ = 0;
    int original_g_comp_third_ = 0;
};

// A dimension of a star: its first end at a geometry of the star, its
// second at the star.
class KLN3_API KLN3_star_d_node : public KLN3_d_node {
public:
    KLN3_star_d_node(KLN3_kln_globals& g, KLN3_node_list* owner, int type, KLN3_star_node* star)
        : KLN3_d_node(g, owner, type), star_(star)
    {
    }

    // The star's erase (which erases the three bonds) while the star is
    // not erasing; otherwise the bond's own erase.
    void erase() override;
    KLN3_star_d_node* star_d_node() override { return this; }
    // The star at the other end of the first half-bond, or null.
    KLN3_star_node* star_node() override;
    KLN3_rigid_star_node* rigid_star_node();
    KLN3_g_node* star_gact() { return star_node() ? star_node()->gact_node() : nullptr; }
    KLN3_g_node* star_goth() { return star_node() ? star_node()->goth_node() : nullptr; }
    KLN3_g_node* star_third_node() { return star_node() ? star_node()->third_node() : nullptr; }
    KLN3_g_node* star_orig_gact() { return star_node() ? star_node()->orig_a_node() : nullptr; }
    KLN3_g_node* star_orig_goth() { return star_node() ? star_node()->orig_o_node() : nullptr; }
    KLN3_g_node* star_orig_third_node() { return star_node() ? star_node()->orig_third_node() : nullptr; }
    KLN3_g_node* star_partner(KLN3_g_node* g) { return star_node() ? star_node()->partner(g) : nullptr; }
    void other_two_bonds(KLN3_d_node** b1, KLN3_d_node** b2);
    void other_two_nodes(KLN3_g_node** g1, KLN3_g_node** g2, bool original);

    // The component the bond applies to at its first end.
    int active_applies_to() override;
    // Star bond records in the classes of its ends.
    void update_type_classes() override;

    // Counts, by the bond's role in its rigid star.
    int n_constraints() override;
    int n_angular_constraints() override;
    int n_positional_constraints() override;
    int n_centre_constraints(KLN3_g_node* g);
    int n_planar_constraints(KLN3_g_node* g);
    int n_intf_constraints();
    void set_n_constraints() { KLN3_d_node::set_n_constraints(1); }
    // The dimension's initialisation; the third bond stores the act bond's
    // count; the act bond clears its type-class table.
    void initialise();

    // Queries forwarded to the star or answered from it.
    bool between_fixed() override;
    bool moved();
    bool all_ends_external() override;
    bool ends_match(KLN3_d_node* d);
    int worst_support(KLN3_h_node* h, int accuracy);
    bool was_between_fixed();
    bool was_between_rigid(bool strict);
    KLN3_set_g_node* inside_set(bool flag) override;
    KLN3_set_g_node* still_inside_set() override;
    bool original_ends_between_not_free();
    bool angle();
    bool active_angle_component();
    bool active_centre_component();
    void* application_pointer() override;
    int check_computation(void* a, void* b, int mode, int flag) override;
    bool fixed_value(double* v) override
    {
        (void)v;
        return true;
    }
    bool satisfied(bool flag) override
    {
        (void)flag;
        return false;
    }
    bool can_be_made_satisfied() { return false; }
    bool set_at_satisfied_value() { return false; }
    bool already_made_satisfied() { return false; }
    void reset_satisfied_value() {}
    KLN3_d_node* duplicate(KLN3_g_node* g1, KLN3_g_node* g2)
    {
        (void)g1, (void)g2;
        return nullptr;
    }

    // Actions forwarded to the star.
    void prune(KLN3_node_status status, bool without_ladder) override;
    bool make_redundant(int reason, bool flag);
    void make_non_redundant();
    void free_subgraph();
    void move_dependent(KLN3_g_node_list* list);
    void activate_tch_nodes() override;
    void passify_tch_nodes() override;
    void prune_angle_component();
    void prune_centre_component();
    void sack_between_rigid(int mode);
    // Every dimension reached through the star's half-bonds from the first
    // while not passive gets status 16.
    void numerical_resolve();
    // The act bond's type-class upkeep (the incremental pre-processing).
    void incremental_preproc_update_classes();
    // The star's output status, for all three bonds and their ends.
    using KLN3_v_node::set_worse_output_status;
    void set_worse_output_status(KLN3_d_node_status s, KLN3_d_node* bond);
    // The star's numerical move of its dependents.
    void numerical_move_supports(KLN3_subdiagram* sd, KLN3_g_node_list* list);
    // The geometry sides of the star's half-bonds that the subdiagram
    // handles, then the active half-bonds at the star, then the term of a
    // variable bond whose variable it handles, are passified.
    using KLN3_d_node::numerical_passify_all_active;
    void numerical_passify_all_active(KLN3_subdiagram* sd);

    // How far the relation excites the type classes of its three nodes.
    int excitation_int(int tt);

    // Type-class records per sub class of the bond's geometry.
    KLN3_tc_h_node* tc_active(int code, int family) const override;
    KLN3_tc_h_node* tc_active(int code) const override;
    void set_tc_active(int code, KLN3_tc_h_node* record, int family) override;
    using KLN3_d_node::make_redundant;
    using KLN3_d_node::null_tc_active;
    using KLN3_d_node::set_tc_active;
    void null_tc_active(int family) override;
    void clean_up_tch_nodes();

    // Loads the relation into the placement data of g, one of the star's
    // three current nodes placed from the other two (a rigid star's bond).
    // Loads the relation into the bond data for placing g; false when
    // nothing was loaded.
    virtual bool load_into_bond(KLN3_bond_data* data, KLN3_g_node* g, bool flag);

    // Hands to node the component of from (one of the rigid star's current
    // nodes) selected by rc: the star loses it and a new relation of this
    // bond's kind, made by the third node, ties it between node and the
    // remaining ends; the new relation's bond at node's place, or null.
    KLN3_star_d_node* take_component(KLN3_g_node* node, KLN3_g_node* from, const KLN3_resolvable_component& rc);

    KLN3_g_component component() const { return component_; }
    void set_component(KLN3_g_component c) { component_ = c; }

protected:
    // Joins the dimension's end to its star by a pair of half-bonds, the
    // one at the end active.
    void join_end_to_star(KLN3_kln_globals& g, KLN3_g_node* end);
    // Erases that pair of half-bonds (nothing when the join is gone).
    void erase_star_join();

private:
    bool third() const;
    KLN3_g_node* bond_original_node() const;

    KLN3_star_node* star_;
    KLN3_tc_h_node* tch_table_[4][7] = {};
    KLN3_g_component component_;
};

#endif
