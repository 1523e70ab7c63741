#ifndef KLN3_GEOMETRY_DIMENSION_END_H
#define KLN3_GEOMETRY_DIMENSION_END_H

// Pure decisions on the ends of a dimension, from the geometry types, the
// dimension type and the constrained components: which component of a
// geometry a dimension applies to by default, which host answers are
// acceptable, and how the host places the dimension point of an end.
//
// Constrained components (the host's answer to dimension_to_component): 1
// the geometry itself, 2 its centre point, 3 its axis, 4 its plane, 5 its
// circle, 6 a second point component; 0 and -1 mean none given.

#include "kln3/base/geometry_type.h"
#include "kln3/geometry/dimension_type.h"
#include "kln3/include/kln3_export.h"

// How the host places the dimension point of an end: 0 not asked, 2 and 3
// asked through the host's dimension_point callback, 4 asked as a help
// parameter (ellipses).
enum KLN3_if_dimension_point : int {
    KLN3_IF_DIMENSION_POINT_NOT_ASKED = 0,
    KLN3_IF_DIMENSION_POINT_ASKED = 2,
    KLN3_IF_DIMENSION_POINT_ASKED_ON_SURFACE = 3,
    KLN3_IF_DIMENSION_POINT_PARAMETER = 4
};

// 2 for circles, cylinders, spheres, tori, cones and spin surfaces, 4 for
// ellipses, 3 for the sweep kinds, 0 otherwise.
KLN3_API int KLN3_dimension_point_geometry_status(KLN3_geometry_type t);
// The dimension-point status of an end of type own, for a dimension of type
// dt whose other end is of type other.
KLN3_API KLN3_if_dimension_point KLN3_dimension_point_status(KLN3_geometry_type own, dimension_type dt,
                                                            KLN3_geometry_type other);

// Sets *component to 1 and answers whether the component of an end of type
// t is settled without asking the host (possibly with another component).
KLN3_API bool KLN3_default_constrained_component(dimension_type dt, KLN3_geometry_type t, int* component);
// The kinds whose component the host is asked for: circle, cylinder,
// sphere, torus, cone and spin surface.
KLN3_API bool KLN3_component_asked_for_type(KLN3_geometry_type t);
KLN3_API bool KLN3_component_valid_for_type(KLN3_geometry_type t, int component);
KLN3_API bool KLN3_component_valid_for_dimension(dimension_type dt, KLN3_geometry_type t, int component);
// The geometry type of a component: 2 and 6 a point, 3 a line, 4 a plane,
// 5 a circle; any other component the geometry's own type t.
KLN3_API KLN3_geometry_type KLN3_constrained_component_type(int component, KLN3_geometry_type t);

#endif
