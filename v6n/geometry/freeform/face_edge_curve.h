#ifndef V6N_GEOMETRY_FREEFORM_FACE_EDGE_CURVE_H
#define V6N_GEOMETRY_FREEFORM_FACE_EDGE_CURVE_H

// The host's answers about an edge's curve on a face: points of the edge's
// generic curve on the face, and the parameters on a free-form surface of a
// point of a curve.

#include "v6n_export.h"

class VZ_FVZ_manager;
class VZ_surface;
class VZ_curve;
class VZ_vec3;
class V6N_edge;

// The point of the edge's generic curve on the surface's face at t, with
// derivatives up to `order`, placed by the edge's transform when it has one
// other than the identity; false when the host fails or answers another
// order than asked.
V6N_API bool VZ_frustum_face_edge_curve_point_and_derivs(VZ_FVZ_manager* manager, VZ_surface* surface,
                                                         V6N_edge* edge, double t, int order, int* achieved,
                                                         VZ_vec3* point, VZ_vec3* derivs);

// The host's parameters (u, v) of a point of a curve on a free-form
// surface, the point first brought into the surface's frame when the
// face's placement is not the identity: 0 when u and v hold the answer.
V6N_API int VZ_frustum_surface_parameters_of_curve_point(VZ_FVZ_manager* manager, VZ_surface* surface,
                                                         VZ_curve* curve, VZ_vec3 const& point, double* u,
                                                         double* v);

#endif
