// Sets: construction, kind, topology queries that read the set's own lists,
// groups, loading, transforms and geometry change, boxes and the
// representations, and the lending of copies to instances.

#include "v6n/model/facetted_face.h"
#include "v6n/model/set.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

#include "v6n/core/core_memory.h"
#include "v6n/core/frustum_manager.h"
#include "v6n/core/keyed_table.h"
#include "v6n/core/timer.h"
#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/demand_unload.h"
#include "v6n/model/topology_bridge.h"
#include "v6n/motion/rnv_data.h"

V6N_set::V6N_set(V6N_AG* ap, int tag, VZ_world* world, V6N_primitive* original)
    : V6N_instance_set(ap, tag, this, nullptr, world, original),
      is_group_(false),
      member_sets_(nullptr),
      frustum_transform_(nullptr),
      simplification_attempted_(false),
      collides_(false),
      netface_(nullptr),
      frep_closed_(false),
      has_facets_(false),
      num_generic_faces_(0),
      num_generic_fin_edges_(0),
      instance_set_(nullptr),
      copy_set_(nullptr),
      num_instances_(0),
      vz_uptodate_(false),
      solid_state_(V6N_SET_ANSWER_UNKNOWN),
      has_lod1_(V6N_SET_ANSWER_UNKNOWN),
      box_is_nrep_(true),
      instantiator_(nullptr),
      bispan_tree_(nullptr),
      small_edge_removal_applied_(false),
      tolerant_geometries_state_(V6N_SET_ANSWER_UNKNOWN),
      original_transforms_(nullptr)
{
    lod1_box_.unset_box();
    nrep_box_cache_.unset_box();
    frep_box_cache_.unset_box();
    set_simplification_attempted_from_world();
}

V6N_set::~V6N_set()
{
    erase_replica_sets();
    destroy_face_boxes_tree();
    V6N_core_delete(frustum_transform_);
    frustum_transform_ = nullptr;
    V6N_core_delete(netface_);
    netface_ = nullptr;
    V6N_core_delete_array(original_transforms_);
    original_transforms_ = nullptr;
    delete_external_vertices();
    delete_my_sets();
}

void V6N_set::set_simplification_attempted_from_world()
{
    VZ_world* world = get_world();
    if (!world)
        return;
    const int curves = world->curve_simplification();
    simplification_attempted_ = curves == V6N_CURVE_SIMPLIFICATION_LINEARLY_SCALED ||
                                curves == V6N_CURVE_SIMPLIFICATION_ALL ||
                                world->surface_simplification() == V6N_SURFACE_SIMPLIFICATION_ON;
}

// ---- Kind ------------------------------------------------------------------------------

VZN_set_type V6N_set::type() const
{
    if (!copy_set_)
        return VZN_ORDINARY_SET;
    return copy_set_ == this ? VZN_REFERENCE_SET : VZN_REPLICA_SET;
}

V6N_primitive_type V6N_set::identify() const
{
    return V6N_PRIMITIVE_TYPE_SET;
}

bool V6N_set::am_i_a(V6N_primitive_type type) const
{
    return type == V6N_PRIMITIVE_TYPE_PRIMITIVE || type == V6N_PRIMITIVE_TYPE_SET ||
           type == V6N_PRIMITIVE_TYPE_INSTANCE_SET;
}

V6N_instance_set* V6N_set::actual_set()
{
    return instance_set_ ? instance_set_ : this;
}

bool V6N_set::jpq_excluded_faces() const
{
    if (own_jpq_excluded_faces())
        return true;
    return instance_set_ && instance_set_ != this && instance_set_->own_jpq_excluded_faces();
}

bool V6N_set::hidden_changed() const
{
    return instance_set_ ? instance_set_->hidden_changed() : V6N_instance_set::hidden_changed();
}

void V6N_set::set_hidden_changed(bool on)
{
    if (instance_set_)
        instance_set_->set_hidden_changed(on);
    else
        V6N_instance_set::set_hidden_changed(on);
}

bool V6N_set::changed_by_vz_compute() const
{
    return instance_set_ ? instance_set_->changed_by_vz_compute() : V6N_instance_set::changed_by_vz_compute();
}

V6N_Demand_unload_manager* V6N_set::get_unload_manager()
{
    if (!unload_manager_)
        unload_manager_ = V6N_core_new<V6N_Set_demand_unload_manager>(this);
    return unload_manager_;
}

void V6N_set::erase_rnv_data()
{
    V6N_primitive::erase_rnv_data();
}

void V6N_set::erase_ylt_data()
{
    V6N_primitive::erase_ylt_data();
}

// ---- Topology --------------------------------------------------------------------------

bool V6N_set::normal_geometry_present() const
{
    return !faces_.empty() || !free_edges_.empty() || !external_vertices_.empty();
}

bool V6N_set::is_loaded() const
{
    return !faces_.empty() || !free_edges_.empty();
}

namespace {

// Pushes the entries of a stack onto a primitive stack in stack order, the
// corrupt ones left out when asked; true when one was pushed.
template <class Stack>
bool push_primitives(const Stack& from, V6N_primitive_stack* out, bool non_corrupt_only)
{
    bool any = false;
    for (int i = from.size() - 1; i >= 0; --i) {
        void* entry = nullptr;
        from.implementation().examine(&entry, i);
        V6N_primitive* p = static_cast<V6N_primitive*>(entry);
        if (non_corrupt_only && p->is_corrupt())
            continue;
        out->push(p);
        any = true;
    }
    return any;
}

template <class Stack>
bool any_corrupt(const Stack& from)
{
    for (int i = 0; i < from.size(); ++i) {
        void* entry = nullptr;
        from.implementation().examine(&entry, i);
        if (static_cast<V6N_primitive*>(entry)->is_corrupt())
            return true;
    }
    return false;
}

template <class Stack>
int push_non_corrupt(const Stack& from, Stack* out)
{
    if (!out || from.empty())
        return 0;
    out->clear();
    for (int i = from.size() - 1; i >= 0; --i) {
        void* entry = nullptr;
        from.implementation().examine(&entry, i);
        if (!static_cast<V6N_primitive*>(entry)->is_corrupt())
            out->implementation().push(entry);
    }
    return out->size();
}

} // namespace

bool V6N_set::get_faces_as_primitive_stack(V6N_primitive_stack* out, bool non_corrupt_only)
{
    return push_primitives(faces_, out, non_corrupt_only);
}

bool V6N_set::get_free_edges_as_primitive_stack(V6N_primitive_stack* out, bool non_corrupt_only)
{
    return push_primitives(free_edges_, out, non_corrupt_only);
}

int V6N_set::get_non_corrupt_faces(V6N_face_stack* out)
{
    return push_non_corrupt(faces_, out);
}

int V6N_set::get_non_corrupt_free_edges(V6N_edge_stack* out)
{
    return push_non_corrupt(free_edges_, out);
}

bool V6N_set::any_corrupt_faces()
{
    return any_corrupt(faces_);
}

bool V6N_set::any_corrupt_free_edges()
{
    return any_corrupt(free_edges_);
}

bool V6N_set::facets_only()
{
    if (!free_edges_.empty() || faces_.empty())
        return false;
    for (int i = 0; i < faces_.size(); ++i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        if (!f->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
            return false;
    }
    return true;
}

void V6N_set::determine_hierarchical_analytic_status()
{
    set_hierarchically_analytic(true);
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        f->determine_hierarchical_analytic_status();
        if (!f->is_hierarchically_analytic())
            set_hierarchically_analytic(false);
    }
    for (int i = free_edges_.size() - 1; i >= 0 && V6N_primitive::is_hierarchically_analytic(); --i) {
        V6N_edge* e = nullptr;
        free_edges_.examine(&e, i);
        if (!e->is_hierarchically_analytic())
            set_hierarchically_analytic(false);
    }
}

// ---- Groups -----------------------------------------------------------------------------

void V6N_set::create_my_sets_stack()
{
    if (!member_sets_)
        member_sets_ = V6N_core_new<V6N_instance_set_stack>();
}

bool V6N_set::add_set(V6N_instance_set* member)
{
    if (member == this || type() == VZN_REFERENCE_SET || normal_geometry_present())
        return false;
    create_my_sets_stack();
    if (!member_sets_)
        return false;
    member_sets_->push(member);
    member->set_my_group(this);
    return true;
}

void V6N_set::release_my_sets()
{
    if (!member_sets_)
        return;
    bool any = false;
    V6N_instance_set* member = nullptr;
    while (member_sets_->pop(&member)) {
        member->set_my_group(nullptr);
        any = true;
    }
    if (any && get_world())
        get_world()->set_groups_changed(true);
}

void V6N_set::delete_my_sets()
{
    if (!member_sets_)
        return;
    release_my_sets();
    V6N_core_delete(member_sets_);
    member_sets_ = nullptr;
}

bool V6N_set::transform_group(const double matrix[4][4])
{
    if (!member_sets_)
        return false;
    VZ_world* world = get_world();
    bool handed_on = false;
    V6N_OUTCOME last = V6N_OUTCOME_ERROR;
    // In stack order: the most recent member first.
    for (int i = 0; i < member_sets_->size(); ++i) {
        V6N_instance_set* member = nullptr;
        member_sets_->examine(&member, i);
        const V6N_instance_set::V6N_instance_set_type kind = member->what_type_of_set();
        if (kind == type_ordinary_set) {
            last = world->set_has_changed(static_cast<V6N_set*>(member), matrix);
            handed_on = true;
        } else if (kind == type_instance_of_set) {
            last = world->transform_instance_set(member, matrix);
            handed_on = true;
        }
    }
    return handed_on && last == V6N_OUTCOME_OK;
}

// ---- Instances and copies ---------------------------------------------------------------

void V6N_set::added_instance()
{
    ++num_instances_;
    if (num_instances_ == 2 && replica_sets_.empty())
        sequester_copy(this);
}

void V6N_set::erased_instance()
{
    if (num_instances_ > 0)
        --num_instances_;
}

V6N_set* V6N_set::get_copy_for_instantiation()
{
    if (num_instances_ < 2 && type() != VZN_REPLICA_SET)
        return this;
    if (type() == VZN_REPLICA_SET)
        return copy_set_->get_copy_for_instantiation();
    V6N_set* copy = nullptr;
    {
        V6N_lock_guard guard(&replica_mutex_);
        replica_sets_.pop(&copy);
    }
    return copy ? copy : make_replica_set();
}

void V6N_set::sequester_copy(V6N_set* copy)
{
    V6N_lock_guard guard(&replica_mutex_);
    if (num_instances_ > 1)
        replica_sets_.push(copy);
}

V6N_set_stack* V6N_set::replica_sets()
{
    V6N_set* at = this;
    while (at->copy_set_ && at->copy_set_ != at)
        at = at->copy_set_;
    return &at->replica_sets_;
}

// ---- Loading -----------------------------------------------------------------------------

bool V6N_set::load()
{
    if (member_sets_)
        return false;
    V6N_lock_guard guard(&load_mutex_);
    if (is_loaded())
        return true;
    VZ_world* world = get_world();
    if (!world || !world->fvz_manager())
        return true;
    const V6N_F_OUTCOME outcome = world->fvz_manager()->call_set_load(world->application(), get_ap());
    if (world->create_vertices_on_load())
        create_vertices();
    V6N_RNV_call_set_loaded(*world->rnv_callbacks(), cast_v6n_node(this));
    V6N_YLT_call_set_loaded(*world->ylt_callbacks(), cast_v6n_node(this));
    return outcome != V6N_F_OUTCOME_ERROR;
}

// ---- Transforms ---------------------------------------------------------------------------

void V6N_set::transform_geometry(VZ_transform3* transform)
{
    if (!transform || transform->am_i_identity(get_res()))
        return;
    if (!frustum_transform_) {
        frustum_transform_ = V6N_core_new<VZ_transform3>();
        if (!frustum_transform_)
            return;
    }
    transform->apply(frustum_transform_);
    geometry_transformed(transform);
}

void V6N_set::replace_transforms(VZ_transform3* my, VZ_transform3* frustum)
{
    if (frustum) {
        if (!frustum_transform_)
            frustum_transform_ = V6N_core_new<VZ_transform3>();
        if (frustum_transform_)
            *frustum_transform_ = *frustum;
    } else if (frustum_transform_) {
        frustum_transform_->set_identity();
    }
    replace_transform(my);
}

void V6N_set::cache_original_transforms()
{
    if (!original_transforms_) {
        original_transforms_ = V6N_core_new_array<VZ_transform3>(2);
        if (!original_transforms_)
            return;
    }
    if (my_transform())
        original_transforms_[0] = *my_transform();
    if (frustum_transform_)
        original_transforms_[1] = *frustum_transform_;
}

void V6N_set::restore_transforms_from_cache()
{
    VZ_transform3* cached = copy_set_ && copy_set_->original_transforms_ ? copy_set_->original_transforms_
                                                                          : original_transforms_;
    if (cached)
        replace_transforms(&cached[0], &cached[1]);
    else
        replace_transforms(nullptr, nullptr);
}

// ---- Vertices --------------------------------------------------------------------------------

void V6N_set::blowup_vertex_cache()
{
    if (!vertices_.empty())
        vertices_.clear();
    for (int i = 0; i < replica_sets_.size(); ++i) {
        V6N_set* replica = nullptr;
        replica_sets_.examine(&replica, i);
        if (replica != this && !replica->vertices_.empty())
            replica->vertices_.clear();
    }
}

bool V6N_set::destroy_vertices()
{
    erase_ylt_data();
    erase_rnv_data();
    blowup_vertex_cache();
    return true;
}

bool V6N_set::recreate_vertices()
{
    create_vertices();
    return true;
}

void V6N_set::delete_external_vertices()
{
    V6N_vertex* vertex = nullptr;
    while (external_vertices_.pop(&vertex))
        V6N_delete_vertex(vertex);
}

void V6N_set::destroy_face_boxes_tree()
{
    // The box tree is built by the free-form layer; no tree is built while
    // that layer is absent.
    bispan_tree_ = nullptr;
}

// ---- Boxes and representations -----------------------------------------------------------

VZ_box3* V6N_set::set_box()
{
    V6N_timer_scope timing(get_world() ? get_world()->current_timer() : nullptr, "V6N_set::set_box", 1);
    VZ_box3 host;
    if (get_frustum_box(&host)) {
        box_ = host;
        return &box_;
    }
    load();
    VZ_box3 result;
    bool any = false;
    auto take = [&](V6N_primitive* p) {
        if (p->is_corrupt())
            return;
        VZ_box3* b = p->my_box();
        if (!b || !b->is_valid())
            return;
        if (!any)
            result = *b;
        else
            result.extend_box(*b);
        any = true;
    };
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        take(f);
    }
    for (int i = free_edges_.size() - 1; i >= 0; --i) {
        V6N_edge* e = nullptr;
        free_edges_.examine(&e, i);
        take(e);
    }
    if (!any)
        result.set_box(VZ_vec3(0.0, 0.0, 0.0));
    box_ = result;
    return &box_;
}

bool V6N_set::set_box_from_nrep_cache()
{
    if (!nrep_box_cache_.is_valid())
        return false;
    box_ = nrep_box_cache_;
    set_box_set(true);
    return true;
}

bool V6N_set::set_box_from_frep_cache()
{
    if (!frep_box_cache_.is_valid())
        return false;
    box_ = frep_box_cache_;
    set_box_set(true);
    return true;
}

void V6N_set::cache_nrep_box()
{
    if (is_box_set())
        nrep_box_cache_ = box_;
}

void V6N_set::cache_frep_box()
{
    if (is_box_set())
        frep_box_cache_ = box_;
}

bool V6N_set::ensure_nrep_box()
{
    if (is_box_set() && box_is_nrep_)
        return true;
    if (set_box_from_nrep_cache()) {
        box_is_nrep_ = true;
        return true;
    }
    invalidate_box();
    my_box();
    set_box_set(box_.is_valid());
    cache_nrep_box();
    box_is_nrep_ = true;
    return true;
}

bool V6N_set::ensure_frep_box()
{
    if (is_box_set() && !box_is_nrep_)
        return true;
    if (set_box_from_frep_cache()) {
        box_is_nrep_ = false;
        return true;
    }
    V6N_facetted_face* face = ensure_netface();
    if (!face)
        return false;
    VZ_box3* b = face->my_box();
    if (!b || !b->is_valid())
        return false;
    box_ = *b;
    set_box_set(true);
    cache_frep_box();
    box_is_nrep_ = false;
    return true;
}

bool V6N_set::ensure_active_rep_box()
{
    return use_facetted_rep() ? ensure_frep_box() : ensure_nrep_box();
}

bool V6N_set::use_facetted_rep() const
{
    VZ_world* world = get_world();
    return world && world->get_use_only_facets();
}

bool V6N_set::ensure_facetted_rep()
{
    return ensure_netface() && make_net();
}

bool V6N_set::ensure_active_rep()
{
    if (!use_facetted_rep())
        return true;
    if (!ensure_netface())
        return false;
    return make_net();
}
