#include "kln3/api/graph_d_node.h"

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"

namespace {

KLN3_graph_h_node_list* graph_h_list_of(KLN3_h_node* h)
{
    return h->basic_gnode()->verify_graph_h_list();
}

} // namespace

KLN3_graph_h_node::KLN3_graph_h_node(KLN3_h_node* h, KLN3_graph_d_node* owner)
    : KLN3_ap_node(h->basic_gnode()->kln3_globals(), graph_h_list_of(h), false), m_h(h), m_owner(owner)
{
}

KLN3_graph_d_node::KLN3_graph_d_node(KLN3_kln3_globals& g, KLN3_d_node* d, KLN3_graph_d_node_list* list)
    : KLN3_node(g, list, nullptr), m_d(d)
{
    KLN3_h_node* first_h = d->active();
    KLN3_h_node* second_h = first_h->other();
    m_first = new KLN3_graph_h_node(first_h, this);
    KLN3_graph_h_node* second = new KLN3_graph_h_node(second_h, this);
    m_first->set_partner(second);
    second->set_partner(m_first);
    d->set_graph_d_node(this);
}

void KLN3_graph_d_node::erase()
{
    if (m_d->graph_d_node() == this)
        m_d->set_graph_d_node(nullptr);
    if (m_first) {
        if (KLN3_graph_h_node* partner = m_first->partner())
            partner->erase();
        m_first->erase();
        m_first = nullptr;
    }
    KLN3_node::erase();
}
