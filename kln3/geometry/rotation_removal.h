#ifndef KLN3_GEOMETRY_ROTATION_REMOVAL_H
#define KLN3_GEOMETRY_ROTATION_REMOVAL_H

// Measuring and stripping the rotation of a rigid motion about a known axis,
// as the freedom analysis of rigid sets does before it looks at what is
// left of a test motion.

#include "kln3/include/kln3_export.h"

class KLN3_dir_3d;
class KLN3_dof_information;
class KLN3_g3_globals;
class KLN3_geometry;
class KLN3_rotation_3d;
class KLN3_transform_3d;
class KLN3_vec_3d;

// The skew vector of a rotation matrix: sin(angle) times the unit axis.
KLN3_API KLN3_vec_3d KLN3_rotation_skew_vector(const KLN3_rotation_3d& r);
// Zeroes every matrix entry of magnitude below the threshold (ten machine
// epsilons instead of x when fixed is set).
KLN3_API void KLN3_clean_rotation(KLN3_rotation_3d& r, double x, bool fixed);
// The signed angle of r about d (which may be reversed on return); a
// directed geometry, when given, lets a rotation about an axis other than
// d be measured against the geometry's direction. 0 when r hardly turns.
KLN3_API double KLN3_rotation_angle_about(KLN3_g3_globals& globals, const KLN3_rotation_3d& r, KLN3_dir_3d& d,
                                          KLN3_geometry* g);
// The rotation of r about the axis through p along d, as a transform that
// keeps the axis in place, and its angle; false when there is none.
KLN3_API bool KLN3_rotation_removal_step(KLN3_g3_globals& globals, const KLN3_rotation_3d& r, const KLN3_vec_3d& p,
                                         const KLN3_dir_3d& d, KLN3_geometry* g, KLN3_transform_3d* step,
                                         double* angle);
// Strips the motion's rotation about the axis step by step (at most 40
// steps); removed says whether anything was taken off.
KLN3_API void KLN3_remove_rotation_about_axis(KLN3_g3_globals& globals, KLN3_transform_3d& motion,
                                              const KLN3_vec_3d& p, const KLN3_dir_3d& d, bool& removed,
                                              KLN3_geometry* g);
// The part of the second rotation axis perpendicular to the first, with the
// sign of the rotation about it.
KLN3_API void KLN3_orthogonalise_second_axis(KLN3_g3_globals& globals, const KLN3_dof_information& info,
                                             const KLN3_rotation_3d& r, KLN3_dir_3d& out);

#endif
