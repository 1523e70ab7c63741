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
#include "kln3/include/kln3_types.h"
#include "kln3/geometry/alias_type.h"

class KLN3_dimension_data;
class KLN3_geometry;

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

// What help point an end needs: 1 none, 4 a help parameter (ellipses), 6 a
// help point on a surface of revolution or a circle-like end of a tangency,
// 7 a position on a circle, cylinder or sphere, 8 help parameters, 10 help
// parameters and a position (sweeps), 16 none at this end. Codes with bit 4
// or 8 involve parameters.
enum KLN3_if_help_point : int {
    KLN3_IF_HELP_POINT_NONE = 1,
    KLN3_IF_HELP_POINT_PARAMETER = 4,
    KLN3_IF_HELP_POINT_ON_REVOLUTION = 6,
    KLN3_IF_HELP_POINT_POSITION = 7,
    KLN3_IF_HELP_POINT_PARAMETERS = 8,
    KLN3_IF_HELP_POINT_PARAMETERS_AND_POSITION = 10,
    KLN3_IF_HELP_POINT_NOT_TAKEN = 16
};

// The attribute bits of a dimension that the node reads.
constexpr int KLN3_DIMENSION_FLAG_IMPLIES_PARALLEL = 0x4;
constexpr int KLN3_DIMENSION_FLAG_IMPLIES_PERPENDICULAR = 0x8;
constexpr int KLN3_DIMENSION_FLAG_IMPLIES_CONCENTRIC = 0x10;
constexpr int KLN3_DIMENSION_FLAG_IMPLIES_EQUAL_INTERNAL_FREEDOM = 0x20;
constexpr int KLN3_DIMENSION_FLAG_SURFACE_ORIENTABLE = 0x100;
constexpr int KLN3_DIMENSION_FLAG_RIGID_IDENTITY = 0x200;
constexpr int KLN3_DIMENSION_FLAG_IMPLIED_AWAY = 0x400;

KLN3_API KLN3_if_help_point KLN3_help_point_geometry_type_status(KLN3_geometry_type t);
// The help point that the end of type own of a dimension of type dt towards
// an end of type other needs.
KLN3_API KLN3_if_help_point KLN3_help_point_status(KLN3_geometry_type own, dimension_type dt,
                                                  KLN3_geometry_type other);
// The alias under which the dimension takes an end of type own constrained
// at that component.
KLN3_API KLN3_alias_type KLN3_end_alias_type(KLN3_geometry_type own, int component, dimension_type dt,
                                             KLN3_geometry_type other);
// Whether an end of that type carries a help point when the host is not
// asked where the dimension point lies.
KLN3_API bool KLN3_end_has_help_point(KLN3_geometry_type t, dimension_type dt, KLN3_geometry_type other);
// Of two half spaces (1 and 2 the two sides): 2 the same side, 1 opposite
// sides, 0 when either is not given.
KLN3_API int KLN3_half_space_relation(int a, int b);
// The attribute word of a dimension between g1 and g2; may turn *type into
// the type the dimension behaves as.
KLN3_API int KLN3_dimension_flags(KLN3_geometry* g1, KLN3_dimension_data* d, KLN3_geometry* g2,
                                  dimension_type* type);

#endif
