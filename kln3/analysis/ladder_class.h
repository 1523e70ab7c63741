#ifndef KLN3_ANALYSIS_LADDER_CLASS_H
#define KLN3_ANALYSIS_LADDER_CLASS_H

// Ladder classes: groups of geometries that rigid stars (symmetries,
// patterns) ladder onto one another for a component set. A geometry node
// lists the ladder classes it belongs to; a class re-forms itself around its
// member stars when one of them changes, while the globals' ladder
// maintenance is on and the class is not resolved.
//
// Only what the stars use is declared so far: the class with its component
// set and resolved state, the membership entries, the maintenance switch
// and the notice of a star's change. How a class re-forms itself belongs to
// the implied classes.

#include "kln3/analysis/apr_node.h"
#include "kln3/nodes/basic_g_node.h"

class KLN3_d_node;
class KLN3_i_partition;
class KLN3_rigid_star_node;

class KLN3_API KLN3_ladder_class : public KLN3_basic_g_node {
public:
    // A class (node type 24) for the component set, in the list.
    KLN3_ladder_class(KLN3_kln3_globals& g, KLN3_node_list* list, int components);

    KLN3_ladder_class* ladder_class() override { return this; }
    int g_comp() override { return components_; }
    bool resolved() const override { return resolved_; }
    void set_resolved(bool r) { resolved_ = r; }

    // A member star changed: the class re-forms itself around its member
    // stars without it, while maintenance is on and the class is not
    // resolved; false when it did nothing. The re-forming is the kinds'.
    virtual bool star_changed(KLN3_rigid_star_node* star);
    // A ladder bond was made in the partition.
    static void ladder_bond_created(KLN3_i_partition* partition, KLN3_d_node* d);

    // The basic node's operations: a class is resolved with its members.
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
        return 1;
    }
    void set_failed_ancestor(bool flag) override { (void)flag; }
    void not_changed(bool flag) override { (void)flag; }
    void not_consistent(bool during_drag) override { (void)during_drag; }
    void apply_output_status(KLN3_undo_mode mode) override { (void)mode; }
    void apply_transform(KLN3_transform_signature* signature) override { (void)signature; }

private:
    int components_;
    bool resolved_ = false;
};

// The entry of a ladder class in a geometry node's ladder-class list.
class KLN3_API KLN3_lci_wrapper_node : public KLN3_ap_node {
public:
    KLN3_lci_wrapper_node(KLN3_kln3_globals& g, KLN3_ap_node_list* list, KLN3_ladder_class* ladder)
        : KLN3_ap_node(g, list, false), ladder_(ladder)
    {
    }
    KLN3_ladder_class* ladder_class() const { return ladder_; }

private:
    KLN3_ladder_class* ladder_;
};

// Whether the globals' ladder maintenance is on.
KLN3_API bool KLN3_ladder_maintenance(KLN3_kln3_globals& g);
KLN3_API void KLN3_set_ladder_maintenance(KLN3_kln3_globals& g, bool on);

// Switches the ladder maintenance back on when the scope ends.
class KLN3_API KLN3_restore_ladder_updates {
public:
    explicit KLN3_restore_ladder_updates(KLN3_kln3_globals& g) : globals_(g) {}
    KLN3_restore_ladder_updates(const KLN3_restore_ladder_updates&) = delete;
    KLN3_restore_ladder_updates& operator=(const KLN3_restore_ladder_updates&) = delete;
    ~KLN3_restore_ladder_updates() { KLN3_set_ladder_maintenance(globals_, true); }

private:
    KLN3_kln3_globals& globals_;
};

#endif
