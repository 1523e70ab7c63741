// Sets: unloading, the redefinition of their geometry, and the facetted
// representation.

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/world.h"
#include "v6n/model/facetted_face.h"
#include "v6n/model/set.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/topology_bridge.h"

void V6N_set::unload(V6N_primitive_table* removed)
{
    if (!is_loaded())
        return;
    VZ_world* world = get_world();
    const bool had_rnv = has_rnv_data();
    erase_rnv_data();
    if (had_rnv && world)
        V6N_RNV_call_set_unloaded(*world->rnv_callbacks(), cast_v6n_node(this));
    if (has_ylt_data()) {
        erase_ylt_data();
        if (world)
            V6N_YLT_call_set_unloaded(*world->ylt_callbacks(), cast_v6n_node(this));
    }
    mark_vz_region_for_recompute();
    mark_imprint_changed();
    erase_replica_sets();
    V6N_face* face = nullptr;
    while (faces_.pop(&face)) {
        if (!removed->look(face, nullptr))
            removed->insert(face, face);
        V6N_face_unhook_sarcs(face, this, removed);
    }
    V6N_edge* edge = nullptr;
    while (free_edges_.pop(&edge)) {
        if (V6N_edge_unhook(edge, this) && !removed->look(edge, nullptr))
            removed->insert(edge, edge);
    }
    num_generic_faces_ = 0;
    num_generic_fin_edges_ = 0;
    cached_fin_edges_.clear();
}

void V6N_set::geometry_changed(VZ_transform3* transform)
{
    if (transform && transform->am_i_identity(get_res()))
        return;
    mark_vz_region_for_recompute();
    geometry_transformed(transform);
    if (type() == VZN_REFERENCE_SET)
        cache_original_transforms();
    if (transform)
        return;
    erase_replica_sets();
    if (my_transform())
        my_transform()->set_identity();
    invalidate_box();
    VZ_world* world = get_world();
    if (copy_set() && world) {
        V6N_instance_set_stack* instances = world->get_instance_sets();
        for (int i = instances->size() - 1; i >= 0; --i) {
            V6N_instance_set* instance = nullptr;
            instances->examine(&instance, i);
            if (instance->defining_set() == this)
                instance->invalidate_box();
        }
    }
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        V6N_face_geometry_changed(f);
    }
    for (int i = free_edges_.size() - 1; i >= 0; --i) {
        V6N_edge* e = nullptr;
        free_edges_.examine(&e, i);
        V6N_edge_geometry_changed(e);
    }
    cached_fin_edges_.clear();
    V6N_core_delete(netface_);
    netface_ = nullptr;
    invalidate_cached_boxes();
    set_simplification_attempted_from_world();
}

V6N_facetted_face* V6N_set::ensure_netface()
{
    if (!netface_)
        netface_ = V6N_make_netface(this);
    return netface_;
}

bool V6N_set::make_net()
{
    V6N_facetted_face* face = ensure_netface();
    return face && V6N_face_make_facet_net(face);
}

bool V6N_set::ensure_lod1()
{
    if (has_lod1_ != V6N_SET_ANSWER_UNKNOWN)
        return has_lod1_ == V6N_SET_ANSWER_YES;
    V6N_face* face = nullptr;
    VZ_box3 box;
    VZ_transform3 t;
    if (faces_.size() == 1 && faces_.examine(&face, 0) && face->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE) &&
        V6N_face_make_facet_net(static_cast<V6N_facetted_face*>(face)) &&
        V6N_face_facet_net_lod(static_cast<V6N_facetted_face*>(face), &box, &t)) {
        has_lod1_ = V6N_SET_ANSWER_YES;
        lod1_box_ = box;
        t.apply(&lod1_trans_);
        return true;
    }
    has_lod1_ = V6N_SET_ANSWER_NO;
    return false;
}
