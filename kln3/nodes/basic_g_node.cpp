#include "kln3/nodes/basic_g_node.h"

#include "kln3/api/graph_d_node.h"
#include "kln3/graph/g_node_data.h"
#include "kln3/nodes/ref_node.h"

KLN3_basic_g_node::~KLN3_basic_g_node()
{
    if (ref_node_)
        ref_node_->erase();
    // The dependences go with the node, and the nodes whose data depended
    // on it with them.
    delete dependences_;
    // Graph h nodes belong to their graph d nodes, which erase them; a list
    // left with nodes at this point only loses its head pointer.
    delete graph_h_list_;
}

KLN3_graph_h_node_list* KLN3_basic_g_node::verify_graph_h_list()
{
    if (!graph_h_list_)
        graph_h_list_ = new KLN3_graph_h_node_list(this);
    return graph_h_list_;
}

bool KLN3_basic_g_node::radius_type_valid(int kind) const
{
    switch (type_) {
    case KLN3_GT_CIRCLE:
    case KLN3_GT_CYLINDER:
    case KLN3_GT_SPHERE:
        return kind == KLN3_RADIUS;
    case KLN3_GT_TORUS:
        return kind == KLN3_MAJOR_RADIUS || kind == KLN3_MINOR_RADIUS;
    case KLN3_GT_CONE:
        return kind == KLN3_HALF_ANGLE;
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
        return kind == KLN3_PATTERN_VALUE;
    default:
        return false;
    }
}
