// The node services that the partitions and the graph splitting read, as
// far as the node subsystems give them so far: bond counts and states,
// dependences, splitting equivalences, the splittable test and the
// canonical alias, the partner ring of renormalised bonds, and the split
// members and markers of a rigid set.

#include "kln3/graph/split_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/ref_node.h"
#include "kln3/solve/set_g_node.h"

#include <algorithm>

namespace {

// Half-bond states: 0 active, 1 active redundant, 2 passive.
constexpr int active_state = 0;
constexpr int redundant_state = 1;

// Moves a half-bond to the place its state takes in its list: active ones
// first, then the redundant ones, then the rest.
void place_by_state(KLN3_h_node* h)
{
    KLN3_node_list* list = h->owner();
    if (!list)
        return;
    if (h->state() == active_state) {
        h->move_to_list(list, nullptr);
        return;
    }
    // Just before the first member of a later run (or at the tail).
    KLN3_node* before = nullptr;
    for (KLN3_node_iter it(list); it.cur(); it.next()) {
        auto* m = static_cast<KLN3_h_node*>(it.cur());
        if (m != h && m->state() > h->state()) {
            before = m;
            break;
        }
    }
    h->remove_node();
    h->set_owner(list);
    h->insert(before ? before : list->head());
}

void set_states(KLN3_d_node* d, int state)
{
    KLN3_h_node* first = d->active();
    for (KLN3_h_node* h : {first, first ? first->other() : nullptr})
        if (h && h->state() != state) {
            h->set_state(state);
            place_by_state(h);
        }
}

} // namespace

bool KLN3_d_node::active_active()
{
    KLN3_h_node* h = active();
    return h && h->state() == active_state && h->other() && h->other()->state() == active_state;
}

bool KLN3_d_node::active_redundant()
{
    KLN3_h_node* h = active();
    return h && h->state() == redundant_state && (!h->other() || h->other()->state() == redundant_state);
}

void KLN3_d_node::make_active()
{
    set_states(this, active_state);
    if (KLN3_ref_v_node* reference = ref_node())
        reference->activate();
}

void KLN3_d_node::make_active_redundant()
{
    set_states(this, redundant_state);
    if (KLN3_ref_v_node* reference = ref_node())
        reference->make_redundant();
}

KLN3_basic_g_node* KLN3_d_node::dependee()
{
    if (type() != 15 && type() != 124)
        return nullptr;
    KLN3_h_node* h = active();
    return h && h->other() ? h->other()->basic_gnode() : nullptr;
}

KLN3_g_node* KLN3_d_node::dependent()
{
    if (type() != 15 && type() != 124)
        return nullptr;
    KLN3_h_node* h = active();
    return h ? h->gnode() : nullptr;
}

void KLN3_d_node::link_partner(KLN3_d_node* other)
{
    if (!other || other == this)
        return;
    other->renormalise_partner_ = renormalise_partner_ ? renormalise_partner_ : this;
    renormalise_partner_ = other;
}

void KLN3_set_g_node::add_split_node(KLN3_g_node* node)
{
    auto* si = new KLN3_si_node(globals(), sinodes(), node, false);
    node->set_si_node(si);
}

void KLN3_set_g_node::remove_marker(KLN3_split_marker_g_node* m)
{
    markers_.erase(std::remove(markers_.begin(), markers_.end(), m), markers_.end());
}

int KLN3_basic_g_node::status_rank(KLN3_g_node_status s)
{
    switch (s) {
    case KLN3_G_FIXED: return 0;
    case KLN3_G_OVER_DEFINED: return 1;
    case KLN3_G_NOT_CONSISTENT: return 2;
    case KLN3_G_NOT_CONSISTENT_DIMENSIONS: return 3;
    case KLN3_G_NOT_CONSISTENT_OTHER: return 4;
    case KLN3_G_NOT_CONSISTENT_UNKNOWN: return 5;
    case KLN3_G_NOT_CHANGED: return 6;
    case KLN3_G_UNDER_DEFINED: return 7;
    case KLN3_G_WITHIN_BOUNDS: return 8;
    case KLN3_G_WELL_DEFINED: return 9;
    default: return 15;
    }
}

KLN3_h_node* KLN3_d_node::other_h(KLN3_g_node* g)
{
    KLN3_h_node* h = active();
    if (!h || !h->other())
        return nullptr;
    if (h->gnode() == g)
        return h->other();
    return h->other()->gnode() == g ? h : nullptr;
}

KLN3_set_g_node::~KLN3_set_g_node()
{
    // The memberships go with the set; their members no longer name them.
    for (KLN3_node_list* list : {sinodes(), dormant_sinodes()})
        while (KLN3_node* head = list->head()) {
            auto* si = static_cast<KLN3_si_node*>(head);
            if (KLN3_g_node* member = si->gnode())
                if (member->si_node(true) == si)
                    member->set_si_node(nullptr);
            si->erase();
        }
}
