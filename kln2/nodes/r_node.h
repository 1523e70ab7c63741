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

    KLN2_g_node* node;
    KLN2_hr_node* entry = nullptr;
    int kind;
    int value_index = 0;
    int freedoms = 1;
    bool active = false;
};

#endif
