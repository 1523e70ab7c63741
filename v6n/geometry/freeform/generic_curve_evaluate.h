#ifndef V6N_GEOMETRY_FREEFORM_GENERIC_CURVE_EVALUATE_H
#define V6N_GEOMETRY_FREEFORM_GENERIC_CURVE_EVALUATE_H

// Evaluation of a host (generic) curve through the host's point-of-parameter
// callback.

#include "v6n_export.h"

class VZ_curve;
class VZ_vec3;
class VZ_world;

// The point and n_got derivatives of the host curve at t. On a track with a
// discontinuity map t is an internal parameter: it is mapped to the host's
// parameter first and the host's derivatives are converted back. False on a
// host error or when the host returns another number of derivatives than
// asked (two when three were asked is accepted).
V6N_API bool VZ_generic_curve_evaluate(VZ_world* world, VZ_curve* curve, double t, int n_derivs, int* n_got,
                                       VZ_vec3* point, VZ_vec3* derivs);

#endif
