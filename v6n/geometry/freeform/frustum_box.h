#ifndef V6N_GEOMETRY_FREEFORM_FRUSTUM_BOX_H
#define V6N_GEOMETRY_FREEFORM_FRUSTUM_BOX_H

// The host's boxes and end points of model objects, read through the
// model-data callbacks and brought into the frame in which the engine holds
// the object's geometry. Each clears the primitive's host-box bit before
// asking and sets it again when the host answered; the answer is the
// host's outcome (0 on success).

#include "v6n_export.h"

class V6N_primitive;
class V6N_edge;
class VZ_box3;
class VZ_vec3;

V6N_API int VZ_frustum_edge_box(V6N_primitive* edge, VZ_box3* box);
V6N_API int VZ_frustum_face_box(V6N_primitive* face, VZ_box3* box);
V6N_API int VZ_frustum_set_box(V6N_primitive* set, VZ_box3* box);
// The host's end points of an edge in the edge's frame.
V6N_API int VZ_frustum_edge_end_points(V6N_edge* edge, VZ_vec3* start, VZ_vec3* end);

#endif
