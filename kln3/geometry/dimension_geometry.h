#ifndef KLN3_GEOMETRY_DIMENSION_GEOMETRY_H
#define KLN3_GEOMETRY_DIMENSION_GEOMETRY_H

// The few questions about a geometry that the dimension data asks and that
// it answers here from the geometry's kind, type bits, class numbers,
// direction and sizes.

#include "kln3/base/geometry_type.h"
#include "kln3/geometry/alias_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_geometry;

// Axial kinds answer a line, a sphere its centre point, the rest themselves;
// the true alias keeps a circle a circle.
KLN3_API KLN3_geometry_type KLN3_dimension_plain_alias(const KLN3_geometry* g);
KLN3_API KLN3_geometry_type KLN3_dimension_true_alias(const KLN3_geometry* g);
// 0 for a geometry without a direction; else the sign of its direction
// alignment class in the context in force (context 1 keeps classes of its
// own only while direction alignments are made; 2, 3, 4 and 6 share those
// of context 0).
KLN3_API int KLN3_dimension_alignment_sign(KLN3_geometry* g);
// The radius of a circle, cylinder or sphere that the geometry is under the
// alias; 0 for every other kind.
KLN3_API double KLN3_dimension_circle_root_radius(KLN3_geometry* g, KLN3_alias_type a);
// Both have a direction and their directions carry the same logical class.
KLN3_API bool KLN3_dimension_logically_parallel(KLN3_geometry* g1, KLN3_geometry* g2);

#endif
