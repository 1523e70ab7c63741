#ifndef KLN3_GEOMETRY_RIGID_SYMMETRIES_H
#define KLN3_GEOMETRY_RIGID_SYMMETRIES_H

// The rigid motions that leave a group of geometries unchanged, and the
// rigid freedoms that one geometry of a kind fixes.
//
// A symmetry state is a pair of counts (rotational, translational) with a
// reference point and direction: (3, 3) nothing constrained yet; (3, 0)
// rotations about the point; (1, 2) rotation about the direction and
// translations across it (a plane); (1, 1) rotation about and translation
// along the axis through the point (a line); (1, 0) rotation about that axis;
// (0, 1) translation along the direction; (0, 0) no symmetry.

#include "kln3/include/kln3_export.h"
#include "common/stl/stack.h"
#include "kln3/base/dir_3d.h"
#include "kln3/base/geometry_type.h"
#include "kln3/base/vec_3d.h"

class KLN3_geometry;

// The symmetry state of the geometries, from (3, 3), geometry by geometry in
// stack order until no symmetry is left.
KLN3_API void KLN3_rigid_symmetries_of_geometries(int& rot, int& trans, KLN3_vec_3d& point, KLN3_dir_3d& dir,
                                                  Orvane::kln3::zq_stl::v1::X1::stack<KLN3_geometry*, 128>& geometries);
// The state after adding g; false when no symmetry is left.
KLN3_API bool KLN3_reduce_rigid_symmetries(int& rot, int& trans, KLN3_vec_3d& point, KLN3_dir_3d& dir,
                                           KLN3_geometry* g);
// For one line-like geometry and two planes, in any order: a new solver
// line where the planes meet, wrapped in a new geometry written to line.
// False (line untouched) for any other combination.
KLN3_API bool KLN3_plane_intersection_line(KLN3_geometry* g1, KLN3_geometry* g2, KLN3_geometry* g3,
                                           KLN3_geometry** line);
// Whether g and h can be used together in a rigid set's marker; measure
// says how well they define it (2 unless a line meets a plane at a
// shallow angle).
class KLN3_perpendicular_table;
KLN3_API bool KLN3_geometry_pair_usable(KLN3_perpendicular_table* table, KLN3_geometry* g, KLN3_geometry* h,
                                        double* measure, bool strict);
// The rigid freedoms that a geometry of kind k fixes.
KLN3_API int KLN3_alias_type_dof(KLN3_geometry_type k);

#endif
