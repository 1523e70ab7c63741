#ifndef KLN3_BASE_POINT_PLACEMENT_H
#define KLN3_BASE_POINT_PLACEMENT_H

// A point placed at given distances from the points of two bonds. The point
// placement members of a single construction (from one point, plane or line,
// from a plane and a point, from a line and a circle) are declared with
// KLN3_vec_3d.

#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/place/root1.h"

class KLN3_bond_data;

// x at bond1's value from bond 1's point and bond2's value from bond 2's
// point (a bond's point is its support's point, a sphere's centre), in the
// plane through the two points and the current x, on the side root selects:
// 1, or -6 when the distances cannot hold. A minimum first bond gives way.
KLN3_API int KLN3_point_from_two_distances(KLN3_g3_globals& globals, KLN3_vec_3d* x,
                                           KLN3_bond_data* bond1, KLN3_bond_data* bond2,
                                           const KLN3_root1* root, KLN3_current_accuracy accuracy);
// The root of that placement on which the current x lies.
KLN3_API KLN3_root1 KLN3_point_from_two_distances_root(KLN3_g3_globals& globals,
                                                       const KLN3_vec_3d& x, KLN3_bond_data* bond1,
                                                       KLN3_bond_data* bond2);

#endif
