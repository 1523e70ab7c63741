#include "kln3/analysis/pos_type_class.h"

#include "kln3/analysis/constrained_freedom.h"
#include "kln3/analysis/tc_relationship_cache.h"
#include "kln3/analysis/types_table.h"
#include "kln3/geometry/geometry.h"
#include "kln3/geometry/set_tt_class.h"
#include "kln3/graph/i_partition.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/solve/set_g_node.h"

#include <cmath>
#include <vector>

namespace {

// The codes of the bigger and of the smaller classes of a position code.
void relation_codes(int code, std::vector<int>& bigger, std::vector<int>& smaller)
{
    switch (code) {
    case 32:
        bigger = {65, 195, 2048, 4289, 129, 67, 34, 329, 199, 513, 1089, 8192};
        break;
    case 65:
        bigger = {129, 67, 329, 513};
        smaller = {32};
        break;
    case 195:
        bigger = {67, 329, 34, 199, 1089, 8192};
        smaller = {32};
        break;
    case 2048:
        bigger = {8192};
        smaller = {32};
        break;
    case 4289:
        smaller = {32};
        break;
    case 129:
        smaller = {32, 65};
        break;
    case 34:
        smaller = {32, 195};
        break;
    case 67:
    case 329:
        smaller = {32, 65, 195};
        break;
    case 199:
    case 1089:
        smaller = {32, 195};
        break;
    case 513:
        smaller = {32, 65};
        break;
    case 8192:
        smaller = {2048, 32, 195};
        break;
    default:
        break;
    }
}

bool cache_family(const KLN3_type_class* c)
{
    const int f = c->tt_type();
    return f == 0 || f == 1 || f == 5 || f == 6;
}

int read_2177(int code)
{
    return code == 2177 ? 2048 : code;
}

void erase_collected(KLN3_tc_stack<KLN3_relationship_node*>& doomed)
{
    KLN3_relationship_node* r;
    while (doomed.pop(&r)) {
        if (r->other())
            doomed.remove(r->other());
        r->erase();
    }
}

} // namespace

KLN3_pos_type_class::KLN3_pos_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table)
    : KLN3_geom_type_class(g, partition, table), m_distance_list(new KLN3_distance_node_list(this))
{
    if (tt_type() == KLN3_TT_LOCAL)
        return;
    std::vector<int> bigger, smaller;
    relation_codes(g_comp(), bigger, smaller);
    m_bigger_lists = new KLN3_coincidence_node_list*[bigger.size() + 1]();
    for (std::size_t i = 0; i < bigger.size(); ++i)
        m_bigger_lists[i] = new KLN3_coincidence_node_list(this, bigger[i]);
    m_smaller_lists = new KLN3_coi_node_list*[smaller.size() + 1]();
    for (std::size_t i = 0; i < smaller.size(); ++i)
        m_smaller_lists[i] = new KLN3_coi_node_list(this, smaller[i]);
}

KLN3_pos_type_class::KLN3_pos_type_class(KLN3_kln3_globals& g, KLN3_i_partition* partition, KLN3_types_table* table,
                                         KLN3_type_class* source, const KLN3_flag* flag)
    : KLN3_geom_type_class(g, partition, table, source, flag), m_distance_list(new KLN3_distance_node_list(this))
{
    if (tt_type() == KLN3_TT_LOCAL)
        return;
    std::vector<int> bigger, smaller;
    relation_codes(g_comp(), bigger, smaller);
    m_bigger_lists = new KLN3_coincidence_node_list*[bigger.size() + 1]();
    for (std::size_t i = 0; i < bigger.size(); ++i)
        m_bigger_lists[i] = new KLN3_coincidence_node_list(this, bigger[i]);
    m_smaller_lists = new KLN3_coi_node_list*[smaller.size() + 1]();
    for (std::size_t i = 0; i < smaller.size(); ++i)
        m_smaller_lists[i] = new KLN3_coi_node_list(this, smaller[i]);
}

KLN3_pos_type_class::~KLN3_pos_type_class()
{
    if (m_bigger_lists) {
        for (int i = 0; m_bigger_lists[i]; ++i)
            delete m_bigger_lists[i];
        delete[] m_bigger_lists;
    }
    if (m_smaller_lists) {
        for (int i = 0; m_smaller_lists[i]; ++i)
            delete m_smaller_lists[i];
        delete[] m_smaller_lists;
    }
    delete m_distance_list;
    delete m_coincidence_cache;
}

void KLN3_pos_type_class::erase()
{
    remove_relationships();
    if (m_bigger_lists) {
        for (int i = 0; m_bigger_lists[i]; ++i)
            delete m_bigger_lists[i];
        delete[] m_bigger_lists;
        m_bigger_lists = nullptr;
    }
    if (m_smaller_lists) {
        for (int i = 0; m_smaller_lists[i]; ++i)
            delete m_smaller_lists[i];
        delete[] m_smaller_lists;
        m_smaller_lists = nullptr;
    }
    delete m_coincidence_cache;
    m_coincidence_cache = nullptr;
    KLN3_type_class::erase();
}

bool KLN3_pos_type_class::contains(KLN3_type_class* other) const
{
    return KLN3_g_comp_contains(g_comp(), other->g_comp());
}

int KLN3_pos_type_class::relation_lists(KLN3_rel_node_list** out, bool with_distances)
{
    int n = 0;
    if (m_bigger_lists)
        for (int i = 0; m_bigger_lists[i]; ++i)
            out[n++] = m_bigger_lists[i];
    if (m_smaller_lists)
        for (int i = 0; m_smaller_lists[i]; ++i)
            out[n++] = m_smaller_lists[i];
    if (with_distances && m_distance_list)
        out[n++] = m_distance_list;
    return n;
}

// Lists.

KLN3_coincidence_node_list** KLN3_pos_type_class::cois_to_bigger()
{
    return tt_type() == KLN3_TT_LOCAL ? nullptr : m_bigger_lists;
}

KLN3_coincidence_node_list* KLN3_pos_type_class::cois_to_bigger(int code)
{
    if (tt_type() == KLN3_TT_LOCAL || !m_bigger_lists)
        return nullptr;
    for (int i = 0; m_bigger_lists[i]; ++i)
        if (m_bigger_lists[i]->g_comp() == code)
            return m_bigger_lists[i];
    return nullptr;
}

KLN3_coi_node_list** KLN3_pos_type_class::cois_to_smaller()
{
    return tt_type() == KLN3_TT_LOCAL ? nullptr : m_smaller_lists;
}

KLN3_coi_node_list* KLN3_pos_type_class::cois_to_smaller(int code)
{
    if (tt_type() == KLN3_TT_LOCAL || !m_smaller_lists)
        return nullptr;
    for (int i = 0; m_smaller_lists[i]; ++i)
        if (m_smaller_lists[i]->g_comp() == code)
            return m_smaller_lists[i];
    return nullptr;
}

KLN3_coincidence_node_list* KLN3_pos_type_class::coincidence_node_list_for_bond(int code)
{
    if (!m_bigger_lists)
        return nullptr;
    for (int i = 0; m_bigger_lists[i]; ++i)
        if (m_bigger_lists[i]->g_comp() == code)
            return m_bigger_lists[i];
    return nullptr;
}

KLN3_coi_node_list* KLN3_pos_type_class::coi_node_list_for_bond(int code)
{
    if (!m_smaller_lists)
        return nullptr;
    for (int i = 0; m_smaller_lists[i]; ++i)
        if (m_smaller_lists[i]->g_comp() == code)
            return m_smaller_lists[i];
    return nullptr;
}

KLN3_coincidence_node_list* KLN3_pos_type_class::coincidence_node_list_for_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    if (!d || !d->incidence() || !h->other())
        return nullptr;
    return coincidence_node_list_for_bond(read_2177(h->other()->applies_to()));
}

KLN3_coi_node_list* KLN3_pos_type_class::coi_node_list_for_bond(KLN3_h_node* h)
{
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    if (!d || !d->incidence() || !h->other())
        return nullptr;
    return coi_node_list_for_bond(read_2177(h->other()->applies_to()));
}

KLN3_rel_node_list* KLN3_pos_type_class::relationship_node_list_for_bond(int code, int type, bool rigid)
{
    (void)type;
    if (!rigid)
        return m_distance_list;
    code = read_2177(code);
    if (KLN3_g_comp_contains(g_comp(), code))
        return coi_node_list_for_bond(code);
    return coincidence_node_list_for_bond(code);
}

KLN3_rel_node_list* KLN3_pos_type_class::list_towards(int code)
{
    if (KLN3_g_comp_contains(g_comp(), code))
        return cois_to_smaller(code);
    return cois_to_bigger(code);
}

// Caches.

KLN3_tc_relationship_cache* KLN3_pos_type_class::coincidence_cache()
{
    const int f = tt_type();
    if (f == 2 || f == 3 || f == 4 || f > 6)
        return nullptr;
    if (!m_coincidence_cache)
        m_coincidence_cache = new KLN3_tc_relationship_cache(this);
    return m_coincidence_cache;
}

void KLN3_pos_type_class::add_to_coincidence_cache(KLN3_relationship_node* n)
{
    if (!cache_family(this) || !n->other())
        return;
    if (KLN3_tc_relationship_cache* c = coincidence_cache())
        c->add(n->my_other_class(), n);
}

void KLN3_pos_type_class::remove_from_coincidence_cache(KLN3_relationship_node* n, bool also_partner)
{
    if (!m_coincidence_cache || !cache_family(this) || !n->other())
        return;
    m_coincidence_cache->remove(n->my_other_class(), n);
    if (also_partner)
        n->my_other_class()->remove_from_coincidence_cache(n->other(), false);
}

// Making relations.

KLN3_d_node* KLN3_pos_type_class::add_coincidence(KLN3_type_class* other, KLN3_h_node* h, KLN3_set_g_node* set,
                                                  bool implied_by_fixed)
{
    if (tt_type() == KLN3_TT_LOCAL)
        return nullptr;
    auto* o = dynamic_cast<KLN3_pos_type_class*>(other);
    if (!o)
        return nullptr;
    KLN3_pos_type_class* s;
    KLN3_pos_type_class* b;
    KLN3_h_node* e = h;
    if (contains(other)) {
        s = o;
        b = this;
    } else {
        s = this;
        b = o;
        e = h ? h->other() : nullptr;
    }
    KLN3_coincidence_node_list* l = s->cois_to_bigger(b->g_comp());
    KLN3_coi_node_list* k = b->cois_to_smaller(s->g_comp());
    if (!l || !k)
        return nullptr;
    KLN3_relationship_node* found = l->count() < k->count() ? l->find_partner_in(b, false) : k->find_partner_in(s, false);
    const int family = tt_type();
    if (found) {
        KLN3_relationship_node* c = found->coincidence_node();
        KLN3_relationship_node* kk = found->coi_node();
        if (KLN3_prefer_bond(found->h_node(), e))
            return c && c->h_node() ? c->h_node()->d_node() : nullptr;
        if (KLN3_h_node* old = found->h_node()) {
            old->forget_relationship_node(found);
            if (old->other() && found->other())
                old->other()->forget_relationship_node(found->other());
        }
        if (c)
            c->set_h_node(nullptr);
        if (kk)
            kk->set_h_node(nullptr);
        if (e && c && kk) {
            kk->set_h_node(e);
            c->set_h_node(e->other());
            e->set_relationship_node(kk, family);
            if (e->other())
                e->other()->set_relationship_node(c, family);
        }
        for (KLN3_relationship_node* x : {c, kk}) {
            if (x) {
                x->set_implying_set(set);
                x->set_implied_by_fixed(implied_by_fixed);
            }
        }
        return c && c->h_node() ? c->h_node()->d_node() : nullptr;
    }
    auto* coi = new KLN3_coi_node(kln3_globals(), k, e);
    auto* coincidence = new KLN3_coincidence_node(kln3_globals(), coi, l, e ? e->other() : nullptr);
    coi->set_other(coincidence);
    if (e) {
        e->set_relationship_node(coi, family);
        if (e->other())
            e->other()->set_relationship_node(coincidence, family);
    }
    for (KLN3_relationship_node* x : {static_cast<KLN3_relationship_node*>(coi),
                                      static_cast<KLN3_relationship_node*>(coincidence)}) {
        x->set_implying_set(set);
        x->set_implied_by_fixed(implied_by_fixed);
        x->update_caching();
    }
    update_coplanar_numbers(other);
    return nullptr;
}

void KLN3_pos_type_class::add_distance(KLN3_type_class* other, KLN3_h_node* h)
{
    if (tt_type() == KLN3_TT_LOCAL)
        return;
    KLN3_d_node* d = h ? h->d_node() : nullptr;
    if (d) {
        double v = 0.0;
        const bool fixed = d->fixed_value(&v);
        if (d->renormalise_d_node() && !fixed)
            return;
        if (d->a_variable())
            return;
        const double res = d->an_angle() ? kln3_globals().resnor() : kln3_globals().resabs();
        if (fixed && std::fabs(v) < res)
            return;
    }
    if (other == this) {
        if (!includes_contradiction())
            merge_states(5);
        return;
    }
    auto* o = dynamic_cast<KLN3_pos_type_class*>(other);
    const int family = tt_type();
    auto rehome = [&](KLN3_relationship_node* n) {
        KLN3_relationship_node* partner = n->other();
        if (KLN3_h_node* old = n->h_node()) {
            old->forget_relationship_node(n);
            if (old->other() && partner)
                old->other()->forget_relationship_node(partner);
        }
        // The node in this class takes the end, its partner the partner end.
        KLN3_relationship_node* mine = n->my_class() == this ? n : partner;
        KLN3_relationship_node* theirs = mine == n ? partner : n;
        if (mine) {
            mine->set_h_node(h);
            if (h)
                h->set_relationship_node(mine, family);
        }
        if (theirs) {
            theirs->set_h_node(h ? h->other() : nullptr);
            if (h && h->other())
                h->other()->set_relationship_node(theirs, family);
        }
        for (KLN3_relationship_node* x : {n, partner}) {
            if (x) {
                x->set_implying_set(nullptr);
                x->set_implied_by_fixed(false);
            }
        }
    };
    if (KLN3_distance_node* found = distanced(other, d && d->fixed_value(nullptr))) {
        if (!KLN3_prefer_bond(found->h_node(), h))
            rehome(found);
        return;
    }
    if (!o || !m_distance_list || !o->m_distance_list)
        return;
    KLN3_relationship_node* found = m_distance_list->count() < o->m_distance_list->count()
                                        ? m_distance_list->find_partner_in(other, false)
                                        : o->m_distance_list->find_partner_in(this, false);
    if (found) {
        if (!KLN3_prefer_bond(found->h_node(), found->my_class() == this ? h : (h ? h->other() : nullptr)))
            rehome(found);
        return;
    }
    auto* n = new KLN3_distance_node(kln3_globals(), m_distance_list, h);
    auto* m = new KLN3_distance_node(kln3_globals(), o->m_distance_list, h ? h->other() : nullptr);
    n->set_other(m);
    m->set_other(n);
    if (h) {
        h->set_relationship_node(n, family);
        if (h->other())
            h->other()->set_relationship_node(m, family);
    }
}

// Finding relations.

bool KLN3_pos_type_class::coincident(KLN3_type_class* other, bool active_only, KLN3_d_node** out)
{
    if (out)
        *out = nullptr;
    if (!other || other->g_comp() == g_comp())
        return false;
    auto plane_of_head = [](KLN3_type_class* c) -> KLN3_type_class* {
        KLN3_type_node* h = c->head_member();
        KLN3_g_node* g = h ? h->gnode() : nullptr;
        return g ? g->plane_class() : nullptr;
    };
    const int oc = other->g_comp();
    if (g_comp() == 129 && (oc == 195 || oc == 2048 || oc == 4289))
        return plane_of_head(other) == this;
    if (oc == 129 && (g_comp() == 195 || g_comp() == 2048 || g_comp() == 4289))
        return plane_of_head(this) == other;
    return coincident_relationship(other, active_only, out) != nullptr;
}

KLN3_h_node* KLN3_pos_type_class::coincident_bond_end(KLN3_type_class* other)
{
    if (contains(other)) {
        KLN3_coi_node_list* list = cois_to_smaller(other->g_comp());
        KLN3_relationship_node* k = list ? list->find_partner_in(other, false) : nullptr;
        KLN3_relationship_node* c = k ? k->coincidence_node() : nullptr;
        return c && c->h_node() ? c->h_node()->other() : nullptr;
    }
    KLN3_coincidence_node_list* list = cois_to_bigger(other->g_comp());
    KLN3_relationship_node* c = list ? list->find_partner_in(other, false) : nullptr;
    return c ? c->h_node() : nullptr;
}

KLN3_relationship_node* KLN3_pos_type_class::coincident_relationship(KLN3_type_class* other, bool active_only,
                                                                     KLN3_d_node** out)
{
    KLN3_relationship_node* r = nullptr;
    if (cache_family(this)) {
        auto* s = m_coincidence_cache ? m_coincidence_cache->entries(other) : nullptr;
        if (!s || s->empty())
            return nullptr;
        r = s->bottom();
    } else {
        KLN3_rel_node_list* list = list_towards(other->g_comp());
        r = list ? list->find_partner_in(other, false) : nullptr;
    }
    if (!r)
        return nullptr;
    KLN3_d_node* d = r->d_node();
    if (active_only && d && !d->effectively_active())
        return nullptr;
    if (out)
        *out = d;
    return r;
}

KLN3_h_node* KLN3_pos_type_class::distanced(bool rigid_only, KLN3_type_class* other)
{
    auto* o = dynamic_cast<KLN3_pos_type_class*>(other);
    if (!o || !m_distance_list || !o->m_distance_list)
        return nullptr;
    const bool mine = m_distance_list->count() < o->m_distance_list->count();
    KLN3_distance_node_list* list = mine ? m_distance_list : o->m_distance_list;
    KLN3_type_class* partner = mine ? static_cast<KLN3_type_class*>(o) : this;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        if (r->my_other_class() != partner)
            continue;
        if (rigid_only && !(r->d_node() && r->d_node()->fixed_value(nullptr)))
            continue;
        return r->h_node();
    }
    return nullptr;
}

KLN3_distance_node* KLN3_pos_type_class::distanced(KLN3_type_class* other, bool active_only)
{
    if (!m_distance_list)
        return nullptr;
    int n = 0;
    for (KLN3_node_iter it(m_distance_list); it.cur(); it.next(), ++n) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        if (active_only) {
            if (n >= m_distance_list->n_ap_active())
                break;
            if (r->d_node() && !r->d_node()->effectively_active())
                continue;
        }
        if (r->my_other_class() == other)
            return r->distance_node();
    }
    return nullptr;
}

bool KLN3_pos_type_class::mark_coincident_classes(int code, const KLN3_flag& f, KLN3_tc_stack<KLN3_type_class*>& marked,
                                                  KLN3_type_class* restricting, bool active_only)
{
    KLN3_rel_node_list* list = list_towards(code);
    if (!list)
        return false;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_type_class* c = r->my_other_class();
        if (!c || c->flag(f))
            continue;
        if (restricting && c->type_class(restricting->g_comp()) != restricting)
            continue;
        if (active_only && !(r->d_node() && r->d_node()->effectively_active()))
            continue;
        c->set_flag(f);
        marked.push(c);
    }
    return !marked.empty();
}

bool KLN3_pos_type_class::collect_common_coincident_classes(int code, const KLN3_flag& f,
                                                            KLN3_tc_stack<KLN3_tc_bond_pair*>* out,
                                                            KLN3_type_class* restricting, bool active_only)
{
    KLN3_rel_node_list* list = list_towards(code);
    if (!list)
        return false;
    const bool coi = KLN3_g_comp_contains(g_comp(), code);
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* r = static_cast<KLN3_relationship_node*>(it.cur());
        KLN3_type_class* c = r->my_other_class();
        if (!c || !c->flag(f))
            continue;
        if (restricting && c->type_class(restricting->g_comp()) != restricting)
            continue;
        if (active_only && !(r->d_node() && r->d_node()->effectively_active()))
            continue;
        if (!out)
            return true;
        auto* pair = new KLN3_tc_bond_pair;
        pair->common_class = c;
        if (coi) {
            KLN3_relationship_node* p = r->other();
            pair->second_end = p && p->h_node() ? p->h_node()->other() : nullptr;
        } else {
            pair->second_end = r->h_node();
        }
        out->push(pair);
    }
    return out && !out->empty();
}

bool KLN3_pos_type_class::mutual_coincident(KLN3_type_class* other, int code, KLN3_tc_stack<KLN3_tc_bond_pair*>* out,
                                            KLN3_type_class* restricting, bool active_only)
{
    auto* o = dynamic_cast<KLN3_pos_type_class*>(other);
    if (!o || other == this || code == g_comp() || code == other->g_comp())
        return false;
    const int a = g_comp();
    const int b = other->g_comp();
    if ((a == 129 || b == 129) && code == 4289)
        return false;
    if ((a == 195 || a == 4289 || b == 195 || b == 4289) && code == 129)
        return false;
    KLN3_auto_flag f(kln3_globals());
    KLN3_tc_stack<KLN3_type_class*> marked;
    bool result = false;
    if (mark_coincident_classes(code, f, marked, restricting, active_only) &&
        o->collect_common_coincident_classes(code, f, out, restricting, active_only)) {
        result = true;
        if (out)
            for (KLN3_tc_bond_pair* p : *out)
                p->first_end = coincident_bond_end(p->common_class);
    }
    for (KLN3_type_class* c : marked)
        c->reset_flag(f);
    return result;
}

KLN3_type_class* KLN3_pos_type_class::common_plane(KLN3_type_class* other)
{
    KLN3_type_class* p = type_class(129);
    KLN3_type_class* q = other->type_class(129);
    if (p && q)
        return p == q ? p : nullptr;
    if (p)
        return p->coincident(other, false, nullptr) ? p : nullptr;
    if (q)
        return q->coincident(this, false, nullptr) ? q : nullptr;
    KLN3_tc_stack<KLN3_tc_bond_pair*> pairs;
    KLN3_type_class* result = nullptr;
    if (mutual_coincident(other, 129, &pairs, nullptr, false) && !pairs.empty())
        result = pairs.bottom()->common_class;
    for (KLN3_tc_bond_pair* pair : pairs)
        delete pair;
    return result;
}

// Coplanar class numbers.

void KLN3_pos_type_class::set_members_coplanar_number(KLN3_type_class* c, int n)
{
    for (KLN3_node_iter it(c->cmembers()); it.cur(); it.next()) {
        KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
        if (g && g->geometry())
            g->geometry()->set_coplanar_class_number(static_cast<KLN3_alias_type>(g->g_comp_what_alias(c->g_comp())), n);
    }
}

namespace {

// The plane class of a class's head member when that member has a plane.
KLN3_type_class* head_plane_class(KLN3_type_class* c, bool need_plane)
{
    KLN3_type_node* h = c->head_member();
    KLN3_g_node* g = h ? h->gnode() : nullptr;
    if (!g || (need_plane && !g->has_a_plane(false)))
        return nullptr;
    return g->plane_class();
}

} // namespace

void KLN3_pos_type_class::update_coplanar_numbers(KLN3_type_class* other)
{
    KLN3_i_partition* p = partition();
    if (!p || !p->preprocessing() || tt_type() != 0 || !other)
        return;
    const int mine = g_comp();
    const int oc = other->g_comp();
    if (mine == 32 || mine == 65) {
        KLN3_type_class* plane = nullptr;
        if (oc == 129)
            plane = other;
        else if (oc == 195)
            plane = head_plane_class(other, false);
        else if (oc == 2048 || oc == 2177 || oc == 4289)
            plane = head_plane_class(other, true);
        else
            return;
        if (plane)
            set_members_coplanar_number(this, plane->class_number());
    } else if (mine == 129) {
        set_members_coplanar_number(other, class_number());
    } else if (mine == 195 || mine == 4289 || mine == 2048 || mine == 2177) {
        const bool need_plane = mine == 2048 || mine == 2177;
        if (oc != 32 && oc != 65)
            return;
        if (KLN3_type_class* plane = head_plane_class(this, need_plane))
            set_members_coplanar_number(other, plane->class_number());
    }
}

void KLN3_pos_type_class::update_geometry_coi_data()
{
    KLN3_i_partition* p = partition();
    if (!p || !p->preprocessing() || tt_type() != 0)
        return;
    const int mine = g_comp();
    if (mine == 32 || mine == 65) {
        KLN3_coincidence_node_list* list = cois_to_bigger(129);
        if (!list)
            return;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (KLN3_type_class* plane = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class())
                set_members_coplanar_number(this, plane->class_number());
    } else if (mine == 129) {
        int replaced = -1;
        for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
            KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
            KLN3_geometry* geom = g ? g->geometry() : nullptr;
            if (!geom)
                continue;
            const int n = geom->plane_coplanar_class();
            if (n != class_number()) {
                replaced = n;
                geom->set_coplanar_class_number(KLN3_ALIAS_PLANE, class_number());
            }
        }
        if (!m_smaller_lists)
            return;
        for (int i = 0; m_smaller_lists[i]; ++i) {
            for (KLN3_node_iter it(m_smaller_lists[i]); it.cur(); it.next()) {
                KLN3_type_class* c = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
                if (!c)
                    continue;
                for (KLN3_node_iter jt(c->cmembers()); jt.cur(); jt.next()) {
                    KLN3_g_node* g = static_cast<KLN3_type_node*>(jt.cur())->gnode();
                    if (g && g->geometry())
                        g->geometry()->replace_coplanar_class_number(
                            static_cast<KLN3_alias_type>(g->g_comp_what_alias(c->g_comp())), replaced,
                                                                     class_number());
                }
            }
        }
    }
}

void KLN3_pos_type_class::reinit_coplanar_classes()
{
    if (g_comp() == 32 || g_comp() == 65) {
        update_geometry_coi_data();
    } else if (g_comp() == 129) {
        for (KLN3_node_iter it(cmembers()); it.cur(); it.next()) {
            KLN3_g_node* g = static_cast<KLN3_type_node*>(it.cur())->gnode();
            if (g && g->geometry())
                g->geometry()->set_coplanar_class_number(KLN3_ALIAS_PLANE, class_number());
        }
    }
}

// Upkeep of the relation lists.

void KLN3_pos_type_class::update()
{
    KLN3_type_class::update();
    if (empty())
        return;
    KLN3_tc_stack<KLN3_set_g_node*> sets;
    bool fixed_flag = false;
    KLN3_rel_node_list* lists[32];
    const int n = relation_lists(lists, false);
    // A fixed-implied node in any list counts (not only in the last list
    // walked): the removal itself covers every list.
    for (int i = 0; i < n; ++i) {
        int k = 0;
        for (KLN3_node_iter it(lists[i]); it.cur() && k < lists[i]->n_ap_active(); it.next(), ++k) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            const int s = r->implied_by_status();
            if (s == KLN3_REL_IMPLIED_BY_SET && !sets.contains(r->implying_set()))
                sets.push(r->implying_set());
            else if (s == KLN3_REL_IMPLIED_BY_FIXED)
                fixed_flag = true;
        }
    }
    for (KLN3_set_g_node* s : sets)
        if (!gnode_in_set(s, nullptr))
            remove_set_relationships(s);
    if (fixed_flag) {
        KLN3_type_node* h = head_member();
        if (!h || !h->bgnode() || !h->bgnode()->fixed_not_dragged())
            remove_fixed_relationships();
    }
}

void KLN3_pos_type_class::remove_relationships()
{
    KLN3_rel_node_list* lists[32];
    const int n = relation_lists(lists, true);
    for (int i = 0; i < n; ++i)
        while (auto* r = lists[i]->head())
            r->erase();
}

void KLN3_pos_type_class::remove_fixed_relationships()
{
    KLN3_rel_node_list* lists[32];
    const int n = relation_lists(lists, false);
    KLN3_tc_stack<KLN3_relationship_node*> doomed;
    for (int i = 0; i < n; ++i) {
        for (KLN3_node_iter it(lists[i]); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            const int s = r->implied_by_status();
            if (s == KLN3_REL_IMPLIED_BY_FIXED || s == KLN3_REL_IMPLIED_BY_NOTHING)
                doomed.push(r);
        }
    }
    erase_collected(doomed);
}

void KLN3_pos_type_class::remove_set_relationships(KLN3_set_g_node* set)
{
    KLN3_rel_node_list* lists[32];
    const int n = relation_lists(lists, false);
    for (int i = 0; i < n; ++i)
        lists[i]->remove_implied_relationships(set);
}

void KLN3_pos_type_class::fix_up_bonds_and_relationships()
{
    KLN3_rel_node_list* lists[32];
    const int n = relation_lists(lists, true);
    fix_up_bonds(lists, n);
}

void KLN3_pos_type_class::detach_relationships()
{
    KLN3_type_class::detach_relationships();
    if (!m_bigger_lists)
        return;
    for (int i = 0; m_bigger_lists[i]; ++i) {
        for (KLN3_node_iter it(m_bigger_lists[i]); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            KLN3_relationship_node* p = r->other();
            if (r->h_node())
                r->h_node()->set_relationship_node(nullptr, tt_type());
            if (p && p->h_node())
                p->h_node()->set_relationship_node(nullptr, tt_type());
        }
    }
}

void KLN3_pos_type_class::attach_relationships()
{
    KLN3_type_class::attach_relationships();
    if (!m_bigger_lists)
        return;
    for (int i = 0; m_bigger_lists[i]; ++i) {
        for (KLN3_node_iter it(m_bigger_lists[i]); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            KLN3_relationship_node* p = r->other();
            if (r->h_node())
                r->h_node()->set_relationship_node(r, tt_type());
            if (p && p->h_node())
                p->h_node()->set_relationship_node(p, tt_type());
        }
    }
}

void KLN3_pos_type_class::null_all_relationships()
{
    KLN3_type_class::null_all_relationships();
    if (!m_bigger_lists)
        return;
    for (int i = 0; m_bigger_lists[i]; ++i) {
        for (KLN3_node_iter it(m_bigger_lists[i]); it.cur(); it.next()) {
            auto* r = static_cast<KLN3_relationship_node*>(it.cur());
            r->set_h_node(nullptr);
            if (r->other())
                r->other()->set_h_node(nullptr);
        }
    }
}

void KLN3_pos_type_class::include(KLN3_type_class* other)
{
    KLN3_geom_type_class::include(other);
    auto* o = dynamic_cast<KLN3_pos_type_class*>(other);
    if (!o || o == this || tt_type() == KLN3_TT_LOCAL)
        return;
    auto fail = [this](bool ok) {
        if (!ok)
            become_contradicted();
    };
    if (m_bigger_lists && o->m_bigger_lists)
        for (int i = 0; m_bigger_lists[i] && o->m_bigger_lists[i]; ++i)
            fail(merge_relationships(other, m_bigger_lists[i], o->m_bigger_lists[i]));
    if (m_smaller_lists && o->m_smaller_lists)
        for (int i = 0; m_smaller_lists[i] && o->m_smaller_lists[i]; ++i)
            fail(merge_relationships(other, m_smaller_lists[i], o->m_smaller_lists[i]));
    if (m_distance_list && o->m_distance_list)
        fail(merge_relationships(other, m_distance_list, o->m_distance_list));
    update_geometry_coi_data();
}

void KLN3_pos_type_class::copy_relations(bool all)
{
    KLN3_type_class::copy_relations(all);
    KLN3_type_class* s = sibling();
    if (!s || !m_bigger_lists)
        return;
    for (int i = 0; m_bigger_lists[i]; ++i) {
        KLN3_coincidence_node_list* list = m_bigger_lists[i];
        KLN3_tc_stack<KLN3_relationship_node*> nodes;
        int n = 0;
        for (KLN3_node_iter it(list); it.cur(); it.next(), ++n) {
            if (!all && n >= list->n_ap_active())
                break;
            nodes.push(static_cast<KLN3_relationship_node*>(it.cur()));
        }
        for (int j = nodes.size() - 1; j >= 0; --j) {
            KLN3_relationship_node* r = nodes[static_cast<std::uint64_t>(j)];
            KLN3_type_class* pc = r->my_other_class();
            KLN3_type_class* t = pc ? pc->sibling() : nullptr;
            if (!t || s->coincident(t, false, nullptr))
                continue;
            if (!r->h_node()) {
                if (s != t) {
                    KLN3_set_tt_class scope(kln3_globals(), s->tt_type());
                    s->add_coincidence(t, nullptr, r->implying_set(),
                                       r->implied_by_status() == KLN3_REL_IMPLIED_BY_FIXED);
                }
            } else if (!r->h_node()->relationship_node(s->tt_type())) {
                s->add_constraint(t, r->h_node());
            }
        }
    }
}

void KLN3_pos_type_class::reactivate_relationship_nodes()
{
    auto reactivate = [](KLN3_rel_node_list* list) {
        KLN3_tc_stack<KLN3_relationship_node*> passive;
        for (KLN3_node_iter it(list); it.cur(); it.next())
            if (static_cast<KLN3_relationship_node*>(it.cur())->passive())
                passive.push(static_cast<KLN3_relationship_node*>(it.cur()));
        for (KLN3_relationship_node* r : passive) {
            r->activate();
            if (r->other())
                r->other()->activate();
        }
    };
    if (m_smaller_lists)
        for (int i = 0; m_smaller_lists[i]; ++i)
            reactivate(m_smaller_lists[i]);
    if (m_bigger_lists)
        for (int i = 0; m_bigger_lists[i]; ++i)
            reactivate(m_bigger_lists[i]);
}

// May two position classes merge.

bool KLN3_pos_type_class::can_be_merged(KLN3_type_class* other)
{
    if (other == this)
        return true;
    if (!KLN3_type_class::can_be_merged(other))
        return false;
    if (KLN3_type_class* d = type_class(1)) {
        KLN3_type_class* od = other->type_class(1);
        if (od && !d->can_be_merged(od))
            return false;
    }
    KLN3_g_node* a = head_member() ? head_member()->gnode() : nullptr;
    KLN3_g_node* b = other->head_member() ? other->head_member()->gnode() : nullptr;
    if (tt_type() != KLN3_TT_LOCAL && a && b) {
        if (KLN3_set_g_node* s = common_set(other, nullptr)) {
            KLN3_g_node* ea = s->equivalent_in_set(a, g_comp());
            KLN3_g_node* eb = s->equivalent_in_set(b, g_comp());
            if (ea && eb && !ea->geometrically_equivalent(g_comp(), eb))
                return false;
        }
    }
    if (tt_type() != KLN3_TT_FIXED) {
        KLN3_g_node* fa = fixed_member(false, true);
        KLN3_g_node* fb = other->fixed_member(false, true);
        if (fa && fb && !fa->geometrically_equivalent(g_comp(), fb))
            return false;
    }
    KLN3_coincidence_node_list* mine = cois_to_bigger(129);
    KLN3_coincidence_node_list* theirs = other->cois_to_bigger(129);
    if (mine && theirs) {
        for (KLN3_node_iter it(mine); it.cur(); it.next()) {
            KLN3_type_class* p = static_cast<KLN3_relationship_node*>(it.cur())->my_other_class();
            for (KLN3_node_iter jt(theirs); jt.cur() && p; jt.next()) {
                KLN3_type_class* q = static_cast<KLN3_relationship_node*>(jt.cur())->my_other_class();
                if (!q || p == q)
                    continue;
                KLN3_g_node* gp = p->head_member() ? p->head_member()->gnode() : nullptr;
                KLN3_g_node* gq = q->head_member() ? q->head_member()->gnode() : nullptr;
                if (gp && gq && gp->same_direction_class(gq) && !p->can_be_merged(q))
                    return false;
            }
        }
    }
    return true;
}
