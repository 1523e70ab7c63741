#ifndef V6N_GEOMETRY_FREEFORM_FRUSTUM_BOX_H
#define V6N_GEOMETRY_FREEFORM_FRUSTUM_BOX_H

// The host's boxes of edges, faces and sets, and the host's end points of
// an edge, brought into the frame in which the engine holds the primitive.

#include "v6n_export.h"

class VZ_world;
class VZ_box3;
class VZ_vec3;
class V6N_primitive;

// Clears the primitive's box-supplied bit; asks the host for the box with
// its placing matrix, else for the plain box; places the box's corners by
// the host's placement (its rotation scaled by the matrix's last diagonal
// element), the primitive's frustum transform and the inverse of its own
// transform; sets the bit. 0 on success, else the plain box call's outcome
// with the bit still clear.
V6N_API int VZ_frustum_edge_box(VZ_world* world, V6N_primitive* edge, VZ_box3* box);
V6N_API int VZ_frustum_face_box(VZ_world* world, V6N_primitive* face, VZ_box3* box);
V6N_API int VZ_frustum_set_box(VZ_world* world, V6N_primitive* set, VZ_box3* box);

// The host's end points of an edge, mapped by the inverse of the edge's
// frustum transform when that is not the identity; 0, or the host's outcome
// with the outputs untouched.
V6N_API int VZ_frustum_edge_end_points(VZ_world* world, V6N_primitive* edge, VZ_vec3* start, VZ_vec3* end);

#endif
