#include "v6n/model/instance_set.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

#include "v6n/collision/path.h"
#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/tolerance/res_calculation.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/ignored_geometry.h"
#include "v6n/model/demand_unload.h"
#include "v6n/model/primitive_property.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"

V6N_instance_set::V6N_instance_set(V6N_AG* ap, int tag, V6N_set* defining_set, VZ_transform3* transform,
                                   VZ_world* world, V6N_primitive* original)
    : V6N_primitive(ap, tag, world, original),
      defining_set_(defining_set),
      group_(nullptr),
      path_(nullptr),
      previous_path_(nullptr),
      n_contained_sets_(0),
      contained_sets_(nullptr),
      containers_(nullptr),
      collision_stamp_(-1),
      noncoll_stamp_(world && world->collision_counter() == 0 ? 1 : -1),
      properties_(nullptr),
      active_(false),
      visit_stamp_(-1),
      ignored_geometry_(nullptr),
      box_cache_state_(boxes_unset),
      visibility_status_(V6N_SET_VISIBILITY_STATUS_UNKNOWN),
      contains_transparent_faces_(false),
      contains_non_def_face_vis_(false),
      totally_occluded_(to_unknown),
      hidden_changed_(true),
      imprint_changed_(true),
      contains_interpenetrations_(false),
      changed_by_vz_compute_(true),
      incomplete_vdd_(false),
      pair_table_(nullptr),
      unload_manager_(nullptr),
      my_transform_(nullptr),
      instantiation_count_(0)
{
    geometry_transformed(transform);
}

V6N_instance_set::~V6N_instance_set()
{
    V6N_core_delete(my_transform_);
    my_transform_ = nullptr;
    container_status_changed();
    VZ_world* world = get_world();
    if (world)
        world->mark_transform_changed();
    if (properties_) {
        for (int i = 0; i < properties_->size(); ++i) {
            V6N_primitive_property* p = nullptr;
            properties_->examine(&p, i);
            V6N_primitive_property* registered = world ? world->find_primitive_property(p->get_type()) : nullptr;
            if (registered)
                registered->remove(this);
        }
        destroy_all_primitive_properties();
    }
    V6N_core_delete(pair_table_);
    // A set keeps a set's manager; only a set is its own defining set for
    // good (an instance's defining set changes while it is instantiated,
    // never to itself).
    V6N_delete_unload_manager(unload_manager_, am_i_a(V6N_PRIMITIVE_TYPE_SET));
    V6N_core_delete(containers_);
    V6N_core_delete(contained_sets_);
    V6N_core_delete(path_);
    V6N_core_delete(previous_path_);
    V6N_core_delete(ignored_geometry_);
}

// ---- Slots -------------------------------------------------------------------------

bool V6N_instance_set::get_cheap_box(VZ_box3* box, VZ_transform3* transform)
{
    if (defining_set_ == this)
        return V6N_primitive::get_cheap_box(box, transform);
    if (!defining_set_ || !defining_set_->get_cheap_box(box, transform))
        return false;
    if (my_transform_)
        my_transform_->apply(transform);
    return true;
}

VZ_box3* V6N_instance_set::set_box()
{
    if (!defining_set_)
        return &box_;
    VZ_box3* own = defining_set_->my_box();
    box_ = *own;
    return own;
}

void V6N_instance_set::set_tangent_range_in_view(VZ_view*)
{
    unsigned bits = 0;
    if (defining_set_) {
        for (int i = 0; i < defining_set_->get_faces()->size(); ++i) {
            V6N_face* f = nullptr;
            defining_set_->get_faces()->examine(&f, i);
            bits |= V6N_tangent_bits(f);
        }
        for (int i = 0; i < defining_set_->get_edges()->size(); ++i) {
            V6N_edge* e = nullptr;
            defining_set_->get_edges()->examine(&e, i);
            bits |= V6N_tangent_bits(e);
        }
    }
    tangent_range_.set(bits, 0);
}

void V6N_instance_set::hidden_reset(bool)
{
    hidden_changed_ = true;
    invalidate_depth_box();
    invalidate_view_box();
    box_cache_state_ = boxes_unset;
}

V6N_primitive_type V6N_instance_set::identify() const
{
    return V6N_PRIMITIVE_TYPE_INSTANCE_SET;
}

bool V6N_instance_set::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_INSTANCE_SET;
}

bool V6N_instance_set::is_hierarchically_analytic() const
{
    if (defining_set_ == this)
        return V6N_primitive::is_hierarchically_analytic();
    if (!V6N_primitive::is_hierarchically_analytic())
        return false;
    return defining_set_ ? defining_set_->is_hierarchically_analytic() : true;
}

void V6N_instance_set::erase_ylt_data()
{
    V6N_primitive::erase_ylt_data();
}

V6N_instance_set* V6N_instance_set::actual_set()
{
    return this;
}

bool V6N_instance_set::jpq_excluded_faces() const
{
    if (own_jpq_excluded_faces())
        return true;
    return defining_set_ && defining_set_ != this && defining_set_->own_jpq_excluded_faces();
}

V6N_Demand_unload_manager* V6N_instance_set::get_unload_manager()
{
    if (!unload_manager_)
        unload_manager_ = V6N_core_new<V6N_Demand_unload_manager>(this);
    return unload_manager_;
}

// ---- Placement -------------------------------------------------------------------

V6N_set* V6N_instance_set::reference_set() const
{
    V6N_set* set = defining_set_;
    if (set && set->copy_set() && set->copy_set() != set)
        return set->copy_set();
    return set;
}

void V6N_instance_set::geometry_transformed(VZ_transform3* transform)
{
    if (!transform || transform->am_i_identity(get_res()))
        return;
    if (!my_transform_) {
        my_transform_ = V6N_core_new<VZ_transform3>();
        if (!my_transform_)
            return;
    }
    if (VZ_world* world = get_world())
        world->set_untransformed(false);
    transform->apply(my_transform_);
}

void V6N_instance_set::replace_transform(VZ_transform3* transform)
{
    if (transform) {
        if (!my_transform_)
            my_transform_ = V6N_core_new<VZ_transform3>();
        if (my_transform_)
            *my_transform_ = *transform;
    } else if (my_transform_) {
        my_transform_->set_identity();
    }
}

void V6N_instance_set::set_transform(VZ_transform3* transform)
{
    if (transform == my_transform_)
        return;
    V6N_core_delete(my_transform_);
    my_transform_ = transform;
}

VZ_transform3* V6N_instance_set::total_transform(VZ_transform3* out)
{
    VZ_transform3* d = defining_set_ ? defining_set_->my_transform() : nullptr;
    if (defining_set_ && defining_set_->type() == VZN_ORDINARY_SET)
        return d;
    VZ_transform3* m = my_transform_;
    if (!d)
        return m;
    if (!m)
        return d;
    *out = *m;
    d->apply(out);
    return out;
}

bool V6N_instance_set::instance_box_intersect(V6N_instance_set* other, bool flag)
{
    VZ_world* world = get_world();
    if (world && !world->allow_boxing())
        return true;
    VZ_transform3 mine, theirs;
    VZ_transform3* a = total_transform(&mine);
    VZ_transform3* b = other->total_transform(&theirs);
    return VZ_res_calculation(get_res()).intersect_box(VZ_xbox3(*my_box(), a), VZ_xbox3(*other->my_box(), b), flag);
}

// ---- View-dependent caches -----------------------------------------------------------

void V6N_instance_set::cache_boxes(VZ_box2 view_box, VZ_interval depth, VZ_tangent_range range)
{
    if (view_box.is_valid())
        *this->view_box() = view_box;
    else
        invalidate_view_box();
    if (depth.is_valid())
        set_depth_interval(depth);
    else
        invalidate_depth_box();
    if (range.valid())
        tangent_range_ = range;
    else
        tangent_range_.reset();
}

void V6N_instance_set::retrieve_boxes(VZ_box2* view_box, VZ_interval* depth, VZ_tangent_range* range)
{
    if (this->view_box()->is_valid())
        *view_box = *this->view_box();
    if (depth_box_valid())
        *depth = depth_box();
    if (tangent_range_.valid())
        *range = tangent_range_;
}

void V6N_instance_set::mark_vz_region_for_recompute()
{
    VZ_world* world = get_world();
    if (!world)
        return;
    const int state = world->hidden_line_state();
    if ((state != 2 && state != 3) || !view_box_valid())
        return;
    VZ_box2* region = world->recompute_region();
    if (region->is_valid())
        region->extend_box(view_box(), get_res());
    else
        region->set_box(view_box());
    set_hidden_changed(true);
}

// ---- Questions answered by the defining set -----------------------------------------

bool V6N_instance_set::facets_only() const
{
    return defining_set_ ? defining_set_->facets_only() : false;
}

bool V6N_instance_set::has_facets() const
{
    return defining_set_ ? defining_set_->has_facets() : false;
}

bool V6N_instance_set::has_wires() const
{
    return defining_set_ && !defining_set_->get_edges()->empty();
}

bool V6N_instance_set::is_solid() const
{
    return defining_set_ ? defining_set_->is_solid() : false;
}

bool V6N_instance_set::light_analytics_only() const
{
    return defining_set_ ? defining_set_->light_analytics_only() : false;
}

bool V6N_instance_set::use_facetted_rep() const
{
    return defining_set_ ? defining_set_->use_facetted_rep() : false;
}

bool V6N_instance_set::ensure_active_rep() const
{
    VZ_world* world = get_world();
    if (!world || !world->get_use_only_facets())
        return true;
    return defining_set_ ? defining_set_->ensure_active_rep() : false;
}

bool V6N_instance_set::ensure_active_rep_box() const
{
    return defining_set_ ? defining_set_->ensure_active_rep_box() : true;
}

bool V6N_instance_set::am_i_a_reference_set() const
{
    return defining_set_ == this;
}

bool V6N_instance_set::am_i_instance_of_set(V6N_set* set) const
{
    return set && (defining_set_ == set || (defining_set_ && defining_set_->copy_set() == set));
}

V6N_instance_set::V6N_instance_set_type V6N_instance_set::what_type_of_set() const
{
    if (defining_set_ != this)
        return type_instance_of_set;
    const V6N_set* self = static_cast<const V6N_set*>(this);
    if (!self->copy_set())
        return type_ordinary_set;
    return self->copy_set() == self ? type_reference_set : type_replica_set;
}

bool V6N_instance_set::jpq_excluded_set() const
{
    const V6N_instance_set* at = this;
    for (;;) {
        if (at->get_logicals() & V6N_LOGICAL_JPQ_EXCLUDED_SET)
            return true;
        const V6N_set* next = at->defining_set_;
        if (!next || next == at)
            return false;
        at = next;
    }
}

V6N_SET_VISIBILITY_STATUS V6N_instance_set::visibility_status_frustum()
{
    VZ_world* world = get_world();
    if (!world || !world->fvz_manager())
        return V6N_SET_VISIBILITY_STATUS_UNKNOWN;
    V6N_SET_VISIBILITY_STATUS status = V6N_SET_VISIBILITY_STATUS_UNKNOWN;
    V6N_AG* set_ag = defining_set_ ? defining_set_->get_ap() : nullptr;
    V6N_AG* instance_ag = defining_set_ != this ? get_ap() : nullptr;
    if (world->fvz_manager()->call_set_visibility_status(world->application(), set_ag, instance_ag, &status) !=
        V6N_F_OUTCOME_OK)
        return V6N_SET_VISIBILITY_STATUS_UNKNOWN;
    return status;
}

// ---- Plain fields ---------------------------------------------------------------------

void V6N_instance_set::set_visited()
{
    if (VZ_world* world = get_world())
        visit_stamp_ = world->visit_stamp();
}

bool V6N_instance_set::visited() const
{
    VZ_world* world = get_world();
    return world && visit_stamp_ == world->visit_stamp();
}

// ---- Paths and containment ------------------------------------------------------------

V6N_path* V6N_instance_set::new_path()
{
    V6N_core_delete(previous_path_);
    previous_path_ = path_;
    path_ = V6N_core_new<V6N_path>();
    return path_;
}

void V6N_instance_set::set_contains(V6N_instance_set* other)
{
    if (!contained_sets_)
        contained_sets_ = V6N_core_new<V6N_instance_set_ptr_table>();
    if (contained_sets_ && !contained_sets_->look(other, nullptr)) {
        contained_sets_->insert(other, cast_v6n_node(other));
        ++n_contained_sets_;
    }
}

void V6N_instance_set::set_contained_by(V6N_instance_set* other)
{
    if (!containers_)
        containers_ = V6N_core_new<V6N_instance_set_ptr_table>();
    if (containers_ && !containers_->look(other, nullptr))
        containers_->insert(other, cast_v6n_node(other));
}

void V6N_instance_set::container_status_changed()
{
    // Each record names the other side; both sides drop it.
    if (contained_sets_) {
        for (V6N_instance_set_ptr_table_iter it(contained_sets_); it; ++it) {
            V6N_instance_set* other = it.get_key();
            if (other->containers_)
                other->containers_->remove(this, nullptr);
        }
        contained_sets_->clear();
    }
    if (containers_) {
        for (V6N_instance_set_ptr_table_iter it(containers_); it; ++it) {
            V6N_instance_set* other = it.get_key();
            if (other->contained_sets_ && other->contained_sets_->remove(this, nullptr))
                --other->n_contained_sets_;
        }
        containers_->clear();
    }
    n_contained_sets_ = 0;
}

// ---- Ignored geometry --------------------------------------------------------------------

void V6N_instance_set::ignored_geometry_xmit()
{
    if (ignored_geometry_)
        ignored_geometry_->xmit();
}

void V6N_instance_set::set_ignored_faces(int count, V6N_instance_set** instances, V6N_face** faces)
{
    if (!ignored_geometry_)
        ignored_geometry_ = V6N_core_new<V6N_ignored_geometry>();
    if (ignored_geometry_)
        ignored_geometry_->set_faces(count, instances, faces);
}

void V6N_instance_set::set_ignored_sets(int count, V6N_instance_set** instances)
{
    if (!ignored_geometry_)
        ignored_geometry_ = V6N_core_new<V6N_ignored_geometry>();
    if (ignored_geometry_)
        ignored_geometry_->set_sets(count, instances);
}

// ---- Primitive properties ---------------------------------------------------------------

void V6N_instance_set::add_primitive_property(V6N_primitive_property* property)
{
    if (!properties_)
        properties_ = V6N_core_new<V6N_primitive_property_stack>();
    if (properties_)
        properties_->push(property);
}

void V6N_instance_set::remove_primitive_property(V6N_primitive_property* property)
{
    if (!properties_)
        return;
    properties_->remove(property);
    if (properties_->empty()) {
        V6N_core_delete(properties_);
        properties_ = nullptr;
    }
}

V6N_primitive_property* V6N_instance_set::get_primitive_property(int type) const
{
    if (!properties_)
        return nullptr;
    // The first in the list: the one pushed earliest.
    for (int i = properties_->size() - 1; i >= 0; --i) {
        V6N_primitive_property* p = nullptr;
        properties_->examine(&p, i);
        if (p->get_type() == type)
            return p;
    }
    return nullptr;
}

void V6N_instance_set::destroy_all_primitive_properties()
{
    if (!properties_)
        return;
    V6N_primitive_property_stack* list = properties_;
    properties_ = nullptr;
    V6N_primitive_property* p = nullptr;
    while (list->pop(&p))
        V6N_primitive_property::destroy_all(p);
    V6N_core_delete(list);
}

void V6N_instance_set::update_properties_on_primitives(bool on)
{
    const bool replica = defining_set_ == this && static_cast<V6N_set*>(this)->type() == VZN_REPLICA_SET;
    if (!replica) {
        if (!properties_)
            return;
        for (int i = properties_->size() - 1; i >= 0; --i) {
            V6N_primitive_property* p = nullptr;
            properties_->examine(&p, i);
            p->update_properties_on_primitives(on);
        }
        return;
    }
    V6N_set* self = static_cast<V6N_set*>(this);
    V6N_set* copied = self->copy_set();
    const unsigned marks = V6N_LOGICAL_JPQ_EXCLUDED_FACES | V6N_LOGICAL_JPQ_EXCLUDED_SET;
    write_logical(marks, false);
    if (on && copied)
        write_logical(copied->get_logicals() & marks, true);
    V6N_primitive_property_stack* list = copied ? copied->primitive_properties() : nullptr;
    if (!list)
        return;
    for (int i = list->size() - 1; i >= 0; --i) {
        V6N_primitive_property* p = nullptr;
        list->examine(&p, i);
        p->update_properties_on_replica_primitives(on, self);
    }
}

// ---- Pair table ----------------------------------------------------------------------------

V6N_primitive_table* V6N_instance_set::get_pair_table()
{
    if (pair_table_)
        return pair_table_;
    if (!defining_set_)
        return nullptr;
    pair_table_ = V6N_core_new<V6N_primitive_table>();
    if (pair_table_)
        V6N_set_fill_pair_table(defining_set_, pair_table_);
    return pair_table_;
}

bool V6N_instance_set::get_replica_primitve(V6N_primitive* original, V6N_primitive** replica)
{
    V6N_primitive_table* table = get_pair_table();
    V6N_primitive* found = nullptr;
    if (!table || !table->look(original, &found) || !found)
        return false;
    *replica = found;
    return true;
}

void V6N_instance_set::reset_pair_table()
{
    V6N_core_delete(pair_table_);
    pair_table_ = nullptr;
}
