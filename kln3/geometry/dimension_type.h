#ifndef KLN3_GEOMETRY_DIMENSION_TYPE_H
#define KLN3_GEOMETRY_DIMENSION_TYPE_H

#include "kln3/include/kln3_export.h"

// The solver's dimension types. Values 0 to 63 are the host's dimension types
// (KLN3_d_type: 0 distance, 1 angle, 3 radius, 6 coincident, ...); the
// solver's own types follow from 100 (100 intersect, 101 coplanar, 102
// directed distance, 103 symmetry, 115 spline control-point coincidence, 125
// rigidity, ...).
enum dimension_type : int {
};

// The plain name of a dimension type ("DISTANCE", "ANGLE", ...): the host's
// kinds by the name of their public type without its prefix; null for a
// number without a name.
KLN3_API const char* KLN3_enum_to_string(dimension_type value);

#endif
