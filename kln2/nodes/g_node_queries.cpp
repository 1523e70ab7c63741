// Questions about the geometry nodes a dimension joins: how they are fixed
// relative to each other and to the world, which bond joins two nodes, the
// centre point of a circle, and the small bond tests of the resolve stages.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/fix_record.h"
#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2_types.h"

using namespace kln2_g_node_walk;

// --- Fixing relations -------------------------------------------------------------------------

namespace {

// The outermost set that holds the node (rigid sets only when asked).
KLN2_g_node* outermost_set(const KLN2_g_node* node, bool rigid_only) {
    KLN2_g_node* set = node->my_set(rigid_only);
    // Set nesting is shallow; the bound only guards a malformed cycle.
    for (int depth = 0; set != nullptr && depth < 256; ++depth) {
        KLN2_g_node* outer = set->my_set(rigid_only);
        if (outer == nullptr)
            break;
        set = outer;
    }
    return set;
}

int fixed_relation(KLN2_g_node* const* nodes, int n, bool rigid_only) {
    KLN2_g_node* common = outermost_set(nodes[0], rigid_only);
    for (int i = 1; common != nullptr && i < n; ++i)
        if (outermost_set(nodes[i], rigid_only) != common)
            common = nullptr;
    if (common != nullptr) {
        for (int i = 0; i < n; ++i)
            if (nodes[i]->fixed_state == 1)
                return 2;
        return 0;
    }
    bool any_free = false;
    bool any_frozen = false;
    for (int i = 0; i < n; ++i) {
        const int state = nodes[i]->effective_fixed_state();
        any_free = any_free || state == 2;
        any_frozen = any_frozen || state == 1;
    }
    return any_free ? 3 : (any_frozen ? 2 : 1);
}

// Whether two fixed-state questions let the nodes move against each other.
bool not_all_fixed(KLN2_g_node* const* nodes, int n) {
    bool all_fixed = true;
    for (int i = 0; i < n; ++i)
        all_fixed = all_fixed && nodes[i]->fixed_state == 0;
    if (!all_fixed) {
        for (int i = 0; i < n; ++i)
            if (!nodes[i]->is_held())
                return true;
        return false;
    }
    // Every node is fixed: they cannot move against each other.
    return false;
}

} // namespace

int KLN2_g_node::fixed_relation_of_two(KLN2_g_node* other, bool rigid_only) {
    KLN2_g_node* nodes[] = {this, other};
    return fixed_relation(nodes, 2, rigid_only);
}

int KLN2_g_node::fixed_relation_of_three(KLN2_g_node* first, KLN2_g_node* second, bool rigid_only) {
    KLN2_g_node* nodes[] = {this, first, second};
    return fixed_relation(nodes, 3, rigid_only);
}

int KLN2_g_node::fixed_relation_of_four(KLN2_g_node* first, KLN2_g_node* second, KLN2_g_node* third,
                                        bool rigid_only) {
    KLN2_g_node* nodes[] = {this, first, second, third};
    return fixed_relation(nodes, 4, rigid_only);
}

bool KLN2_g_node::not_both_fixed(KLN2_g_node* other) {
    if (other == nullptr)
        return true;
    KLN2_g_node* nodes[] = {this, other};
    return not_all_fixed(nodes, 2);
}

bool KLN2_g_node::not_all_three_fixed(KLN2_g_node* first, KLN2_g_node* second) {
    if (first == nullptr || second == nullptr)
        return true;
    KLN2_g_node* nodes[] = {this, first, second};
    return not_all_fixed(nodes, 3);
}

// --- Bond lookups -------------------------------------------------------------------------------

KLN2_d_node* KLN2_g_node::find_bond_to(int type, KLN2_g_node* other, bool skip_passive) {
    if (other == nullptr)
        return nullptr;
    KLN2_d_node* found = nullptr;
    each_entry(bonds, true, [&](KLN2_h_node* entry) {
        if (skip_passive && entry->passive != 0)
            return false;
        if (entry->d_node()->type == type && entry->far_node() == other) {
            found = entry->d_node();
            return true;
        }
        return false;
    });
    return found;
}

bool KLN2_g_node::find_bond_entry_to(KLN2_g_node* other, KLN2_h_node** out_entry) {
    KLN2_h_node* found = nullptr;
    each_entry(bonds, false, [&](KLN2_h_node* entry) {
        if (entry->d_node()->constraint_test(entry) && entry->far_node() == other) {
            found = entry;
            return true;
        }
        return false;
    });
    if (found != nullptr && out_entry != nullptr)
        *out_entry = found;
    return found != nullptr;
}

bool KLN2_g_node::find_coincident_bond_to(KLN2_g_node* other, KLN2_d_node** out_d_node,
                                          KLN2_h_node_stack* bonds_list) {
    if (other == nullptr || other->coincidence_class <= 0)
        return false;
    KLN2_h_node_stack collected;
    if (bonds_list == nullptr) {
        collect_bonds_of_type(KLN_COINCIDENT, &collected, nullptr);
        bonds_list = &collected;
    }
    KLN2_h_node* best = nullptr;
    int best_active = -1;
    // Oldest first: the collection order.
    for (int i = bonds_list->size() - 1; i >= 0; --i) {
        KLN2_h_node* entry = (*bonds_list)[static_cast<std::uint64_t>(i)];
        KLN2_g_node* far = entry->far_node();
        if (far == nullptr || far->coincidence_class != other->coincidence_class)
            continue;
        if (out_d_node == nullptr)
            return true;
        const int active = (entry->passive == 0 ? 1 : 0) + (entry->partner != nullptr && entry->partner->passive == 0);
        if (active > best_active) {
            best = entry;
            best_active = active;
            if (active == 2)
                break;
        }
    }
    if (best == nullptr)
        return false;
    *out_d_node = best->d_node();
    return true;
}

KLN2_g_node* KLN2_g_node::find_or_make_centre_point(KLN2_d_node_list* list, bool open_only) {
    if (KLN2_g_node* point = find_connected_point(open_only))
        return point;
    return create_concentric_d_node(list);
}

bool KLN2_g_node::has_open_kind20_neighbour() const {
    if (global_data == nullptr || global_data->internal_20_nodes <= 0)
        return false;
    bool found = false;
    each_entry(bonds, false, [&found](KLN2_h_node* entry) {
        KLN2_g_node* far = entry->far_node();
        found = entry->d_node()->kind20_test() && far != nullptr && far->geometry_type() == 20 &&
                far->placement_flag == 0;
        return found;
    });
    return found;
}

bool KLN2_g_node::radius_driven_circle() const {
    const int t = geometry_type();
    if ((t != 2 && t != 10) || freedom_count != 3)
        return false;
    int usage = 0;
    bool equal_radius = false;
    each_entry(bonds, false, [&](KLN2_h_node* entry) {
        usage += entry->d_node()->freedom_usage;
        equal_radius = equal_radius || entry->d_node()->type == KLN_EQUAL_RADIUS;
        return false;
    });
    return usage + (equal_radius ? 1 : 0) == 0;
}

void KLN2_g_node::set_group_id_recursive(int group) {
    KLN2_auto_flag flag(&manager_globals->flag_pool());
    if (flag.bit() == 0) {
        coincidence_class = group;
        return;
    }
    KLN2_g_node_stack nodes;
    flag_through_sets(&flag, &nodes, nullptr);
    for (int i = 0; i < nodes.size(); ++i) {
        KLN2_g_node* node = nodes[static_cast<std::uint64_t>(i)];
        node->coincidence_class = group;
        flag.clear_mark(node);
    }
}
