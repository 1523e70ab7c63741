#include "kln3/analysis/relationship_node.h"

#include "kln3/analysis/tc_stack.h"
#include "kln3/analysis/type_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

// Relationship nodes.

KLN3_relationship_node::KLN3_relationship_node(KLN3_kln3_globals& g, KLN3_rel_node_list* list, KLN3_h_node* h)
    : KLN3_ap_node(g, list, false), m_h_node(h)
{
}

KLN3_relationship_node::~KLN3_relationship_node() {}

KLN3_d_node* KLN3_relationship_node::d_node() const
{
    return m_h_node ? m_h_node->d_node() : nullptr;
}

KLN3_relationship_imp_status KLN3_relationship_node::implied_by_status() const
{
    if (m_h_node)
        return KLN3_REL_DIRECT;
    if (m_implied_by_fixed)
        return KLN3_REL_IMPLIED_BY_FIXED;
    if (m_implying_set)
        return KLN3_REL_IMPLIED_BY_SET;
    return KLN3_REL_IMPLIED_BY_NOTHING;
}

KLN3_rel_node_list* KLN3_relationship_node::list() const
{
    return static_cast<KLN3_rel_node_list*>(KLN3_node::owner());
}

KLN3_type_class* KLN3_relationship_node::my_class() const
{
    return list()->owner();
}

KLN3_type_class* KLN3_relationship_node::my_other_class() const
{
    return m_other ? m_other->my_class() : nullptr;
}

void KLN3_relationship_node::remove_from_caches()
{
    KLN3_type_class* c = my_class();
    if (KLN3_angled_node* a = angled_node()) {
        switch (a->angle_type()) {
        case KLN3_TC_ANGLE:
            c->remove_from_angle_cache(this, true);
            break;
        case KLN3_TC_RIGID_ANGLE:
            c->remove_from_rigid_angle_cache(this, true);
            break;
        case KLN3_TC_PERPENDICULAR:
            c->remove_from_perpendicular_cache(this, true);
            break;
        }
    } else if (coi_node() || coincidence_node()) {
        c->remove_from_coincidence_cache(this, true);
    }
}

void KLN3_relationship_node::update_caching()
{
    KLN3_type_class* c = my_class();
    if (KLN3_angled_node* a = angled_node()) {
        switch (a->angle_type()) {
        case KLN3_TC_ANGLE:
            c->add_to_angle_cache(this);
            break;
        case KLN3_TC_RIGID_ANGLE:
            c->add_to_rigid_angle_cache(this);
            break;
        case KLN3_TC_PERPENDICULAR:
            c->add_to_perpendicular_cache(this);
            break;
        }
    } else if (coi_node() || coincidence_node()) {
        c->add_to_coincidence_cache(this);
    }
}

void KLN3_relationship_node::add_to_caches()
{
    update_caching();
    if (m_other)
        m_other->update_caching();
}

void KLN3_relationship_node::erase()
{
    remove_from_caches();
    if (m_h_node)
        m_h_node->forget_relationship_node(this);
    if (KLN3_relationship_node* p = m_other) {
        m_other = nullptr;
        p->m_other = nullptr;
        p->erase();
    }
    KLN3_ap_node::erase();
}

void KLN3_relationship_node::do_move_to_list(KLN3_node_list* list, KLN3_node* before)
{
    if (list == KLN3_node::owner())
        return;
    remove_from_caches();
    KLN3_ap_node::do_move_to_list(list, before);
    add_to_caches();
    if (m_other && m_other->my_class() == my_class()) {
        passify();
        m_other->passify();
    }
}

void KLN3_relationship_node::activate()
{
    KLN3_ap_node::activate();
}

void KLN3_relationship_node::passify()
{
    KLN3_ap_node::passify();
}

void KLN3_relationship_node::relation_kind(int* type, bool* rigid) const
{
    if (KLN3_d_node* d = d_node()) {
        *type = d->incidence() ? 6 : d->type();
        *rigid = d->rigid();
        return;
    }
    KLN3_type_class* c = my_class();
    auto* self = const_cast<KLN3_relationship_node*>(this);
    if (self->distance_node()) {
        // A distance without a dimension is an implied distance.
        *type = 0;
        *rigid = true;
    } else if (self->angled_node()) {
        if (list() == c->perpendicular_to()) {
            *type = 5;
            *rigid = true;
        } else {
            *type = 1;
            *rigid = list() == c->rigid_angled_to();
        }
    } else {
        *type = 6;
        *rigid = true;
    }
}

void KLN3_relationship_node::merge_into(KLN3_type_class* c)
{
    KLN3_type_class* p = my_other_class();
    int type = 0;
    bool rigid = true;
    relation_kind(&type, &rigid);
    // A node without a dimension always counts as rigid here.
    if (!m_h_node)
        rigid = true;
    KLN3_rel_node_list* target = c->relationship_node_list_for_bond(p ? p->g_comp() : 0, type, rigid);
    if (!target) {
        erase();
        return;
    }
    if (KLN3_relationship_node* existing = p ? c->existing_relationship(type, rigid, p) : nullptr) {
        if (existing != this) {
            if (KLN3_prefer_bond(m_h_node, existing->h_node())) {
                existing->erase();
            } else {
                erase();
                return;
            }
        }
    }
    move_to_list(target, nullptr);
}

// Coincidence pairs.

KLN3_coincidence_node* KLN3_coi_node::coincidence_node()
{
    return other() ? other()->coincidence_node() : nullptr;
}

KLN3_coincidence_node::KLN3_coincidence_node(KLN3_kln3_globals& g, KLN3_coi_node* partner,
                                             KLN3_coincidence_node_list* list, KLN3_h_node* h)
    : KLN3_relationship_node(g, list, h)
{
    set_other(partner);
}

KLN3_coi_node* KLN3_coincidence_node::coi_node()
{
    return other() ? other()->coi_node() : nullptr;
}

// Lists.

KLN3_relationship_node* KLN3_rel_node_list::find_partner_in(const KLN3_type_class* c, bool active_only) const
{
    int n = 0;
    for (KLN3_node_iter it(this); it.cur(); it.next(), ++n) {
        if (active_only && n >= n_ap_active())
            break;
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        if (r->my_other_class() == c)
            return r;
    }
    return nullptr;
}

void KLN3_rel_node_list::fix_up_relationships()
{
    KLN3_type_class* t = m_owner;
    // Each node handled leaves this list (moved or erased), so the active
    // part is scanned again until no node with a bond belongs elsewhere.
    for (;;) {
        KLN3_relationship_node* r = nullptr;
        KLN3_type_class* target = nullptr;
        int n = 0;
        for (KLN3_node_iter it(this); it.cur() && n < n_ap_active(); it.next(), ++n) {
            auto* x = static_cast<KLN3_relationship_node*>(it.cur());
            KLN3_g_node* g = x->h_node() ? x->h_node()->gnode() : nullptr;
            KLN3_type_class* c = g ? g->type_class(t->g_comp(), t->tt_type()) : nullptr;
            if (c && c != t) {
                r = x;
                target = c;
                break;
            }
        }
        if (!r)
            return;
        KLN3_type_class* p = r->my_other_class();
        KLN3_d_node* d = r->h_node()->d_node();
        const int type = d->incidence() ? 6 : d->type();
        const bool fixed = d->fixed_value(nullptr);
        r->merge_into(target);
        if (!p)
            continue;
        if (KLN3_h_node* again = t->constrained(type, fixed, p, d, false)) {
            if (!again->relationship_node())
                t->add_constraint(p, again);
        }
    }
}

void KLN3_rel_node_list::remove_implied_relationships(KLN3_set_g_node* set)
{
    KLN3_tc_stack<KLN3_relationship_node*> doomed;
    for (KLN3_node_iter it(this); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        switch (r->implied_by_status()) {
        case KLN3_REL_IMPLIED_BY_FIXED:
            if (!set)
                doomed.push(r);
            break;
        case KLN3_REL_IMPLIED_BY_SET:
            if (set)
                doomed.push(r);
            break;
        case KLN3_REL_IMPLIED_BY_NOTHING:
            doomed.push(r);
            break;
        default:
            break;
        }
    }
    KLN3_relationship_node* r;
    while (doomed.pop(&r)) {
        if (r->other())
            doomed.remove(r->other());
        r->erase();
    }
}

// Which dimension end carries a relation.

namespace {

bool has_passive_end(KLN3_d_node* d)
{
    KLN3_h_node* first = d->active();
    if (!first)
        return false;
    if (first->state() == 2)
        return true;
    KLN3_h_node* partner = first->other();
    return partner && partner->state() == 2;
}

bool info_dimension(KLN3_d_node* d, KLN3_h_node* h)
{
    if (d->info())
        return true;
    KLN3_g_node* g = h->gnode();
    KLN3_i_partition* p = g ? g->partition() : nullptr;
    return p && d->owner() == p->info_dimension_list();
}

} // namespace

bool KLN3_prefer_bond(KLN3_h_node* existing, KLN3_h_node* fresh)
{
    if (!fresh)
        return true;
    if (!existing)
        return false;
    KLN3_d_node* e = existing->d_node();
    KLN3_d_node* n = fresh->d_node();
    if (!n)
        return true;
    if (!e)
        return false;
    if (info_dimension(n, fresh))
        return true;
    if (info_dimension(e, existing))
        return false;
    if (has_passive_end(n))
        return true;
    if (has_passive_end(e))
        return false;
    if (e->ends_fixed_not_dragged())
        return true;
    if (n->ends_fixed_not_dragged())
        return false;
    if (n->pruned())
        return true;
    if (e->pruned())
        return false;
    if (n->renormalise_d_node())
        return true;
    if (e->renormalise_d_node())
        return false;
    if (existing->state() == 0)
        return true;
    if (fresh->state() == 0)
        return false;
    return e->still_inside_set() || !n->still_inside_set();
}
