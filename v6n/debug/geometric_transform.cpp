#include "v6n/debug/geometric_transform.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/transform3.h"
#include "v6n/geometry/transforms/vector_helpers.h"

V6N_geometric_transform::V6N_geometric_transform(const VZ_transform3* transform, const VZ_resolution* res)
{
    if (!transform || !res || transform->am_i_identity(res))
        return;
    VZ_vec3 t;
    VZ_vec3 a;
    double s = 0.0;
    double c = 1.0;
    transform->components(&t, &a, &s, &c, res);
    const double accuracy = res->angular_accuracy();
    if (accuracy > std::fabs(s) && accuracy > 1.0 - c) {
        kind = TRANSLATION;
        translation = t;
        return;
    }
    sine = s;
    cosine = c;
    axis = a;
    const double b = t.dot(a);
    axial_distance = b;
    kind = res->linear_accuracy() > std::fabs(b) ? ROTATION : SCREW;
    // A point of the axis from the translation's part across it.
    const VZ_vec3 x = t * a;
    const VZ_vec3 y = x * a;
    const double d = accuracy < std::fabs(s) ? (c + 1.0) / s : 0.0;
    axis_point = (d * x - y) / 2.0;
    translation = b * a;
}

void V6N_geometric_transform::apply(VZ_vec3* point) const
{
    switch (kind) {
    case TRANSLATION:
        *point += translation;
        return;
    case ROTATION:
    case SCREW: {
        const VZ_vec3 q = *point - axis_point;
        const VZ_vec3 u = q * axis;
        const VZ_vec3 w = u * axis;
        *point += axial_distance * axis + sine * u + (1.0 - cosine) * w;
        return;
    }
    default:
        return;
    }
}

void V6N_geometric_transform::keep_translation()
{
    if (kind == ROTATION)
        kind = NONE;
    else if (kind == SCREW)
        kind = TRANSLATION;
}

void V6N_geometric_transform::keep_rotation()
{
    if (kind == TRANSLATION)
        kind = NONE;
    else if (kind == SCREW)
        kind = ROTATION;
}
