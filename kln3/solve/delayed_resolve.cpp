#include "kln3/solve/delayed_resolve.h"

#include "kln3/nodes/basic_g_node.h"

KLN3_delayed_resolve::KLN3_delayed_resolve(KLN3_kln_globals& g, KLN3_node_list* list, KLN3_basic_g_node* node,
                                           const KLN3_resolve_case* c)
    : KLN3_node(g, list, nullptr), node_(node), case_(c)
{
    if (node_)
        node_->set_delayed_resolve(this);
}

void KLN3_delayed_resolve::erase()
{
    if (node_ && node_->has_delayed_resolve())
        node_->set_delayed_resolve(nullptr);
    KLN3_node::erase();
}
