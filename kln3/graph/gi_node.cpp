#include "kln3/graph/gi_node.h"

#include "kln3/nodes/g_node.h"

KLN3_gi_node::KLN3_gi_node(KLN3_gi_node_list* list, KLN3_g_node* node)
    : KLN3_ap_node(node->kln3_globals(), list, false), node_(node)
{
    node_->set_pointer_to_graph_include_node(this);
}

void KLN3_gi_node::erase()
{
    if (node_ && node_->graph_include_node() == this)
        node_->set_pointer_to_graph_include_node(nullptr);
    KLN3_ap_node::erase();
}
