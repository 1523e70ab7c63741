// Swapping an instance's hidden-line data in and out of the copy that stands
// in for it.

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/world.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"

void V6N_set::restore_cached_data(V6N_instance_set* instance)
{
    if (!copy_set_)
        return;
    VZ_world* world = get_world();
    const bool interpenetrations = instance->contains_interpenetrations();
    const bool no_world_interpenetrations = !world || world->get_interpenetration_edges()->empty();
    if (vz_uptodate_) {
        if (no_world_interpenetrations)
            return;
        for (int i = faces_.size() - 1; i >= 0; --i) {
            V6N_face* f = nullptr;
            faces_.examine(&f, i);
            V6N_face_remove_interpenetrations(f);
            if (interpenetrations)
                V6N_face_restore_interpenetrations(f, instance);
        }
        return;
    }
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        V6N_face_restore_instance_data(f, instance);
        if (!no_world_interpenetrations)
            V6N_face_remove_interpenetrations(f);
        if (interpenetrations)
            V6N_face_restore_interpenetrations(f, instance);
    }
    for (int i = free_edges_.size() - 1; i >= 0; --i) {
        V6N_edge* e = nullptr;
        free_edges_.examine(&e, i);
        V6N_edge_restore_instance_data(e, instance);
    }
    if (copy_set_ == this && num_instances_ == 1 && replica_sets_.size() <= 1)
        vz_uptodate_ = true;
}

void V6N_set::cache_boxes()
{
    if (!copy_set_ || !instance_set_)
        return;
    V6N_instance_set* instance = instance_set_;
    const bool interpenetrations = instance->contains_interpenetrations();
    if (vz_uptodate_) {
        if (interpenetrations) {
            for (int i = faces_.size() - 1; i >= 0; --i) {
                V6N_face* f = nullptr;
                faces_.examine(&f, i);
                V6N_face_remove_interpenetrations(f);
            }
        }
        return;
    }
    const bool recalculated = instance->box_cache_state() == boxes_recalculated;
    if (!interpenetrations && !recalculated)
        return;
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        if (interpenetrations)
            V6N_face_remove_interpenetrations(f);
        if (recalculated)
            V6N_face_cache_boxes(f, instance);
    }
    if (recalculated) {
        for (int i = free_edges_.size() - 1; i >= 0; --i) {
            V6N_edge* e = nullptr;
            free_edges_.examine(&e, i);
            V6N_edge_cache_boxes(e, instance);
        }
        instance->set_box_cache_state(boxes_cached);
    }
}

void V6N_set::cache_boxes_on_instance_set()
{
    if (!instance_set_)
        return;
    instance_set_->cache_boxes(*view_box(), depth_box(), tangent_range());
}

void V6N_set::retrieve_boxes_from_instance_set()
{
    if (!instance_set_)
        return;
    VZ_box2 box;
    VZ_interval depth(get_res() ? get_res()->infinity() : 0.0);
    VZ_tangent_range range;
    instance_set_->retrieve_boxes(&box, &depth, &range);
    if (box.is_valid())
        *view_box() = box;
    else
        invalidate_view_box();
    if (depth.is_valid())
        set_depth_interval(depth);
    else
        invalidate_depth_box();
    tangent_range_ref() = range;
}
