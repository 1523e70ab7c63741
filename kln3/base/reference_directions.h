#ifndef KLN3_BASE_REFERENCE_DIRECTIONS_H
#define KLN3_BASE_REFERENCE_DIRECTIONS_H

#include "kln3/base/vec_3d.h"

// Two fixed oblique unit directions, far from each other and from every
// axis, from which a direction perpendicular to a given one is made. Each is
// normalised once, on first use (safe under concurrent first use), and kept
// for the life of the process.
const KLN3_vec_3d& KLN3_orthogonal_reference_1();
const KLN3_vec_3d& KLN3_orthogonal_reference_2();

#endif
