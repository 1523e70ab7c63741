#include "kln3/analysis/same_centres_table.h"

#include "kln3/graph/split_marker_g_node.h"
#include "kln3/nodes/g_node.h"

KLN3_same_centre_node* KLN3_sc_node_list::head() const
{
    return static_cast<KLN3_same_centre_node*>(KLN3_node_list::head());
}

KLN3_same_centre_node* KLN3_sc_node_list::non_resolved() const
{
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* n = static_cast<KLN3_same_centre_node*>(it.cur());
        if (!n->gnode()->resolved())
            return n;
    }
    return nullptr;
}

KLN3_same_centre_class* KLN3_same_centres_table::classes() const
{
    return static_cast<KLN3_same_centre_class*>(head());
}

void KLN3_same_centres_table::clean_up()
{
    erase_list_members();
    m_max_class = 0;
}

void KLN3_same_centres_table::erase_empty_classes()
{
    KLN3_tc_stack<KLN3_same_centre_class*> empty;
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_same_centre_class*>(it.cur());
        if (c->members()->empty())
            empty.push(c);
    }
    for (KLN3_same_centre_class* c : empty)
        c->erase();
}

void KLN3_same_centres_table::merge(KLN3_same_centres_table* other)
{
    other->erase_empty_classes();
    while (auto* c = other->classes()) {
        KLN3_g_node* first = c->members()->head()->gnode();
        KLN3_same_centre_class* into = nullptr;
        for (KLN3_node_iter it(this); it.cur(); it.next()) {
            auto* x = static_cast<KLN3_same_centre_class*>(it.cur());
            KLN3_same_centre_node* h = x->members()->head();
            if (h && h->gnode()->same_centre(first)) {
                into = x;
                break;
            }
        }
        if (into) {
            while (KLN3_same_centre_node* m = c->members()->head())
                static_cast<KLN3_node*>(m)->move_to_list(into->members(), into->members()->head());
            c->erase();
        } else {
            c->move_to_list(this, nullptr);
            c->move_to_tail();
        }
    }
}

KLN3_same_centre_class::KLN3_same_centre_class(KLN3_kln3_globals& g, KLN3_same_centres_table* table)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_members(this), m_class_number(table->next_class()),
      m_table(table)
{
    move_to_tail();
}

void KLN3_same_centre_class::erase()
{
    while (KLN3_same_centre_node* m = m_members.head())
        m->erase();
    KLN3_node::erase();
}

void KLN3_same_centre_class::include(KLN3_same_centre_class* other)
{
    const bool is_local = local();
    while (KLN3_same_centre_node* m = other->m_members.head()) {
        static_cast<KLN3_node*>(m)->move_to_list(&m_members, m_members.head());
        if (!is_local)
            m->gnode()->set_centre_class_number(m_class_number);
    }
}

KLN3_g_node* KLN3_same_centre_class::fixed_gn()
{
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_same_centre_node*>(it.cur())->gnode();
        if (g->fixed_not_dragged())
            return g;
    }
    return nullptr;
}

KLN3_same_centre_class* KLN3_same_centre_class::positioned_ancestor()
{
    KLN3_same_centre_class* c = this;
    while (c->m_parent && c->m_marker && c->m_marker->positioned())
        c = c->m_parent;
    return c;
}

bool KLN3_same_centre_class::common_positioned_ancestor(KLN3_same_centre_class* other)
{
    return other && positioned_ancestor() == other->positioned_ancestor();
}

KLN3_same_centre_node::KLN3_same_centre_node(KLN3_same_centre_class* c, KLN3_g_node* g)
    : KLN3_node(c->kln3_globals(), c->members(), nullptr), m_gnode(g)
{
    if (c->local()) {
        g->set_local_same_centre_node(this);
    } else {
        g->set_same_centre_node(this);
        g->set_centre_class_number(c->class_number());
    }
}

KLN3_same_centre_class* KLN3_same_centre_node::same_centre_class() const
{
    return static_cast<KLN3_sc_node_list*>(owner())->owner();
}

void KLN3_same_centre_node::move_to_list(KLN3_sc_node_list* list)
{
    if (owner() == list)
        return;
    KLN3_node::move_to_list(list, list->head());
    if (!list->owner()->local())
        m_gnode->set_centre_class_number(list->owner()->class_number());
}

void KLN3_same_centre_node::erase()
{
    if (same_centre_class()->local()) {
        if (m_gnode->local_same_centre_node() == this)
            m_gnode->set_local_same_centre_node(nullptr);
    } else {
        if (m_gnode->same_centre_node() == this)
            m_gnode->set_same_centre_node(nullptr);
        m_gnode->set_centre_class_number(0);
    }
    KLN3_node::erase();
}
