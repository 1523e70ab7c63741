#ifndef V6N_GEOMETRY_TOLERANCE_BOX_SCREENS_H
#define V6N_GEOMETRY_TOLERANCE_BOX_SCREENS_H

// Cheap screens of a face's analytic surface against the ball around
// another primitive's box, run before any exact work. The first argument is
// a caller's scratch word that holds the primitive whose resolution the
// screen uses.

#include "v6n/model/primitive_records.h"
#include "v6n_export.h"

class V6N_primitive;

// The torus branch of the screen: false only when the ball s certainly
// misses the surface of the torus t (only doughnut tori are screened).
V6N_API bool VZ_sphere_meets_torus(V6N_primitive** scratch, const VZ_sph3& s, const VZ_tor3& t);

#endif
