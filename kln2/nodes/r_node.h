#ifndef KLN2_NODES_R_NODE_H
#define KLN2_NODES_R_NODE_H

// Rigid-relation nodes: value nodes that refer to one geometry node through
// an entry in its reference list and take some of its freedoms (a radius,
// an angle, a size) while the evaluation uses them to position the node.
// The relation kinds refine the virtual operations declared here.

#include "kln2/nodes/d_node.h"

class KLN2_r_node : public KLN2_v_node {
public:
    // A relation of the given kind on one geometry node, in `list`, with its
    // entry in the node's reference list.
    KLN2_r_node(KLN2_g_node* node, KLN2_node_list* list, int kind);
    // Deletes the reference entry (lowering its list's counts).
    ~KLN2_r_node() override;

    int kind_code() const override { return kind; }

    // Whether the current evaluation uses the relation to position its node.
    virtual bool is_active_reference() const { return active; }
    // The freedoms of the node the relation takes in the given mode.
    virtual int freedoms_taken(int mode) const;
    virtual bool is_valid() const { return true; }
    virtual bool is_driven() const { return false; }
    // Whether the relation has done its work in the evaluation in progress.
    virtual bool is_done() const { return done; }
    // The relation's value (a radius for kind 3).
    virtual double reference_value() const { return value; }
    // The ranking of two candidate nodes for keeping a radius reference: a
    // small integer, below 3 keeping the earlier candidate.
    virtual int ranking(const KLN2_g_node*, const KLN2_g_node*) const { return 3; }
    // Gives the relation up: it no longer takes part in the evaluation.
    virtual void release_reference() { active = false; }
    // The relation's first node, its target value and its driving dimension.
    virtual KLN2_g_node* first_node() const { return node; }
    virtual double target_value() const { return value; }
    virtual KLN2_d_node* driving_d_node() const { return nullptr; }
    // The status operation of the scaling kinds.
    virtual void set_relation_status(int code) { set_status(code, 0); }
    // The owner of the relation's value source; null when none.
    virtual KLN2_g_node* value_source_owner() const { return nullptr; }
    // Whether the relation is usable (its own availability test, no linked
    // relation, not a renormalise relation).
    virtual bool is_usable() const { return true; }
    // Asks the relation to take a value; false when it refuses.
    virtual bool take_value(double v) {
        value = v;
        return true;
    }

    KLN2_g_node* node;
    KLN2_hr_node* entry = nullptr;
    int kind;
    int value_index = 0;
    int freedoms = 1;
    bool active = false;
    bool done = false;
    double value = 0.0;
};

#endif
