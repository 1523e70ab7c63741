#include "kln2/evaluate/connected_search.h"

#include "kln2/api/manager_globals.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/d_node.h"

// --- The policy base ---------------------------------------------------------------------

KLN2_all_connected_data::KLN2_all_connected_data(KLN2_flag_pool* pool) : flag(pool) {}

KLN2_all_connected_data::~KLN2_all_connected_data() { release_flag(); }

void KLN2_all_connected_data::release_flag() {
    flag.reset();
    flag.release_bit();
}

void KLN2_destroy_all_connected_data(KLN2_all_connected_data* data) { delete data; }

// --- Engines -----------------------------------------------------------------------------

KLN2_node_search::KLN2_node_search(KLN2_all_connected_data* data, KLN2_idimension_system* system)
    : data(data), system(system) {}

KLN2_budget_ref::KLN2_budget_ref(KLN2_idimension_system* system, std::int32_t* own_budget, bool* own_flag)
    : budget(system != nullptr ? &system->recursion_budget : own_budget),
      exhausted(system != nullptr ? &system->budget_exhausted : own_flag) {}

KLN2_depth_first_recursive_search::KLN2_depth_first_recursive_search(KLN2_all_connected_data* data,
                                                                     KLN2_idimension_system* system)
    : KLN2_node_search(data, system), budget_(system, &own_budget_, &own_exhausted_) {}

void KLN2_depth_first_recursive_search::run(KLN2_g_node* start, KLN2_h_node* entry) {
    if (start != nullptr && data->has_bit())
        step(start, entry);
}

void KLN2_depth_first_recursive_search::step(KLN2_g_node* node, KLN2_h_node* entry) {
    KLN2_recursion_charge charge(budget_.budget, budget_.exhausted, step_charge);
    if (charge.within()) {
        if (!data->is_marked(node))
            record.push(node);
        node->accept_visitor(this, entry, false);
    } else if (data->may_continue_iteratively(node, entry)) {
        node->expand_search(data, &record, false, entry);
    }
}

void KLN2_depth_first_recursive_search::reach(KLN2_g_node* node, KLN2_h_node* entry, KLN2_h_node* via) {
    if (node == nullptr)
        return;
    step(node, entry);
    if (via != nullptr)
        data->leave_bond(via);
}

void KLN2_next_depth_search::reach(KLN2_g_node* node, KLN2_h_node* entry, KLN2_h_node* via) {
    if (node == nullptr)
        return;
    found_nodes.push(node);
    found_entries.push(entry);
    if (via != nullptr)
        data->leave_bond(via);
}

// --- Policy kinds ------------------------------------------------------------------------

bool KLN2_not_consistent_data::enter_node(KLN2_g_node* node) {
    const int s = node->status;
    if (s == KLN2_s_node::RESOLVED || s == KLN2_s_node::WELL_DEF || s == KLN2_s_node::UNDER_DEF ||
        s == KLN2_s_node::UNKNOWN || s == KLN2_s_node::UNRESOLVED)
        node->set_status(status, 0);
    return node->fixed_state != 0;
}

bool KLN2_set_computing_data::enter_node(KLN2_g_node* node) {
    if (node->fixed_state == 0)
        return false;
    if (node != computing)
        group.push(node);
    return true;
}

bool KLN2_group_move_data::enter_node(KLN2_g_node* node) {
    if (node->fixed_state == 0)
        return false;
    move(node);
    return true;
}

bool KLN2_group_move_data::cross_bond(KLN2_h_node* entry) { return entry->d_node() != excluded; }

KLN2_scale_search_data::KLN2_scale_search_data(KLN2_flag_pool* pool, double factor, const QTW_vec2& centre)
    : KLN2_group_move_data(pool), factor(factor), centre(centre) {}

void KLN2_scale_search_data::move(KLN2_g_node* node) {
    KLN2_geometry* g = node->full_geometry();
    if (g == nullptr || node->is_internal_kind())
        return;
    KLN2_scale_data scaling;
    scaling.factor = factor;
    scaling.centre = centre;
    scaling.scale_geometry(g, false);
}

void KLN2_reset_transforms_data::move(KLN2_g_node* node) {
    if (KLN2_geometry* g = node->full_geometry(); g != nullptr && !node->is_internal_kind())
        g->restart_selected_copy(false);
}

void KLN2_group_status_data::move(KLN2_g_node* node) { node->set_status(status, 0); }

// --- Find path ---------------------------------------------------------------------------

KLN2_find_path::KLN2_find_path(KLN2_g_node* target, KLN2_flag_pool* pool, int exact_target, KLN2_h_node_stack* path,
                               bool skip_fixed)
    : KLN2_all_connected_data(pool), target(target), exact_target(exact_target), skip_fixed(skip_fixed),
      path(path) {}

bool KLN2_find_path::enter_node(KLN2_g_node* node) {
    if (skip_fixed && node->is_fixed(false))
        return false;
    const bool is_the_target = exact_target != 0 ? node == target : is_target(node);
    if (is_the_target) {
        found = true;
        return false;
    }
    return !found;
}

bool KLN2_find_path::cross_bond(KLN2_h_node* entry) {
    if (found || entry->passive != 0)
        return false;
    KLN2_d_node* d = entry->d_node();
    if (d->is_renormalise_d_node() || !accepts_bond(entry))
        return false;
    if (path != nullptr)
        path->push(entry);
    if (d->value_node != nullptr)
        valued = true;
    return true;
}

void KLN2_find_path::leave_bond(KLN2_h_node*) {
    if (!found && path != nullptr)
        path->pop(nullptr);
}
