#include "v6n/model/primitive_property.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

#include "v6n/core/core_memory.h"
#include "v6n/geometry/world.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"

// ---- The base ----------------------------------------------------------------------

V6N_primitive_property::V6N_primitive_property(VZ_world* world)
    : world_(world), per_instance_set_(0), owner_(nullptr)
{
}

V6N_primitive_property::V6N_primitive_property(V6N_instance_set* owner)
    : world_(owner->get_world()), per_instance_set_(1), owner_(owner)
{
    owner->add_primitive_property(this);
}

V6N_primitive_property::V6N_primitive_property(const V6N_primitive_property& other)
    : world_(other.world_), per_instance_set_(other.per_instance_set_), owner_(other.owner_)
{
    entries_.implementation() = other.entries_.implementation();
}

V6N_primitive_property::~V6N_primitive_property() = default;

bool V6N_primitive_property::applies_to(V6N_primitive* primitive) const
{
    for (int i = 0; i < entries_.size(); ++i) {
        V6N_primitive* p = nullptr;
        entries_.examine(&p, i);
        if (p == primitive)
            return true;
    }
    return false;
}

bool V6N_primitive_property::register_property(int count, V6N_NODE** primitives, V6N_NODE** instance_sets)
{
    for (int i = 0; i < count; ++i) {
        V6N_primitive* p = primitives ? cast_v6n_primitive(primitives[i]) : nullptr;
        V6N_primitive* given = instance_sets ? cast_v6n_primitive(instance_sets[i]) : nullptr;
        V6N_instance_set* target = nullptr;
        if (given && given->am_i_a(V6N_PRIMITIVE_TYPE_INSTANCE_SET))
            target = static_cast<V6N_instance_set*>(given);
        const bool whole = p == nullptr;
        if (!whole && !target) {
            if (p->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX) || p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE) ||
                p->am_i_a(V6N_PRIMITIVE_TYPE_FACE))
                target = p->owning_set();
        }
        if (!target)
            return false;
        V6N_primitive_property* per = target->get_primitive_property(get_type());
        if (!per) {
            per = create_primitive_property(target);
            if (!per)
                return false;
            add(target);
        }
        if (whole)
            per->set_primitive_property_on_whole_set();
        else
            per->add(p);
    }
    if (world_)
        world_->add_primitive_property(this);
    return true;
}

void V6N_primitive_property::update_properties_on_primitives(bool on)
{
    V6N_set* d = owner_ ? owner_->defining_set() : nullptr;
    if (!d)
        return;
    const bool original = d->original_primitive() == d;
    for (int i = entries_.size() - 1; i >= 0; --i) {
        V6N_primitive* p = nullptr;
        entries_.examine(&p, i);
        if (original) {
            set_property(p, on);
        } else if (V6N_primitive* r = d->find_replica_of(p)) {
            set_property(r, on);
        }
    }
}

void V6N_primitive_property::update_properties_on_replica_primitives(bool on, V6N_set* replica)
{
    for (int i = entries_.size() - 1; i >= 0; --i) {
        V6N_primitive* p = nullptr;
        entries_.examine(&p, i);
        if (V6N_primitive* r = replica->find_replica_of(p))
            set_property(r, on);
    }
}

void V6N_primitive_property::destroy()
{
    if (per_instance_set_) {
        if (owner_) {
            owner_->remove_primitive_property(this);
            if (world_) {
                if (V6N_primitive_property* level = world_->find_primitive_property(get_type()))
                    level->remove(owner_);
            }
        }
    } else {
        if (world_)
            world_->remove_primitive_property(this);
        for (int i = entries_.size() - 1; i >= 0; --i) {
            V6N_primitive* p = nullptr;
            entries_.examine(&p, i);
            V6N_instance_set* instance = static_cast<V6N_instance_set*>(p);
            if (V6N_primitive_property* per = instance->get_primitive_property(get_type())) {
                instance->remove_primitive_property(per);
                destroy_all(per);
            }
        }
    }
    destroy_all(this);
}

void V6N_primitive_property::destroy_all(V6N_primitive_property* property)
{
    V6N_core_delete(property);
}

// ---- The kinds ---------------------------------------------------------------------

V6N_JPQ_excluded_faces::V6N_JPQ_excluded_faces(VZ_world* world, int mode) : V6N_primitive_property(world)
{
    if (world)
        world->set_excluded_faces_mode(mode);
}

V6N_JPQ_excluded_faces::V6N_JPQ_excluded_faces(V6N_instance_set* owner) : V6N_primitive_property(owner)
{
    owner->set_jpq_excluded_faces(true);
}

V6N_JPQ_excluded_faces::~V6N_JPQ_excluded_faces()
{
    if (owner()) {
        owner()->set_jpq_excluded_faces(false);
        owner()->set_jpq_excluded_set(false);
    } else if (world()) {
        world()->set_excluded_faces_mode(0);
    }
}

V6N_primitive_property* V6N_JPQ_excluded_faces::create_primitive_property(V6N_instance_set* owner)
{
    return V6N_core_new<V6N_JPQ_excluded_faces>(owner);
}

void V6N_JPQ_excluded_faces::set_property(V6N_primitive* primitive, bool on)
{
    primitive->write_logicals(V6N_LOGICAL_FACE_JPQ_EXCLUDED, on);
}

void V6N_JPQ_excluded_faces::set_primitive_property_on_whole_set()
{
    owner()->set_jpq_excluded_set(true);
}

V6N_RNV_excluded_faces::V6N_RNV_excluded_faces(V6N_instance_set* owner) : V6N_primitive_property(owner)
{
    owner->set_rnv_excluded_faces(true);
}

V6N_RNV_excluded_faces::~V6N_RNV_excluded_faces()
{
    if (owner()) {
        owner()->set_rnv_excluded_faces(false);
        owner()->set_rnv_excluded_set(false);
    }
}

V6N_primitive_property* V6N_RNV_excluded_faces::create_primitive_property(V6N_instance_set* owner)
{
    return V6N_core_new<V6N_RNV_excluded_faces>(owner);
}

void V6N_RNV_excluded_faces::set_property(V6N_primitive* primitive, bool on)
{
    primitive->write_logicals(V6N_LOGICAL_FACE_RNV_EXCLUDED, on);
}

void V6N_RNV_excluded_faces::set_primitive_property_on_whole_set()
{
    owner()->set_rnv_excluded_set(true);
}

V6N_active_interpenetration_faces::V6N_active_interpenetration_faces(VZ_world* world,
                                                                     V6N_REQUIRED_INTERPENETRATION required)
    : V6N_primitive_property(world)
{
    if (world)
        world->set_required_interpenetration(required);
}

V6N_active_interpenetration_faces::V6N_active_interpenetration_faces(V6N_instance_set* owner)
    : V6N_primitive_property(owner)
{
    owner->set_active_interpenetration_set(true);
}

V6N_active_interpenetration_faces::~V6N_active_interpenetration_faces()
{
    if (owner()) {
        owner()->set_active_interpenetration_faces(false);
        owner()->set_active_interpenetration_set(false);
    } else if (world()) {
        world()->set_required_interpenetration(V6N_REQUIRED_INTERPENETRATION_ACTIVE_INACTIVE);
    }
}

V6N_primitive_property* V6N_active_interpenetration_faces::create_primitive_property(V6N_instance_set* owner)
{
    return V6N_core_new<V6N_active_interpenetration_faces>(owner);
}

void V6N_active_interpenetration_faces::set_primitive_property_on_whole_set()
{
    owner()->set_active_interpenetration_set(true);
}

// ---- Installation ---------------------------------------------------------------------

namespace {

// Every face listed by a per-instance-set property of the kind, with its
// instance set.
template <class Visit>
void for_each_listed_face(V6N_primitive_property* level, Visit visit)
{
    V6N_primitive_stack* sets = level->get_prims();
    for (int i = sets->size() - 1; i >= 0; --i) {
        V6N_primitive* s = nullptr;
        sets->examine(&s, i);
        V6N_instance_set* instance = static_cast<V6N_instance_set*>(s);
        V6N_primitive_property* per = instance->get_primitive_property(level->get_type());
        if (!per)
            continue;
        V6N_primitive_stack* prims = per->get_prims();
        for (int j = prims->size() - 1; j >= 0; --j) {
            V6N_primitive* p = nullptr;
            prims->examine(&p, j);
            if (p->am_i_a(V6N_PRIMITIVE_TYPE_FACE))
                visit(static_cast<V6N_face*>(p), instance);
        }
    }
}

} // namespace

V6N_OUTCOME V6N_install_primitive_property(VZ_world* world, int type, int count, V6N_NODE** primitives,
                                           V6N_NODE** instance_sets, int setting)
{
    if (type == V6N_primitive_property::active_interpenetration_faces)
        world->set_interpenetration_active(false);
    if (V6N_primitive_property* old = world->find_primitive_property(type)) {
        if (type == V6N_primitive_property::active_interpenetration_faces)
            for_each_listed_face(old, [](V6N_face* f, V6N_instance_set* s) {
                V6N_face_set_active_interpenetration(f, false, s);
            });
        if (type == V6N_primitive_property::jpq_excluded_faces && world->collision_settings_track_exclusions())
            world->excluded_sets_changed(old);
        old->destroy();
    }
    if (type == V6N_primitive_property::active_interpenetration_faces)
        world->mark_settings_changed(true, true, false);
    else if (type == V6N_primitive_property::jpq_excluded_faces)
        world->mark_settings_changed(false, false, true);
    if (count <= 0)
        return V6N_OUTCOME_OK;
    if (!primitives && !instance_sets)
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    V6N_primitive_property* level = nullptr;
    switch (type) {
    case V6N_primitive_property::jpq_excluded_faces:
        level = V6N_core_new<V6N_JPQ_excluded_faces>(world, setting);
        break;
    case V6N_primitive_property::rnv_excluded_faces:
        level = V6N_core_new<V6N_RNV_excluded_faces>(world);
        break;
    default:
        level = V6N_core_new<V6N_active_interpenetration_faces>(
            world, static_cast<V6N_REQUIRED_INTERPENETRATION>(setting));
        break;
    }
    if (!level)
        return V6N_OUTCOME_ERROR;
    if (!level->register_property(count, primitives, instance_sets)) {
        // A refused entry: the registration is undone as a whole.
        level->destroy();
        return V6N_OUTCOME_UNEXPECTED_ENTITY;
    }
    if (type == V6N_primitive_property::active_interpenetration_faces)
        for_each_listed_face(level, [](V6N_face* f, V6N_instance_set* s) {
            V6N_face_set_active_interpenetration(f, true, s);
        });
    else if (type == V6N_primitive_property::jpq_excluded_faces)
        world->excluded_sets_changed(level);
    return V6N_OUTCOME_OK;
}
