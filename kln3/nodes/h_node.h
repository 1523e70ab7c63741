#ifndef KLN3_NODES_H_NODE_H
#define KLN3_NODES_H_NODE_H

// The half-bond that joins a dimension node to the geometry at one of its
// ends; the two half-bonds of a dimension are each other's partner.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the class grows with the dimension nodes.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_d_node;
class KLN3_g_node;

class KLN3_API KLN3_h_node : public KLN3_node {
public:
    KLN3_h_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_d_node* dimension, KLN3_basic_g_node* end)
        : KLN3_node(g, owner, nullptr), dimension_(dimension), basic_gnode_(end)
    {
    }

    // The component code of the end that the half-bond applies to.
    virtual int calculate_applies_to() { return 0; }

    KLN3_d_node* dimension_node() const { return dimension_; }
    KLN3_h_node* other() const { return other_; }
    void set_other(KLN3_h_node* h) { other_ = h; }
    // The current geometry node of the end (null for an end that is not a
    // geometry node), and the basic node of the end.
    KLN3_g_node* gnode() const { return gnode_; }
    void set_gnode(KLN3_g_node* g) { gnode_ = g; }
    KLN3_basic_g_node* basic_gnode() const { return basic_gnode_; }

private:
    KLN3_d_node* dimension_;
    KLN3_basic_g_node* basic_gnode_;
    KLN3_g_node* gnode_ = nullptr;
    KLN3_h_node* other_ = nullptr;
};

#endif
