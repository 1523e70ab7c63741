#include "kln3/analysis/tc_h_node.h"

#include "kln3/analysis/type_class.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"

KLN3_tc_h_node* KLN3_tc_h_node_list::head() const
{
    return static_cast<KLN3_tc_h_node*>(KLN3_node_list::head());
}

// Bond records.

KLN3_tc_h_node::KLN3_tc_h_node(KLN3_kln3_globals& g, KLN3_h_node* h, KLN3_tc_h_node_list* list,
                               KLN3_type_node* type_node)
    : KLN3_ap_node(g, list, false), m_h_node(h), m_type_node(type_node)
{
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    if (d && d->active() == h)
        d->set_tc_active(list->owner()->g_comp(), this, list->owner()->tt_type());
}

KLN3_tc_h_node::~KLN3_tc_h_node() {}

KLN3_d_node* KLN3_tc_h_node::d_node() const
{
    return m_h_node ? m_h_node->d_node() : nullptr;
}

KLN3_type_class* KLN3_tc_h_node::type_class() const
{
    return static_cast<KLN3_tc_h_node_list*>(owner())->owner();
}

void KLN3_tc_h_node::erase()
{
    if (KLN3_tc_h_node* p = m_partner) {
        m_partner = nullptr;
        p->m_partner = nullptr;
        p->erase();
    }
    KLN3_type_class* c = type_class();
    if (KLN3_d_node* d = d_node()) {
        if (d->tc_active(c->g_comp(), c->tt_type()) == this)
            d->set_tc_active(c->g_comp(), nullptr, c->tt_type());
    }
    if (KLN3_tc_ladder_node* l = m_ladder_node) {
        m_ladder_node = nullptr;
        l->detach();
        l->erase();
    }
    KLN3_ap_node::erase();
}

void KLN3_tc_h_node::activate()
{
    KLN3_ap_node::activate();
    if (m_ladder_node)
        m_ladder_node->activate();
}

void KLN3_tc_h_node::passify()
{
    KLN3_ap_node::passify();
    if (m_ladder_node)
        m_ladder_node->passify();
}

void KLN3_tc_h_node::do_move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    if (list == owner())
        return;
    if (m_ladder_node) {
        auto* target = static_cast<KLN3_tc_h_node_list*>(list)->owner();
        m_ladder_node->move_to_list(target->tc_ladder_node_list(), nullptr);
    }
    KLN3_ap_node::do_move_to_list(list, before);
}

// Ladder records.

KLN3_tc_ladder_node::KLN3_tc_ladder_node(KLN3_kln3_globals& g, KLN3_tc_h_node* record)
    : KLN3_ap_node(g, record->type_class()->tc_ladder_node_list(), record->passive()), m_record(record)
{
    record->set_ladder_node(this);
}

KLN3_tc_ladder_node::~KLN3_tc_ladder_node() {}

void KLN3_tc_ladder_node::erase()
{
    if (m_record && m_record->ladder_node() == this)
        m_record->set_ladder_node(nullptr);
    m_record = nullptr;
    KLN3_ap_node::erase();
}

// Defining bonds.

KLN3_tc_def_node::KLN3_tc_def_node(KLN3_kln3_globals& g, KLN3_tc_def_node_list* list, KLN3_d_node* d, int family)
    : KLN3_ap_node(g, list, false), m_d_node(d), m_family(family)
{
}

KLN3_tc_def_node::~KLN3_tc_def_node() {}

void KLN3_tc_def_node::erase()
{
    if (m_d_node && m_d_node->tc_def_node(m_family) == this)
        m_d_node->set_tc_def_node(nullptr, m_family);
    KLN3_ap_node::erase();
}
