#ifndef KLN3_GEOMETRY_JIGGLE_H
#define KLN3_GEOMETRY_JIGGLE_H

// The small reproducible moves with which the solver shakes geometries out of
// configurations that are exactly singular at their start positions. Every
// value depends only on the jiggle level, the resolutions and the flags, so
// the same model always jiggles the same way.

#include "kln3/include/kln3_export.h"

class KLN3_dir_3d;
class KLN3_g3_globals;
class KLN3_transform_3d;
class KLN3_vec_3d;
struct KLN3_resolutions;

// The jiggle's rigid transform into t (when given) and its radius offset into
// radius (when given; 0 unless want_radius). A translation pointing away from
// towards is turned half way to it; reverse_rotation negates the angle,
// reverse_all the angle, the translation and the radius offset.
KLN3_API void KLN3_make_jiggle_transform(KLN3_g3_globals& globals, double level, bool want_radius,
                                         bool translation_only, KLN3_transform_3d* t, double* radius,
                                         const KLN3_dir_3d* towards, bool reverse_rotation, bool reverse_all);
// The jiggle angle for n = level + 1.
KLN3_API double KLN3_find_jiggle_rotation_angle(const KLN3_resolutions* resolutions, double n);
// The jiggle radius offset for n = level + 1.
KLN3_API double KLN3_jiggle_radius_value(KLN3_g3_globals& globals, double n);
// The jiggle translation for n = level + 1 and step m.
KLN3_API void KLN3_random_translation(double n, double m, KLN3_vec_3d& t);

#endif
