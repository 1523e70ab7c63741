// The one-line queries of dimension nodes and their help nodes that the
// geometry nodes read.

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/hx_node.h"

bool KLN3_d_node::active_active() const
{
    KLN3_h_node* a = active();
    KLN3_h_node* o = a ? a->other() : nullptr;
    return a && o && a->status() == 0 && o->status() == 0;
}

KLN3_g_node* KLN3_d_node::gact() const
{
    return active() ? active()->geometry_node() : nullptr;
}

KLN3_g_node* KLN3_d_node::goth() const
{
    KLN3_h_node* a = active();
    return a && a->other() ? a->other()->geometry_node() : nullptr;
}

KLN3_h_node* KLN3_d_node::other_h(const KLN3_basic_g_node* g) const
{
    KLN3_h_node* a = active();
    if (!a || !a->other())
        return nullptr;
    if (a->basic_gnode() == g)
        return a->other();
    if (a->other()->basic_gnode() == g)
        return a;
    return nullptr;
}

void KLN3_d_node::erase_h3_node()
{
    if (KLN3_hx_node* h = h3_node_) {
        h3_node_ = nullptr;
        h->erase();
    }
}

void KLN3_d_node::erase_h4_node()
{
    if (KLN3_hx_node* h = h4_node_) {
        h4_node_ = nullptr;
        h->erase();
    }
}

// Help nodes.

KLN3_hx_node::KLN3_hx_node(KLN3_d_node* dimension, KLN3_hx_node_list* list)
    : KLN3_node(dimension->globals(), list, nullptr), dimension_(dimension)
{
}

KLN3_hx_node::KLN3_hx_node(KLN3_d_node* dimension, KLN3_basic_g_node* node)
    : KLN3_node(dimension->globals(), node->verify_h3_list(), nullptr), dimension_(dimension)
{
}

KLN3_basic_g_node* KLN3_hx_node::basic_gnode() const
{
    auto* list = dynamic_cast<KLN3_hx_node_list*>(owner());
    return list ? list->owner_node() : nullptr;
}

KLN3_g_node* KLN3_hx_node::geometry_node() const
{
    KLN3_basic_g_node* b = basic_gnode();
    return b ? b->gnode() : nullptr;
}
