#include "kln3/analysis/di_node.h"

#include "kln3/nodes/g_node.h"

KLN3_di_node::KLN3_di_node(KLN3_di_node_list* list, KLN3_g_node* node)
    : KLN3_node(node->globals(), list, nullptr), node_(node)
{
    node_->set_di_node(this);
}

void KLN3_di_node::erase()
{
    if (node_ && node_->di_node() == this)
        node_->set_di_node(nullptr);
    KLN3_node::erase();
}

KLN3_basic_g_node* KLN3_di_node::drag_node() const
{
    auto* list = dynamic_cast<KLN3_di_node_list*>(owner());
    return list ? list->drag_node() : nullptr;
}
