#include "kln3/nodes/basic_g_node.h"

#include "kln3/api/graph_d_node.h"

KLN3_basic_g_node::~KLN3_basic_g_node()
{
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
