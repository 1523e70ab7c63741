#ifndef KLN3_API_DIMENSION_CHECKS_H
#define KLN3_API_DIMENSION_CHECKS_H

// Whether a dimension type suits the geometry kinds at its ends. The rules
// speak of groups of kinds; an end counts as the kind of its constrained
// component (a centre point or apex as a point, an axis as a line, a plane
// as a plane, a spine as a circle) or, without one, as its geometry's own
// kind. Parametric and spline curves that the host reports as planar carry
// their own kind bit, which the rules read where planarity matters.

#include "kln3/base/geometry_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;

// Kind bits of planar parametric and spline curves.
constexpr KLN3_geometry_type_bp KLN3_planar_pcurve_bit = 0x10000;
constexpr KLN3_geometry_type_bp KLN3_planar_spline_curve_bit = 0x20000;

// The groups of kinds of the rules.
KLN3_API bool KLN3_kind_dimensionable(KLN3_geometry_type t);
// Directed kinds; a parametric or spline curve only when planar.
KLN3_API bool KLN3_kind_directed(KLN3_geometry_type t, bool planar);
KLN3_API bool KLN3_kind_centred(KLN3_geometry_type t);
KLN3_API bool KLN3_kind_analytic(KLN3_geometry_type t);
KLN3_API bool KLN3_kind_symmetric_capable(KLN3_geometry_type t);
KLN3_API bool KLN3_kind_curve_like(KLN3_geometry_type t);
KLN3_API bool KLN3_kind_surface_like(KLN3_geometry_type t);
// Parametric curve, spline curve and the sweep, spin, parametric and spline
// surfaces: the kinds that two-node relations of the common tail refuse.
KLN3_API bool KLN3_kind_free_form(KLN3_geometry_type t);

// The node questions built on the groups.
KLN3_API bool KLN3_dimensionable(const KLN3_basic_g_node* node);
KLN3_API bool KLN3_directed(const KLN3_basic_g_node* node);
KLN3_API bool KLN3_planar(const KLN3_basic_g_node* node);
// A linear or circular pattern node, or a node that combines patterns.
KLN3_API bool KLN3_reports_pattern(KLN3_basic_g_node* node);

// The kind an end counts as, given its component (-1 when none was asked).
KLN3_API KLN3_geometry_type KLN3_end_kind(KLN3_geometry_type own, int component);

// Whether a curve of the first kind may lie on a surface of the second;
// a parametric or spline curve only on a plane, and only when planar.
KLN3_API bool KLN3_coincident_curve_on_surface_valid(KLN3_geometry_type curve_kind,
                                                     KLN3_geometry_type surface_kind,
                                                     const KLN3_basic_g_node* curve_node);

// The public dimension types whose rules are stated here.
namespace KLN3_dimension_codes {
constexpr int distance = 0;
constexpr int angle = 1;
constexpr int concentric = 2;
constexpr int radius = 3;
constexpr int parallel = 4;
constexpr int perpendicular = 5;
constexpr int coincident = 6;
constexpr int tangent = 7;
constexpr int major_radius = 10;
constexpr int minor_radius = 11;
constexpr int equal_radius = 12;
constexpr int midpoint = 14;
constexpr int dependence = 15;
constexpr int pattern_reference = 16;
constexpr int equal_parameter = 17;
constexpr int equal_direction = 19;
constexpr int equal_curvature = 20;
constexpr int equal_first_derivative = 21;
constexpr int equal_second_derivative = 22;
constexpr int curve_length = 25;
constexpr int symmetric = 50;
constexpr int half_angle = 51;
constexpr int coincident_around_spine = 52;
constexpr int coincident_with_spine = 53;
constexpr int equal_half_angle = 56;
constexpr int relative_transform_reference = 57;
constexpr int equal_curvature_vector = 59;
constexpr int angle_planar = 60;
constexpr int surface_normal = 61;
constexpr int patterned = 62;
constexpr int pattern_value = 63;
constexpr int equal_pattern_value = 126;
constexpr int equal_curvature_direction = 127;
constexpr int own_value = 128;
} // namespace KLN3_dimension_codes

class KLN3_base_frustum;
class KLN3_kln3_globals;
class KLN3_g_node;

// Whether a host dimension of the type suits the two geometry nodes: the
// rule of the type (asking the ends' components where it needs them), then,
// unless the system solves for the assembly-constraint library, the
// help-point rule at each end. Writes the ends' components (-1 when not
// asked) and, for equal radii, each end's radius kind.
KLN3_API bool KLN3_dimension_valid_between(KLN3_kln3_globals& g, void* dimension, KLN3_g_node* g1, KLN3_g_node* g2,
                                           int type, int* component1, int* component2, int* radius_kind1,
                                           int* radius_kind2, KLN3_base_frustum* frustum);
// Whether the host places the dimension point of an end (of the kind it
// counts as) in a way the dimension allows.
KLN3_API bool KLN3_dimension_point_valid(KLN3_kln3_globals& g, void* dimension, KLN3_g_node* node,
                                         KLN3_g_node* other, KLN3_geometry_type kind, KLN3_geometry_type other_kind,
                                         int type, KLN3_base_frustum* frustum);
// Whether a dimension of the type suits g1, g2 and the third node.
KLN3_API bool KLN3_three_ended_dimension_valid(void* dimension, KLN3_basic_g_node* g1, KLN3_basic_g_node* g2,
                                               KLN3_basic_g_node* third, int type);

#endif
