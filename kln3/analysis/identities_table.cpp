#include "kln3/analysis/identities_table.h"

#include "kln3/geometry/geometry.h"
#include "kln3/graph/split_marker_g_node.h"
#include "kln3/nodes/g_node.h"

KLN3_identity_node* KLN3_iden_node_list::head() const
{
    return static_cast<KLN3_identity_node*>(KLN3_node_list::head());
}

KLN3_fixed_identity_node* KLN3_fixed_iden_node_list::head() const
{
    return static_cast<KLN3_fixed_identity_node*>(KLN3_node_list::head());
}

KLN3_identity_class* KLN3_identities_table::classes() const
{
    return static_cast<KLN3_identity_class*>(head());
}

void KLN3_identities_table::clean_up()
{
    while (KLN3_identity_class* c = classes())
        c->erase();
    m_max_class = 0;
}

KLN3_identity_class::KLN3_identity_class(KLN3_kln3_globals& g, KLN3_identities_table* table)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_members(this), m_fixed_members(this),
      m_class_number(table->next_class()), m_table(table)
{
    move_to_tail();
}

void KLN3_identity_class::erase()
{
    while (KLN3_identity_node* n = m_members.head())
        n->erase();
    m_fixed_members.erase_list_members();
    KLN3_node::erase();
}

void KLN3_identity_class::include(KLN3_identity_class* other)
{
    if (other == this)
        return;
    while (KLN3_identity_node* n = other->m_members.head()) {
        static_cast<KLN3_node*>(n)->move_to_list(&m_members, m_members.head());
        if (!local() && n->gnode()->geometry())
            n->gnode()->geometry()->set_identity_class(m_class_number);
    }
    while (KLN3_node* f = other->m_fixed_members.head())
        f->move_to_list(&m_fixed_members, m_fixed_members.head());
}

KLN3_identity_node::KLN3_identity_node(KLN3_identity_class* c, KLN3_g_node* g)
    : KLN3_node(c->kln3_globals(), c->members(), nullptr), m_gnode(g)
{
    g->set_identity_node(this);
    if (!c->local() && g->geometry())
        g->geometry()->set_identity_class(c->class_number());
}

KLN3_identity_class* KLN3_identity_node::identity_class() const
{
    return static_cast<KLN3_iden_node_list*>(owner())->owner();
}

void KLN3_identity_node::erase()
{
    if (m_gnode->identity_node() == this)
        m_gnode->set_identity_node(nullptr);
    if (!identity_class()->local() && m_gnode->geometry())
        m_gnode->geometry()->set_identity_class(0);
    KLN3_node::erase();
}

KLN3_identity_class* KLN3_identity_class::positioned_ancestor()
{
    KLN3_identity_class* c = this;
    while (c->m_parent && c->m_marker && c->m_marker->positioned())
        c = c->m_parent;
    return c;
}

bool KLN3_identity_class::common_positioned_ancestor(KLN3_identity_class* other)
{
    return other && positioned_ancestor() == other->positioned_ancestor();
}
