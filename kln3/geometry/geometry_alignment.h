#ifndef KLN3_GEOMETRY_GEOMETRY_ALIGNMENT_H
#define KLN3_GEOMETRY_GEOMETRY_ALIGNMENT_H

// Rotations that carry pairs of directions of geometries onto their
// partners, and the test whether a transform carries a geometry onto its
// partner.

#include "kln3/include/kln3_export.h"
#include "kln3/geometry/alias_type.h"

class KLN3_dir_3d;
class KLN3_g3_globals;
class KLN3_geometry;
class KLN3_transform_3d;
class KLN3_vec_3d;

// Whether t moves g onto h under alias a (directions only for alias 0), with
// the same sense when g has a direction.
KLN3_API bool KLN3_transform_carries_geometry(KLN3_g3_globals& globals, const KLN3_transform_3d* t, KLN3_geometry* g,
                                              KLN3_geometry* h, KLN3_alias_type a);
// The rotation about centre taking a1 onto b1 and a2 onto b2; false when the
// two pairs make different angles.
KLN3_API bool KLN3_rotation_from_two_direction_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* t,
                                                     const KLN3_vec_3d& centre, const KLN3_dir_3d& a1,
                                                     const KLN3_dir_3d& b1, const KLN3_dir_3d& a2,
                                                     const KLN3_dir_3d& b2);
// The same for the directions of g1 onto h1 and g2 onto h2, about the
// midpoint of g1's and g2's positions.
KLN3_API bool KLN3_rotation_about_midpoint(KLN3_g3_globals& globals, KLN3_transform_3d* t, KLN3_geometry* g1,
                                           KLN3_geometry* h1, KLN3_geometry* g2, KLN3_geometry* h2);
// The rotation from the two best conditioned of three direction pairs,
// tested on the third.
KLN3_API bool KLN3_rotation_from_best_direction_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* t,
                                                      KLN3_geometry* g1, KLN3_geometry* h1, KLN3_geometry* g2,
                                                      KLN3_geometry* h2, KLN3_geometry* g3, KLN3_geometry* h3);


// ---- Alignment front ends ----
// Each carries up to three matched pairs of geometries (g onto h, under
// alias a; a = 0 matches directions only) by one rigid transform written
// into T, picked by the aliased kinds of the pairs and then checked by
// moving each g and testing it against its h. A pair is absent when its g
// is null.
struct KLN3_rotation;
KLN3_API bool KLN3_align_geometries(KLN3_transform_3d* T, KLN3_geometry* g1, KLN3_geometry* h1, KLN3_alias_type a1,
                                    KLN3_geometry* g2, KLN3_geometry* h2, KLN3_alias_type a2, KLN3_geometry* g3,
                                    KLN3_geometry* h3, KLN3_alias_type a3);
KLN3_API bool KLN3_align_geometries_preferring(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g1,
                                               KLN3_geometry* h1, KLN3_alias_type a1, KLN3_geometry* g2,
                                               KLN3_geometry* h2, KLN3_alias_type a2, KLN3_geometry* g3,
                                               KLN3_geometry* h3, KLN3_alias_type a3, bool record,
                                               KLN3_rotation* freedom, const KLN3_transform_3d* preferred,
                                               bool use_preferred, bool line_flag_1, bool partial, bool line_flag_2);
KLN3_API bool KLN3_align_three_geometry_pairs(KLN3_transform_3d* T, KLN3_geometry* g1, KLN3_geometry* h1,
                                              KLN3_alias_type a1, KLN3_geometry* g2, KLN3_geometry* h2,
                                              KLN3_alias_type a2, KLN3_geometry* g3, KLN3_geometry* h3,
                                              KLN3_alias_type a3, bool partial, const KLN3_transform_3d* preferred);
KLN3_API bool KLN3_align_two_geometry_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g1,
                                            KLN3_geometry* h1, KLN3_alias_type a1, KLN3_geometry* g2,
                                            KLN3_geometry* h2, KLN3_alias_type a2, bool record,
                                            KLN3_rotation* freedom, const KLN3_transform_3d* preferred,
                                            bool use_preferred, bool line_flag_1, bool partial, bool line_flag_2);
KLN3_API bool KLN3_align_one_geometry_pair(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g,
                                           KLN3_geometry* h, KLN3_alias_type a, bool record, KLN3_rotation* freedom,
                                           const KLN3_transform_3d* preferred, bool use_preferred,
                                           bool line_flag_1);
KLN3_API bool KLN3_align_geometries_rotation(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g1,
                                             KLN3_geometry* h1, KLN3_alias_type a1, KLN3_geometry* g2,
                                             KLN3_geometry* h2, KLN3_alias_type a2, KLN3_geometry* g3,
                                             KLN3_geometry* h3, KLN3_alias_type a3, bool record,
                                             KLN3_rotation* freedom, const KLN3_transform_3d* preferred,
                                             bool use_preferred, bool partial, bool line_flag_2);
KLN3_API bool KLN3_align_rigid_pair(KLN3_g3_globals& globals, KLN3_transform_3d* T, KLN3_geometry* g,
                                    KLN3_geometry* h);

#endif
