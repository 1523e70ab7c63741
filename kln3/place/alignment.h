#ifndef KLN3_PLACE_ALIGNMENT_H
#define KLN3_PLACE_ALIGNMENT_H

// Rigid transforms that carry matched points, lines, circles, planes and
// directions onto their partners. Every routine takes the matched pairs
// (first of each pair to be moved onto the second) and writes the transform
// into T; it returns false when no rigid transform carries all of them.

#include "kln3/base/dir_3d.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

class KLN3_cir_3d;
class KLN3_g3_globals;
class KLN3_pla_3d;
class KLN3_ray_3d;
class KLN3_transform_3d;

// The rotational freedom an alignment leaves: kind 1 rotation about the axis
// through point, kind 3 any rotation about point; recorded false when the
// alignment fixed every rotation.
struct KLN3_API KLN3_rotation {
    KLN3_vec_3d point;
    KLN3_dir_3d axis;
    int kind = 0;
    bool recorded = false;
};

// What the caller asks of an alignment besides the pairs: a preferred
// transform returned when it already carries the pairs (with use_preferred),
// a record of the freedom left, whether point pairs may differ in their
// mutual distances (partial: the first points and the directions towards
// the others are aligned), and the two line options passed to the line
// routines.
struct KLN3_API KLN3_align_options {
    const KLN3_transform_3d* preferred = nullptr;
    bool record = false;
    KLN3_rotation* freedom = nullptr;
    bool use_preferred = false;
    bool partial = false;
    bool line_flag_1 = false;
    bool line_flag_2 = false;
};

// One matched element of an alignment: a point, a line (point and
// direction), a circle (centre and axis), a plane (point and normal) or a
// bare direction.
struct KLN3_API KLN3_align_feature {
    enum kind_type { point, line, circle, plane, direction };
    kind_type kind = point;
    KLN3_vec_3d p{0.0, 0.0, 0.0};
    KLN3_vec_3d d{0.0, 0.0, 1.0};
};

// The transform carrying a[i] onto b[i] for i < n (n at most 3).
KLN3_API bool KLN3_align_features(KLN3_g3_globals& globals, KLN3_transform_3d* T, const KLN3_align_feature* a,
                                  const KLN3_align_feature* b, int n, const KLN3_align_options& options);
// Whether T carries a onto b (point and position within the linear
// resolution, directions with the same sense within the angular one).
KLN3_API bool KLN3_feature_carried(KLN3_g3_globals& globals, const KLN3_transform_3d& T,
                                   const KLN3_align_feature& a, const KLN3_align_feature& b);

// The rotation (no translation) taking a onto b.
KLN3_API bool KLN3_rotation_between_directions(KLN3_g3_globals& globals, KLN3_transform_3d* T,
                                               const KLN3_dir_3d& a, const KLN3_dir_3d& b);
// The rotation about the origin taking a1 onto b1 and a2 onto b2.
KLN3_API bool KLN3_rotation_from_direction_pairs(KLN3_g3_globals& globals, KLN3_transform_3d* T,
                                                 const KLN3_dir_3d& a1, const KLN3_dir_3d& b1,
                                                 const KLN3_dir_3d& a2, const KLN3_dir_3d& b2);

// Named combinations: po point, l line, ci circle, pl plane, dr direction;
// each argument pair is (first, second).
#define KLN3_ALIGN_OPT const KLN3_align_options& options = KLN3_align_options()
KLN3_API bool KLN3_align_po(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_vec_3d&, const KLN3_vec_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_l(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_ray_3d&, const KLN3_ray_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_ci(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_cir_3d&, const KLN3_cir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_pl(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_pla_3d&, const KLN3_pla_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_po_po(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_vec_3d&, const KLN3_vec_3d&,
                               const KLN3_vec_3d&, const KLN3_vec_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_po_l(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_vec_3d&, const KLN3_vec_3d&,
                              const KLN3_ray_3d&, const KLN3_ray_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_po_ci(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_vec_3d&, const KLN3_vec_3d&,
                               const KLN3_cir_3d&, const KLN3_cir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_po_pl(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_vec_3d&, const KLN3_vec_3d&,
                               const KLN3_pla_3d&, const KLN3_pla_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_po_dr(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_vec_3d&, const KLN3_vec_3d&,
                               const KLN3_dir_3d&, const KLN3_dir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_l_l(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_ray_3d&, const KLN3_ray_3d&,
                             const KLN3_ray_3d&, const KLN3_ray_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_l_ci(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_ray_3d&, const KLN3_ray_3d&,
                              const KLN3_cir_3d&, const KLN3_cir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_l_pl(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_ray_3d&, const KLN3_ray_3d&,
                              const KLN3_pla_3d&, const KLN3_pla_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_ray_angle_placement(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_ray_3d&, const KLN3_ray_3d&,
                                       const KLN3_dir_3d&, const KLN3_dir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_ci_ci(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_cir_3d&, const KLN3_cir_3d&,
                               const KLN3_cir_3d&, const KLN3_cir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_ci_pl(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_cir_3d&, const KLN3_cir_3d&,
                               const KLN3_pla_3d&, const KLN3_pla_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_ci_dr(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_cir_3d&, const KLN3_cir_3d&,
                               const KLN3_dir_3d&, const KLN3_dir_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_pl_pl(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_pla_3d&, const KLN3_pla_3d&,
                               const KLN3_pla_3d&, const KLN3_pla_3d&, KLN3_ALIGN_OPT);
KLN3_API bool KLN3_align_pl_dr(KLN3_g3_globals&, KLN3_transform_3d*, const KLN3_pla_3d&, const KLN3_pla_3d&,
                               const KLN3_dir_3d&, const KLN3_dir_3d&, KLN3_ALIGN_OPT);
#undef KLN3_ALIGN_OPT

// Three pairs.
KLN3_API bool KLN3_align_po_dr_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_po_po(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_vec_3d& a3, const KLN3_vec_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_po_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_ray_3d& a3, const KLN3_ray_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_po_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_po_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_vec_3d& a2, const KLN3_vec_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_l_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_ray_3d& a3, const KLN3_ray_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_l_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_l_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_po_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_vec_3d& a1, const KLN3_vec_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_l_dr_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_l_l_l(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_ray_3d& a3, const KLN3_ray_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_l_l_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_l_l_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_ray_3d& a2, const KLN3_ray_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_l_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_l_pl_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_ray_3d& a1, const KLN3_ray_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_pl_dr_dr(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a1, const KLN3_pla_3d& b1, const KLN3_dir_3d& a2, const KLN3_dir_3d& b2, const KLN3_dir_3d& a3, const KLN3_dir_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());
KLN3_API bool KLN3_align_pl_pl_pl(KLN3_g3_globals& g, KLN3_transform_3d* T, const KLN3_pla_3d& a1, const KLN3_pla_3d& b1, const KLN3_pla_3d& a2, const KLN3_pla_3d& b2, const KLN3_pla_3d& a3, const KLN3_pla_3d& b3,
    const KLN3_align_options& options = KLN3_align_options());

// Conditioning of a line against a plane: -3 when the line is parallel or
// perpendicular to the plane within the angular resolution, else
// 2 min(|D . N|, |D x N|), at most sqrt 2 at 45 degrees.
KLN3_API double KLN3_line_plane_measure(KLN3_g3_globals& globals, const KLN3_dir_3d& line, const KLN3_dir_3d& normal);

// Whether three points, lines or planes (in any combination) fix every
// rigid motion: code 0 and measure the conditioning when they do, code -1
// and measure -3 when they are degenerate.
class KLN3_geometry;
KLN3_API bool KLN3_three_geometry_test(KLN3_g3_globals& globals, KLN3_geometry* a, KLN3_geometry* b,
                                       KLN3_geometry* c, int* code, double* measure);
// The conditioning of three points, lines or planes as a frame: -3 when
// degenerate, else a positive value up to 2 (the area measure of three
// points, twice the triple product of three normals, otherwise the best of
// the pair measures).
KLN3_API double KLN3_three_geometry_measure(KLN3_g3_globals& globals, KLN3_geometry* a, KLN3_geometry* b,
                                            KLN3_geometry* c);

#endif
