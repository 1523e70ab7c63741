#ifndef KLN3_NODES_HX_NODE_H
#define KLN3_NODES_HX_NODE_H

// The link of a geometry to a three-ended dimension in which it is the
// third node: the entries of the geometry's third-node list.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_d_node;

class KLN3_API KLN3_hx_node : public KLN3_node {
public:
    KLN3_hx_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_d_node* dimension)
        : KLN3_node(g, owner, nullptr), dimension_(dimension)
    {
    }

    // The three-ended dimension.
    KLN3_d_node* dimension_node() const { return dimension_; }

private:
    KLN3_d_node* dimension_;
};

#endif
