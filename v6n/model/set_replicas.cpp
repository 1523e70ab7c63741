// Replica sets: copies of a reference set made on demand for instances that
// need their own, found again, kept consistent and discarded.

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/world.h"
#include "v6n/model/flag.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/set.h"
#include "v6n/model/topology_bridge.h"
#include "v6n/motion/rnv_data.h"

namespace {

// The reference position of a set's copies: its original transforms, or
// none.
void take_original_transforms(V6N_set* replica, V6N_set* reference)
{
    VZ_transform3* cached = reference->original_transforms();
    if (cached)
        replica->replace_transforms(&cached[0], &cached[1]);
    else
        replica->replace_transforms(nullptr, nullptr);
}

} // namespace

V6N_set* V6N_set::make_replica_set()
{
    VZ_world* world = get_world();
    const int tag = world ? world->allocate_tag() : 0;
    if (tag == 0)
        return nullptr;
    V6N_set* replica = V6N_core_new<V6N_set>(get_ap(), tag, world, this);
    if (!replica)
        return nullptr;
    replica->num_generic_faces_ = num_generic_faces_;
    replica->num_generic_fin_edges_ = num_generic_fin_edges_;
    V6N_edge_table edges;
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        if (V6N_face* copy = V6N_replicate_face(f, replica, &edges))
            replica->faces_.push(copy);
    }
    for (int i = free_edges_.size() - 1; i >= 0; --i) {
        V6N_edge* e = nullptr;
        free_edges_.examine(&e, i);
        if (V6N_edge* copy = V6N_replicate_edge(e, replica, nullptr))
            replica->free_edges_.push(copy);
    }
    for (int i = external_vertices_.size() - 1; i >= 0; --i) {
        V6N_vertex* v = nullptr;
        external_vertices_.examine(&v, i);
        // The copy joins the replica's external vertices by itself.
        V6N_replicate_vertex(v, replica);
    }
    replica->box_ = box_;
    replica->set_box_set(is_box_set());
    take_original_transforms(replica, this);
    replica->copy_set_ = this;
    replica->instance_set_ = nullptr;
    replica->set_hierarchically_analytic(is_hierarchically_analytic());
    if (netface_)
        replica->ensure_netface();
    if (has_rnv_data()) {
        V6N_RNV_data* data = rnv_data();
        V6N_RNV_set_data* set_data = data ? data->set_data() : nullptr;
        if (set_data && set_data->wants_vertices)
            replica->create_vertices();
    }
    replica->small_edge_removal_applied_ = small_edge_removal_applied_;
    if (is_corrupt())
        replica->set_corrupt(corruptness_type());
    replica->tolerant_geometries_state_ = tolerant_geometries_state_;
    replica->solid_state_ = solid_state_;
    return replica;
}

V6N_set* V6N_set::quick_replicate_set()
{
    VZ_world* world = get_world();
    const int tag = world ? world->allocate_tag() : 0;
    if (tag == 0)
        return nullptr;
    V6N_set* replica = V6N_core_new<V6N_set>(get_ap(), tag, world, this);
    if (!replica)
        return nullptr;
    replica->box_ = box_;
    replica->copy_set_ = this;
    take_original_transforms(replica, this);
    replica->instance_set_ = nullptr;
    return replica;
}

void V6N_set::erase_replica_sets()
{
    if (replica_sets_.empty())
        return;
    V6N_set* replica = nullptr;
    while (replica_sets_.pop(&replica)) {
        if (replica == this)
            continue;
        replica->erase_replica_prims();
        V6N_core_delete(replica);
    }
    replica_sets_.push(this);
}

void V6N_set::erase_replica_prims()
{
    V6N_primitive_table removed;
    unload(&removed);
    // Faces first: their fins still reach their edges while they go.
    V6N_primitive_stack faces, others;
    for (V6N_primitive_table_iter it(&removed); it; ++it) {
        V6N_primitive* p = const_cast<V6N_primitive*>(it.get_key());
        (p->am_i_a(V6N_PRIMITIVE_TYPE_FACE) ? faces : others).push(p);
    }
    for (V6N_primitive_stack* stack : {&faces, &others}) {
        V6N_primitive* p = nullptr;
        while (stack->pop(&p)) {
            V6N_release_primitive_geometry(p);
            V6N_core_delete(p);
        }
    }
}

V6N_primitive* V6N_set::find_replica_of(V6N_primitive* primitive)
{
    if (!primitive)
        return nullptr;
    if (primitive->owning_set() == this)
        return primitive;
    V6N_primitive* original = primitive->original_primitive();
    if (original != primitive && original->owning_set() == this)
        return original;
    if (primitive->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX)) {
        int site = 0;
        V6N_edge* edge = nullptr;
        if (!V6N_vertex_site_and_edge(V6N_primitive_vertex(primitive), &site, &edge) || !edge)
            return nullptr;
        V6N_primitive* copy = find_replica_of(edge);
        if (!copy)
            return nullptr;
        return V6N_vertex_primitive(V6N_edge_vertex(static_cast<V6N_edge*>(copy), site));
    }
    const bool is_face = primitive->am_i_a(V6N_PRIMITIVE_TYPE_FACE);
    const bool is_edge = primitive->am_i_a(V6N_PRIMITIVE_TYPE_EDGE);
    V6N_primitive* found = nullptr;
    V6N_flag seen(get_world());
    V6N_edge_stack marked;
    auto look_at_edge = [&](V6N_edge* e) {
        if (found || e->flag(seen))
            return;
        e->set_flag(seen);
        marked.push(e);
        if (is_edge && e->get_ap() == primitive->get_ap())
            found = e;
    };
    for (int i = faces_.size() - 1; i >= 0 && !found; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        if (f->get_ap() == primitive->get_ap() && is_face) {
            found = f;
            break;
        }
        if (is_face)
            continue;
        V6N_edge_stack edges;
        V6N_face_sarc_edges(f, &edges, true, false, false);
        for (int j = edges.size() - 1; j >= 0 && !found; --j) {
            V6N_edge* e = nullptr;
            edges.examine(&e, j);
            look_at_edge(e);
        }
    }
    if (is_edge) {
        for (int i = free_edges_.size() - 1; i >= 0 && !found; --i) {
            V6N_edge* e = nullptr;
            free_edges_.examine(&e, i);
            look_at_edge(e);
        }
    }
    V6N_edge* e = nullptr;
    while (marked.pop(&e))
        e->reset_flag(seen);
    return found;
}

void V6N_set::add_self_int_to_replicas(V6N_edge* edge, V6N_face* face1, V6N_face* face2, V6N_prop* prop1,
                                       V6N_prop* prop2)
{
    for (int i = replica_sets_.size() - 1; i >= 0; --i) {
        V6N_set* replica = nullptr;
        replica_sets_.examine(&replica, i);
        if (replica != this)
            replica->add_replica_self_int(edge, face1, face2, prop1, prop2);
    }
}

void V6N_set::add_replica_self_int(V6N_edge* edge, V6N_face* face1, V6N_face* face2, V6N_prop* prop1,
                                   V6N_prop* prop2)
{
    V6N_edge* copy = V6N_replicate_edge(edge, this, nullptr);
    if (!copy)
        return;
    self_ints_.push(copy);
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        V6N_primitive* original = f->original_primitive();
        if (original == face1)
            V6N_face_add_replica_prop(f, copy, prop1);
        else if (original == face2)
            V6N_face_add_replica_prop(f, copy, prop2);
    }
}

void V6N_set::remove_fin(V6N_fin* fin)
{
    V6N_face* face = V6N_fin_face(fin);
    V6N_edge* edge = V6N_fin_edge(fin);
    if (!face)
        return;
    V6N_face_remove_fin(face, fin);
    if (VZ_world* world = get_world())
        world->get_removed_fins()->implementation().push(fin);
    for (int i = replica_sets_.size() - 1; i >= 0; --i) {
        V6N_set* replica = nullptr;
        replica_sets_.examine(&replica, i);
        if (replica == this)
            continue;
        for (int j = replica->faces_.size() - 1; j >= 0; --j) {
            V6N_face* f = nullptr;
            replica->faces_.examine(&f, j);
            if (f->original_primitive() != face)
                continue;
            if (V6N_fin* copy = V6N_face_fin_of_edge_original(f, edge))
                V6N_face_remove_fin(f, copy);
            break;
        }
    }
}

void V6N_set::reconcile_cvecs_and_curves()
{
    if (!copy_set_)
        return;
    if (copy_set_ == this && num_instances_ == 1 && replica_sets_.size() <= 1)
        return;
    for (int i = faces_.size() - 1; i >= 0; --i) {
        V6N_face* f = nullptr;
        faces_.examine(&f, i);
        if (!V6N_face_reconcile_curves(f))
            return;
    }
}
