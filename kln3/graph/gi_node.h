#ifndef KLN3_GRAPH_GI_NODE_H
#define KLN3_GRAPH_GI_NODE_H

// The graph include node of a geometry node: its entry in a list of the
// geometry nodes that one pass of the graph includes. The geometry node
// keeps a pointer to its entry.

#include "kln3/analysis/apr_node.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;

class KLN3_API KLN3_gi_node_list : public KLN3_ap_node_list {
public:
    KLN3_gi_node_list() : KLN3_ap_node_list("gi_node_list") {}
};

class KLN3_API KLN3_gi_node : public KLN3_ap_node {
public:
    // The entry of the node in the list; the node records it.
    KLN3_gi_node(KLN3_gi_node_list* list, KLN3_g_node* node);
    // Clears the node's pointer, then leaves the list.
    void erase() override;

    KLN3_g_node* gnode() const { return node_; }

private:
    KLN3_g_node* node_;
};

#endif
