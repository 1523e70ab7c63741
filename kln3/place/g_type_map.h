#ifndef KLN3_PLACE_G_TYPE_MAP_H
#define KLN3_PLACE_G_TYPE_MAP_H

// The solver's geometry kind of a geometry type that the host answers: a
// fixed table (the host's plane, 3, is the solver's 4, ...); the unnamed
// host value 17 is kind 29, and anything else 30 (unknown).

#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

KLN3_API KLN3_geometry_type KLN3_geometry_type_from_g_type(KLN3_g_type type);

#endif
