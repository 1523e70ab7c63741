// The world's model registry: creating sets, groups, reference sets and
// instances, moving instance sets between groups, transforming and erasing,
// demand loading and unloading, and the bookkeeping that makes held results
// stale; with the world's side of demand unloading and of the primitive
// properties.

#include <climits>

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/world.h"
#include "v6n/model/demand_unload.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/flag.h"
#include "v6n/model/primitive_property.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"

namespace {

// A transform from a host matrix, the identity for null.
VZ_transform3 transform_of(const double (*matrix)[4])
{
    VZ_transform3 t;
    if (matrix) {
        double m[4][4];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = matrix[r][c];
        t.set_transform(m);
    }
    return t;
}

// Takes an entry off a typed stack wherever it stands.
template <class Stack, class T>
void take_off(Stack& stack, T* entry)
{
    stack.remove(entry);
}

} // namespace

int VZ_world::allocate_tag()
{
    if (next_tag_ == INT_MAX)
        return 0;
    V6N_lock_guard guard(&tag_mutex_);
    if (next_tag_ == INT_MAX)
        return 0;
    return ++next_tag_;
}

void VZ_world::release_last_tag()
{
    V6N_lock_guard guard(&tag_mutex_);
    if (next_tag_ > 0)
        --next_tag_;
}

// ---- Creation ------------------------------------------------------------------------------

V6N_OUTCOME VZ_world::add_set(V6N_AG* ap, V6N_set** out)
{
    *out = nullptr;
    mark_results_changed();
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    V6N_set* set = V6N_core_new<V6N_set>(ap, tag, this, nullptr);
    if (!set)
        return V6N_OUTCOME_ERROR;
    sets_.push(set);
    instance_sets_.push(set);
    all_.push(set);
    collision_results_validity_ = 2;
    collision_reset_pending_ = true;
    reset_unload_managers_unless_done();
    tally_.changed = true;
    ++tally_.additions;
    ++tally_.set_additions;
    ++settings_.added_entity_count;
    *out = set;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::add_reference_set(V6N_AG* ap, V6N_set** out)
{
    *out = nullptr;
    mark_results_changed();
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    V6N_set* set = V6N_core_new<V6N_set>(ap, tag, this, nullptr);
    if (!set)
        return V6N_OUTCOME_ERROR;
    set->set_copy_set(set);
    reference_sets_.push(set);
    all_.push(set);
    tally_.changed = true;
    ++tally_.additions;
    ++tally_.reference_set_additions;
    ++settings_.added_entity_count;
    *out = set;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::add_group(V6N_AG* ap, V6N_set** out)
{
    *out = nullptr;
    mark_results_changed();
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    V6N_set* group = V6N_core_new<V6N_set>(ap, tag, this, nullptr);
    if (!group)
        return V6N_OUTCOME_ERROR;
    group->set_is_group(true);
    groups_.push(group);
    all_.push(group);
    ++settings_.added_entity_count;
    *out = group;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::add_instance_of_set(V6N_AG* ap, V6N_set* set, const double (*matrix)[4],
                                          V6N_instance_set** out)
{
    *out = nullptr;
    mark_results_changed();
    const int tag = allocate_tag();
    if (tag == 0)
        return V6N_OUTCOME_TOO_MANY_ENTITIES;
    VZ_transform3 t = transform_of(matrix);
    if (matrix && !t.is_rigid(resolution_->resnor()))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    V6N_instance_set* instance = V6N_core_new<V6N_instance_set>(ap, tag, set, &t, this, nullptr);
    if (!instance)
        return V6N_OUTCOME_ERROR;
    instance_sets_.push(instance);
    all_.push(instance);
    set->added_instance();
    set->set_vz_uptodate(false);
    collision_results_validity_ = 2;
    collision_reset_pending_ = true;
    reset_unload_managers_unless_done();
    tally_.changed = true;
    ++tally_.additions;
    ++tally_.instance_additions;
    ++settings_.added_entity_count;
    *out = instance;
    return V6N_OUTCOME_OK;
}

// ---- Groups -------------------------------------------------------------------------------

V6N_OUTCOME VZ_world::move_to_group(V6N_primitive* instance, V6N_set* group)
{
    if (!instance || !instance->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    return move_instance_to_group(static_cast<V6N_instance_set*>(instance), group);
}

V6N_OUTCOME VZ_world::move_instance_to_group(V6N_instance_set* instance, V6N_set* group)
{
    if (group) {
        const V6N_instance_set::V6N_instance_set_type kind = instance->what_type_of_set();
        if (kind == V6N_instance_set::type_reference_set || kind == V6N_instance_set::type_replica_set || !group->is_group())
            return V6N_OUTCOME_UNEXPECTED_ENTITY;
        if (instance->my_group() == group)
            return V6N_OUTCOME_OK;
        // A member of another group leaves it first, so that no group keeps
        // a member that belongs elsewhere.
        V6N_set* old = instance->my_group();
        if (!group->add_set(instance))
            return V6N_OUTCOME_UNEXPECTED_ENTITY;
        if (old && old->get_sets())
            old->get_sets()->remove(instance);
        mark_results_changed();
    } else {
        if (V6N_set* old = instance->my_group()) {
            if (old->get_sets())
                old->get_sets()->remove(instance);
            instance->set_my_group(nullptr);
        }
        mark_results_changed();
    }
    collision_reset_pending_ = true;
    return V6N_OUTCOME_OK;
}

// ---- Transforms ------------------------------------------------------------------------------

V6N_OUTCOME VZ_world::set_transform(V6N_primitive* node, const double (*matrix)[4])
{
    if (!node || !node->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    if (!matrix)
        return V6N_OUTCOME_OK;
    V6N_instance_set* instance = static_cast<V6N_instance_set*>(node);
    const VZ_transform3 wanted = transform_of(matrix);
    VZ_transform3* current = instance->my_transform();
    const VZ_transform3 identity;
    if ((current ? current : &identity)->same_transform(&wanted, resolution_))
        return V6N_OUTCOME_OK;
    if (!current) {
        VZ_transform3 id;
        instance->replace_transform(&id);
        current = instance->my_transform();
        if (!current)
            return V6N_OUTCOME_ERROR;
    }
    // The relative move R = wanted . current^-1.
    VZ_transform3 relative;
    relative.set_inverse(current);
    wanted.apply(&relative);
    double r[4][4];
    relative.output(r);
    if (node->am_i_a(V6N_PRIMITIVE_TYPE_SET))
        return set_has_changed(static_cast<V6N_set*>(instance), r);
    return transform_instance_set(instance, r);
}

V6N_OUTCOME VZ_world::transform_instance_set(V6N_instance_set* instance, const double (*matrix)[4])
{
    mark_results_changed();
    VZ_transform3 t = transform_of(matrix);
    if (matrix && !t.is_rigid(resolution_->resnor()))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    instance->geometry_transformed(matrix ? &t : nullptr);
    instance->mark_vz_region_for_recompute();
    instance->mark_imprint_changed();
    instance->container_status_changed();
    collision_results_validity_ = 2;
    if (!bisection_step_running_)
        touching_results_kept_ = false;
    tally_.changed = true;
    ++tally_.instance_transforms;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::set_has_changed(V6N_set* set, const double (*matrix)[4])
{
    V6N_timer_scope timing(current_timer_, "VZ_world::set_has_changed", 1);
    if (set->is_group())
        return set->transform_group(matrix) ? V6N_OUTCOME_OK : V6N_OUTCOME_ERROR;
    mark_results_changed();
    set->mark_imprint_changed();
    VZ_transform3 t = transform_of(matrix);
    if (matrix && (!t.is_rigid(resolution_->resnor()) || t.is_reflection()))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    if (ylt_callbacks_.application) {
        set->erase_ylt_data();
        V6N_YLT_call_set_changed(ylt_callbacks_, cast_v6n_node(set), matrix);
    }
    if (!matrix) {
        set->blowup_vertex_cache();
        set->get_cached_fin_edges()->clear();
    }
    if (set->type() == VZN_REFERENCE_SET) {
        for (int i = instance_sets_.size() - 1; i >= 0; --i) {
            V6N_instance_set* instance = nullptr;
            instance_sets_.examine(&instance, i);
            if (instance != set && instance->reference_set() == set) {
                instance->mark_vz_region_for_recompute();
                instance->mark_imprint_changed();
            }
        }
    }
    set->geometry_changed(matrix ? &t : nullptr);
    if (!matrix) {
        set->erase_rnv_data();
        reset_unload_managers_unless_done();
    }
    set->container_status_changed();
    collision_results_validity_ = 2;
    if (!bisection_step_running_)
        touching_results_kept_ = false;
    if (set->type() == VZN_REFERENCE_SET)
        ++tally_.reference_set_changes;
    else
        ++tally_.set_changes;
    tally_.changed = true;
    if (!matrix)
        set->destroy_face_boxes_tree();
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::get_transform(V6N_primitive* primitive, double (*matrix)[4]) const
{
    if (!matrix)
        return V6N_OUTCOME_ERROR;
    const VZ_transform3* t = primitive ? primitive->my_transform() : nullptr;
    if (t) {
        t->output(matrix);
    } else {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                matrix[r][c] = r == c ? 1.0 : 0.0;
    }
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::get_application_object_pointer(V6N_primitive* primitive, V6N_AG** out) const
{
    if (!out)
        return V6N_OUTCOME_OK;
    *out = primitive->get_ap();
    return *out ? V6N_OUTCOME_OK : V6N_OUTCOME_ERROR;
}

V6N_OUTCOME VZ_world::set_application_object_pointer(V6N_primitive* primitive, V6N_AG* ap)
{
    primitive->set_ap(ap);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::get_reference_set_of_instance(V6N_primitive* node, V6N_NODE** out) const
{
    if (!node || !out)
        return V6N_OUTCOME_ERROR;
    *out = nullptr;
    if (node->am_i_a(V6N_PRIMITIVE_TYPE_SET) || !node->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
        return V6N_OUTCOME_OK;
    *out = cast_v6n_node(static_cast<V6N_instance_set*>(node)->reference_set());
    return V6N_OUTCOME_OK;
}

// ---- Erasing ------------------------------------------------------------------------------------

V6N_OUTCOME VZ_world::erase_group(V6N_set* group)
{
    V6N_timer_scope timing(current_timer_, "VZ_world::erase_set", 1);
    if (!group->is_group())
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    take_off(groups_, group);
    take_off(all_, group);
    if (group->get_sets() && !group->get_sets()->empty()) {
        mark_results_changed();
        group->release_my_sets();
    }
    V6N_core_delete(group);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::erase_instance_of_set(V6N_instance_set* instance, bool keep_in_list)
{
    mark_results_changed();
    if (!keep_in_list) {
        take_off(instance_sets_, instance);
        take_off(all_, instance);
    }
    instance->mark_imprint_changed();
    instance->mark_vz_region_for_recompute();
    take_off(active_collision_sets_, instance);
    instance->container_status_changed();
    collision_results_validity_ = 2;
    const bool is_set = instance->am_i_a(V6N_PRIMITIVE_TYPE_SET);
    if (!is_set) {
        tally_.changed = true;
        ++tally_.erasures;
        ++tally_.instance_erasures;
    }
    if (V6N_set* group = instance->my_group()) {
        if (group->get_sets())
            group->get_sets()->remove(instance);
        instance->set_my_group(nullptr);
    }
    if (unload_candidates_)
        unload_candidates_->remove_instance(instance);
    V6N_set* set = instance->reference_set();
    if (set && set != instance)
        set->erased_instance();
    V6N_RNV_call_erased(rnv_callbacks_, instance->get_ap());
    V6N_YLT_call_erased(ylt_callbacks_, instance->get_ap());
    if (is_set)
        forget_external_vertices(static_cast<V6N_set*>(instance));
    V6N_core_delete(instance);
    return V6N_OUTCOME_OK;
}

void VZ_world::forget_external_vertices(V6N_set* set)
{
    V6N_vertex_stack* vertices = set->get_external_vertices();
    for (int i = 0; i < vertices->size(); ++i) {
        V6N_vertex* v = nullptr;
        vertices->examine(&v, i);
        vertices_.remove(v);
        all_.remove(v);
    }
}

V6N_OUTCOME VZ_world::erase_set(V6N_set* set, bool erasing_all, V6N_instance_set_stack* instances)
{
    V6N_timer_scope timing(current_timer_, "VZ_world::erase_set", 1);
    mark_results_changed();
    const bool reference = set->type() == VZN_REFERENCE_SET;
    if (!erasing_all) {
        if (reference)
            take_off(reference_sets_, set);
        else
            take_off(sets_, set);
    }
    for (int i = active_collision_sets_.size() - 1; i >= 0; --i) {
        V6N_instance_set* s = nullptr;
        active_collision_sets_.examine(&s, i);
        if (s == set || s->reference_set() == set)
            active_collision_sets_.remove(s);
    }
    if (instances) {
        V6N_instance_set* instance = nullptr;
        while (instances->pop(&instance))
            erase_instance_of_set(instance, erasing_all);
    } else {
        // Every instance placing this set, oldest first.
        V6N_instance_set_stack found;
        for (int i = instance_sets_.size() - 1; i >= 0; --i) {
            V6N_instance_set* instance = nullptr;
            instance_sets_.examine(&instance, i);
            if (instance != set && instance->reference_set() == set)
                found.push(instance);
        }
        for (int i = found.size() - 1; i >= 0; --i) {
            V6N_instance_set* instance = nullptr;
            found.examine(&instance, i);
            erase_instance_of_set(instance, false);
        }
    }
    if (set->is_loaded())
        unload_set(set);
    if (unload_candidates_)
        unload_candidates_->remove_set(set);
    tally_.changed = true;
    ++tally_.erasures;
    if (reference)
        ++tally_.reference_set_erasures;
    else
        ++tally_.set_erasures;
    V6N_OUTCOME outcome = V6N_OUTCOME_OK;
    if (reference) {
        V6N_RNV_call_erased(rnv_callbacks_, set->get_ap());
        V6N_YLT_call_erased(ylt_callbacks_, set->get_ap());
        take_off(all_, set);
        forget_external_vertices(set);
        V6N_core_delete(set);
    } else {
        outcome = erase_instance_of_set(set, false);
    }
    return outcome;
}

V6N_OUTCOME VZ_world::erase_all()
{
    V6N_timer_scope timing(current_timer_, "VZ_world::erase_all", 1);
    V6N_RNV_call_erased_all(rnv_callbacks_);
    mark_settings_changed(true, true, true);
    V6N_YLT_call_erased_all(ylt_callbacks_);
    collision_reset_pending_ = true;
    reset_unload_managers();
    active_collision_sets_.clear();

    // Primitives that never joined a set belong to no set that would
    // destroy them: they go here.
    V6N_primitive_table orphans;
    for (int i = all_.size() - 1; i >= 0; --i) {
        V6N_primitive* p = nullptr;
        all_.examine(&p, i);
        const bool member = p->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX) || p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE) ||
                            p->am_i_a(V6N_PRIMITIVE_TYPE_FACE);
        if (member && !p->owning_set() && !orphans.look(p, nullptr))
            orphans.insert(p, p);
    }
    edges_.clear();
    faces_.clear();
    vertices_.clear();

    // Reference sets with their instances, then ordinary sets.
    V6N_set* set = nullptr;
    while (reference_sets_.pop(&set))
        erase_set(set, true, nullptr);
    while (sets_.pop(&set))
        erase_set(set, true, nullptr);
    // Groups hold members only; with the members gone they go too.
    while (groups_.pop(&set)) {
        take_off(all_, set);
        set->release_my_sets();
        V6N_core_delete(set);
    }
    // Instances of sets that were never listed as sets.
    V6N_instance_set* instance = nullptr;
    while (instance_sets_.pop(&instance))
        erase_instance_of_set(instance, true);

    // Faces, then edges, then vertices: a face's fins reach their edges.
    V6N_primitive_stack by_kind[3];
    for (V6N_primitive_table_iter it(&orphans); it; ++it) {
        V6N_primitive* p = const_cast<V6N_primitive*>(it.get_key());
        by_kind[p->am_i_a(V6N_PRIMITIVE_TYPE_FACE) ? 0 : p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE) ? 1 : 2].push(p);
    }
    for (V6N_primitive_stack& stack : by_kind) {
        V6N_primitive* p = nullptr;
        while (stack.pop(&p))
            V6N_core_delete(p);
    }

    tally_.changed = true;
    all_.clear();
    interpenetration_edges_.clear();
    interpenetration_call_edges_.clear();
    vbridges_.clear();
    removed_fins_.clear();
    next_tag_ = 0;
    collision_results_validity_ = 2;
    edge_simplification_state_ = 0;
    face_simplification_state_ = 0;
    untransformed_ = true;
    destroy_primitive_properties();
    return V6N_OUTCOME_OK;
}

// ---- Loading and unloading -----------------------------------------------------------------

bool VZ_world::load_instances(int count, V6N_instance_set** instances)
{
    V6N_timer_scope timing(current_timer_, "VZ_world::load_instances", 1);
    for (int i = count - 1; i >= 0; --i) {
        V6N_instance_set* instance = instances[i];
        if (!instance)
            continue;
        if (instance->am_i_a(V6N_PRIMITIVE_TYPE_SET)) {
            static_cast<V6N_set*>(instance)->load();
        } else if (V6N_set* set = instance->defining_set()) {
            if (set->type() == VZN_REFERENCE_SET)
                set->load();
        }
    }
    return true;
}

V6N_OUTCOME VZ_world::load_set_data(V6N_set* set)
{
    return set->load() ? V6N_OUTCOME_OK : V6N_OUTCOME_FRUSTUM_ERROR;
}

bool VZ_world::unloading_allowed() const
{
    return !computing_ && !solve_to_touching_active_ && hidden_line_state_ == result_none && !tally_.changed &&
           tally_.unload_lists_valid && !(unload_candidates_ && (unload_candidates_->lists_invalid || unload_candidates_->hold));
}

V6N_OUTCOME VZ_world::unload_set_data(V6N_primitive* node)
{
    if (!node || !unloading_allowed())
        return V6N_OUTCOME_ERROR;
    if (!node->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    if (!node->am_i_a(V6N_PRIMITIVE_TYPE_SET))
        return V6N_OUTCOME_OK;
    V6N_set* set = static_cast<V6N_set*>(node);
    if (set->is_loaded())
        unload_set(set);
    V6N_Demand_unload_manager* manager = set->get_unload_manager();
    if (manager) {
        manager->update_first_use();
        manager->update_second_use();
    }
    mark_results_changed();
    set->destroy_face_boxes_tree();
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::unload_set(V6N_set* set)
{
    if (!set->is_loaded())
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    V6N_primitive_table removed;
    set->unload(&removed);
    V6N_edge* edge = nullptr;
    while (set->get_self_ints()->pop(&edge)) {
        if (fvz_manager_)
            fvz_manager_->call_edge_erase(application_, static_cast<V6N_primitive*>(edge)->get_ap());
    }
    set->blowup_vertex_cache();
    // Faces first: their fins still reach their edges while they go.
    V6N_face_stack faces;
    V6N_edge_stack edges;
    for (V6N_primitive_table_iter it(&removed); it; ++it) {
        V6N_primitive* p = const_cast<V6N_primitive*>(it.get_key());
        if (p->am_i_a(V6N_PRIMITIVE_TYPE_FACE))
            faces.push(static_cast<V6N_face*>(p));
        else if (p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE))
            edges.push(static_cast<V6N_edge*>(p));
    }
    V6N_face* face = nullptr;
    while (faces.pop(&face)) {
        faces_.remove(face);
        all_.remove(face);
        V6N_core_delete(face);
    }
    while (edges.pop(&edge)) {
        edges_.remove(edge);
        all_.remove(edge);
        V6N_core_delete(edge);
    }
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::get_unload_candidates(int max_sets, V6N_NODE** sets, int* n_sets, int max_instances,
                                            V6N_NODE** instances, int* n_instances)
{
    if (!n_sets && !n_instances)
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    if (n_sets) {
        for (int i = reference_sets_.size() - 1; i >= 0; --i) {
            V6N_set* s = nullptr;
            reference_sets_.examine(&s, i);
            V6N_Demand_unload_manager* m = s->get_unload_manager();
            if (m) {
                m->update_first_use();
                m->update_second_use();
            }
        }
    }
    const bool allowed = unloading_allowed();
    V6N_unload_candidates* c = unload_candidates_;
    auto report = [&](int capacity, V6N_NODE** nodes, int* count, VZ_stack* list) {
        if (!count)
            return;
        *count = allowed && list ? list->size() : 0;
        if (!nodes || *count <= 0)
            return;
        if (capacity < *count) {
            nodes[0] = nullptr;
            return;
        }
        for (int i = 0; i < *count; ++i) {
            void* entry = nullptr;
            list->examine(&entry, *count - 1 - i);
            nodes[i] = cast_v6n_node(static_cast<V6N_primitive*>(static_cast<V6N_instance_set*>(entry)));
        }
    };
    report(max_sets, sets, n_sets, c ? c->sets() : nullptr);
    report(max_instances, instances, n_instances, c ? c->instances() : nullptr);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::set_demand_unload_mode(int mode)
{
    if (mode != settings_.demand_unload_mode && collision_state_ != result_none)
        collision_state_ = result_out_of_date;
    settings_.demand_unload_mode = mode;
    if (mode == V6N_DEMAND_UNLOAD_MANUAL)
        unload_candidates();
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME VZ_world::DBG_show_all_current_tags(int capacity, int** tags, int* count)
{
    const int n = instance_sets_.size() + faces_.size() + edges_.size();
    if (count)
        *count = n;
    if (!tags || !*tags || capacity < n || n <= 0)
        return V6N_OUTCOME_OK;
    int written = 0;
    int* out = *tags;
    for (int i = instance_sets_.size() - 1; i >= 0; --i) {
        V6N_instance_set* s = nullptr;
        instance_sets_.examine(&s, i);
        out[written++] = s->get_tag();
    }
    for (int i = edges_.size() - 1; i >= 0; --i) {
        V6N_edge* e = nullptr;
        edges_.examine(&e, i);
        out[written++] = static_cast<V6N_primitive*>(e)->get_tag();
    }
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        out[written++] = static_cast<V6N_primitive*>(f)->get_tag();
    }
    return written == n ? V6N_OUTCOME_OK : V6N_OUTCOME_ERROR;
}

// ---- Demand unloading ----------------------------------------------------------------------

V6N_unload_candidates* VZ_world::unload_candidates()
{
    if (!unload_candidates_)
        unload_candidates_ = V6N_core_new<V6N_unload_candidates>(this);
    return unload_candidates_;
}

void VZ_world::reset_unload_managers()
{
    if (unload_candidates_)
        unload_candidates_->clear();
    V6N_instance_set_stack& taking_part = active_collision_sets_.empty() ? instance_sets_ : active_collision_sets_;
    for (int i = taking_part.size() - 1; i >= 0; --i) {
        V6N_instance_set* s = nullptr;
        taking_part.examine(&s, i);
        if (V6N_Demand_unload_manager* m = s->get_unload_manager())
            m->reset();
    }
    for (int i = reference_sets_.size() - 1; i >= 0; --i) {
        V6N_set* s = nullptr;
        reference_sets_.examine(&s, i);
        if (V6N_Demand_unload_manager* m = s->get_unload_manager())
            m->reset();
    }
    if (unload_candidates_)
        unload_candidates_->reset_done = true;
}

void VZ_world::reset_unload_managers_unless_done()
{
    if (unload_candidates_ && unload_candidates_->reset_done)
        return;
    reset_unload_managers();
}

void VZ_world::reset_unload_managers_for_new_selection()
{
    if (unload_candidates_)
        unload_candidates_->clear();
    for (int i = instance_sets_.size() - 1; i >= 0; --i) {
        V6N_instance_set* s = nullptr;
        instance_sets_.examine(&s, i);
        if (V6N_Demand_unload_manager* m = s->get_unload_manager())
            m->reset();
    }
    for (int i = reference_sets_.size() - 1; i >= 0; --i) {
        V6N_set* s = nullptr;
        reference_sets_.examine(&s, i);
        if (V6N_Demand_unload_manager* m = s->get_unload_manager())
            m->reset();
    }
}

void VZ_world::solve_to_touching_bisection_init()
{
    if (V6N_unload_candidates* c = unload_candidates())
        c->hold = true;
}

void VZ_world::solve_to_touching_bisection_end()
{
    if (unload_candidates_)
        unload_candidates_->hold = false;
}

// ---- Primitive properties --------------------------------------------------------------------

V6N_primitive_property* VZ_world::find_primitive_property(int type) const
{
    // The first in the list: the oldest.
    for (int i = properties_.size() - 1; i >= 0; --i) {
        void* entry = nullptr;
        properties_.examine(&entry, i);
        V6N_primitive_property* p = static_cast<V6N_primitive_property*>(entry);
        if (p->get_type() == type)
            return p;
    }
    return nullptr;
}

void VZ_world::add_primitive_property(V6N_primitive_property* property)
{
    properties_.push(property);
}

void VZ_world::remove_primitive_property(V6N_primitive_property* property)
{
    properties_.remove(property);
}

void VZ_world::destroy_primitive_properties()
{
    if (properties_.empty())
        return;
    V6N_flag mark(this);
    V6N_instance_set_stack marked;
    while (!properties_.empty()) {
        void* entry = nullptr;
        properties_.examine(&entry, properties_.size() - 1);
        V6N_primitive_property* level = static_cast<V6N_primitive_property*>(entry);
        V6N_primitive_stack* sets = level->get_prims();
        for (int i = sets->size() - 1; i >= 0; --i) {
            V6N_primitive* s = nullptr;
            sets->examine(&s, i);
            if (s->flag(mark))
                continue;
            static_cast<V6N_instance_set*>(s)->destroy_all_primitive_properties();
            s->set_flag(mark);
            marked.push(static_cast<V6N_instance_set*>(s));
        }
        level->destroy();
    }
    V6N_instance_set* s = nullptr;
    while (marked.pop(&s))
        s->reset_flag(mark);
}

void VZ_world::excluded_sets_changed(V6N_primitive_property* property)
{
    V6N_primitive_stack* sets = property->get_prims();
    for (int i = sets->size() - 1; i >= 0; --i) {
        V6N_primitive* s = nullptr;
        sets->examine(&s, i);
        static_cast<V6N_instance_set*>(s)->container_status_changed();
    }
    collision_reset_pending_ = true;
    mark_settings_changed(false, false, true);
}

void VZ_world::update_properties_on_all_primitives(bool on)
{
    if (properties_.empty())
        return;
    for (int i = instance_sets_.size() - 1; i >= 0; --i) {
        V6N_instance_set* s = nullptr;
        instance_sets_.examine(&s, i);
        s->update_properties_on_primitives(on);
    }
}

V6N_OUTCOME VZ_world::exclude_faces_from_collision(int count, V6N_NODE** faces, V6N_NODE** instance_sets, int option)
{
    int mode = option / 2;
    if (mode > 7)
        mode = 7;
    if (mode < 0)
        mode = 0;
    return V6N_install_primitive_property(this, V6N_primitive_property::jpq_excluded_faces, count, faces,
                                          instance_sets, mode);
}

V6N_OUTCOME VZ_world::set_active_interpenetration_faces(int count, V6N_NODE** faces, V6N_NODE** instance_sets,
                                                        V6N_REQUIRED_INTERPENETRATION required)
{
    return V6N_install_primitive_property(this, V6N_primitive_property::active_interpenetration_faces, count, faces,
                                          instance_sets, required);
}

bool VZ_world::exclude_faces_from_motion(int count, V6N_NODE** faces, V6N_NODE** instance_sets)
{
    return V6N_install_primitive_property(this, V6N_primitive_property::rnv_excluded_faces, count, faces,
                                          instance_sets, 0) == V6N_OUTCOME_OK;
}
