// Kind tests of a geometry node, the operations by which it passes transform
// work on to its geometry (skipping the internal kinds, which have no
// geometry of their own), and the small lists it keeps for references and
// computed-from entries.

#include "kln2/nodes/g_node.h"

#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/cycle_counter.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/p_node.h"
#include "kln2/nodes/r_node.h"
#include "kln2/numeric/numerical_record.h"
#include "kln2_types.h"

#include <algorithm>
#include <vector>

using namespace kln2_g_node_walk;

namespace {

bool one_of(int t, std::initializer_list<int> types) {
    for (int each : types)
        if (t == each)
            return true;
    return false;
}

} // namespace

// --- Kind tests -------------------------------------------------------------------------------------

bool KLN2_g_node::is_centred_type() const { return one_of(geometry_type(), {0, 2, 3, 10, 15}); }

bool KLN2_g_node::is_parametric_class() const {
    return !is_internal_kind() && geometry != nullptr && geometry->geometry_class() == 3;
}

bool KLN2_g_node::is_directed_type(bool check) {
    if (check && (is_dependent_parametric() || is_offset_node()))
        return false;
    return one_of(geometry_type(), {1, 3, 4, 5, 6, 14, 16, 17});
}

bool KLN2_g_node::is_curve_type() const { return one_of(geometry_type(), {1, 2, 3, 4, 5, 6, 10, 16, 17}); }

bool KLN2_g_node::is_simple_kind() const { return one_of(geometry_type(), {0, 1, 2, 10, 11}); }

bool KLN2_g_node::is_point_line_circle() const { return one_of(geometry_type(), {0, 1, 2, 10}); }

bool KLN2_g_node::is_basic_kind() const { return one_of(geometry_type(), {0, 1, 2, 3, 10}); }

int KLN2_g_node::n_scalar_freedoms() const {
    const int t = geometry_type();
    if (one_of(t, {2, 7, 8, 14, 15}))
        return 1;
    if (t == 3 || t == 21)
        return 2;
    return 0;
}

int KLN2_g_node::n_directions() const {
    const int t = geometry_type();
    if (t == 1 || (t >= 3 && t <= 9) || t == 14 || t == 22)
        return 1;
    return t == 21 ? 2 : 0;
}

// --- Fixing and status tests -------------------------------------------------------------------------

bool KLN2_g_node::has_final_status() const { return one_of(status, {6, 7, 8, 9, 11, 12}); }

bool KLN2_g_node::is_fixed_or_regular() const { return fixed_state == 0 || one_of(status, {1, 2, 3, 10, 11, 12}); }

bool KLN2_g_node::is_fixed_or_placed() const { return fixed_state == 0 || one_of(status, {9, 11, 12}); }

namespace {

// The tests shared by the free-kind questions.
bool free_and_alone(KLN2_g_node* node) {
    return !node->fixed_or_frozen_own() && node->status != KLN2_s_node::NOT_RESOLVABLE &&
           node->my_set(false) == nullptr;
}

} // namespace

bool KLN2_g_node::is_free_simple_kind() {
    if (!free_and_alone(this) || has_kind20_dependency())
        return false;
    return one_of(geometry_type(), {0, 1, 2, 3, 7, 11, 12, 13, 14, 15, 17, 19});
}

bool KLN2_g_node::is_free_point_or_line_kind() {
    if (!free_and_alone(this))
        return false;
    return one_of(geometry_type(), {0, 1, 11, 12, 14, 15, 19});
}

bool KLN2_g_node::can_fix_in_place() const {
    if (!is_copy_node())
        return false;
    return fixed_or_frozen_own() || (my_set(false) != nullptr && is_held());
}

bool KLN2_g_node::is_plain_fixed_line() const {
    if (fixed_state != 0 || geometry_type() != 1 || my_set(false) != nullptr || cf_nodes != nullptr)
        return false;
    bool dependence = false;
    each_entry(bonds, false, [&dependence](KLN2_h_node* entry) {
        const int t = entry->d_node()->type;
        dependence = t == KLN_DEPENDENCE || t == KLN_SIMPLE_DEPENDENCE;
        return dependence;
    });
    return !dependence;
}

bool KLN2_g_node::is_profile_only() const {
    return !is_internal_kind() && geometry != nullptr && geometry->application_pointer() == nullptr &&
           geometry->profile_handle() != nullptr;
}

bool KLN2_g_node::is_isolated() const {
    const bool no_members = member_list() == nullptr || member_list()->empty();
    const bool no_p_nodes = p_nodes == nullptr || p_nodes->empty();
    const bool no_references = references == nullptr || references->empty();
    const bool no_bonds = bonds == nullptr || bonds->empty();
    return no_members && no_p_nodes && no_references && no_bonds && my_set(false) == nullptr;
}

bool KLN2_g_node::has_curve_length_bond() const {
    if (geometry_type() == 0)
        return false;
    bool found = false;
    each_entry(bonds, false, [&found](KLN2_h_node* entry) {
        found = entry->d_node()->type == KLN_CURVE_LENGTH;
        return found;
    });
    return found;
}

bool KLN2_g_node::has_pending_renormalise() const {
    if (global_data == nullptr || (global_data->scalable_sets == 0 && global_data->uni_scalable_sets == 0))
        return false;
    bool found = false;
    each_entry(bonds, false, [&found](KLN2_h_node* entry) {
        found = entry->d_node()->is_renormalise_d_node();
        return found;
    });
    return found;
}

bool KLN2_g_node::is_dependent_parametric() const {
    const int t = geometry_type();
    if (t < 4 || t > 6)
        return false;
    bool driven = false;
    each_entry(bonds, false, [&](KLN2_h_node* entry) {
        const KLN2_d_node* d = entry->d_node();
        driven = (d->type == KLN_DEPENDENCE || d->type == KLN_SIMPLE_DEPENDENCE) && d->status != PRUNED &&
                 d->dependence_g_node2() == this;
        return driven;
    });
    return driven;
}

bool KLN2_g_node::acts_as_point() const {
    const int t = geometry_type();
    if (t == 0)
        return true;
    if (t != 2 && t != 10)
        return false;
    if (freedom_count < 0 || fixed_or_frozen_own())
        return true;
    int usage = 0;
    each_entry(bonds, false, [&usage](KLN2_h_node* entry) {
        usage += entry->d_node()->freedom_usage;
        return false;
    });
    return freedom_count - usage != 3;
}

bool KLN2_g_node::has_kind20_dependency() const {
    if (global_data == nullptr || global_data->internal_20_nodes <= 0 || geometry_type() == 20)
        return false;
    // The member links nest; an explicit stack keeps the walk flat.
    KLN2_g_node_stack pending;
    pending.push(const_cast<KLN2_g_node*>(this));
    KLN2_g_node* node = nullptr;
    int guard = 0;
    while (pending.pop(&node) && ++guard < 1 << 20) {
        bool found = false;
        each_entry(node->bonds, true, [&found](KLN2_h_node* entry) {
            found = entry->d_node()->kind20_test();
            return found;
        });
        if (found)
            return true;
        if (node->member_links != nullptr)
            node->member_links->for_each([&pending](KLN2_node* link) {
                if (KLN2_g_node* g = link->as_g_node())
                    pending.push(g);
                return 0;
            });
    }
    return false;
}

void KLN2_g_node::regenerate_dependent(bool flag) {
    if (is_dependent_parametric()) {
        regenerate(flag, false, nullptr);
        return;
    }
    for (int i = 0; KLN2_g_node* member = member_g_node(i); ++i)
        member->regenerate(flag, false, nullptr);
}

// --- Geometry forwarding -----------------------------------------------------------------------------

namespace {

// The node's own geometry: none for internal kinds.
KLN2_geometry* own(const KLN2_g_node* node) {
    return node->is_internal_kind() ? nullptr : node->full_geometry();
}

} // namespace

void KLN2_g_node::count_as_pre_resolved() {
    if ((flags & COUNTED) != 0 && !is_internal_node() && manager_globals != nullptr)
        manager_globals->add_to_counter(19, 1);
}

int KLN2_g_node::compare_geometry_order(KLN2_g_node* other) {
    if (other == nullptr)
        return 0;
    if (other->as_variable_node() != nullptr && as_variable_node() == nullptr)
        return -other->compare_geometry_order(this);
    const bool mine = is_internal_kind();
    const bool theirs = other->is_internal_kind();
    if (mine && theirs)
        return 0;
    if (mine)
        return -1;
    if (theirs)
        return 1;
    const KLN2_geometry* a = full_geometry();
    const KLN2_geometry* b = other->full_geometry();
    return a != nullptr && b != nullptr ? a->compare_for_order(b) : 0;
}

void KLN2_g_node::commit_transformed_definition() {
    KLN2_geometry* g = full_geometry();
    if (g == nullptr)
        return;
    if (is_angular_node())
        g->copy_transforms_from_source();
    const int t = geometry_type();
    const bool pattern = t == 14 || t == 15 || t == 21;
    if ((is_internal_kind() || g->is_host_defined() || g->is_profile_defined()) && !pattern)
        return;
    if (KLN2_g_node* clone = clone_target(); clone != nullptr && clone->fixed_state == 0)
        g->copy_transforms_from_source();
    g->store_transformed_definition();
}

void KLN2_g_node::apply_transform(const KLN2_transform_2d& transform, bool mode) {
    if (KLN2_geometry* g = own(this))
        g->transform(transform, mode);
}

void KLN2_g_node::transform_through_cache(const KLN2_transform_2d* transform) {
    if (transform == nullptr)
        return;
    if (KLN2_geometry* g = own(this))
        g->transform_through_position_cache(*transform);
}

void KLN2_g_node::refresh_transform_copies() {
    if (KLN2_geometry* g = own(this))
        g->refresh_transform_copies();
}

void KLN2_g_node::release_geometry_caches() {
    if (KLN2_geometry* g = own(this))
        g->release_caches();
}

void KLN2_g_node::update_pattern_transform(bool keep) {
    if (KLN2_geometry* g = own(this))
        g->restart_selected_copy(keep);
}

void KLN2_g_node::prepare_status_copy() {
    if (KLN2_geometry* g = own(this))
        g->prepare_selected_copy();
    set_mode_value(2);
}

bool KLN2_g_node::set_jiggle_transform(KLN2_cycle_counter& counter, double size, int mode) {
    KLN2_geometry* g = own(this);
    if (g == nullptr || fixed_state == 0 || fixed_state == 1)
        return false;
    g->set_transform_parameters(counter.fraction(), size, mode);
    counter.advance();
    return true;
}

void KLN2_g_node::apply_freedom_steps(const double* steps, int n) {
    if (numerical_record != nullptr)
        KLN2_apply_freedom_steps(numerical_record->steps, steps, n);
}

void KLN2_g_node::apply_numerical_translation(const QTW_vec2& vector, const KLN2_transform_2d& transform) {
    if (numerical_record != nullptr)
        numerical_record->translation = vector;
    if (KLN2_geometry* g = own(this))
        g->set_current_transform(transform, false);
}

void KLN2_g_node::add_to_box(QTW_box2& box, bool flag) const {
    if (const KLN2_geometry* g = own(this))
        g->add_to_box(box, flag);
}

void KLN2_g_node::refresh_freedom_count() {
    if (const KLN2_geometry* g = full_geometry()) {
        freedom_count = KLN2_geometry_type_dof(g);
    } else if (geometry != nullptr) {
        // A bare geometry answers through a probe of its type.
        const KLN2_geometry probe(geometry->type, geometry->g2_globals, geometry->manager_globals);
        freedom_count = KLN2_geometry_type_dof(&probe);
    } else {
        freedom_count = -1;
    }
}

void KLN2_g_node::transform_geometry(const KLN2_transform_2d& transform, bool cache) {
    if (KLN2_geometry* g = own(this))
        g->set_current_transform_fitted(transform, cache);
}

void KLN2_g_node::compose_geometry_transform(const KLN2_transform_2d& transform, bool cache) {
    if (KLN2_geometry* g = own(this))
        g->set_current_transform(transform, cache);
}

void KLN2_g_node::apply_geometry_transform_copy(const KLN2_transform_2d& transform, bool cache) {
    if (KLN2_geometry* g = own(this))
        g->apply_transform_copy(transform, cache);
}

void KLN2_g_node::copy_geometry_transform(KLN2_transform_2d& out) const {
    if (const KLN2_geometry* g = full_geometry())
        g->current_transform(out);
}

void KLN2_g_node::get_geometry_transform_copy(KLN2_transform_2d& out, int index) const {
    if (const KLN2_geometry* g = full_geometry(); g != nullptr && index >= 0 && index < 4)
        out = g->get_transform_copy(index);
}

// --- Lists and records kept by the node ---------------------------------------------------------------

KLN2_hr_node_list* KLN2_g_node::ensure_references_list() {
    if (references == nullptr)
        references = new KLN2_hr_node_list(this);
    return references;
}

KLN2_cf_node_list* KLN2_g_node::ensure_cf_node_list() {
    if (cf_nodes == nullptr)
        cf_nodes = new KLN2_cf_node_list(this);
    return cf_nodes;
}

int KLN2_g_node::cf_node_count() const { return cf_nodes != nullptr ? cf_nodes->active_count : 0; }

bool KLN2_g_node::add_computed_from_nodes(KLN2_v_node* value_node, KLN2_node_list* owner_list) {
    const bool variable = as_variable_node() != nullptr;
    if (value_node == nullptr || (!variable && geometry_type() > 6) || !value_node->accepts_computed_from(this))
        return false;
    KLN2_cf_node_list* list = ensure_cf_node_list();
    if (variable) {
        auto* cf = new KLN2_cf_node(owner_list, value_node, list, context());
        if (value_node->keeps_computed_from())
            value_node->cf_entries.push(cf);
        return true;
    }
    for (int n = freedom_count - 1; n >= 0; --n)
        value_node->cf_entries.push(new KLN2_gcf_node(owner_list, value_node, list, context(), n));
    return true;
}

void KLN2_g_node::refresh_transform_bias_record() {
    if (is_internal_node() || fixed_state == 0)
        return;
    const int t = geometry_type();
    const bool simple = (t >= 0 && t <= 2) || t == 10 || is_parametric_class();
    if (!simple && t != 22 && as_variable_node() == nullptr)
        return;
    if (geometry == nullptr || geometry->is_internal())
        return;
    delete fix_value;
    fix_value = nullptr;
    double weight = 0.0;
    const int answer = request_transform_bias(&weight);
    if (answer == KLN_TRANSFORM_BIAS_CHANGE)
        fix_value = new KLN2_fix_value{0, weight};
    else if (answer == KLN_TRANSFORM_BIAS_DONT_CHANGE)
        fix_value = new KLN2_fix_value{2, weight};
}

int KLN2_g_node::reference_count() const { return references != nullptr ? references->active_count : 0; }

int KLN2_g_node::reference_total() const { return references != nullptr ? references->total_count : 0; }

bool KLN2_g_node::has_no_references() const { return references == nullptr || references->active_count == 0; }

KLN2_r_node* KLN2_g_node::reference_with_value(int value) const {
    if (references == nullptr)
        return nullptr;
    KLN2_node* entry = references->head();
    for (int i = 0, n = references->active_count; i < n && entry != nullptr; ++i) {
        auto* r = static_cast<KLN2_r_node*>(static_cast<KLN2_ap_node*>(entry)->target);
        if (r != nullptr && r->value_index == value && r->is_valid())
            return r;
        entry = entry->next();
    }
    return nullptr;
}

// --- Solved changes and regeneration -----------------------------------------------------------------------

namespace {

// The node, its members and children at every depth and, for ellipses and
// the curve kinds, the trees of its sub-items; each node once.
void collect_output_tree(KLN2_g_node* start, std::vector<KLN2_g_node*>& tree) {
    KLN2_g_node_stack pending;
    pending.push(start);
    KLN2_g_node* node = nullptr;
    while (pending.pop(&node)) {
        if (std::find(tree.begin(), tree.end(), node) != tree.end())
            continue;
        tree.push_back(node);
        auto push_list = [&pending](KLN2_node_list* list) {
            if (list != nullptr)
                list->for_each([&pending](KLN2_node* n) {
                    if (KLN2_g_node* g = n->as_g_node())
                        pending.push(g);
                    return 0;
                });
        };
        push_list(node->member_list());
        push_list(node->children);
        const int t = node->geometry_type();
        if (t >= 3 && t <= 6)
            for (int i = 0; KLN2_g_node* item = node->member_g_node(i); ++i)
                pending.push(item);
    }
}

} // namespace

void KLN2_g_node::output_solution() {
    const int t = geometry_type();
    if (is_internal_kind() || effective_node() != this || t == 14 || t == 15)
        return;
    std::vector<KLN2_g_node*> tree;
    collect_output_tree(this, tree);
    // One question for the whole tree whether anything in it moved.
    bool moved = true;
    if (tree.size() >= 2) {
        moved = false;
        for (KLN2_g_node* node : tree)
            if (!node->is_internal_kind() && !node->geometry_unmoved())
                moved = true;
    }
    for (KLN2_g_node* node : tree) {
        KLN2_geometry* g = own(node);
        if (g == nullptr)
            continue;
        if (g->is_host_defined())
            g->output_changes(moved ? 1 : 0, false);
        if (g->is_profile_defined())
            g->output_changes(moved ? 1 : 0, true);
    }
}

bool KLN2_g_node::regenerate(bool undo, bool, KLN2_node_list*) {
    KLN2_geometry* g = own(this);
    const bool result = g != nullptr && !g->is_internal() && g->regenerate_shape(undo);
    // The node and the nodes that depend on it drop their cached data.
    KLN2_g_node_stack dependents;
    collect_dependence_nodes(&dependents, true);
    dependents.push(this);
    for (int i = 0; i < dependents.size(); ++i)
        if (KLN2_geometry* d = own(dependents[static_cast<std::uint64_t>(i)]))
            d->release_caches();
    std::vector<KLN2_g_node*> tree;
    collect_output_tree(this, tree);
    for (KLN2_g_node* node : tree)
        if (node->p_nodes != nullptr)
            node->p_nodes->for_each([](KLN2_node* p) {
                static_cast<KLN2_p_node*>(p)->refresh();
                return 0;
            });
    return result;
}
