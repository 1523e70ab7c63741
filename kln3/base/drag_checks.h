#ifndef KLN3_BASE_DRAG_CHECKS_H
#define KLN3_BASE_DRAG_CHECKS_H

// The checks made before a drag strategy is built: that the geometries and
// the requested drag transformations can be honoured. A ray drag needs
// simple curve-like nodes, a size drag a geometry of that size, a relative
// drag rigid sets and suitable references. A refused request makes the
// strategy report that the drag is not possible.
//
// Lists of nodes, transformations and values are indexed in parallel.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <vector>

class KLN3_g_node;
class KLN3_p_node;

using KLN3_drag_transformations = std::vector<KLN3_drag_transformation>;

// The rigid motions (translation, axial rotation, general) and the size
// changes (radius, minor radius, half angle).
KLN3_API bool KLN3_rigid_drag_type(int t);
KLN3_API bool KLN3_size_drag_type(int t);

// The first rigid entry, or the general motion when there is none.
KLN3_API KLN3_drag_transformation KLN3_first_rigid_drag_type(const KLN3_drag_transformations& t);
KLN3_API bool KLN3_has_size_drag(const KLN3_drag_transformations& t);
KLN3_API int KLN3_count_rigid_drag_types(const KLN3_drag_transformations& t);
// No size change and exactly one rigid entry, which is an axial rotation
// (respectively a translation or a general motion).
KLN3_API bool KLN3_single_axial_rotation_drag(const KLN3_drag_transformations& t);
KLN3_API bool KLN3_single_translation_or_general_drag(const KLN3_drag_transformations& t);

// At least one node, and every one of the n a simple node that can move
// along a ray: no surface, no pattern with a reference, no parameters, no
// partial geometry, no linear pattern, no array pattern.
KLN3_API bool KLN3_ray_drag_nodes_valid(int n, KLN3_g_node* const* nodes);
// The nodes can be dragged with their transformations: each size change
// fits its geometry, all rigid entries agree, and no node is both pinned
// and moved.
KLN3_API bool KLN3_drag_nodes_valid(const std::vector<KLN3_g_node*>& nodes, const KLN3_drag_transformations& t);
KLN3_API bool KLN3_drag_nodes_valid_for_type(const std::vector<KLN3_g_node*>& nodes, KLN3_drag_transformation t);
// A node listed both as not to move and with another transformation.
KLN3_API bool KLN3_do_not_move_conflict(const std::vector<KLN3_g_node*>& nodes, const KLN3_drag_transformations& t);
// A drag with one transform per node (and radii for radius drags); mode 1
// (maximum move) takes exactly one rigid motion and no size change.
KLN3_API bool KLN3_multiple_drag_valid(const std::vector<KLN3_g_node*>& nodes, int transform_count,
                                       const std::vector<double>& values, const KLN3_drag_transformations& t,
                                       int mode);
// A drag of n rigid sets relative to reference geometries: translations and
// rotations need a directed reference; a drag along a curve needs a rigid
// (or set member, or fixed) parametric curve and either a parameter node of
// a dimension between the curve and the set or a parameter within the
// curve's range.
KLN3_API bool KLN3_relative_drag_valid(int n, KLN3_g_node* const* dragged, KLN3_g_node* const* references,
                                       KLN3_p_node* const* parameter_nodes, const double* parameters,
                                       const KLN3_drag_transformation* t);

#endif
