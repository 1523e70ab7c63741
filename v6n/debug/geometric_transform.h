#ifndef V6N_DEBUG_GEOMETRIC_TRANSFORM_H
#define V6N_DEBUG_GEOMETRIC_TRANSFORM_H

// A rigid motion in screw form: its kind, the translation (for a rotation
// or a screw, the part along the axis), the sine and cosine of the turn,
// the distance moved along the axis, a point of the axis and its unit
// direction. The invariance tests of the analytic geometry read it; the
// decomposition of a transform into this form is made where motions along
// paths are built.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;
class VZ_transform3;

class V6N_API V6N_geometric_transform {
public:
    enum kind_type : int { NONE = 0, TRANSLATION = 1, ROTATION = 2, SCREW = 3 };

    V6N_geometric_transform() = default;
    // The screw form of a rigid transform, classified under the resolution;
    // a null transform (or one within the resolution of the identity) gives
    // the identity.
    V6N_geometric_transform(const VZ_transform3* transform, const VZ_resolution* res);

    // Moves the point along the screw.
    void apply(VZ_vec3* point) const;
    // Only the translational part (a rotation becomes the identity, a screw
    // a translation); only the kind changes.
    void keep_translation();
    // Only the rotational part (a translation becomes the identity, a screw
    // a rotation); only the kind changes.
    void keep_rotation();

    int kind = NONE;
    VZ_vec3 translation;
    double sine = 0.0;
    double cosine = 1.0;
    double axial_distance = 0.0;
    VZ_vec3 axis_point;
    VZ_vec3 axis;
};

#endif
