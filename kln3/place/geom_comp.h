#ifndef KLN3_PLACE_GEOM_COMP_H
#define KLN3_PLACE_GEOM_COMP_H

// The placement dispatch of analytic placement: the routine for a
// geometry's alias type places the geometry from its loaded bonds and
// answers a computation status; the root on which the current position lies;
// the conditioning (s-index) of a placement.

#include "kln3/base/root.h"
#include "kln3/include/kln3_export.h"

class KLN3_directions_table;
class KLN3_geo_data;
class KLN3_perpendicular_table;

// Places the geometry of the bond data: 2 without bonds (the geometry stays
// where it is); -8 for a geometry whose alias type has no placement routine.
KLN3_API int KLN3_geom_comp(const KLN3_perpendicular_table* table, KLN3_geo_data* data);
// The root on which the geometry's current position lies (the data's root
// when no placement routine measures it).
KLN3_API KLN3_root KLN3_geom_root(const KLN3_perpendicular_table* table, KLN3_geo_data* data);
// The s-index of a placement (0 when no placement routine conditions it).
KLN3_API double KLN3_geom_index(const KLN3_perpendicular_table* table, const KLN3_directions_table* directions,
                                bool preprocessing, const KLN3_geo_data& data);

#endif
