#include "kln3/analysis/direction_alignment_table.h"

#include "kln3/analysis/tc_stack.h"
#include "kln3/analysis/type_node.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/idimsys_g3_unshared_globals.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

KLN3_direction_alignment_node* KLN3_direction_alignment_node_list::head() const
{
    return static_cast<KLN3_direction_alignment_node*>(KLN3_node_list::head());
}

// Tables.

KLN3_direction_alignment_class* KLN3_direction_alignment_table::classes() const
{
    return static_cast<KLN3_direction_alignment_class*>(head());
}

void KLN3_direction_alignment_table::clean_up()
{
    while (KLN3_direction_alignment_class* c = classes())
        c->erase();
    m_max_class = 0;
}

void KLN3_direction_alignment_table::erase_empty_classes()
{
    KLN3_tc_stack<KLN3_direction_alignment_class*> all;
    for (KLN3_node_iter it(this); it.cur(); it.next())
        all.push(static_cast<KLN3_direction_alignment_class*>(it.cur()));
    for (int i = all.size() - 1; i >= 0; --i) {
        KLN3_direction_alignment_class* c = all[static_cast<std::uint64_t>(i)];
        if (c->clear_passives())
            c->erase();
    }
}

void KLN3_direction_alignment_table::disable_updates()
{
    erase_empty_classes();
    m_updates_enabled = false;
}

void KLN3_direction_alignment_table::copy_to(KLN3_direction_alignment_table* dest)
{
    dest->clean_up();
    dest->m_max_class = 0;
    dest->m_updates_enabled = true;
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* c = static_cast<KLN3_direction_alignment_class*>(it.cur());
        if (KLN3_direction_alignment_node* first = c->members()->head())
            new KLN3_direction_alignment_class(first->gnode()->kln3_globals(), dest, c);
    }
}

int KLN3_direction_alignment_table::map_to_created(const KLN3_g3_globals& g, int family)
{
    switch (family) {
    case 0:
    case 5:
        return family;
    case 1: {
        const KLN3_idimsys_g3_unshared_globals* i = g.idimsys_g3_unshared();
        return i && i->family_1_alignment_classes ? 1 : 0;
    }
    default:
        return 0;
    }
}

// Classes.

KLN3_direction_alignment_class::KLN3_direction_alignment_class(KLN3_kln3_globals& g,
                                                               KLN3_direction_alignment_table* table)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_members(this), m_class_number(table->next_class()),
      m_table(table)
{
    move_to_tail();
}

KLN3_direction_alignment_class::KLN3_direction_alignment_class(KLN3_kln3_globals& g,
                                                               KLN3_direction_alignment_table* table,
                                                               KLN3_direction_alignment_class* source)
    : KLN3_node(g, table, nullptr), KLN3_GLOBALS_ACCESSOR(g), m_members(this),
      m_class_number(source->m_class_number), m_not_resolvable(source->m_not_resolvable), m_table(table)
{
    move_to_tail();
    for (KLN3_node_iter it(&source->m_members); it.cur(); it.next()) {
        auto* copy = new KLN3_direction_alignment_node(this, static_cast<KLN3_direction_alignment_node*>(it.cur()));
        copy->move_to_tail();
    }
}

void KLN3_direction_alignment_class::erase()
{
    while (KLN3_direction_alignment_node* n = m_members.head())
        n->erase();
    KLN3_node::erase();
}

void KLN3_direction_alignment_class::include(KLN3_direction_alignment_class* other, bool flip)
{
    if (other == this)
        return;
    if (other->m_not_resolvable)
        m_not_resolvable = true;
    const bool write = update_geometry_signs();
    while (KLN3_direction_alignment_node* n = other->m_members.head()) {
        if (flip)
            n->set_sign(-n->sign());
        static_cast<KLN3_node*>(n)->move_to_list(&m_members, m_members.head());
        if (write)
            n->gnode()->geometry()->set_direction_alignment_class(static_cast<KLN3_tt_type>(tt_type()), n->sign() * m_class_number);
    }
}

bool KLN3_direction_alignment_class::clear_passives()
{
    KLN3_tc_stack<KLN3_direction_alignment_node*> passive;
    for (KLN3_node_iter it(&m_members); it.cur(); it.next()) {
        auto* n = static_cast<KLN3_direction_alignment_node*>(it.cur());
        if (n->gnode()->passive_in_set())
            passive.push(n);
    }
    for (KLN3_direction_alignment_node* n : passive)
        n->erase();
    return m_members.empty();
}

// Members.

KLN3_direction_alignment_node::KLN3_direction_alignment_node(KLN3_direction_alignment_class* c, KLN3_g_node* g)
    : KLN3_node(c->kln3_globals(), c->members(), nullptr), m_gnode(g), m_sign(1)
{
    join(c);
}

KLN3_direction_alignment_node::KLN3_direction_alignment_node(KLN3_direction_alignment_class* c,
                                                             KLN3_direction_alignment_node* source)
    : KLN3_node(c->kln3_globals(), c->members(), nullptr), m_gnode(source->m_gnode), m_sign(source->m_sign)
{
    join(c);
}

void KLN3_direction_alignment_node::join(KLN3_direction_alignment_class* c)
{
    if (c->local()) {
        m_gnode->set_local_direction_alignment_node(this);
    } else {
        m_gnode->set_direction_alignment_node(this);
        if (c->update_geometry_signs())
            update_geometry();
    }
    move_to_tail();
}

KLN3_direction_alignment_class* KLN3_direction_alignment_node::direction_alignment_class() const
{
    return static_cast<KLN3_direction_alignment_node_list*>(owner())->owner();
}

void KLN3_direction_alignment_node::update_geometry()
{
    KLN3_direction_alignment_class* c = direction_alignment_class();
    if (KLN3_geometry* geom = m_gnode->geometry())
        geom->set_direction_alignment_class(static_cast<KLN3_tt_type>(c->tt_type()), m_sign * c->class_number());
}

void KLN3_direction_alignment_node::move_to_list(KLN3_direction_alignment_node_list* list, bool flip)
{
    if (owner() == list)
        return;
    if (flip)
        m_sign = -m_sign;
    KLN3_node::move_to_list(list, list->head());
}

void KLN3_direction_alignment_node::erase()
{
    KLN3_direction_alignment_class* c = direction_alignment_class();
    if (c->local()) {
        if (m_gnode->local_direction_alignment_node() == this)
            m_gnode->set_local_direction_alignment_node(nullptr);
    } else if (m_gnode->direction_alignment_node(c->tt_type()) == this) {
        m_gnode->set_direction_alignment_node(c->tt_type(), nullptr);
    }
    KLN3_node::erase();
}

// The memberships on a geometry node.

namespace {

int current_alignment_family(KLN3_g_node* g)
{
    return KLN3_direction_alignment_table::map_to_created(g->kln3_globals(), KLN3_current_tt_type(g->kln3_globals()));
}

void merge_alignment_classes(KLN3_direction_alignment_node* mine, KLN3_direction_alignment_node* theirs,
                             bool aligned)
{
    if (!mine || !theirs)
        return;
    KLN3_direction_alignment_class* c1 = mine->direction_alignment_class();
    KLN3_direction_alignment_class* c2 = theirs->direction_alignment_class();
    if (c1 == c2)
        return;
    const int product = mine->sign() * theirs->sign();
    const bool flip = aligned ? product < 0 : product > 0;
    if (c1->members()->count() > c2->members()->count())
        c1->include(c2, flip);
    else
        c2->include(c1, flip);
}

} // namespace

KLN3_direction_alignment_node* KLN3_g_node::direction_alignment_node(int family)
{
    KLN3_type_nodes* h = type_nodes(family);
    return h ? h->alignment() : nullptr;
}

KLN3_direction_alignment_node* KLN3_g_node::direction_alignment_node()
{
    return direction_alignment_node(current_alignment_family(this));
}

KLN3_direction_alignment_class* KLN3_g_node::direction_alignment_class(int family)
{
    KLN3_direction_alignment_node* n = direction_alignment_node(family);
    return n ? n->direction_alignment_class() : nullptr;
}

KLN3_direction_alignment_class* KLN3_g_node::direction_alignment_class()
{
    return direction_alignment_class(current_alignment_family(this));
}

void KLN3_g_node::set_direction_alignment_node(KLN3_direction_alignment_node* n)
{
    set_direction_alignment_node(current_alignment_family(this), n);
}

void KLN3_g_node::set_direction_alignment_node(int family, KLN3_direction_alignment_node* n)
{
    if (KLN3_type_nodes* h = type_nodes(family))
        h->set_alignment(n);
}

KLN3_direction_alignment_node* KLN3_g_node::local_direction_alignment_node()
{
    return direction_alignment_node(KLN3_TT_LOCAL);
}

KLN3_direction_alignment_class* KLN3_g_node::local_direction_alignment_class()
{
    return direction_alignment_class(KLN3_TT_LOCAL);
}

void KLN3_g_node::set_local_direction_alignment_node(KLN3_direction_alignment_node* n)
{
    set_direction_alignment_node(KLN3_TT_LOCAL, n);
}

void KLN3_g_node::merge_direction_alignment_classes(KLN3_g_node* other, bool aligned)
{
    merge_alignment_classes(direction_alignment_node(), other->direction_alignment_node(), aligned);
}

void KLN3_g_node::merge_local_direction_alignment_classes(KLN3_g_node* other, bool aligned)
{
    merge_alignment_classes(local_direction_alignment_node(), other->local_direction_alignment_node(), aligned);
}

KLN3_direction_alignment_node* KLN3_g_node::make_new_direction_alignment_class()
{
    KLN3_i_partition* p = partition();
    KLN3_direction_alignment_table* t =
        p ? p->direction_alignment_table(static_cast<KLN3_tt_type>(current_alignment_family(this))) : nullptr;
    if (!t)
        return nullptr;
    auto* c = new KLN3_direction_alignment_class(kln3_globals(), t);
    return new KLN3_direction_alignment_node(c, this);
}

KLN3_direction_alignment_node* KLN3_g_node::make_new_local_direction_alignment_class(KLN3_set_g_node* s)
{
    KLN3_direction_alignment_table* t = s ? s->direction_alignment_table() : nullptr;
    if (!t)
        return nullptr;
    auto* c = new KLN3_direction_alignment_class(kln3_globals(), t);
    return new KLN3_direction_alignment_node(c, this);
}

void KLN3_d_node::update_direction_alignment_class()
{
    const int a = alignment();
    KLN3_h_node* first = active();
    KLN3_h_node* partner = second();
    if ((a != 1 && a != 2) || !first || !partner || !first->gnode() || !partner->gnode())
        return;
    KLN3_direction_alignment_node* n1 = first->gnode()->direction_alignment_node();
    KLN3_direction_alignment_node* n2 = partner->gnode()->direction_alignment_node();
    if (!n1 || !n2)
        return;
    const bool agree = a == 1 ? n1->sign() == n2->sign() : n1->sign() != n2->sign();
    KLN3_direction_alignment_class* c1 = n1->direction_alignment_class();
    KLN3_direction_alignment_class* c2 = n2->direction_alignment_class();
    if (c1 == c2) {
        if (!agree)
            c1->set_not_resolvable();
        return;
    }
    c1->include(c2, !agree);
}
