#ifndef KLN3_NODES_ARRAY_PATTERN_G_NODE_H
#define KLN3_NODES_ARRAY_PATTERN_G_NODE_H

// The node of an array pattern, which combines several linear or circular
// patterns.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the class grows with the node kinds.

#include "kln3/nodes/g_node.h"

class KLN3_API KLN3_array_pattern_g_node : public KLN3_g_node {
public:
    using KLN3_g_node::KLN3_g_node;

    KLN3_array_pattern_g_node* array_pattern_gnode() override { return this; }

    // The instances of the pattern.
    virtual int n_instances() { return 0; }
    virtual KLN3_g_node* instance(int i)
    {
        (void)i;
        return nullptr;
    }
};

#endif
