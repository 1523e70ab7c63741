#ifndef V6N_MOTION_TRANSFORM_BOX_H
#define V6N_MOTION_TRANSFORM_BOX_H

// Placing a box by a transform: its eight corners are carried through the
// transform and the box of the carried corners replaces it.

#include "v6n_export.h"

class VZ_box3;
class VZ_transform3;
class VZ_resolution;

// Nothing for a null transform or a logical identity, or an unset box.
V6N_API void VZ_transform_box3(VZ_box3* box, const VZ_transform3* t, const VZ_resolution* res);
// The same with the inverse of the transform.
V6N_API void VZ_inverse_transform_box3(VZ_box3* box, const VZ_transform3* t, const VZ_resolution* res);

#endif
