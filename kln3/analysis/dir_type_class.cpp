#include "kln3/analysis/dir_type_class.h"

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/tc_relationship_cache.h"
#include "kln3/analysis/types_table.h"
#include "kln3/base/angle.h"
#include "kln3/base/idimension_system.h"
#include "kln3/base/rotation_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/geometry/temp_apply_transforms.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>

KLN3_dir_type_class::KLN3_dir_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table)
    : KLN3_geom_type_class(g, partition, table), m_perpendicular_nodes(this), m_angle_nodes(this),
      m_rigid_angle_nodes(this)
{
}

KLN3_dir_type_class::KLN3_dir_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                                         KLN3_type_class* source, const KLN3_flag* flag)
    : KLN3_geom_type_class(g, partition, table, source, flag), m_perpendicular_nodes(this), m_angle_nodes(this),
      m_rigid_angle_nodes(this)
{
}

KLN3_dir_type_class::~KLN3_dir_type_class()
{
    delete m_perpendicular_cache;
    delete m_angle_cache;
    delete m_rigid_angle_cache;
}

void KLN3_dir_type_class::erase()
{
    remove_relationships();
    delete m_perpendicular_cache;
    delete m_angle_cache;
    delete m_rigid_angle_cache;
    m_perpendicular_cache = m_angle_cache = m_rigid_angle_cache = nullptr;
    KLN3_type_class::erase();
}

KLN3_angled_node_list* KLN3_dir_type_class::list_of(KLN3_tc_angle_type kind)
{
    switch (kind) {
    case KLN3_TC_ANGLE:
        return &m_angle_nodes;
    case KLN3_TC_RIGID_ANGLE:
        return &m_rigid_angle_nodes;
    default:
        return &m_perpendicular_nodes;
    }
}

KLN3_tc_relationship_cache*& KLN3_dir_type_class::cache_of(KLN3_tc_angle_type kind)
{
    switch (kind) {
    case KLN3_TC_ANGLE:
        return m_angle_cache;
    case KLN3_TC_RIGID_ANGLE:
        return m_rigid_angle_cache;
    default:
        return m_perpendicular_cache;
    }
}

// Caches.

namespace {

KLN3_tc_relationship_cache* verify_cache(KLN3_type_class* c, KLN3_tc_relationship_cache*& cache)
{
    const int f = c->tt_type();
    if (f == 2 || f == 3 || f == 4 || f > 6)
        return nullptr;
    if (!cache)
        cache = new KLN3_tc_relationship_cache(c);
    return cache;
}

bool cache_family(const KLN3_type_class* c)
{
    const int f = c->tt_type();
    return f == 0 || f == 1 || f == 5 || f == 6;
}

} // namespace

KLN3_tc_relationship_cache* KLN3_dir_type_class::perpendicular_cache()
{
    return verify_cache(this, m_perpendicular_cache);
}

KLN3_tc_relationship_cache* KLN3_dir_type_class::angle_cache()
{
    return verify_cache(this, m_angle_cache);
}

KLN3_tc_relationship_cache* KLN3_dir_type_class::rigid_angle_cache()
{
    return verify_cache(this, m_rigid_angle_cache);
}

#define KLN3_DIR_CACHE_OPS(NAME, MEMBER, GETTER)                                                               \
    void KLN3_dir_type_class::add_to_##NAME##_cache(KLN3_relationship_node* n)                                 \
    {                                                                                                          \
        if (!cache_family(this) || !n->other())                                                                \
            return;                                                                                            \
        if (KLN3_tc_relationship_cache* c = GETTER())                                                          \
            c->add(n->my_other_class(), n);                                                                    \
    }                                                                                                          \
    void KLN3_dir_type_class::remove_from_##NAME##_cache(KLN3_relationship_node* n, bool also_partner)         \
    {                                                                                                          \
        if (!MEMBER || !cache_family(this) || !n->other())                                                     \
            return;                                                                                            \
        MEMBER->remove(n->my_other_class(), n);                                                                \
        if (also_partner)                                                                                      \
            n->my_other_class()->remove_from_##NAME##_cache(n->other(), false);                                \
    }
KLN3_DIR_CACHE_OPS(perpendicular, m_perpendicular_cache, perpendicular_cache)
KLN3_DIR_CACHE_OPS(angle, m_angle_cache, angle_cache)
KLN3_DIR_CACHE_OPS(rigid_angle, m_rigid_angle_cache, rigid_angle_cache)
#undef KLN3_DIR_CACHE_OPS

// Making relations.

void KLN3_dir_type_class::add_angle(KLN3_type_class* other, KLN3_h_node* h)
{
    if (other == this && !includes_contradiction()) {
        become_contradicted();
        return;
    }
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    if (!d)
        return;
    if (d->type() == 5) {
        make_angle_relation(KLN3_TC_PERPENDICULAR, h, other, nullptr, false);
    } else if (d->type() == 1) {
        if (d->a_variable())
            return;
        make_angle_relation(d->fixed_value(nullptr) ? KLN3_TC_RIGID_ANGLE : KLN3_TC_ANGLE, h, other, nullptr, false);
    }
}

void KLN3_dir_type_class::add_angle(KLN3_type_class* other, int type, bool rigid, KLN3_set_g_node* set,
                                    bool implied_by_fixed)
{
    if (other == this && !includes_contradiction()) {
        become_contradicted();
        return;
    }
    if (type == 5)
        make_angle_relation(KLN3_TC_PERPENDICULAR, nullptr, other, set, implied_by_fixed);
    else if (type == 1)
        make_angle_relation(rigid ? KLN3_TC_RIGID_ANGLE : KLN3_TC_ANGLE, nullptr, other, set, implied_by_fixed);
}

void KLN3_dir_type_class::make_angle_relation(KLN3_tc_angle_type kind, KLN3_h_node* h, KLN3_type_class* other,
                                              KLN3_set_g_node* set, bool implied_by_fixed)
{
    auto* o = dynamic_cast<KLN3_dir_type_class*>(other);
    if (!o)
        return;
    if (other == this && kind != KLN3_TC_PERPENDICULAR && !includes_contradiction())
        merge_states(5);
    KLN3_angled_node* existing = kind == KLN3_TC_ANGLE         ? angled(other)
                                 : kind == KLN3_TC_RIGID_ANGLE ? rigidly_angled(other)
                                                               : perpendicular(other, false);
    const int family = tt_type();
    if (existing) {
        if (KLN3_prefer_bond(existing->h_node(), h))
            return;
        KLN3_relationship_node* m = existing->other();
        if (KLN3_h_node* old = existing->h_node()) {
            old->forget_relationship_node(existing);
            if (old->other())
                old->other()->forget_relationship_node(m);
        }
        existing->set_h_node(h);
        if (m)
            m->set_h_node(h ? h->other() : nullptr);
        if (h) {
            h->set_relationship_node(existing, family);
            if (h->other() && m)
                h->other()->set_relationship_node(m, family);
        }
        existing->set_implying_set(set);
        existing->set_implied_by_fixed(implied_by_fixed);
        if (m) {
            m->set_implying_set(set);
            m->set_implied_by_fixed(implied_by_fixed);
        }
        return;
    }
    auto* n = new KLN3_angled_node(kln3_globals(), list_of(kind), kind);
    auto* m = new KLN3_angled_node(kln3_globals(), o->list_of(kind), kind);
    n->set_other(m);
    m->set_other(n);
    if (h) {
        n->set_h_node(h);
        m->set_h_node(h->other());
        h->set_relationship_node(n, family);
        if (h->other())
            h->other()->set_relationship_node(m, family);
    }
    n->set_implying_set(set);
    n->set_implied_by_fixed(implied_by_fixed);
    m->set_implying_set(set);
    m->set_implied_by_fixed(implied_by_fixed);
    n->update_caching();
    m->update_caching();
}

// Finding relations.

KLN3_angled_node* KLN3_dir_type_class::perpendicular(KLN3_type_class* other, bool active_only)
{
    if (cache_family(this)) {
        KLN3_tc_relationship_cache* c = m_perpendicular_cache;
        auto* s = c ? c->entries(other) : nullptr;
        if (!s)
            return nullptr;
        for (KLN3_relationship_node* r : *s) {
            if (active_only) {
                if (r->passive())
                    return nullptr;
                if (r->d_node() && !r->d_node()->effectively_active())
                    continue;
            }
            return r->angled_node();
        }
        return nullptr;
    }
    int n = 0;
    for (KLN3_node_iter it(&m_perpendicular_nodes); it.cur(); it.next(), ++n) {
        if (active_only && n >= m_perpendicular_nodes.n_ap_active())
            break;
        auto* r = static_cast<KLN3_angled_node*>(it.cur());
        if (r->my_other_class() != other)
            continue;
        if (active_only && r->d_node() && !r->d_node()->effectively_active())
            continue;
        return r;
    }
    return nullptr;
}

KLN3_angled_node* KLN3_dir_type_class::angled(KLN3_type_class* other)
{
    if (cache_family(this)) {
        auto* s = m_angle_cache ? m_angle_cache->entries(other) : nullptr;
        if (!s || s->empty())
            return nullptr;
        KLN3_relationship_node* r = s->top();
        return r->active() ? r->angled_node() : nullptr;
    }
    KLN3_relationship_node* r = m_angle_nodes.find_partner_in(other, true);
    return r ? r->angled_node() : nullptr;
}

KLN3_angled_node* KLN3_dir_type_class::rigidly_angled(KLN3_type_class* other)
{
    if (cache_family(this)) {
        auto* s = m_rigid_angle_cache ? m_rigid_angle_cache->entries(other) : nullptr;
        if (!s || s->empty())
            return nullptr;
        KLN3_relationship_node* r = s->top();
        return r->active() ? r->angled_node() : nullptr;
    }
    KLN3_relationship_node* r = m_rigid_angle_nodes.find_partner_in(other, true);
    return r ? r->angled_node() : nullptr;
}

KLN3_angled_node_list* KLN3_dir_type_class::angled_node_list_for_bond(int type, bool rigid)
{
    if (type == 5)
        return &m_perpendicular_nodes;
    if (type == 1)
        return rigid ? &m_rigid_angle_nodes : &m_angle_nodes;
    return nullptr;
}

KLN3_angled_node_list* KLN3_dir_type_class::angled_node_list_for_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    return d ? angled_node_list_for_bond(d->type(), d->rigid()) : nullptr;
}

KLN3_rel_node_list* KLN3_dir_type_class::relationship_node_list_for_bond(int code, int type, bool rigid)
{
    (void)code;
    return angled_node_list_for_bond(type, rigid);
}

KLN3_angled_node* KLN3_dir_type_class::angled_node_for_bond(KLN3_h_node* h)
{
    KLN3_angled_node_list* list = angled_node_list_for_bond(h);
    if (!list)
        return nullptr;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_angled_node*>(it.cur());
        if (r->h_node() == h)
            return r;
    }
    return nullptr;
}

void KLN3_dir_type_class::mark_perpendicular_classes(const KLN3_flag& f, KLN3_tc_stack<KLN3_type_class*>& marked,
                                                     bool active_only)
{
    for (KLN3_node_iter it(&m_perpendicular_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (active_only && !(d && d->effectively_active()))
            continue;
        KLN3_type_class* c = r->my_other_class();
        if (c && !c->flag(f)) {
            c->set_flag(f);
            marked.push(c);
        }
    }
}

KLN3_type_class* KLN3_dir_type_class::mutual_perpendicular(KLN3_type_class* other, bool active_only)
{
    auto* o = dynamic_cast<KLN3_dir_type_class*>(other);
    if (other == this || !o || m_perpendicular_nodes.empty() || o->m_perpendicular_nodes.empty())
        return nullptr;
    KLN3_auto_flag f(kln3_globals());
    KLN3_tc_stack<KLN3_type_class*> marked;
    mark_perpendicular_classes(f, marked, active_only);
    KLN3_type_class* result = nullptr;
    for (KLN3_node_iter it(&o->m_perpendicular_nodes); it.cur() && !result; it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        if (active_only && !(d && d->effectively_active()))
            continue;
        KLN3_type_class* c = r->my_other_class();
        if (c && c->flag(f))
            result = c;
    }
    for (KLN3_type_class* c : marked)
        c->reset_flag(f);
    return result;
}

int KLN3_dir_type_class::mutual_perpendiculars(KLN3_type_class* other, KLN3_tc_stack<KLN3_type_class*>* out)
{
    auto* o = dynamic_cast<KLN3_dir_type_class*>(other);
    if (other == this || !o || m_perpendicular_nodes.empty() || o->m_perpendicular_nodes.empty())
        return 0;
    KLN3_auto_flag f(kln3_globals());
    KLN3_tc_stack<KLN3_type_class*> marked;
    mark_perpendicular_classes(f, marked, false);
    for (KLN3_node_iter it(&o->m_perpendicular_nodes); it.cur(); it.next()) {
        KLN3_type_class* c = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
        if (c && c->flag(f) && out)
            out->push(c);
    }
    for (KLN3_type_class* c : marked)
        c->reset_flag(f);
    return out ? out->size() : 0;
}

// Geometric tests.

bool KLN3_dir_type_class::excited_can_be_perpendicular(KLN3_type_class* fixed_class)
{
    KLN3_constrained_geometry* cg = constrained_geometry();
    if (!cg)
        return false;
    if (KLN3_g_node* g = cg->gnode()) {
        KLN3_type_class* dc = g->direction_class();
        return dc && dc == fixed_class;
    }
    KLN3_geometry* mine = cg->geometry();
    KLN3_geometry* fixed = fixed_class->effectively_fixed_geometry();
    if (!mine || !fixed)
        return false;
    return mine->direction().parallel(kln3_globals(), fixed->direction());
}

bool KLN3_dir_type_class::can_be_perpendicular(KLN3_type_class* other)
{
    if (other == this)
        return false;
    if (perpendicular(other, false))
        return true;
    if (angled(other) || rigidly_angled(other))
        return false;
    if (excited_by_dimension() && other->fixed())
        return excited_can_be_perpendicular(other);
    auto* o = dynamic_cast<KLN3_dir_type_class*>(other);
    if (o && o->excited_by_dimension() && fixed())
        return o->excited_can_be_perpendicular(this);
    KLN3_g_node* a = fixed_member(false, true);
    KLN3_g_node* b = other->fixed_member(false, true);
    if (!a || !b || !a->geometry() || !b->geometry())
        return true;
    return a->geometry()->direction().perpendicular(kln3_globals(), b->geometry()->direction(),
                                                    KLN3_current_accuracy(), -1.0);
}

bool KLN3_dir_type_class::satisfied(bool fixed_only)
{
    if (cmembers()->count() <= 1)
        return true;
    KLN3_geometry* reference = nullptr;
    for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (!g || !g->geometry())
            continue;
        if (fixed_only) {
            const int s = g->fixed_status();
            if (s != 5 && s != 6 && s != 7)
                continue;
        }
        if (!reference) {
            reference = g->geometry();
            continue;
        }
        if (!g->geometry()->direction().parallel(kln3_globals(), reference->direction()))
            return false;
    }
    return true;
}

bool KLN3_dir_type_class::perpendicular_excited_by_dimension()
{
    KLN3_idimension_system* sys = kln3_globals().idimension_system();
    if (!sys || sys->is_model_satisfied() != KLN3_SS_SATISFIED)
        return false;
    KLN3_temp_apply_transforms scope(kln3_globals(), KLN3_AT_ENQUIRY);
    KLN3_type_node* h = head_member();
    KLN3_g_node* first = h ? h->gnode() : nullptr;
    if (!first || !first->geometry())
        return false;
    const KLN3_dir_3d dir = first->geometry()->direction();
    for (KLN3_node_iter it(tch_nodes()); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_tc_h_node*>(it.cur());
        KLN3_d_node* d = r->d_node();
        KLN3_type_class* oc = r->partner() ? r->partner()->type_class() : nullptr;
        if (!d || d->type() != 5 || !oc || !oc->excited_by_dimension())
            continue;
        KLN3_constrained_geometry* cg = oc->constrained_geometry();
        KLN3_g_node* g = cg ? cg->gnode() : nullptr;
        if (g && g->geometry() && g->geometry()->direction().perpendicular(kln3_globals(), dir))
            return true;
    }
    return false;
}

// Upkeep.

void KLN3_dir_type_class::update()
{
    KLN3_type_class::update();
    if (empty())
        return;
    KLN3_tc_stack<KLN3_set_g_node*> sets;
    bool fixed_flag = false;
    KLN3_angled_node_list* lists[2] = {&m_perpendicular_nodes, &m_angle_nodes};
    for (KLN3_angled_node_list* list : lists) {
        int n = 0;
        for (KLN3_node_iter it(list); it.cur() && n < list->n_ap_active(); it.next(), ++n) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            if (r->implied_by_status() == KLN3_REL_IMPLIED_BY_SET && !sets.contains(r->implying_set()))
                sets.push(r->implying_set());
            else if (list == &m_angle_nodes && r->implied_by_status() == KLN3_REL_IMPLIED_BY_FIXED)
                fixed_flag = true;
        }
    }
    remove_specified_relationships(sets, fixed_flag);
}

namespace {

void erase_all(KLN3_rel_node_list* list)
{
    while (auto* r = list->head())
        r->erase();
}

} // namespace

void KLN3_dir_type_class::remove_relationships()
{
    erase_all(&m_perpendicular_nodes);
    erase_all(&m_angle_nodes);
    erase_all(&m_rigid_angle_nodes);
}

void KLN3_dir_type_class::remove_fixed_relationships()
{
    KLN3_tc_stack<KLN3_relationship_node*> doomed;
    KLN3_angled_node_list* lists[3] = {&m_perpendicular_nodes, &m_angle_nodes, &m_rigid_angle_nodes};
    for (KLN3_angled_node_list* list : lists) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            const int s = r->implied_by_status();
            if (s == KLN3_REL_IMPLIED_BY_FIXED || s == KLN3_REL_IMPLIED_BY_NOTHING)
                doomed.push(r);
        }
    }
    KLN3_relationship_node* r;
    while (doomed.pop(&r)) {
        if (r->other())
            doomed.remove(r->other());
        r->erase();
    }
}

void KLN3_dir_type_class::remove_set_relationships(KLN3_set_g_node* set)
{
    m_perpendicular_nodes.remove_implied_relationships(set);
    m_angle_nodes.remove_implied_relationships(set);
    m_rigid_angle_nodes.remove_implied_relationships(set);
}

void KLN3_dir_type_class::fix_up_bonds_and_relationships()
{
    KLN3_rel_node_list* lists[3] = {&m_perpendicular_nodes, &m_angle_nodes, &m_rigid_angle_nodes};
    fix_up_bonds(lists, 3);
}

void KLN3_dir_type_class::reactivate_relationship_nodes()
{
    KLN3_angled_node_list* lists[3] = {&m_perpendicular_nodes, &m_angle_nodes, &m_rigid_angle_nodes};
    for (KLN3_angled_node_list* list : lists) {
        KLN3_tc_stack<KLN3_relationship_node*> passive;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (static_cast<KLN3_relationship_node*>(it.cur())->passive())
                passive.push(static_cast<KLN3_relationship_node*>(it.cur()));
        for (KLN3_relationship_node* r : passive) {
            r->activate();
            if (r->other())
                r->other()->activate();
        }
    }
}

void KLN3_dir_type_class::detach_relationships()
{
    KLN3_type_class::detach_relationships();
    KLN3_angled_node_list* lists[3] = {&m_perpendicular_nodes, &m_angle_nodes, &m_rigid_angle_nodes};
    for (KLN3_angled_node_list* list : lists)
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (KLN3_h_node* h = static_cast<KLN3_relationship_node*>(it.cur())->h_node())
                h->set_relationship_node(nullptr, tt_type());
}

void KLN3_dir_type_class::attach_relationships()
{
    KLN3_type_class::attach_relationships();
    KLN3_angled_node_list* lists[3] = {&m_perpendicular_nodes, &m_angle_nodes, &m_rigid_angle_nodes};
    for (KLN3_angled_node_list* list : lists) {
        for (KLN3_node_iter it(list); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            if (KLN3_h_node* h = r->h_node())
                h->set_relationship_node(r, tt_type());
        }
    }
}

void KLN3_dir_type_class::null_all_relationships()
{
    KLN3_type_class::null_all_relationships();
    KLN3_angled_node_list* lists[3] = {&m_perpendicular_nodes, &m_angle_nodes, &m_rigid_angle_nodes};
    for (KLN3_angled_node_list* list : lists)
        for (KLN3_node_iter it(list); it.cur(); it.next())
            static_cast<KLN3_relationship_node*>(it.cur())->set_h_node(nullptr);
}

void KLN3_dir_type_class::include(KLN3_type_class* other)
{
    KLN3_geom_type_class::include(other);
    auto* o = dynamic_cast<KLN3_dir_type_class*>(other);
    if (!o || o == this)
        return;
    if (!merge_relationships(other, &m_perpendicular_nodes, &o->m_perpendicular_nodes))
        become_contradicted();
    if (!merge_relationships(other, &m_angle_nodes, &o->m_angle_nodes))
        become_contradicted();
    if (!merge_relationships(other, &m_rigid_angle_nodes, &o->m_rigid_angle_nodes))
        become_contradicted();
}

void KLN3_dir_type_class::copy_relations(bool all)
{
    KLN3_type_class::copy_relations(all);
    KLN3_type_class* s = sibling();
    if (!s)
        return;
    struct kind_of_list {
        KLN3_angled_node_list* list;
        int type;
        bool rigid;
    };
    const kind_of_list kinds[3] = {
        {&m_perpendicular_nodes, 5, true}, {&m_angle_nodes, 1, false}, {&m_rigid_angle_nodes, 1, true}};
    for (const kind_of_list& k : kinds) {
        KLN3_tc_stack<KLN3_relationship_node*> nodes;
        int n = 0;
        for (KLN3_node_iter it(k.list); it.cur(); it.next(), ++n) {
            if (!all && n >= k.list->n_ap_active())
                break;
            nodes.push(static_cast<KLN3_relationship_node*>(it.cur()));
        }
        for (int i = nodes.size() - 1; i >= 0; --i) {
            KLN3_relationship_node* r = nodes[static_cast<std::uint64_t>(i)];
            KLN3_type_class* pc = r->my_other_class();
            KLN3_type_class* t = pc ? pc->sibling() : nullptr;
            if (!t)
                continue;
            if (!r->h_node()) {
                if (s != t) {
                    KLN3_set_tt_class scope(kln3_globals(), s->tt_type());
                    s->add_angle(t, k.type, k.rigid, r->implying_set(),
                                 r->implied_by_status() == KLN3_REL_IMPLIED_BY_FIXED);
                }
            } else if (!r->h_node()->relationship_node(s->tt_type())) {
                s->add_constraint(t, r->h_node());
            }
        }
    }
}

// Merging tests.

bool KLN3_dir_type_class::angled_to_fixed_class()
{
    for (KLN3_node_iter it(&m_angle_nodes); it.cur(); it.next()) {
        KLN3_type_class* c = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
        if (c && c->fixed_member(false, true))
            return true;
    }
    return false;
}

bool KLN3_dir_type_class::perpendiculars_to_fixed(KLN3_tc_stack<KLN3_angled_node*>* out)
{
    for (KLN3_node_iter it(&m_perpendicular_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_angled_node*>(it.cur());
        KLN3_type_class* c = r->my_other_class();
        if (c && c->fixed())
            out->push(r);
    }
    return !out->empty();
}

bool KLN3_dir_type_class::fixed_angles(KLN3_tc_stack<KLN3_tc_fixed_angle*>* out)
{
    for (KLN3_node_iter it(&m_rigid_angle_nodes); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_type_class* c = r->my_other_class();
        double v = 0.0;
        if (c && c->fixed() && r->d_node() && r->d_node()->value(&v))
            out->push(new KLN3_tc_fixed_angle{c, v});
    }
    KLN3_tc_stack<KLN3_set_g_node*> sets;
    KLN3_tc_stack<KLN3_g_node*> members;
    collect_sets(&sets, &members, false);
    for (int i = sets.size() - 1; i >= 0; --i) {
        KLN3_set_g_node* s = sets[static_cast<std::uint64_t>(i)];
        KLN3_g_node* m = members[static_cast<std::uint64_t>(i)];
        KLN3_types_table* t = s->local_types_table(1);
        if (!t || !m->geometry())
            continue;
        for (KLN3_node_iter it(t); it.cur(); it.next()) {
            auto* lc = static_cast<KLN3_type_class*>(it.cur());
            KLN3_type_node* h = lc->head_member();
            KLN3_g_node* first = h ? h->gnode() : nullptr;
            if (!first || !first->geometry() || !(lc->g_comp() & 1))
                continue;
            KLN3_type_class* dc = first->direction_class();
            double angle = 0.0;
            if (dc && dc->fixed() && m->geometry()->measured_angle(first->geometry(), &angle))
                out->push(new KLN3_tc_fixed_angle{dc, angle});
        }
    }
    return !out->empty();
}

bool KLN3_dir_type_class::can_be_merged(KLN3_type_class* other)
{
    if (other == this)
        return true;
    auto* o = dynamic_cast<KLN3_dir_type_class*>(other);
    if (!o || !KLN3_type_class::can_be_merged(other))
        return false;
    if (perpendicular(other, false) || angled(other))
        return false;
    KLN3_g3_globals& g = kln3_globals();
    if (tt_type() != KLN3_TT_LOCAL) {
        if (KLN3_set_g_node* s = common_set(other, nullptr)) {
            KLN3_g_node* a = head_member() ? head_member()->gnode() : nullptr;
            KLN3_g_node* b = o->head_member() ? o->head_member()->gnode() : nullptr;
            KLN3_g_node* ea = a ? s->equivalent_in_set(a, g_comp()) : nullptr;
            KLN3_g_node* eb = b ? s->equivalent_in_set(b, g_comp()) : nullptr;
            if (ea && eb && ea->geometry() && eb->geometry() && !ea->geometry()->parallel(eb->geometry()))
                return false;
        }
    }
    if (tt_type() != KLN3_TT_FIXED) {
        for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
            KLN3_g_node* a = static_cast<KLN3_type_node*>(it.cur())->gnode();
            if (!a || !a->fixed_not_dragged())
                break;
            for (KLN3_node_iter jt(o->cmembers()); jt.cur(); jt.next()) {
                KLN3_g_node* b = static_cast<KLN3_type_node*>(jt.cur())->gnode();
                if (!b || !b->fixed_not_dragged())
                    break;
                if (a->geometry() && b->geometry() && !a->geometry()->parallel(b->geometry()))
                    return false;
            }
        }
    }
    const bool mine_fixed = fixed_member(false, true) != nullptr;
    const bool theirs_fixed = o->fixed_member(false, true) != nullptr;
    if (mine_fixed && o->angled_to_fixed_class())
        return false;
    if (!mine_fixed && theirs_fixed && angled_to_fixed_class())
        return false;
    if (tt_type() != 1)
        return true;
    if (fixed() != o->fixed()) {
        KLN3_dir_type_class* fixed_one = fixed() ? this : o;
        KLN3_dir_type_class* free_one = fixed() ? o : this;
        KLN3_tc_stack<KLN3_tc_fixed_angle*> angles;
        free_one->fixed_angles(&angles);
        bool refused = false;
        {
            KLN3_temp_apply_transforms scope(g, KLN3_AT_ENQUIRY);
            for (KLN3_tc_fixed_angle* fa : angles) {
                KLN3_constrained_geometry* ca = fixed_one->constrained_geometry();
                KLN3_constrained_geometry* cb = fa->type_class->constrained_geometry();
                double measured = 0.0;
                if (!refused && fa->type_class->fixed() && ca && cb && ca->geometry() && cb->geometry() &&
                    ca->geometry()->measured_angle(cb->geometry(), &measured)) {
                    const double half_pi = 1.5707963267948966;
                    const double d1 = KLN3_map_into_range(fa->angle - measured, -half_pi, half_pi);
                    const double d2 = KLN3_map_into_range(fa->angle + measured, -half_pi, half_pi);
                    if (std::fabs(d1) > g.resnor() && std::fabs(d2) > g.resnor())
                        refused = true;
                }
            }
        }
        for (KLN3_tc_fixed_angle* fa : angles)
            delete fa;
        return !refused;
    }
    if (!fully_defined() || !o->fully_defined())
        return true;
    KLN3_tc_stack<KLN3_angled_node*> mine;
    KLN3_tc_stack<KLN3_angled_node*> theirs;
    if (!perpendiculars_to_fixed(&mine) || !o->perpendiculars_to_fixed(&theirs))
        return true;
    for (KLN3_angled_node* a : mine)
        for (KLN3_angled_node* b : theirs)
            if (!a->my_other_class()->can_be_merged(b->my_other_class()))
                return false;
    return true;
}

bool KLN3_same_direction_callback(KLN3_type_class* a, KLN3_type_class* b)
{
    KLN3_g_node* ga = a->head_member() ? a->head_member()->gnode() : nullptr;
    KLN3_g_node* gb = b->head_member() ? b->head_member()->gnode() : nullptr;
    return ga && gb && ga->same_direction_class(gb);
}
