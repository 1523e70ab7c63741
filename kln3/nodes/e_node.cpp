#include "kln3/nodes/e_node.h"

#include "kln3/api/base_frustum.h"
#include "kln3/nodes/node_support.h"

KLN3_cf_node::KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable,
                           KLN3_e_node* equation, void* coefficient)
    : KLN3_node(g, owner, nullptr), variable_(variable), vnode_(equation), coefficient_(coefficient)
{
}

KLN3_cf_node::KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable,
                           KLN3_e_node* equation, double value)
    : KLN3_node(g, owner, nullptr), variable_(variable), vnode_(equation), value_(value), has_value_(true)
{
}

KLN3_e_node* KLN3_cf_node::equation() const
{
    return dynamic_cast<KLN3_e_node*>(vnode_);
}

void KLN3_cf_node::erase()
{
    if (KLN3_e_node* e = equation())
        e->remove_reference(this);
    vnode_ = nullptr;
    KLN3_node::erase();
}

void KLN3_e_node::erase()
{
    KLN3_cf_node* term = nullptr;
    while (!terms_.empty()) {
        term = terms_.top();
        term->erase();
    }
    if (application_ && !system())
        if (KLN3_base_frustum* f = KLN3_frustum_or_system(frustum(), globals()))
            f->erased_node(KLN3_E_NODE, this, application_);
    KLN3_v_node::erase();
}
