// The faces, edges, sarcs and vertices of the model answer these through
// their own operations. The hidden-line records that no model class keeps
// yet (interpenetration props per instance, silhouettes of a face's current
// data, visibility hints, an edge's boxes per instance) answer as absent.

#include "v6n/model/topology_bridge.h"

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/world.h"
#include "v6n/hidden/face_data.h"
#include "v6n/hidden/sil.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/facetted_face.h"
#include "v6n/model/primitive.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"

namespace {

// The sarc is its edge's primary sarc: the one through which the edge is
// reached first (its edge's first sarc).
bool primary(const V6N_sarc* s)
{
    return s && s->edge() && s->edge()->first_sarc() == s;
}

template <class T, class Action>
void each(VZ_typed_stack<T>* stack, Action action)
{
    for (int i = 0; i < stack->size(); ++i) {
        T* item = nullptr;
        stack->examine(&item, i);
        if (item)
            action(item);
    }
}

bool is_face(V6N_primitive* p)
{
    return p && p->am_i_a(V6N_PRIMITIVE_TYPE_FACE);
}

bool is_edge(V6N_primitive* p)
{
    return p && p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE);
}

// Erases a prop's split data of every instance, keeping its splits table
// and analysed table: the props of earlier replicas share those tables, and
// deleting them would leave those props holding freed tables.
void erase_split_records(V6N_prop* prop)
{
    if (VZ_sarc_splits_table* table = prop->splits_table()) {
        V6N_instance_set_stack keys;
        VZ_sarc_splits_table_iter it(table);
        for (it.first(); it; ++it)
            keys.push(it.get_key());
        V6N_instance_set* key = nullptr;
        while (keys.pop(&key))
            prop->erase_split_data(key);
    }
    if (VZ_flag_table* analysed = prop->analysed_table())
        analysed->clear();
}

}  // namespace

V6N_primitive* V6N_vertex_primitive(V6N_vertex* vertex)
{
    return vertex;
}

V6N_vertex* V6N_primitive_vertex(V6N_primitive* primitive)
{
    return primitive && primitive->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX) ? static_cast<V6N_vertex*>(primitive) : nullptr;
}

unsigned V6N_tangent_bits(V6N_primitive* p)
{
    if (is_face(p))
        return static_cast<V6N_face*>(p)->tangent_range().bits();
    if (is_edge(p))
        return static_cast<V6N_edge*>(p)->tangent_range().bits();
    return 0;
}

void V6N_face_sarc_edges(V6N_face* face, V6N_edge_stack* out, bool fins, bool props, bool primary_only)
{
    if (fins) {
        for (int i = 0; i < face->fin_count(); ++i) {
            V6N_fin* f = face->fin_at(i);
            if (f && f->edge() && (!primary_only || primary(f)))
                out->push(f->edge());
        }
    }
    if (props) {
        V6N_prop_stack* stack = face->get_props();
        for (int i = stack->size() - 1; i >= 0; --i) {
            V6N_prop* p = nullptr;
            stack->examine(&p, i);
            if (p && p->edge() && (!primary_only || primary(p)))
                out->push(p->edge());
        }
    }
}

void V6N_face_silhouette_edges(V6N_face*, V6N_edge_stack*) {}

bool V6N_edge_is_lone_fin(V6N_edge* edge)
{
    return edge->is_lone_fin();
}

void V6N_delete_vertex(V6N_vertex* vertex)
{
    V6N_core_delete(vertex);
}

bool V6N_edge_unhook(V6N_edge* edge, V6N_set* set)
{
    return edge->unhook(set);
}

void V6N_face_unhook_sarcs(V6N_face* face, V6N_set* set, V6N_primitive_table* removed)
{
    auto unhook = [&](V6N_sarc* s) {
        V6N_edge* e = s->edge();
        if (e && e->unhook(set) && !removed->look(e, nullptr))
            removed->insert(e, e);
    };
    each(face->get_fins(), [&](V6N_fin* f) { unhook(f); });
    each(face->get_props(), [&](V6N_prop* p) { unhook(p); });
    // Fins the world took out of the face earlier still reach their edges.
    if (VZ_world* world = face->get_world()) {
        V6N_primitive_stack* fins = world->get_removed_fins();
        for (int i = 0; i < fins->size(); ++i) {
            V6N_primitive* p = nullptr;
            fins->examine(&p, i);
            V6N_fin* f = reinterpret_cast<V6N_fin*>(p);
            if (f && f->face() == face)
                unhook(f);
        }
    }
}

void V6N_release_primitive_geometry(V6N_primitive*) {}

bool V6N_face_sense_unknown(V6N_face* face)
{
    return face->sense() == 0;
}

bool V6N_face_light_analytics_only(V6N_face* face)
{
    return face->light_analytics_only();
}

bool V6N_face_ray_through(V6N_face* face, const VZ_ray3& ray, bool* crossed, VZ_vec3* point, double* u, double* v)
{
    *crossed = false;
    return face->ray_through_face(crossed, point, u, v, ray);
}

int V6N_face_visibility_hint(V6N_face*, V6N_instance_set*)
{
    return 0;
}

bool V6N_face_point_on_boundary(V6N_face* face, VZ_svec* point, bool* on_boundary)
{
    *on_boundary = false;
    return face->point_on_face_boundary(on_boundary, point->p(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                        true);
}

void V6N_face_prepare_tolerant_geometry(V6N_face* face)
{
    face->prepare_tolerant_geometry();
}

void V6N_face_set_active_interpenetration(V6N_face*, bool, V6N_instance_set*) {}

bool V6N_face_active_interpenetration(V6N_face*, V6N_instance_set*)
{
    return false;
}

void V6N_face_geometry_changed(V6N_face* face)
{
    auto edge_changed = [](V6N_sarc* s) {
        if (!primary(s))
            return;
        s->edge()->redefine_geometry();
        s->edge()->invalidate_box();
    };
    each(face->get_fins(), [&](V6N_fin* f) {
        edge_changed(f);
        f->remove_clips();
        f->clear_svec_param_cache();
        f->unset_curve();
    });
    each(face->get_props(), [&](V6N_prop* p) {
        edge_changed(p);
        p->clear_svec_param_cache();
        p->unset_curve();
    });
    face->clear_vbs(true);
    face->set_tolerant_geometry_set(false);
    face->redefine_geometry();
    face->invalidate_box();
}

void V6N_edge_geometry_changed(V6N_edge* edge)
{
    edge->redefine_geometry();
    edge->invalidate_box();
}

V6N_facetted_face* V6N_make_netface(V6N_set* set)
{
    VZ_world* world = set->get_world();
    VZ_netsurface* surface = V6N_core_new<VZ_netsurface>(set->get_ap(), world);
    if (!surface)
        return nullptr;
    V6N_facetted_face* face = V6N_core_new<V6N_facetted_face>(set->get_ap(), 0, surface, world, nullptr);
    if (!face) {
        V6N_core_delete(surface);
        return nullptr;
    }
    face->set_set(set);
    return face;
}

bool V6N_face_make_facet_net(V6N_facetted_face* face)
{
    return face->make_facet_net();
}

bool V6N_face_facet_net_lod(V6N_facetted_face* face, VZ_box3* box, VZ_transform3* transform)
{
    VZ_box3* b = face->facet_net_box();
    if (!b || !b->is_valid())
        return false;
    *box = *b;
    if (VZ_transform3* t = face->facet_net_transform())
        *transform = *t;
    else
        transform->set_identity();
    return true;
}

V6N_face* V6N_replicate_face(V6N_face* face, V6N_set* into, V6N_edge_table* edges)
{
    return face->replicate_face(into, edges);
}

V6N_edge* V6N_replicate_edge(V6N_edge* edge, V6N_set* into, V6N_edge_table* edges)
{
    V6N_edge* found = nullptr;
    if (edges && edges->look(edge, &found))
        return found;
    found = edge->replicate_edge(into, nullptr);
    if (found && edges)
        edges->insert(edge, found);
    return found;
}

V6N_vertex* V6N_replicate_vertex(V6N_vertex* vertex, V6N_set* into)
{
    return vertex->replicate_vertex(into);
}

bool V6N_vertex_site_and_edge(V6N_vertex* vertex, int* site, V6N_edge** edge)
{
    V6N_vertex_site s = V6N_VERTEX_SITE_NONE;
    if (!vertex || !vertex->vind_and_edge(&s, edge))
        return false;
    *site = s;
    return true;
}

V6N_vertex* V6N_edge_vertex(V6N_edge* edge, int site)
{
    return edge ? edge->vertex(static_cast<V6N_vertex_site>(site)) : nullptr;
}

void V6N_face_remove_fin(V6N_face* face, V6N_fin* fin)
{
    face->remove_fin(fin);
}

V6N_face* V6N_fin_face(V6N_fin* fin)
{
    return fin ? fin->face() : nullptr;
}

V6N_edge* V6N_fin_edge(V6N_fin* fin)
{
    return fin ? fin->edge() : nullptr;
}

V6N_fin* V6N_face_fin_of_edge_original(V6N_face* face, V6N_primitive* edge_original)
{
    for (int i = 0; i < face->fin_count(); ++i) {
        V6N_fin* f = face->fin_at(i);
        if (f && f->edge() && (f->edge() == edge_original || f->edge()->original_primitive() == edge_original))
            return f;
    }
    return nullptr;
}

void V6N_face_add_replica_prop(V6N_face* face, V6N_edge* edge, V6N_prop* like)
{
    V6N_prop* prop = V6N_core_new<V6N_prop>(face, edge);
    if (!prop)
        return;
    if (like) {
        erase_split_records(like);
        prop->synchronise_splits_table(like);
        prop->synchronise_analysed_table(like);
    }
    face->add_prop(prop);
}

void V6N_face_remove_interpenetrations(V6N_face*) {}

void V6N_face_restore_interpenetrations(V6N_face*, V6N_instance_set*) {}

void V6N_face_retrieve_stored_vz_data(V6N_face* face, V6N_instance_set* instance)
{
    face->restore_cached_boxes(instance);
}

void V6N_face_restore_instance_data(V6N_face* face, V6N_instance_set* instance)
{
    face->restore_cached_boxes(instance);
    each(face->get_fins(), [&](V6N_fin* f) {
        f->establish_splits_table();
        f->retrieve_sil_splits(instance);
    });
    each(face->get_props(), [&](V6N_prop* p) {
        p->establish_splits_table();
        p->establish_analysed_table();
        p->retrieve_sil_splits(instance);
        p->splits_analysed(instance);
    });
    each(face->get_vbs(), [&](V6N_vbridge* b) {
        b->establish_splits_table();
        b->retrieve_sil_splits(instance);
    });
}

void V6N_edge_restore_instance_data(V6N_edge*, V6N_instance_set*) {}

void V6N_face_cache_boxes(V6N_face* face, V6N_instance_set*)
{
    face->cache_boxes();
}

void V6N_edge_cache_boxes(V6N_edge*, V6N_instance_set*) {}

void V6N_face_erase_instance_data(V6N_face* face, V6N_instance_set* instance)
{
    if (VZ_face_data_table* table = face->vz_table()) {
        VZ_face_data* d = nullptr;
        if (table->remove(instance, &d))
            V6N_core_delete(d);
    }
    each(face->get_fins(), [&](V6N_fin* f) { f->erase_split_data(instance); });
    each(face->get_props(), [&](V6N_prop* p) { p->erase_split_data(instance); });
    each(face->get_vbs(), [&](V6N_vbridge* b) { b->erase_split_data(instance); });
}

bool V6N_face_reconcile_curves(V6N_face*)
{
    return false;
}

bool V6N_edge_silhouette_carrier(V6N_edge* edge, V6N_face** face, V6N_instance_set** instance)
{
    *face = nullptr;
    *instance = nullptr;
    VZ_sil* sil = edge->first_sil();
    if (!sil || !sil->face())
        return false;
    *face = sil->face();
    // The silhouette record keeps no instance set.
    return true;
}
