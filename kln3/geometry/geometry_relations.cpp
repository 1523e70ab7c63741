#include "kln3/base/dir_3d.h"
#include "kln3/base/transform_3d.h"
#include "kln3/geometry/geometry.h"
#include "kln3/place/current_accuracy.h"

#include <algorithm>
#include <cmath>

// The comparisons of two geometries that their directions decide.

bool KLN3_geometry::measured_angle(KLN3_geometry* other, double* angle)
{
    return measured_angle(other, angle, nullptr);
}

bool KLN3_geometry::parallel(KLN3_geometry* other) { return parallel(other, KLN3_current_accuracy()); }

bool KLN3_geometry::perpendicular(KLN3_geometry* other) { return perpendicular(other, KLN3_current_accuracy()); }

bool KLN3_geometry::is_aligned(KLN3_geometry* other, bool aligned)
{
    return other && direction().is_aligned(g3_globals(), other->direction(), aligned, KLN3_current_accuracy());
}

KLN3_geometry* KLN3_geometry::make_new_copy(KLN3_geometry* g, const KLN3_transform_3d* t, KLN3_alias_type a)
{
    if (!g)
        return nullptr;
    KLN3_geometry* copy = g->make_copy(a);
    if (copy && t)
        copy->concatenate_transform(t, KLN3_TRANSFORM_REASON_NONE);
    return copy;
}
