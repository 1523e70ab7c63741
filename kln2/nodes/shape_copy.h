#ifndef KLN2_NODES_SHAPE_COPY_H
#define KLN2_NODES_SHAPE_COPY_H

// Internal geometries made by the geometry-node algorithms for their own
// use: an internal copy of a geometry's current shape (its transformed
// definition held, with identity transform copies), and temporary points
// and lines. Owned by the caller.

#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_g2_globals;
class KLN2_manager_globals;
class KLN2_transform_2d;

// A point, line or circle (types 0, 1, 2, 10) as it is now, moved by the
// transform when one is given (its first offset added to a radius); null for
// other types.
KLN2_geometry* KLN2_current_shape_copy(const KLN2_geometry* g, const KLN2_transform_2d* moved = nullptr);
// An exact copy of a point, line or circle: its held definition and its
// four transform copies; null for other types.
KLN2_geometry* KLN2_exact_geometry_copy(const KLN2_geometry* g);
KLN2_geometry* KLN2_temporary_point(const QTW_vec2& p, KLN2_g2_globals* g2, KLN2_manager_globals* manager);
KLN2_geometry* KLN2_temporary_line(const QTW_vec2& p, const QTW_vec2& d, KLN2_g2_globals* g2,
                                   KLN2_manager_globals* manager);

#endif
