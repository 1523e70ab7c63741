#include "kln2/nodes/solver_g_nodes.h"

#include "kln2/evaluate/connected_search.h"
#include "kln2/evaluate/foa_data.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/geometry/geometry.h"
#include "kln2/geometry/point_queries.h"
#include "kln2/geometry/transform_matching.h"
#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node_walk.h"
#include "kln2/nodes/node_lists.h"
#include "kln2/nodes/r_node.h"
#include "kln2/nodes/set_g_node.h"
#include "kln2/nodes/shape_copy.h"
#include "kln2/numeric/subdiagram.h"
#include "kln2_types.h"

#include <cmath>

using namespace kln2_g_node_walk;

// --- Base behaviour of the kinds' operations ----------------------------------------------------

bool KLN2_g_node::compute(const KLN2_compute_options&) { return true; }

void KLN2_g_node::spread_not_changed(KLN2_g_node*, KLN2_g_node*) { mark_not_changed(true); }

void KLN2_g_node::spread_reset_transforms() {
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind())
        g->restart_selected_copy(false);
}

void KLN2_g_node::spread_not_consistent(int code) { mark_not_consistent(nullptr, code); }

bool KLN2_g_node::scale_factor(KLN2_scale_data*, bool) { return false; }

int KLN2_g_node::scaling_status(bool) { return status; }

namespace {

KLN2_flag_pool* pool_of(const KLN2_g_node* node) { return &node->manager_globals->flag_pool(); }

int next_class_number(KLN2_g_node* node) {
    KLN2_idimension_system* s = node->system();
    return s != nullptr ? ++s->next_group_number : 0;
}

// The geometry copy a node made from another node's geometry owns.
void adopt_copy_of(KLN2_g_node* node, const KLN2_g_node* source) {
    const KLN2_geometry* g = source->full_geometry();
    if (KLN2_geometry* copy = KLN2_exact_geometry_copy(g)) {
        node->adopt_geometry(copy, copy);
        node->refresh_freedom_count();
    }
}

void run_search(KLN2_g_node* from, KLN2_all_connected_data& data) {
    if (from == nullptr)
        return;
    KLN2_g_node_stack visited;
    from->expand_search(&data, &visited, true, nullptr);
}

} // namespace

bool KLN2_g_node::instance_transform(KLN2_transform_2d&) { return false; }

bool KLN2_g_node::check_ends(int, int, KLN2_g_node** out_node) {
    if (out_node != nullptr)
        *out_node = nullptr;
    return true;
}

void KLN2_g_node::bond_ends(int, KLN2_g_node** out_first, KLN2_g_node** out_second, bool* out_flag) {
    if (out_first != nullptr)
        *out_first = nullptr;
    if (out_second != nullptr)
        *out_second = nullptr;
    if (out_flag != nullptr)
        *out_flag = false;
}

// --- Split kinds ----------------------------------------------------------------------------------

KLN2_split_g_node::KLN2_split_g_node(KLN2_g_node* split_node, KLN2_node_list* list)
    : KLN2_g_node(split_node->full_geometry() != nullptr ? split_node->full_geometry()->application_pointer()
                                                          : nullptr,
                  list, split_node->geometry_type(), split_node->global_data, split_node->manager_globals,
                  split_node->is_internal_node(), true),
      split(split_node) {
    adopt_copy_of(this, split_node);
    release_geometry();
    set_fix_mode(split_node->fix_mode);
    if (KLN2_geometry* g = full_geometry(); g != nullptr && !is_internal_kind())
        g->register_in_position_cache();
}

namespace {

// The placement value a split kind takes over from its split node.
void take_placement_value(KLN2_g_node* node, const KLN2_g_node* from) {
    node->weight = from->drag_level >= 0 ? from->drag_distance : from->weight;
}

} // namespace

KLN2_angular_g_node::KLN2_angular_g_node(KLN2_g_node* split_node, KLN2_node_list* list)
    : KLN2_split_g_node(split_node, list) {
    drag_level = split_node->drag_level;
    direction_class = split_node->direction_class;
    coincidence_class = next_class_number(this);
    take_placement_value(this, split_node);
}

void KLN2_angular_g_node::propagate_split_status(int code) {
    KLN2_g_node* reference = angle_h != nullptr ? angle_h->far_node() : nullptr;
    if (reference == nullptr || reference->geometry_type() != 1)
        return;
    KLN2_d_node* angle = angle_h->d_node();
    if (angle->value_node != nullptr)
        return;
    const KLN2_geometry* g = full_geometry();
    const KLN2_geometry* rg = reference->full_geometry();
    if (g != nullptr && rg != nullptr) {
        const double cross = g->direction(true, true) % rg->direction(true, true);
        if (std::fabs(cross) < manager_globals->res_angular)
            return;  // perpendicular
    }
    bool passes = false;
    each_entry(bonds, false, [&](KLN2_h_node* e) {
        KLN2_g_node* far = e->far_node();
        if (far != nullptr && e->d_node()->type == KLN_PARALLEL && far->source_node() == reference->source_node()) {
            passes = true;
            return true;
        }
        return false;
    });
    if (!passes)
        passes = code == reference->status;
    if (!passes)
        return;
    if (split != nullptr)
        split->propagate_split_status(code);
    angle->set_status(code, 0);
    if (second_d != nullptr)
        second_d->set_status(NOT_CHANGED, 0);
}

KLN2_position_g_node::KLN2_position_g_node(KLN2_g_node* split_node, KLN2_node_list* list)
    : KLN2_split_g_node(split_node, list) {
    drag_level = split_node->drag_level;
    equal_radius_class = split_node->equal_radius_class;
    coincidence_class = next_class_number(this);
    concentric_class = next_class_number(this);
    take_placement_value(this, split_node);
}

KLN2_radius_g_node::KLN2_radius_g_node(KLN2_g_node* split_node, KLN2_node_list* list)
    : KLN2_split_g_node(split_node, list) {
    concentric_class = split_node->concentric_class;
    coincidence_class = next_class_number(this);
    equal_radius_class = next_class_number(this);
    if (split_node->drag_level >= 0) {
        drag_distance = split_node->drag_distance;
        drag_level = split_node->drag_level;
    }
}

// --- Clone and fix kinds ------------------------------------------------------------------------------

KLN2_clone_g_node::KLN2_clone_g_node(KLN2_g_node* node, KLN2_node_list* list)
    : KLN2_g_node(nullptr, list, node->geometry_type(), node->global_data, node->manager_globals, false, true),
      cloned(node) {
    adopt_copy_of(this, node);
    coincidence_class = node->coincidence_class;
    direction_class = node->direction_class;
    concentric_class = node->concentric_class;
    equal_radius_class = node->equal_radius_class;
    line_class = node->line_class;
}

KLN2_fix_g_node::KLN2_fix_g_node(KLN2_g_node* node) : KLN2_clone_g_node(node, node->list()) {}

KLN2_fix_g_node::KLN2_fix_g_node(KLN2_g_node* node, KLN2_node_list* list) : KLN2_clone_g_node(node, list) {
    direction_class = node->direction_class;
    coincidence_class = node->coincidence_class;
    drag_level = node->drag_level;
    set_fix_mode(node->fix_mode);
    take_placement_value(this, node);
    KLN2_g_node* set = node->my_set(false);
    node->move_to_list(list, nullptr);
    if (set != nullptr) {
        move_to_list(set->member_list(), nullptr);
        if (KLN2_set_g_node* set_node = set->as_set_g_node())
            set_node->count_free_members();
    }
}

// --- Scalable kinds ---------------------------------------------------------------------------------

KLN2_scalable_g_node::KLN2_scalable_g_node(KLN2_g_node* scaled, KLN2_node_list* list)
    : KLN2_g_node(nullptr, list, 19, scaled->global_data, scaled->manager_globals), node(scaled) {
    KLN2_scalable_set_computing_object data(pool_of(this), this);
    run_search(scaled, data);
    set_status(RESOLVED, 0);
}

KLN2_foa_data* KLN2_scalable_g_node::foa_data() {
    if (foa_ == nullptr)
        foa_ = std::make_unique<KLN2_foa_data>(this, 1);
    return foa_.get();
}

int KLN2_scalable_g_node::scaling_status(bool) { return node != nullptr ? node->status : status; }

void KLN2_scalable_g_node::finish_compute() {
    restore_own_bonds();
    refresh_rows();
    if (status == RESOLVED)
        set_status(UNDER_DEF, 0);
}

bool KLN2_scalable_g_node::compute(const KLN2_compute_options& options) {
    if (status != RESOLVED) {
        finish_compute();
        return true;
    }
    const int code = scaling_status(options.bytes[0] != 0);
    finish_compute();
    if (code == 0) {
        if (options.bytes[0] != 0)
            reset_scaling();
        return true;
    }
    if (code >= 6 && code <= 9) {
        if (options.bytes[0] != 0)
            mark_not_changed(true);
        return true;
    }
    if (code == 10)
        return false;
    KLN2_scale_data record;
    if (!scale_factor(&record, options.bytes[1] != 0) || !scales_group())
        return false;
    if (std::fabs(record.factor - 1.0) <= manager_globals->res_angular)
        return true;
    if (options.bytes[2] != 0)
        mark_changed();
    KLN2_scale_search_data data(pool_of(this), record.factor, record.centre);
    if (KLN2_v_node* d = scaling_d_node())
        data.excluded = d->as_d_node();
    run_search(node, data);
    return true;
}

KLN2_d_scalable_g_node::KLN2_d_scalable_g_node(KLN2_node_list* list, KLN2_d_node* scaling_d_node_, KLN2_g_node* scaled,
                                               KLN2_d_node* centre_d_node)
    : KLN2_scalable_g_node(scaled, list), scaling(scaling_d_node_), centre(centre_d_node) {
    if (scaling != nullptr && scaling->first_h != nullptr)
        scaling->first_h->move_to_list_head();
}

void KLN2_d_scalable_g_node::mark_not_changed(bool moved) {
    if (scaling != nullptr)
        scaling->set_status(NOT_CHANGED, 0);
    KLN2_g_node::mark_not_changed(moved);
}

void KLN2_d_scalable_g_node::spread_not_changed(KLN2_g_node*, KLN2_g_node*) {
    if (scaling != nullptr)
        scaling->first_node->spread_not_changed(scaling->second_node, nullptr);
}

void KLN2_d_scalable_g_node::spread_reset_transforms() {
    if (scaling == nullptr)
        return;
    KLN2_reset_transforms_data data(pool_of(this));
    run_search(scaling->first_node, data);
}

void KLN2_d_scalable_g_node::spread_not_consistent(int code) {
    if (scaling == nullptr)
        return;
    scaling->set_status(code, 0);
    scaling->first_node->mark_not_consistent(scaling->second_node, code);
}

void KLN2_d_scalable_g_node::refresh_rows() {
    if (scaling != nullptr)
        scaling->refresh_row();
}

void KLN2_d_scalable_g_node::detach_own_bonds() {
    if (scaling != nullptr) {
        scaling->detach_h_nodes();
        scaling->on_detach();
    }
}

void KLN2_d_scalable_g_node::restore_own_bonds() {
    if (scaling != nullptr) {
        scaling->restore_h_nodes();
        scaling->on_restore();
    }
}

bool KLN2_d_scalable_g_node::scale_factor(KLN2_scale_data* record, bool) {
    if (scaling == nullptr)
        return false;
    double c = 0.0;
    if (!scaling->measure_current_value(&c))
        return false;
    const double a = scaling->target_value();
    const double r = manager_globals->res_linear;
    if (r > std::fabs(a) || r > std::fabs(c) || (a < 0.0) != (c < 0.0))
        return false;
    record->factor = a / c;
    QTW_vec2 at(0.0, 0.0);
    if (KLN2_scale_centre_from_pair(&at, centre, scaling)) {
        record->centre = at;
    } else {
        const KLN2_geometry* g1 = scaling->first_node->full_geometry();
        const KLN2_geometry* g2 = scaling->second_node->full_geometry();
        if (g1 != nullptr && g2 != nullptr)
            record->centre = 0.5 * (g1->position() + g2->position());
    }
    return true;
}

KLN2_g_node* KLN2_d_scalable_g_node::scaling_g_node() const { return scaling != nullptr ? scaling->first_node : nullptr; }

int KLN2_d_scalable_g_node::scaling_status(bool update) {
    if (scaling == nullptr)
        return status;
    KLN2_g_node* a = scaling->first_node;
    KLN2_g_node* b = scaling->second_node;
    const int s = a->status < b->status ? a->status : b->status;
    if (update && s < 10) {
        if (s >= 6 && s <= 9) {
            scaling->set_status(NOT_CHANGED, 0);
            a->set_status(NOT_CHANGED, 0);
            b->set_status(NOT_CHANGED, 0);
        } else {
            a->set_status(s, 0);
            b->set_status(s, 0);
        }
    }
    return s;
}

KLN2_v_node* KLN2_d_scalable_g_node::scaling_d_node() const { return scaling; }

void KLN2_d_scalable_g_node::reset_scaling() {
    if (scaling != nullptr)
        scaling->set_relation_status(0);
}

KLN2_r_scalable_g_node::KLN2_r_scalable_g_node(KLN2_node_list* list, KLN2_r_node* relation_node, KLN2_g_node* scaled)
    : KLN2_scalable_g_node(scaled, list), relation(relation_node) {}

void KLN2_r_scalable_g_node::mark_not_changed(bool moved) {
    if (relation != nullptr) {
        if (KLN2_g_node* first = relation->first_node())
            first->lower_status(NOT_CHANGED);
        relation->set_status(NOT_CHANGED, 0);
    }
    KLN2_g_node::mark_not_changed(moved);
}

void KLN2_r_scalable_g_node::spread_not_changed(KLN2_g_node* first, KLN2_g_node* second) {
    if (relation != nullptr && relation->first_node() != nullptr)
        relation->first_node()->spread_not_changed(first, second);
}

void KLN2_r_scalable_g_node::spread_reset_transforms() {
    if (relation != nullptr && relation->first_node() != nullptr)
        relation->first_node()->spread_reset_transforms();
}

void KLN2_r_scalable_g_node::spread_not_consistent(int code) {
    if (relation == nullptr)
        return;
    relation->set_status(code, 0);
    if (relation->first_node() != nullptr)
        relation->first_node()->spread_not_consistent(code);
}

bool KLN2_r_scalable_g_node::scale_factor(KLN2_scale_data* record, bool) {
    if (relation == nullptr || relation->first_node() == nullptr)
        return false;
    KLN2_g_node* first = relation->first_node();
    const KLN2_geometry* g = first->full_geometry();
    if (g == nullptr)
        return false;
    const double target = relation->target_value();
    const double lin = manager_globals->res_linear;
    double b = 0.0;
    if (g->type == 3)
        b = g->ellipse_major_radius(true);
    else
        b = g->circle_radius(true);
    if (g->zero_distance() > std::fabs(b))
        return false;
    if (std::fabs(b) < lin || std::fabs(target) < lin)
        return false;
    record->factor = target / b;
    QTW_vec2 at(0.0, 0.0);
    KLN2_d_node* driving = relation->driving_d_node();
    if (driving != nullptr && (KLN2_scale_centre_from_pair(&at, driving, driving->twin()) ||
                               KLN2_scale_centre_from_d_node(&at, driving)))
        record->centre = at;
    else
        record->centre = g->position();
    return true;
}

KLN2_g_node* KLN2_r_scalable_g_node::scaling_g_node() const {
    return relation != nullptr ? relation->first_node() : nullptr;
}

int KLN2_r_scalable_g_node::scaling_status(bool update) {
    KLN2_g_node* first = relation != nullptr ? relation->first_node() : nullptr;
    const int s = first != nullptr ? first->status : status;
    if (update && s >= 6 && s <= 9 && relation != nullptr)
        relation->set_status(NOT_CHANGED, 0);
    return s;
}

KLN2_v_node* KLN2_r_scalable_g_node::scaling_d_node() const { return relation; }

void KLN2_r_scalable_g_node::reset_scaling() {
    if (relation != nullptr)
        relation->set_relation_status(0);
}

bool KLN2_scale_centre_from_d_node(QTW_vec2* out, const KLN2_d_node* d_node) {
    if (d_node == nullptr)
        return false;
    KLN2_g_node* centre = d_node->centre_point_node();
    const KLN2_geometry* g = centre != nullptr ? centre->full_geometry() : nullptr;
    if (g == nullptr)
        return false;
    *out = g->position();
    return true;
}

bool KLN2_scale_centre_from_pair(QTW_vec2* out, const KLN2_d_node* d_node, const KLN2_d_node* relation) {
    if (relation != nullptr && d_node != nullptr) {
        // Among the bonds of the relation's first end: the dimension whose
        // partner is d_node, and then one whose first end is that one's.
        KLN2_g_node* root = relation->first_node;
        KLN2_g_node* partner_end = nullptr;
        each_entry(root->bonds, true, [&](KLN2_h_node* e) {
            if (e->d_node()->twin() == d_node) {
                partner_end = e->d_node()->first_node;
                return true;
            }
            return false;
        });
        KLN2_g_node* found = nullptr;
        if (partner_end != nullptr)
            each_entry(root->bonds, true, [&](KLN2_h_node* e) {
                if (e->d_node()->first_node == partner_end && e->d_node() != d_node) {
                    found = partner_end;
                    return true;
                }
                return false;
            });
        if (found != nullptr && found->full_geometry() != nullptr) {
            *out = found->full_geometry()->position();
            return true;
        }
    }
    return KLN2_scale_centre_from_d_node(out, d_node);
}

// --- Affine kind ----------------------------------------------------------------------------------------

KLN2_affine_g_node::KLN2_affine_g_node(KLN2_node_list* list, KLN2_d_node* a, KLN2_d_node* b, KLN2_d_node* c,
                                       KLN2_d_node* d, int mode_value, int value_, int no_first_value,
                                       KLN2_model_counts* data, KLN2_manager_globals* manager)
    : KLN2_g_node(nullptr, list, 19, data, manager), mode(mode_value), value(value_), no_first(no_first_value) {
    slots[0] = c;
    first_d = c;
    slots[1] = d != nullptr ? d : a;
    slots[2] = b;
    if (no_first != 0 || mode == 64)
        slots[0] = nullptr;
    KLN2_affine_set_computing_object search(pool_of(this), this, mode, value);
    run_search(last_filled_end(), search);
    set_status(RESOLVED, 0);
}

KLN2_g_node* KLN2_affine_g_node::first_filled_end() const {
    for (KLN2_d_node* d : slots)
        if (d != nullptr)
            return d->first_node;
    return nullptr;
}

KLN2_g_node* KLN2_affine_g_node::last_filled_end() const {
    for (int i = 2; i >= 0; --i)
        if (slots[i] != nullptr)
            return slots[i]->first_node;
    return nullptr;
}

void KLN2_affine_g_node::finish_compute() {
    restore_own_bonds();
    refresh_rows();
    if (status == RESOLVED)
        set_status(UNDER_DEF, 0);
}

bool KLN2_affine_g_node::compute(const KLN2_compute_options& options) {
    if (status != RESOLVED) {
        finish_compute();
        return true;
    }
    int lowest = 15;
    for (KLN2_d_node* d : slots)
        if (d != nullptr)
            for (KLN2_g_node* end : {d->first_node, d->second_node})
                if (end->status < lowest)
                    lowest = end->status;
    finish_compute();
    if (lowest == 0) {
        if (options.bytes[0] != 0)
            for (KLN2_d_node* d : slots)
                if (d != nullptr)
                    d->set_status(0, 0);
        return true;
    }
    if (lowest >= 1 && lowest <= 5) {
        if (options.bytes[0] != 0) {
            KLN2_group_status_data failed(pool_of(this), NOT_RESOLVABLE);
            run_search(first_filled_end(), failed);
        }
        return true;
    }
    if (lowest >= 6 && lowest <= 9) {
        mark_not_changed(true);
        return true;
    }
    if (lowest == 10)
        return false;
    if (no_first != 0 || mode == 64)
        slots[0] = first_d;
    KLN2_affine_data map;
    bool unchanged = false;
    const int result = KLN2_solve_affine(slots, mode, value, collection_tag, manager_globals->res_linear, &map,
                                         &unchanged);
    if (no_first != 0 || mode == 64)
        slots[0] = nullptr;
    if (result == 0 || result == -1)
        return false;
    if (!unchanged) {
        if (options.bytes[2] != 0)
            mark_changed();
        // Every free node of the group follows the map.
        KLN2_set_computing_data group(pool_of(this), this);
        run_search(first_filled_end(), group);
        for (int i = 0; i < group.group.size(); ++i)
            if (KLN2_geometry* g = group.group[static_cast<std::uint64_t>(i)]->full_geometry())
                map.move_geometry(g, false);
    }
    return true;
}

void KLN2_affine_g_node::mark_not_changed(bool moved) {
    for (KLN2_d_node* d : slots)
        if (d != nullptr)
            d->set_status(NOT_CHANGED, 0);
    KLN2_g_node::mark_not_changed(moved);
}

void KLN2_affine_g_node::spread_not_changed(KLN2_g_node*, KLN2_g_node*) {
    KLN2_group_status_data data(pool_of(this), NOT_CHANGED);
    run_search(first_filled_end(), data);
}

void KLN2_affine_g_node::spread_reset_transforms() {
    KLN2_reset_transforms_data data(pool_of(this));
    run_search(first_filled_end(), data);
}

void KLN2_affine_g_node::spread_not_consistent(int code) {
    for (KLN2_d_node* d : slots) {
        if (d == nullptr)
            continue;
        if (d->is_renormalise_d_node()) {
            d->first_node->spread_not_changed(nullptr, nullptr);
            d->first_node->mark_not_consistent(d->second_node, code);
        } else {
            d->set_status(code, 0);
            d->first_node->lower_status(code);
            d->second_node->lower_status(code);
        }
    }
}

void KLN2_affine_g_node::refresh_rows() {
    for (KLN2_d_node* d : slots)
        if (d != nullptr)
            d->refresh_row();
}

void KLN2_affine_g_node::detach_own_bonds() {
    for (KLN2_d_node* d : slots)
        if (d != nullptr) {
            d->detach_h_nodes();
            d->on_detach();
        }
}

void KLN2_affine_g_node::restore_own_bonds() {
    for (KLN2_d_node* d : slots)
        if (d != nullptr) {
            d->restore_h_nodes();
            d->on_restore();
        }
}

KLN2_foa_data* KLN2_affine_g_node::foa_data() {
    if (foa_ == nullptr)
        foa_ = std::make_unique<KLN2_foa_data>(this, 2);
    return foa_.get();
}

int KLN2_solve_affine(KLN2_d_node* const*, int, int, std::int64_t, double, KLN2_affine_data*, bool*) { return 0; }

// --- Numerical kind ---------------------------------------------------------------------------------------

KLN2_numerical_g_node::KLN2_numerical_g_node(KLN2_subdiagram* subdiagram_, KLN2_node_list* list,
                                             KLN2_model_counts* data, KLN2_manager_globals* manager)
    : KLN2_g_node(nullptr, list, 19, data, manager), sub(subdiagram_) {
    if (sub != nullptr) {
        for (int i = 0; i < sub->entry_nodes.size(); ++i)
            sub->entry_nodes[static_cast<std::uint64_t>(i)]->chain_node = this;
    }
    set_status(RESOLVED, 0);
    if (sub != nullptr) {
        for (int i = 0; i < sub->entry_nodes.size(); ++i)
            sub->entry_nodes[static_cast<std::uint64_t>(i)]->reset_geometry_state(false, false, true);
        sub->forget_row_values();
    }
}

void KLN2_numerical_g_node::unlink_from_graph() {
    if (sub != nullptr)
        for (int i = 0; i < sub->entry_nodes.size(); ++i)
            if (sub->entry_nodes[static_cast<std::uint64_t>(i)]->chain_node == this)
                sub->entry_nodes[static_cast<std::uint64_t>(i)]->chain_node = nullptr;
    delete sub;
    sub = nullptr;
    KLN2_g_node::unlink_from_graph();
}

void KLN2_numerical_g_node::finish_compute() {
    if (sub != nullptr)
        sub->set_status(UNDER_DEF);
    set_status(UNDER_DEF, 0);
    refresh_rows();
}

bool KLN2_numerical_g_node::compute(const KLN2_compute_options& options) {
    if (status != RESOLVED)
        return true;
    if (sub == nullptr)
        return false;
    const int result = sub->solve(options.bytes[0] != 0, options.bytes[1] != 0);
    KLN2_idimension_system* s = system();
    if (result == 0) {
        finish_compute();
        return false;
    }
    if (result == 1) {
        refresh_rows();
        if (options.bytes[2] != 0 && s != nullptr)
            s->evaluation_phase = 4;
        return true;
    }
    if (result == 2 || result == 3)
        finish_compute();
    if (options.bytes[2] != 0) {
        if (sub->has_unsatisfied_valued_row() && s != nullptr)
            s->evaluation_phase = 4;
        if (sub->changed)
            mark_changed();
        for (int i = 0; (flags & MARKED_WITH_MEMBERS) == 0 && i < sub->entry_nodes.size(); ++i) {
            KLN2_g_node* entry = sub->entry_nodes[static_cast<std::uint64_t>(i)];
            if ((entry->flags & MARKED_WITH_MEMBERS) != 0 || entry->is_fixed(false))
                mark_changed();
        }
    }
    return true;
}

namespace {

// The first entry node of a subdiagram that does not pass its pass-over test.
KLN2_g_node* first_open_entry(const KLN2_subdiagram* sub) {
    if (sub == nullptr)
        return nullptr;
    for (int i = sub->entry_nodes.size() - 1; i >= 0; --i) {
        KLN2_g_node* node = sub->entry_nodes[static_cast<std::uint64_t>(i)];
        if (!node->is_held())
            return node;
    }
    return nullptr;
}

} // namespace

void KLN2_numerical_g_node::spread_not_changed(KLN2_g_node* first, KLN2_g_node* second) {
    if (KLN2_g_node* entry = first_open_entry(sub))
        entry->spread_not_changed(first, second);
}

void KLN2_numerical_g_node::spread_reset_transforms() {
    if (KLN2_g_node* entry = first_open_entry(sub))
        entry->spread_reset_transforms();
}

void KLN2_numerical_g_node::spread_not_consistent(int code) {
    if (sub == nullptr)
        return;
    sub->set_status(code);
    // The boundary bonds: rows with exactly one end in the subdiagram,
    // taken on the outside end.
    KLN2_h_node_stack boundary;
    for (int i = sub->rows.size() - 1; i >= 0; --i) {
        KLN2_d_node* row = sub->rows[static_cast<std::uint64_t>(i)];
        const bool first_in = sub->entry_nodes.contains(row->first_node);
        const bool second_in = sub->entry_nodes.contains(row->second_node);
        if (first_in != second_in)
            boundary.push(first_in ? row->second_h() : row->first_h);
    }
    if (boundary.size() > 0)
        mark_not_consistent_group(&boundary, code);
}

void KLN2_numerical_g_node::refresh_rows() {
    if (sub != nullptr)
        sub->refresh_rows();
}

void KLN2_numerical_g_node::prepare_output(bool with_status) {
    if (sub != nullptr)
        sub->solved = false;
    KLN2_g_node::prepare_output(with_status);
}

bool KLN2_numerical_g_node::search_visit(KLN2_g_node_stack* found, KLN2_g_node* arrived_from, KLN2_flag* flag,
                                         KLN2_g_node_stack* visited, bool restart, KLN2_h_node_stack* bonds_out) {
    flag->set_mark(this);
    visited->push(this);
    if (sub == nullptr)
        return true;
    for (int i = sub->entry_nodes.size() - 1; i >= 0; --i) {
        KLN2_g_node* entry = sub->entry_nodes[static_cast<std::uint64_t>(i)];
        if (entry == arrived_from || flag->is_marked(entry))
            continue;
        if (!entry->search_visit(found, this, flag, visited, restart, bonds_out))
            return false;
    }
    return true;
}

KLN2_foa_data* KLN2_numerical_g_node::foa_data() {
    if (foa_ == nullptr)
        foa_ = std::make_unique<KLN2_foa_data>(this, 3);
    return foa_.get();
}

// --- Over-defined sub-part kind -------------------------------------------------------------------------------

KLN2_part_od_sub_g_node::KLN2_part_od_sub_g_node(KLN2_subdiagram* subdiagram_, KLN2_node_list* list, void* part,
                                                 KLN2_model_counts* data, KLN2_manager_globals* manager)
    : KLN2_g_node(nullptr, list, 19, data, manager), sub(subdiagram_) {
    if (sub != nullptr) {
        sub->prepare_sub_part(part);
        for (int i = 0; i < sub->entry_nodes.size(); ++i)
            sub->entry_nodes[static_cast<std::uint64_t>(i)]->chain_node = this;
    }
}

void KLN2_part_od_sub_g_node::unlink_from_graph() {
    if (sub != nullptr)
        for (int i = 0; i < sub->entry_nodes.size(); ++i)
            if (sub->entry_nodes[static_cast<std::uint64_t>(i)]->chain_node == this)
                sub->entry_nodes[static_cast<std::uint64_t>(i)]->chain_node = nullptr;
    delete sub;
    sub = nullptr;
    KLN2_g_node::unlink_from_graph();
}

bool KLN2_part_od_sub_g_node::compute(const KLN2_compute_options& options) {
    finish_compute();
    if (options.bytes[2] != 0)
        mark_changed();
    return true;
}

void KLN2_part_od_sub_g_node::finish_compute() {
    if (sub != nullptr)
        sub->reset();
    if (status == RESOLVED)
        set_status(UNDER_DEF, 0);
}
