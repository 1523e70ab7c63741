#ifndef V6N_MODEL_MODEL_ACCESS_H
#define V6N_MODEL_MODEL_ACCESS_H

// What the geometry family asks of the model object it belongs to: the
// placement transform, the host object and the box of a vertex, edge or
// face, and the end points and tolerance of an edge. The model's primitives
// answer these through their own members; the geometry reaches them only
// through the functions below, so that a curve or surface never depends on
// the layout of the model classes. A null model object answers as "no
// model object": no transform, no host object, no box.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class V6N_edge;
class V6N_face;
class V6N_primitive;
class VZ_surface;
class V6N_vertex;
class VZ_box3;
class VZ_curve;
class VZ_cvec;
class VZ_transform3;
struct V6N_AG;

V6N_API VZ_transform3* V6N_model_transform(V6N_edge* edge);
V6N_API VZ_transform3* V6N_model_transform(V6N_face* face);
V6N_API VZ_transform3* V6N_model_transform(V6N_vertex* vertex);

V6N_API V6N_AG* V6N_model_ap(V6N_edge* edge);
V6N_API V6N_AG* V6N_model_ap(V6N_face* face);
V6N_API V6N_AG* V6N_model_ap(V6N_vertex* vertex);

V6N_API VZ_box3* V6N_model_box(V6N_edge* edge);
V6N_API VZ_box3* V6N_model_box(V6N_face* face);
V6N_API VZ_box3* V6N_model_box(V6N_vertex* vertex);

// True when `curve` is the edge's own curve.
V6N_API bool V6N_model_edge_has_curve(V6N_edge* edge, const VZ_curve* curve);
// The edge's end points as curve points, and their parameters.
V6N_API VZ_cvec V6N_model_edge_start_cvec(V6N_edge* edge);
V6N_API VZ_cvec V6N_model_edge_end_cvec(V6N_edge* edge);
V6N_API double V6N_model_edge_start_t(V6N_edge* edge);
V6N_API double V6N_model_edge_end_t(V6N_edge* edge);
// The edge's tolerance at a point of its curve; `fallback` without an edge.
V6N_API double V6N_model_edge_tolerance(V6N_edge* edge, VZ_cvec* point, double fallback);
// The curve of a primitive that is an edge, the surface of one that is a
// face; null for any other primitive.
V6N_API VZ_curve* V6N_model_primitive_curve(V6N_primitive* primitive);
V6N_API VZ_surface* V6N_model_primitive_surface(V6N_primitive* primitive);
// After a curve's parameter map changed: a generic edge recomputes the
// parameters of its end points; other edges do nothing.
V6N_API void V6N_model_reparameterise_generic_edge_ends(V6N_edge* edge);

#endif
