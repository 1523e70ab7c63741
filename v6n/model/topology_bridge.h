#ifndef V6N_MODEL_TOPOLOGY_BRIDGE_H
#define V6N_MODEL_TOPOLOGY_BRIDGE_H

// What sets, instance sets, primitive properties and the general-utility
// interface ask of the faces, edges, fins and vertices they hold, gathered
// in one place: each function is one question or one action on one face,
// edge or vertex, answered by that primitive's own operations.

#include "v6n_export.h"

class V6N_primitive;
class V6N_set;
class V6N_vertex;
class V6N_face;
class V6N_facetted_face;
class V6N_edge;
class V6N_fin;
class V6N_prop;
class V6N_instance_set;
class V6N_primitive_table;
class V6N_edge_table;
class V6N_edge_stack;
class VZ_box3;
class VZ_ray3;
class VZ_svec;
class VZ_vec3;
class VZ_transform3;

// ---- Conversions -----------------------------------------------------------------
V6N_API V6N_primitive* V6N_vertex_primitive(V6N_vertex* vertex);
// The vertex a primitive of the vertex kind is; null for other kinds.
V6N_API V6N_vertex* V6N_primitive_vertex(V6N_primitive* primitive);

// ---- Views and arcs ----------------------------------------------------------------
// The tangent-range bits a face or edge keeps for the current view.
V6N_API unsigned V6N_tangent_bits(V6N_primitive* face_or_edge);
// Pushes the edges of the face's fins and/or props in loop order; with
// primary_only, only those whose arc on this face is the edge's primary one.
V6N_API void V6N_face_sarc_edges(V6N_face* face, V6N_edge_stack* out, bool fins, bool props, bool primary_only);
// Pushes the edges of the silhouettes held in the face's current hidden-line
// data.
V6N_API void V6N_face_silhouette_edges(V6N_face* face, V6N_edge_stack* out);
V6N_API bool V6N_edge_is_lone_fin(V6N_edge* edge);

// ---- Ownership -------------------------------------------------------------------
// Destroys a vertex the set owned and returns it to the core memory.
V6N_API void V6N_delete_vertex(V6N_vertex* vertex);
// Unhooks the edge from the set; true when the edge no longer belongs to it.
V6N_API bool V6N_edge_unhook(V6N_edge* edge, V6N_set* set);
// Unhooks the edges of the face's fins and props (and of its fins the world
// holds among its removed fins) from the set, adding to `removed` every edge
// that no longer belongs to it.
V6N_API void V6N_face_unhook_sarcs(V6N_face* face, V6N_set* set, V6N_primitive_table* removed);
// Releases what a primitive owns of its geometry before the primitive is
// deleted (an edge with a silhouette record keeps its curve).
V6N_API void V6N_release_primitive_geometry(V6N_primitive* primitive);

// ---- Face answers ----------------------------------------------------------------
// The face's host sense is unknown.
V6N_API bool V6N_face_sense_unknown(V6N_face* face);
V6N_API bool V6N_face_light_analytics_only(V6N_face* face);
// The ray's passage through the face: false when the query fails;
// otherwise whether it crosses, the crossing point and two parameters.
V6N_API bool V6N_face_ray_through(V6N_face* face, const VZ_ray3& ray, bool* crossed, VZ_vec3* point, double* u,
                                  double* v);
// The visibility hint of the face's hidden-line data (0 unknown).
V6N_API int V6N_face_visibility_hint(V6N_face* face, V6N_instance_set* instance);
// Whether the surface point lies on the face's boundary; false when the
// test fails.
V6N_API bool V6N_face_point_on_boundary(V6N_face* face, VZ_svec* point, bool* on_boundary);
V6N_API void V6N_face_prepare_tolerant_geometry(V6N_face* face);
// The active-interpenetration bit (value 8) of a face's hidden-line data for
// an instance set: set or cleared (the data made when missing), and read.
V6N_API void V6N_face_set_active_interpenetration(V6N_face* face, bool on, V6N_instance_set* instance);
V6N_API bool V6N_face_active_interpenetration(V6N_face* face, V6N_instance_set* instance);

// ---- Redefinition ------------------------------------------------------------------
// A face's part of a set's geometry redefinition: its fins and props drop
// their clips, parameter caches and curves (their primary edges go back to
// generic and lose their boxes), its vbridges go, its tolerant geometry is
// forgotten, it goes back to generic and loses its box and tile tree.
V6N_API void V6N_face_geometry_changed(V6N_face* face);
// A free edge's part: back to generic, box invalidated.
V6N_API void V6N_edge_geometry_changed(V6N_edge* edge);

// ---- The facetted representation ---------------------------------------------------
// A facetted face over the set's host object, told it belongs to the set;
// null when none can be made.
V6N_API V6N_facetted_face* V6N_make_netface(V6N_set* set);
V6N_API bool V6N_face_make_facet_net(V6N_facetted_face* face);
// The level-of-detail box and transform of a facetted face's net.
V6N_API bool V6N_face_facet_net_lod(V6N_facetted_face* face, VZ_box3* box, VZ_transform3* transform);

// ---- Replication ---------------------------------------------------------------------
V6N_API V6N_face* V6N_replicate_face(V6N_face* face, V6N_set* into, V6N_edge_table* edges);
V6N_API V6N_edge* V6N_replicate_edge(V6N_edge* edge, V6N_set* into, V6N_edge_table* edges);
V6N_API V6N_vertex* V6N_replicate_vertex(V6N_vertex* vertex, V6N_set* into);
// The site and edge of a vertex; false when it has none.
V6N_API bool V6N_vertex_site_and_edge(V6N_vertex* vertex, int* site, V6N_edge** edge);
V6N_API V6N_vertex* V6N_edge_vertex(V6N_edge* edge, int site);
// Removes the fin from its face.
V6N_API void V6N_face_remove_fin(V6N_face* face, V6N_fin* fin);
V6N_API V6N_face* V6N_fin_face(V6N_fin* fin);
V6N_API V6N_edge* V6N_fin_edge(V6N_fin* fin);
// The fin of the face whose edge's original is `edge_original`, or null.
V6N_API V6N_fin* V6N_face_fin_of_edge_original(V6N_face* face, V6N_primitive* edge_original);
// A new prop on the face along the edge, sharing the given prop's split and
// analysed tables (whose split data are erased for all instances).
V6N_API void V6N_face_add_replica_prop(V6N_face* face, V6N_edge* edge, V6N_prop* like);

// ---- Hidden-line data per instance ------------------------------------------------------
V6N_API void V6N_face_remove_interpenetrations(V6N_face* face);
V6N_API void V6N_face_restore_interpenetrations(V6N_face* face, V6N_instance_set* instance);
V6N_API void V6N_face_retrieve_stored_vz_data(V6N_face* face, V6N_instance_set* instance);
// Swapping an instance's data in: the face's tables and cached boxes, the
// silhouette splits of its arcs and the boxes of their primary edges.
V6N_API void V6N_face_restore_instance_data(V6N_face* face, V6N_instance_set* instance);
V6N_API void V6N_edge_restore_instance_data(V6N_edge* edge, V6N_instance_set* instance);
// Swapping out: the boxes of the face and of the primary edges of its arcs.
V6N_API void V6N_face_cache_boxes(V6N_face* face, V6N_instance_set* instance);
V6N_API void V6N_edge_cache_boxes(V6N_edge* edge, V6N_instance_set* instance);
// Forgets the hidden-line data a face and its arcs keep for an instance.
V6N_API void V6N_face_erase_instance_data(V6N_face* face, V6N_instance_set* instance);
// The face and the instance set of the silhouette an edge lies on; false
// for an edge that is no silhouette.
V6N_API bool V6N_edge_silhouette_carrier(V6N_edge* edge, V6N_face** face, V6N_instance_set** instance);
// Points the curve points kept by the face's arcs and silhouettes at the
// face's own curves; false when they already were (the set is reconciled).
V6N_API bool V6N_face_reconcile_curves(V6N_face* face);

#endif
