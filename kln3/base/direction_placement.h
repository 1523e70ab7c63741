#ifndef KLN3_BASE_DIRECTION_PLACEMENT_H
#define KLN3_BASE_DIRECTION_PLACEMENT_H

// Directions placed from angle bonds to known directions: one angle leaves a
// cone of candidates, two angles at most two directions, chosen by a one-bit
// root; the conditioning of such a placement; and the related constructions
// of a mirror-plane normal, a direction perpendicular to two directions at a
// signed angle, a mirrored direction and a logical coplanarity test.
//
// Angles are in radians and are first mapped into [0, 2 pi); theta and
// 2 pi - theta describe the same cone. Result codes: 1 or 2 a direction was
// produced, -1 no solution, -6 the computation failed, -7 it failed and the
// direction is logically perpendicular to both references.
//
// The direction members (from_one_angle, from_two_angles and
// from_two_angles_root) are declared with KLN3_dir_3d.

#include "kln3/base/dir_3d.h"
#include "kln3/base/s_index_data.h"
#include "kln3/include/kln3_export.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/place/root1.h"

class KLN3_bond_data;
class KLN3_directions_table;
class KLN3_droot;
class KLN3_pla_3d;
class KLN3_perpendicular_table;

// Whether the angle between a and b is angle folded into [0, pi].
KLN3_API bool KLN3_angle_between_matches(KLN3_g3_globals& globals, const KLN3_dir_3d& a,
                                         const KLN3_dir_3d& b, double angle);

// out at the bond's angle from its reference direction (the support's), in
// the plane of the bond's axis when the current direction gives none; 1.
KLN3_API int KLN3_one_angle_dir_comp(KLN3_g3_globals& globals, KLN3_dir_3d* out,
                                     KLN3_bond_data* bond, KLN3_current_accuracy accuracy);

// out at angle1 from d1 and angle2 from d2. When the two angles cannot both
// hold, an angle whose minimum flag is set is given up for a direction in
// the plane of the references: 1 placed, -7 or -6 failed.
KLN3_API int KLN3_two_angle_dir_comp(KLN3_g3_globals& globals, const KLN3_perpendicular_table* table,
                                     KLN3_dir_3d* out, const KLN3_dir_3d& d1, const KLN3_dir_3d& d2,
                                     double angle1, double angle2, bool minimum1, bool minimum2,
                                     KLN3_root1 root, KLN3_current_accuracy accuracy);
KLN3_API int KLN3_two_angle_bonds_dir_comp(KLN3_g3_globals& globals,
                                           const KLN3_perpendicular_table* table, KLN3_dir_3d* out,
                                           KLN3_bond_data* bond1, KLN3_bond_data* bond2,
                                           KLN3_root1 root, KLN3_current_accuracy accuracy);

// The root of a two-angle placement for the current direction; number -2
// when the references are logically parallel (no side).
KLN3_API KLN3_root1 KLN3_two_angle_dir_root(KLN3_g3_globals& globals, const KLN3_dir_3d& current,
                                            const KLN3_dir_3d& d1, const KLN3_dir_3d& d2);
KLN3_API KLN3_root1 KLN3_two_angle_bonds_dir_root(KLN3_g3_globals& globals,
                                                  const KLN3_dir_3d& current, KLN3_bond_data* bond1,
                                                  KLN3_bond_data* bond2);

// How well a direction placed from two angle bonds is conditioned.
KLN3_API KLN3_s_index_data KLN3_two_angle_dir_index(KLN3_g3_globals& globals,
                                                    const KLN3_perpendicular_table* table,
                                                    KLN3_bond_data* bond1, KLN3_bond_data* bond2);

// The normal n of the plane that mirrors dt onto df; kind 0 in general, 1
// when df and dt agree (the current normal's part perpendicular to df is
// kept), 2 when they are opposite. The root's symmetry signs reverse dt and
// the result. Returns 1.
KLN3_API int KLN3_symmetry_plane_normal(KLN3_g3_globals& globals, KLN3_dir_3d* n,
                                        const KLN3_dir_3d& df, const KLN3_dir_3d& dt,
                                        const KLN3_droot& r, int* kind,
                                        KLN3_current_accuracy accuracy);

// out perpendicular to the bond's reference direction and to its third
// geometry's direction, on the side that gives the signed angle of the bond's
// value from the one to the other: 1, or -7 or -6 when it fails.
KLN3_API int KLN3_signed_normal_dir_comp(KLN3_g3_globals& globals,
                                         const KLN3_perpendicular_table* table, KLN3_dir_3d* out,
                                         KLN3_bond_data* bond, KLN3_current_accuracy accuracy);

// out := d mirrored in q, reversed when sign is negative; 1.
KLN3_API int KLN3_mirror_dir_in_plane(KLN3_g3_globals& globals, KLN3_dir_3d* out,
                                      const KLN3_dir_3d& d, const KLN3_pla_3d& q, int sign);

// Whether some parallel class of the table is logically perpendicular to all
// three directions (which then lie in one plane).
KLN3_API bool KLN3_logically_coplanar_directions(const KLN3_perpendicular_table* table,
                                                 const KLN3_directions_table* directions,
                                                 const KLN3_dir_3d& e1, const KLN3_dir_3d& e2,
                                                 const KLN3_dir_3d& e3);

#endif
