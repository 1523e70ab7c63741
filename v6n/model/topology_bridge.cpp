// The faces, edges, fins and vertices of the model answer these through
// their own operations. Until their kinds carry those operations, a face or
// edge answers as one without arcs, views, hidden-line data or replicas.

#include "v6n/model/topology_bridge.h"

#include "v6n/core/core_memory.h"
#include "v6n/model/edge.h"
#include "v6n/model/face.h"
#include "v6n/model/primitive.h"

V6N_primitive* V6N_vertex_primitive(V6N_vertex*)
{
    return nullptr;
}

V6N_vertex* V6N_primitive_vertex(V6N_primitive*)
{
    return nullptr;
}

unsigned V6N_tangent_bits(V6N_primitive*)
{
    return 0;
}

void V6N_face_sarc_edges(V6N_face*, V6N_edge_stack*, bool, bool, bool) {}

void V6N_face_silhouette_edges(V6N_face*, V6N_edge_stack*) {}

bool V6N_edge_is_lone_fin(V6N_edge*)
{
    return false;
}

void V6N_delete_vertex(V6N_vertex*) {}

bool V6N_edge_unhook(V6N_edge*, V6N_set*)
{
    return true;
}

void V6N_face_unhook_sarcs(V6N_face*, V6N_set*, V6N_primitive_table*) {}

void V6N_release_primitive_geometry(V6N_primitive*) {}

bool V6N_face_sense_unknown(V6N_face*)
{
    return false;
}

bool V6N_face_light_analytics_only(V6N_face*)
{
    return false;
}

bool V6N_face_ray_through(V6N_face*, const VZ_ray3&, bool* crossed, VZ_vec3*, double*, double*)
{
    *crossed = false;
    return false;
}

int V6N_face_visibility_hint(V6N_face*, V6N_instance_set*)
{
    return 0;
}

bool V6N_face_point_on_boundary(V6N_face*, VZ_svec*, bool* on_boundary)
{
    *on_boundary = false;
    return false;
}

void V6N_face_prepare_tolerant_geometry(V6N_face*) {}

void V6N_face_set_active_interpenetration(V6N_face*, bool, V6N_instance_set*) {}

bool V6N_face_active_interpenetration(V6N_face*, V6N_instance_set*)
{
    return false;
}

void V6N_face_geometry_changed(V6N_face* face)
{
    static_cast<V6N_primitive*>(face)->invalidate_box();
}

void V6N_edge_geometry_changed(V6N_edge* edge)
{
    static_cast<V6N_primitive*>(edge)->invalidate_box();
}

V6N_face* V6N_make_netface(V6N_set*)
{
    return nullptr;
}

bool V6N_face_make_facet_net(V6N_face*)
{
    return false;
}

bool V6N_face_facet_net_lod(V6N_face*, VZ_box3*, VZ_transform3*)
{
    return false;
}

V6N_face* V6N_replicate_face(V6N_face*, V6N_set*, V6N_edge_table*)
{
    return nullptr;
}

V6N_edge* V6N_replicate_edge(V6N_edge*, V6N_set*, V6N_edge_table*)
{
    return nullptr;
}

V6N_vertex* V6N_replicate_vertex(V6N_vertex*, V6N_set*)
{
    return nullptr;
}

bool V6N_vertex_site_and_edge(V6N_vertex*, int*, V6N_edge**)
{
    return false;
}

V6N_vertex* V6N_edge_vertex(V6N_edge*, int)
{
    return nullptr;
}

void V6N_face_remove_fin(V6N_face*, V6N_fin*) {}

V6N_face* V6N_fin_face(V6N_fin*)
{
    return nullptr;
}

V6N_edge* V6N_fin_edge(V6N_fin*)
{
    return nullptr;
}

V6N_fin* V6N_face_fin_of_edge_original(V6N_face*, V6N_primitive*)
{
    return nullptr;
}

void V6N_face_add_replica_prop(V6N_face*, V6N_edge*, V6N_prop*) {}

void V6N_face_remove_interpenetrations(V6N_face*) {}

void V6N_face_restore_interpenetrations(V6N_face*, V6N_instance_set*) {}

void V6N_face_retrieve_stored_vz_data(V6N_face*, V6N_instance_set*) {}

void V6N_face_restore_instance_data(V6N_face*, V6N_instance_set*) {}

void V6N_edge_restore_instance_data(V6N_edge*, V6N_instance_set*) {}

void V6N_face_cache_boxes(V6N_face*, V6N_instance_set*) {}

void V6N_edge_cache_boxes(V6N_edge*, V6N_instance_set*) {}

void V6N_face_erase_instance_data(V6N_face*, V6N_instance_set*) {}

bool V6N_face_reconcile_curves(V6N_face*)
{
    return false;
}

bool V6N_edge_silhouette_carrier(V6N_edge*, V6N_face**, V6N_instance_set**)
{
    return false;
}
