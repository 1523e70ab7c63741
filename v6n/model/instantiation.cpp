#include "v6n/model/instantiation.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"

#include "v6n/core/core_memory.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"

V6N_instantiation_scope::V6N_instantiation_scope(V6N_instance_set* instance, bool restore_data)
    : instance_(instance), restore_data_(restore_data)
{
    if (!instance_)
        return;
    if (V6N_set* defining = instance_->defining_set())
        defining->load();
    V6N_lock_guard guard(instance_->instantiation_mutex());
    if (instance_->increment_instantiation() != 1)
        return;
    V6N_set* defining = instance_->defining_set();
    if (!defining)
        return;
    if (defining->type() != VZN_ORDINARY_SET) {
        V6N_set* copy = defining->get_copy_for_instantiation();
        if (!copy)
            return;  // no copy could be had: the instance stays on its set
        copy->restore_transforms_from_cache();
        instance_->set_defining_set(copy);
        copy->transform_geometry(instance_->my_transform());
        copy->set_instance_set(instance_);
        instance_->update_properties_on_primitives(true);
        copy->update_properties_on_primitives(true);
        if (restore_data_) {
            copy->restore_cached_data(instance_);
            copy->retrieve_boxes_from_instance_set();
            copy->reconcile_cvecs_and_curves();
        }
        copy->set_instantiated();
        instance_->set_instantiated();
    } else {
        defining->update_properties_on_primitives(true);
    }
}

V6N_instantiation_scope::~V6N_instantiation_scope()
{
    if (!instance_)
        return;
    V6N_lock_guard guard(instance_->instantiation_mutex());
    if (instance_->decrement_instantiation() != 0)
        return;
    instance_->update_properties_on_primitives(false);
    V6N_set* copy = instance_->defining_set();
    if (!copy || copy->type() == VZN_ORDINARY_SET || !instance_->instantiated())
        return;
    copy->update_properties_on_primitives(false);
    copy->cache_boxes();
    if (restore_data_) {
        copy->cache_boxes_on_instance_set();
        copy->invalidate_view_box();
        copy->invalidate_depth_box();
    }
    copy->set_instance_set(nullptr);
    copy->restore_transforms_from_cache();
    copy->reset_instantiated();
    V6N_set* reference = copy->copy_set() ? copy->copy_set() : copy;
    instance_->set_defining_set(reference);
    reference->sequester_copy(copy);
    instance_->reset_instantiated();
}

V6N_lightweight_instantiation::V6N_lightweight_instantiation(V6N_instance_set* instance, V6N_set* set)
    : set_(set), instance_(instance), is_set_(false)
{
    if (!instance_ || instance_->defining_set() == instance_)
        return;
    if (!set_)
        set_ = instance_->defining_set();
    if (set_)
        place();
}

void V6N_lightweight_instantiation::place()
{
    if (instance_->instantiated())
        return;
    if (set_->my_transform())
        saved_my_ = *set_->my_transform();
    if (set_->frustum_transform())
        saved_frustum_ = *set_->frustum_transform();
    set_->transform_geometry(instance_->my_transform());
    is_set_ = true;
    instance_->set_instantiated();
}

void V6N_lightweight_instantiation::unset()
{
    if (!is_set_)
        return;
    set_->replace_transforms(&saved_my_, &saved_frustum_);
    instance_->reset_instantiated();
    is_set_ = false;
}

void V6N_new_silhouette_instantiation(V6N_edge* edge, V6N_lightweight_instantiation** out)
{
    *out = nullptr;
    V6N_face* face = nullptr;
    V6N_instance_set* instance = nullptr;
    if (!V6N_edge_silhouette_carrier(edge, &face, &instance) || !face || !instance)
        return;
    V6N_set* set = static_cast<V6N_primitive*>(face)->owning_set();
    if (!set || set->type() == VZN_ORDINARY_SET)
        return;
    *out = V6N_core_new<V6N_lightweight_instantiation>(instance, set);
}
