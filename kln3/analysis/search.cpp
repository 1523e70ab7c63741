#include "kln3/analysis/search.h"

#include "kln3/analysis/bond_walk.h"
#include "kln3/analysis/same_centres_table.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/star_node.h"
#include "kln3/solve/set_g_node.h"

KLN3_search::KLN3_search(KLN3_kln_globals& g, const KLN3_flag* flag)
    : m_visited(flag ? KLN3_flagged<KLN3_g_node*>(*flag) : KLN3_flagged<KLN3_g_node*>(g))
{
}

KLN3_search::~KLN3_search() {}

bool KLN3_search::search(KLN3_g_node* start, KLN3_search_data* data)
{
    m_data = data;
    m_result = true;
    visit(start, nullptr);
    return m_result;
}

bool KLN3_search::enter(KLN3_g_node* g)
{
    if (m_visited.contains(g)) {
        m_result = false;
        return false;
    }
    if (!m_data->accept(g))
        return false;
    m_visited.add(g);
    return !m_data->finished();
}

void KLN3_search::visit(KLN3_g_node* g, KLN3_h_node* from)
{
    frame first;
    first.g = g;
    first.from = from;
    if (!begin(first))
        return;
    KLN3_tc_stack<frame> frames;
    frames.push(first);
    while (!frames.empty()) {
        KLN3_g_node* next = nullptr;
        KLN3_h_node* next_from = nullptr;
        if (!step(frames.top(), &next, &next_from)) {
            frames.pop(nullptr);
            continue;
        }
        frame f;
        f.g = next;
        f.from = next_from;
        if (begin(f))
            frames.push(f);
    }
}

bool KLN3_search::begin(frame& f)
{
    if (!f.g || !enter(f.g))
        return false;
    f.next_h = KLN3_first_bond(f.g);
    return true;
}

bool KLN3_search::bond_step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from)
{
    while (KLN3_h_node* h = f.next_h) {
        if (f.stepped && m_data->finished())
            return false;
        f.stepped = true;
        f.next_h = KLN3_next_bond(f.g, h);
        if (h != f.from && m_data->follow(h)) {
            KLN3_h_node* across = h->other();
            *next = across ? across->gnode() : nullptr;
            *next_from = across;
            return true;
        }
    }
    return false;
}

bool KLN3_search::step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from)
{
    return bond_step(f, next, next_from);
}

// Active bonds only.

bool KLN3_active_search::begin(frame& f)
{
    if (!KLN3_search::begin(f))
        return false;
    f.n = KLN3_n_active_bonds(f.g);
    return true;
}

bool KLN3_active_search::step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from)
{
    while (f.count < f.n && f.next_h) {
        if (data()->finished())
            return false;
        KLN3_h_node* h = f.next_h;
        f.next_h = KLN3_next_bond(f.g, h);
        ++f.count;
        if (h != f.from && data()->follow(h)) {
            KLN3_h_node* across = h->other();
            *next = across ? across->gnode() : nullptr;
            *next_from = across;
            return true;
        }
    }
    return false;
}

// Star bonds across their stars.

bool KLN3_active_star_search::begin(frame& f)
{
    if (!f.g || !enter(f.g))
        return false;
    f.next_h = KLN3_first_bond(f.g);
    f.n = KLN3_n_active_bonds(f.g);
    return true;
}

bool KLN3_active_star_search::step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from)
{
    while (f.count < f.n && f.next_h) {
        if (data()->finished())
            return false;
        KLN3_h_node* h = f.next_h;
        f.next_h = KLN3_next_bond(f.g, h);
        ++f.count;
        if (h == f.from || !data()->follow(h) || !h->d_node() || !h->d_node()->star_d_node())
            continue;
        KLN3_star_node* s = h->d_node()->star_node();
        KLN3_g_node* p = s ? s->partner(f.g) : nullptr;
        if (!p)
            continue;
        KLN3_d_node* pb = s->partner_bond(h->d_node());
        *next = p;
        *next_from = pb ? pb->active() : nullptr;
        return true;
    }
    return false;
}

// Active bonds, then the local same-centre class.

bool KLN3_active_and_local_same_centre_search::begin(frame& f)
{
    if (!KLN3_search::begin(f))
        return false;
    if (KLN3_same_centre_class* c = f.g->local_same_centre_class())
        f.next_member = c->members()->head();
    return true;
}

bool KLN3_active_and_local_same_centre_search::step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from)
{
    if (f.phase == 0) {
        while (KLN3_h_node* h = f.next_h) {
            if (h->state() != 0)
                break;
            f.next_h = KLN3_next_bond(f.g, h);
            if (h != f.from && data()->follow(h)) {
                KLN3_h_node* across = h->other();
                *next = across ? across->gnode() : nullptr;
                *next_from = across;
                return true;
            }
        }
        f.phase = 1;
    }
    if (KLN3_node* m = f.next_member) {
        KLN3_node* after = m->next();
        f.next_member = after == m->owner()->head() ? nullptr : after;
        *next = static_cast<KLN3_same_centre_node*>(m)->gnode();
        *next_from = nullptr;
        return true;
    }
    return false;
}

// Bonds, then the members of the rigid set.

bool KLN3_set_search::begin(frame& f)
{
    if (!f.g)
        return false;
    if (enter(f.g))
        f.next_h = KLN3_first_bond(f.g);
    else
        f.phase = 1;
    return true;
}

bool KLN3_set_search::step(frame& f, KLN3_g_node** next, KLN3_h_node** next_from)
{
    if (f.phase == 0) {
        if (bond_step(f, next, next_from))
            return true;
        f.phase = 1;
    }
    if (f.phase == 1) {
        f.phase = 2;
        KLN3_set_g_node* s = f.g->set();
        if (!s || !enter(s))
            return false;
        f.next_member = s->sinodes()->head();
    }
    if (KLN3_node* m = f.next_member) {
        if (f.phase == 3 && data()->finished())
            return false;
        f.phase = 3;
        KLN3_node* after = m->next();
        f.next_member = after == m->owner()->head() ? nullptr : after;
        *next = static_cast<KLN3_si_node*>(m)->gnode();
        *next_from = nullptr;
        return true;
    }
    return false;
}
