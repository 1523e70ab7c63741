#ifndef V6N_GEOMETRY_TOLERANCE_BOX_SCREENS_H
#define V6N_GEOMETRY_TOLERANCE_BOX_SCREENS_H

// Cheap screens of a face's analytic surface against the ball around
// another primitive's box, run before any exact work. The first argument is
// a caller's scratch word that holds the primitive whose resolution the
// screen uses.

#include "v6n/model/primitive_records.h"
#include "v6n_export.h"

class V6N_face;
class V6N_primitive;
class VZ_surface;

// Whether the primitive p, taken as the ball around its box (carried into
// the world by its placement), can touch the analytic surface g: false only
// when the ball certainly misses a plane, cylinder, sphere or torus; true for
// every other kind. p is stored through chosen first (when given): the
// screen judges with p's resolution.
V6N_API bool sphere_may_touch_surface(V6N_primitive** chosen, VZ_surface* g, V6N_primitive* p);

// The screen of the face's surface against the other primitive.
V6N_API bool VZ_face_screen(V6N_primitive** scratch, V6N_face* face, V6N_primitive* other);
// The screen of a's surface against b and, only when that passes, of b's
// surface against a; true when both pass.
V6N_API bool VZ_face_screen_both_ways(V6N_primitive** scratch, V6N_face* a, V6N_face* b);

// The torus branch of the screen: false only when the ball s certainly
// misses the surface of the torus t (only doughnut tori are screened).
V6N_API bool VZ_sphere_meets_torus(V6N_primitive** scratch, const VZ_sph3& s, const VZ_tor3& t);

#endif
