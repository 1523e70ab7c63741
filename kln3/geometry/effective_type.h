#ifndef KLN3_GEOMETRY_EFFECTIVE_TYPE_H
#define KLN3_GEOMETRY_EFFECTIVE_TYPE_H

#include "kln3/geometry/dimension_type.h"
#include "kln3/include/kln3_export.h"

// The dimension type a type behaves as: 0 for the distance-like kinds, 1 for
// the angle-like kinds, 14, 16, 25, 103 and 57 for their families; every
// other type itself.
KLN3_API dimension_type KLN3_effective_type(dimension_type t);

#endif
