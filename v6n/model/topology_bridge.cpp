// The faces, edges, fins and vertices of the model answer these through
// their own operations. The questions about a face's hidden-line data for an
// instance (its silhouettes, interpenetration props, visibility hint and
// stored records) belong to the face's view-dependent data, which the model
// does not keep yet: a face answers them as one without such data.

#include "v6n/model/topology_bridge.h"

#include "v6n/core/core_memory.h"
#include "v6n/core/keyed_table.h"
#include "v6n/geometry/points/svec.h"
#include "v6n/geometry/surfaces/netsurface.h"
#include "v6n/geometry/world.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/facetted_face.h"
#include "v6n/model/primitive.h"
#include "v6n/model/sarc.h"
#include "v6n/model/set.h"
#include "v6n/model/vertex.h"

namespace {

bool is_face(V6N_primitive* p)
{
    return p && p->am_i_a(V6N_PRIMITIVE_TYPE_FACE);
}

bool is_edge(V6N_primitive* p)
{
    return p && p->am_i_a(V6N_PRIMITIVE_TYPE_EDGE);
}

// The edge of a sarc when the sarc is its edge's primary sarc (the one its
// ring is entered from), or when any sarc will do.
V6N_edge* sarc_edge(V6N_sarc* sarc, bool primary_only)
{
    V6N_edge* e = sarc ? sarc->edge() : nullptr;
    if (!e || (primary_only && e->first_sarc() != sarc))
        return nullptr;
    return e;
}

// Unhooks an edge from the set and enters it in `removed` when it no longer
// belongs to the set.
void unhook_into(V6N_edge* edge, V6N_set* set, V6N_primitive_table* removed)
{
    if (!edge || !edge->unhook(set) || !removed)
        return;
    if (!removed->look(edge, nullptr))
        removed->insert(edge, edge);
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

// ---- Conversions -----------------------------------------------------------------

V6N_primitive* V6N_vertex_primitive(V6N_vertex* vertex)
{
    return vertex;
}

V6N_vertex* V6N_primitive_vertex(V6N_primitive* primitive)
{
    return primitive && primitive->am_i_a(V6N_PRIMITIVE_TYPE_VERTEX) ? static_cast<V6N_vertex*>(primitive) : nullptr;
}

// ---- Views and arcs ----------------------------------------------------------------

unsigned V6N_tangent_bits(V6N_primitive* face_or_edge)
{
    if (is_face(face_or_edge))
        return static_cast<V6N_face*>(face_or_edge)->tangent_range().bits();
    if (is_edge(face_or_edge))
        return static_cast<V6N_edge*>(face_or_edge)->tangent_range().bits();
    return 0;
}

void V6N_face_sarc_edges(V6N_face* face, V6N_edge_stack* out, bool fins, bool props, bool primary_only)
{
    if (!face || !out)
        return;
    if (fins) {
        V6N_fin_stack* stack = face->get_fins();
        for (int i = 0; i < stack->size(); ++i) {
            V6N_fin* f = nullptr;
            stack->examine(&f, i);
            if (V6N_edge* e = sarc_edge(f, primary_only))
                out->push(e);
        }
    }
    if (props) {
        V6N_prop_stack* stack = face->get_props();
        for (int i = 0; i < stack->size(); ++i) {
            V6N_prop* p = nullptr;
            stack->examine(&p, i);
            if (V6N_edge* e = sarc_edge(p, primary_only))
                out->push(e);
        }
    }
}

void V6N_face_silhouette_edges(V6N_face*, V6N_edge_stack*) {}

bool V6N_edge_is_lone_fin(V6N_edge* edge)
{
    return edge && edge->is_lone_fin();
}

// ---- Ownership -------------------------------------------------------------------

void V6N_delete_vertex(V6N_vertex* vertex)
{
    V6N_core_delete(vertex);
}

bool V6N_edge_unhook(V6N_edge* edge, V6N_set* set)
{
    return edge ? edge->unhook(set) : true;
}

void V6N_face_unhook_sarcs(V6N_face* face, V6N_set* set, V6N_primitive_table* removed)
{
    if (!face)
        return;
    V6N_edge_stack edges;
    V6N_face_sarc_edges(face, &edges, true, true, false);
    // The fins the world took off this face still name their edges.
    if (VZ_world* world = face->get_world()) {
        VZ_stack& taken = world->get_removed_fins()->implementation();
        for (int i = 0; i < taken.size(); ++i) {
            void* entry = nullptr;
            taken.examine(&entry, i);
            V6N_fin* fin = static_cast<V6N_fin*>(entry);
            if (fin && fin->face() == face && fin->edge())
                edges.push(fin->edge());
        }
    }
    for (int i = 0; i < edges.size(); ++i) {
        V6N_edge* e = nullptr;
        edges.examine(&e, i);
        unhook_into(e, set, removed);
    }
}

void V6N_release_primitive_geometry(V6N_primitive*)
{
    // Every edge and face frees its own curve or surface when it is deleted;
    // no edge yet shares its curve with a silhouette record.
}

// ---- Face answers ----------------------------------------------------------------

bool V6N_face_sense_unknown(V6N_face* face)
{
    return face && face->get_sense() == V6N_face::sense_unknown;
}

bool V6N_face_light_analytics_only(V6N_face* face)
{
    return face && face->light_analytics_only();
}

bool V6N_face_ray_through(V6N_face* face, const VZ_ray3& ray, bool* crossed, VZ_vec3* point, double* u, double* v)
{
    *crossed = false;
    return face && face->ray_through_face(crossed, point, u, v, ray);
}

int V6N_face_visibility_hint(V6N_face*, V6N_instance_set*)
{
    return 0;
}

bool V6N_face_point_on_boundary(V6N_face* face, VZ_svec* point, bool* on_boundary)
{
    *on_boundary = false;
    if (!face || !point)
        return false;
    VZ_cvec nearest;
    V6N_fin* fin = nullptr;
    bool at_vertex = false;
    bool on_several = false;
    V6N_fin* other = nullptr;
    return face->point_on_face_boundary(on_boundary, point->p(), &nearest, &fin, &at_vertex, &on_several, &other,
                                        true);
}

void V6N_face_prepare_tolerant_geometry(V6N_face* face)
{
    if (face)
        face->prepare_tolerant_geometry();
}

void V6N_face_set_active_interpenetration(V6N_face*, bool, V6N_instance_set*) {}

bool V6N_face_active_interpenetration(V6N_face*, V6N_instance_set*)
{
    return false;
}

// ---- Redefinition ------------------------------------------------------------------

void V6N_face_geometry_changed(V6N_face* face)
{
    if (!face)
        return;
    // (Edges and faces that simplification made analytic would go back to
    // generic here; the model does not simplify host geometry yet.)
    auto release_edge = [&](V6N_sarc* s) {
        if (V6N_edge* e = sarc_edge(s, true))
            e->invalidate_box();
    };
    V6N_fin_stack* fins = face->get_fins();
    for (int i = 0; i < fins->size(); ++i) {
        V6N_fin* f = nullptr;
        fins->examine(&f, i);
        release_edge(f);
        f->remove_clips();
        f->clear_svec_param_cache();
        f->unset_curve();
    }
    V6N_prop_stack* props = face->get_props();
    for (int i = 0; i < props->size(); ++i) {
        V6N_prop* p = nullptr;
        props->examine(&p, i);
        release_edge(p);
        p->clear_svec_param_cache();
        p->unset_curve();
    }
    face->clear_vbs(true);
    face->set_tolerant_geometry_set(false);
    face->invalidate_box();
}

void V6N_edge_geometry_changed(V6N_edge* edge)
{
    if (edge)
        edge->invalidate_box();
}

// ---- The facetted representation ---------------------------------------------------

V6N_face* V6N_make_netface(V6N_set* set)
{
    if (!set)
        return nullptr;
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

bool V6N_face_make_facet_net(V6N_face* face)
{
    if (!face || !face->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
        return false;
    return static_cast<V6N_facetted_face*>(face)->make_facet_net();
}

bool V6N_face_facet_net_lod(V6N_face* face, VZ_box3* box, VZ_transform3* transform)
{
    if (!face || !face->am_i_a(V6N_PRIMITIVE_TYPE_FACETTED_FACE))
        return false;
    V6N_facetted_face* f = static_cast<V6N_facetted_face*>(face);
    VZ_box3* b = f->facet_net_box();
    if (!b)
        return false;
    if (box)
        *box = *b;
    if (transform) {
        if (VZ_transform3* t = f->facet_net_transform())
            *transform = *t;
    }
    return true;
}

// ---- Replication ---------------------------------------------------------------------

V6N_face* V6N_replicate_face(V6N_face* face, V6N_set* into, V6N_edge_table* edges)
{
    return face ? face->replicate_face(into, edges) : nullptr;
}

V6N_edge* V6N_replicate_edge(V6N_edge* edge, V6N_set* into, V6N_edge_table* edges)
{
    if (!edge)
        return nullptr;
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
    return vertex ? vertex->replicate_vertex(into) : nullptr;
}

bool V6N_vertex_site_and_edge(V6N_vertex* vertex, int* site, V6N_edge** edge)
{
    if (!vertex)
        return false;
    V6N_vertex_site s = V6N_VERTEX_SITE_NONE;
    const bool found = vertex->vind_and_edge(&s, edge);
    if (site)
        *site = static_cast<int>(s);
    return found;
}

V6N_vertex* V6N_edge_vertex(V6N_edge* edge, int site)
{
    return edge ? edge->vertex(static_cast<V6N_vertex_site>(site)) : nullptr;
}

void V6N_face_remove_fin(V6N_face* face, V6N_fin* fin)
{
    if (face && fin)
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
    if (!face)
        return nullptr;
    V6N_fin_stack* fins = face->get_fins();
    for (int i = 0; i < fins->size(); ++i) {
        V6N_fin* f = nullptr;
        fins->examine(&f, i);
        if (f->edge() && f->edge()->original_primitive() == edge_original)
            return f;
    }
    return nullptr;
}

void V6N_face_add_replica_prop(V6N_face* face, V6N_edge* edge, V6N_prop* like)
{
    if (!face || !edge)
        return;
    V6N_prop* prop = V6N_core_new<V6N_prop>(face, edge);
    if (!prop)
        return;
    face->add_prop(prop);
    if (like) {
        erase_split_records(like);
        prop->synchronise_splits_table(like);
        prop->synchronise_analysed_table(like);
    }
}

// ---- Hidden-line data per instance ------------------------------------------------------

void V6N_face_remove_interpenetrations(V6N_face*) {}

void V6N_face_restore_interpenetrations(V6N_face*, V6N_instance_set*) {}

void V6N_face_retrieve_stored_vz_data(V6N_face*, V6N_instance_set*) {}

void V6N_face_restore_instance_data(V6N_face* face, V6N_instance_set* instance)
{
    if (!face)
        return;
    face->restore_cached_boxes(instance);
    V6N_fin_stack* fins = face->get_fins();
    for (int i = 0; i < fins->size(); ++i) {
        V6N_fin* f = nullptr;
        fins->examine(&f, i);
        f->establish_splits_table();
        f->retrieve_sil_splits(instance);
    }
    V6N_prop_stack* props = face->get_props();
    for (int i = 0; i < props->size(); ++i) {
        V6N_prop* p = nullptr;
        props->examine(&p, i);
        p->establish_splits_table();
        p->establish_analysed_table();
        p->retrieve_sil_splits(instance);
        p->splits_analysed(instance);
    }
    V6N_vbridge_stack* bridges = face->get_vbs();
    for (int i = 0; i < bridges->size(); ++i) {
        V6N_vbridge* b = nullptr;
        bridges->examine(&b, i);
        b->establish_splits_table();
        b->retrieve_sil_splits(instance);
    }
}

void V6N_edge_restore_instance_data(V6N_edge* edge, V6N_instance_set*)
{
    if (edge)
        edge->establish_vz_table();
}

void V6N_face_cache_boxes(V6N_face* face, V6N_instance_set*)
{
    if (face)
        face->cache_boxes();
}

void V6N_edge_cache_boxes(V6N_edge*, V6N_instance_set*) {}

void V6N_face_erase_instance_data(V6N_face* face, V6N_instance_set* instance)
{
    if (!face)
        return;
    V6N_fin_stack* fins = face->get_fins();
    for (int i = 0; i < fins->size(); ++i) {
        V6N_fin* f = nullptr;
        fins->examine(&f, i);
        f->erase_split_data(instance);
    }
    V6N_prop_stack* props = face->get_props();
    for (int i = 0; i < props->size(); ++i) {
        V6N_prop* p = nullptr;
        props->examine(&p, i);
        p->erase_split_data(instance);
    }
    V6N_vbridge_stack* bridges = face->get_vbs();
    for (int i = 0; i < bridges->size(); ++i) {
        V6N_vbridge* b = nullptr;
        bridges->examine(&b, i);
        b->erase_split_data(instance);
    }
}

bool V6N_edge_silhouette_carrier(V6N_edge*, V6N_face**, V6N_instance_set**)
{
    return false;
}

bool V6N_face_reconcile_curves(V6N_face* face)
{
    // The curve points of the arcs' split tables are kept with the
    // silhouette splits, which hold no curve points yet: nothing to point
    // at the face's curves, so the set goes on.
    return face != nullptr;
}
