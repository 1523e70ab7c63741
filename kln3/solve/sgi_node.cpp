#include "kln3/solve/sgi_node.h"

#include "kln3/nodes/basic_g_node.h"

KLN3_sgi_node::KLN3_sgi_node(KLN3_kln3_globals& g, KLN3_ap_node_list* list, KLN3_basic_g_node* node)
    : KLN3_ap_node(g, list, false), node_(node)
{
    if (node_)
        node_->set_sgi_node(this);
}

void KLN3_sgi_node::erase()
{
    if (node_ && node_->sgi_node() == this)
        node_->set_sgi_node(nullptr);
    KLN3_ap_node::erase();
}
