#include "kln2/nodes/h_node.h"

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"
#include "kln2/nodes/r_node.h"

// --- Entries ----------------------------------------------------------------------

KLN2_ap_node::KLN2_ap_node(KLN2_node* target, KLN2_ap_node_list* list, KLN2_manager_globals* context)
    : KLN2_node(list, context, nullptr), target(target) {
    if (list != nullptr) {
        ++list->active_count;
        ++list->total_count;
    }
}

KLN2_ap_node::~KLN2_ap_node() {
    if (KLN2_ap_node_list* l = counted_list()) {
        if (passive == 0)
            --l->active_count;
        --l->total_count;
    }
}

KLN2_ap_node_list* KLN2_ap_node::counted_list() const { return static_cast<KLN2_ap_node_list*>(list()); }

void KLN2_ap_node::move_to_list(KLN2_node_list* list, KLN2_node* before) { KLN2_node::move_to_list(list, before); }

void KLN2_ap_node::remove_and_delete() {
    // The destructor lowers the counts while the entry is still linked.
    delete this;
}

int KLN2_ap_node::priority() { return target != nullptr ? target->priority() : 0; }

int KLN2_ap_node::compare(KLN2_node* other) {
    auto* entry = static_cast<KLN2_ap_node*>(other);
    if (target == nullptr || entry == nullptr || entry->target == nullptr)
        return 0;
    return target->compare(entry->target);
}

void KLN2_ap_node::set_passive() {
    KLN2_ap_node_list* l = counted_list();
    if (passive != 0 || l == nullptr)
        return;
    move_to_list_tail();
    passive = 1;
    --l->active_count;
}

void KLN2_ap_node::set_active() {
    KLN2_ap_node_list* l = counted_list();
    if (passive == 0 || l == nullptr)
        return;
    move_to_list_head();
    passive = 0;
    ++l->active_count;
}

void KLN2_ap_node::move_to_list_with_counts(KLN2_ap_node_list* list) {
    if (list == nullptr)
        return;
    if (KLN2_ap_node_list* old = counted_list()) {
        --old->total_count;
        if (passive == 0)
            --old->active_count;
    }
    KLN2_node::move_to_list(list, nullptr);
    if (passive == 0)
        ++list->active_count;
    else
        move_to_list_tail();
    ++list->total_count;
}

void KLN2_ap_node::move_to_node_list_of(KLN2_g_node* node) {
    if (node != nullptr)
        move_to_list_with_counts(node->bonds);
}

void KLN2_ap_node::move_to_reference_list_of(KLN2_g_node* node) {
    if (node != nullptr)
        move_to_list_with_counts(node->ensure_references_list());
}

KLN2_h_node::KLN2_h_node(KLN2_d_node* d_node, KLN2_g_node* g_node)
    : KLN2_ap_node(d_node, g_node->bonds, g_node->context()) {}

KLN2_d_node* KLN2_h_node::d_node() const { return static_cast<KLN2_d_node*>(target); }

KLN2_g_node* KLN2_h_node::owner() const {
    const KLN2_ap_node_list* l = counted_list();
    return l != nullptr ? l->owner : nullptr;
}

KLN2_g_node* KLN2_h_node::far_node() const { return partner != nullptr ? partner->owner() : nullptr; }

KLN2_h_node* KLN2_h_node::chain_end() {
    KLN2_h_node* start = partner;
    if (start == nullptr)
        return this;
    // A chain can close on itself away from the start: nodes once passed
    // end the walk.
    KLN2_auto_reset_flag seen(start->owner());
    KLN2_h_node* current = start;
    while (true) {
        KLN2_g_node* node = current->owner();
        if (node == nullptr || node->bonds == nullptr || node->bonds->active_count != 1 || node->fixed_state == 0 ||
            seen.is_marked(node))
            break;
        seen.set_mark(node);
        // The one open bond of the node; its far entry must be passive.
        KLN2_h_node* far = node->bonds->first()->partner;
        if (far == nullptr || far->passive == 0 || far == start)
            break;
        current = far;
    }
    return current;
}

KLN2_hr_node::KLN2_hr_node(KLN2_r_node* r_node, KLN2_g_node* g_node)
    : KLN2_ap_node(r_node, g_node->ensure_references_list(), g_node->context()) {}

KLN2_r_node* KLN2_hr_node::r_node() const { return static_cast<KLN2_r_node*>(target); }

KLN2_hren_node::KLN2_hren_node(KLN2_node* relation, KLN2_hren_node_list* list, KLN2_manager_globals* context)
    : KLN2_ap_node(relation, list, context) {}

// --- Counted lists --------------------------------------------------------------------

void KLN2_ap_node_list::activate_all_and_sort(KLN2_manager_globals* context, bool by_priority_only) {
    KLN2_node* last = tail();
    if (last != nullptr) {
        // Reverse list order: each entry made active moves to the head, so
        // the entries keep their relative order.
        KLN2_node* stop = head();
        KLN2_node* node = last;
        while (true) {
            KLN2_node* previous = node->prev();
            const bool done = node == stop;
            static_cast<KLN2_ap_node*>(node)->set_active();
            if (done)
                break;
            node = previous;
        }
    }
    sort_by_priority(context, by_priority_only);
}

KLN2_ap_node* KLN2_ap_node_list::entry(int i) const {
    KLN2_node* node = head();
    if (node == nullptr || i < 0)
        return nullptr;
    for (int k = 0; k < i; ++k) {
        node = node->next();
        if (node == head())
            return nullptr;
    }
    return static_cast<KLN2_ap_node*>(node);
}

// --- Bond accessors -----------------------------------------------------------------------

KLN2_g_node* KLN2_bond_effective_g_node(const KLN2_h_node* entry) {
    KLN2_g_node* node = entry != nullptr ? entry->owner() : nullptr;
    return node != nullptr ? node->effective_node() : nullptr;
}

KLN2_g_node* KLN2_bond_other_g_node(const KLN2_h_node* entry) {
    if (entry == nullptr || entry->d_node() == nullptr)
        return nullptr;
    return entry->d_node()->other_end(entry->owner());
}

KLN2_g_node* KLN2_bond_pattern_g_node(const KLN2_h_node* entry) {
    if (entry == nullptr || entry->d_node() == nullptr || entry->d_node()->type != 39)
        return nullptr;
    KLN2_g_node* own = entry->owner();
    const int t = own != nullptr ? own->geometry_type() : -1;
    if (t == 14 || t == 15)
        return own;
    KLN2_d_node* link = KLN2_bond_pattern_partner(entry);
    return link != nullptr ? link->first_node : nullptr;
}

KLN2_d_node* KLN2_bond_pattern_partner(const KLN2_h_node* entry) {
    if (entry == nullptr || entry->d_node() == nullptr || entry->d_node()->type != 39)
        return nullptr;
    KLN2_g_node* far = entry->far_node();
    return far != nullptr ? far->pattern_link() : nullptr;
}

bool KLN2_bond_check_circle_end(const KLN2_h_node* entry) {
    KLN2_g_node* own = entry->owner();
    if (own == nullptr || own->geometry_type() != 2)
        return true;
    return entry->d_node()->accepts_circle_end(entry);
}

bool KLN2_bond_is_point_like_end(const KLN2_h_node* entry, KLN2_g_node* node) {
    const int t = node != nullptr ? node->geometry_type() : -1;
    if (t != 2 && t != 10)
        return false;
    KLN2_g_node* own = entry->owner();
    if (own != nullptr && own->acts_as_point())
        return true;
    return entry->d_node()->point_like_end(entry);
}
