#ifndef KLN3_GEOMETRY_NEW_GEO_3D_H
#define KLN3_GEOMETRY_NEW_GEO_3D_H

// Factories of the analytic primitives that placement computes with. Each
// returns a heap primitive owned by the caller (destroyed with erase()), or
// null for a kind without such a primitive.

#include "kln3/geometry/alias_type.h"
#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_g3_globals;
class KLN3_geo_3d;
class KLN3_geometry;

// The default primitive of type t, at the origin along z: a point, the z
// line, the unit circle, the xy plane, the unit cylinder and sphere, the
// torus on the unit circle with minor radius 0.5, and the cone on the unit
// circle with a half angle of 45 degrees.
KLN3_API KLN3_geo_3d* KLN3_new_geo_3d(KLN3_g3_globals& g, KLN3_geometry_type t);
// A copy of g as its own kind.
KLN3_API KLN3_geo_3d* KLN3_new_geo_3d(const KLN3_geo_3d& g);
// Primitive g seen as type t, through its own view of that kind; null when
// g has no such view or t has no primitive.
KLN3_API KLN3_geo_3d* KLN3_new_geo_3d(const KLN3_geo_3d& g, KLN3_geometry_type t);
// The primitive of type t that describes geometry g as it currently stands
// (read through its typed queries under the transform switch); null for a
// type without such a primitive.
KLN3_API KLN3_geo_3d* KLN3_new_geo_3d(KLN3_geometry_type t, KLN3_geometry* g);
// The same for the kind that g presents under alias a.
KLN3_API KLN3_geo_3d* KLN3_new_geo_3d(KLN3_geometry* g, KLN3_alias_type a);

#endif
