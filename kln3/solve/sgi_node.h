#ifndef KLN3_SOLVE_SGI_NODE_H
#define KLN3_SOLVE_SGI_NODE_H

// The entry of a basic node in the node list of the sub-graph that solves
// it (a planar telescope or a resolve type class). The node keeps a
// pointer to it and erases it when the node goes.

#include "kln3/analysis/apr_node.h"

class KLN3_basic_g_node;

class KLN3_API KLN3_sgi_node : public KLN3_ap_node {
public:
    // The entry of node in the list; the node records it.
    KLN3_sgi_node(KLN3_kln3_globals& g, KLN3_ap_node_list* list, KLN3_basic_g_node* node);
    // Clears the node's pointer, then leaves the list.
    void erase() override;

    KLN3_basic_g_node* bgnode() const { return node_; }

private:
    KLN3_basic_g_node* node_;
};

#endif
