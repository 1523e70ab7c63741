// Marking of the points that lie on a circle's axis, used by the extrema
// of circles to tell a one-parameter family of equal distances.

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"
#include "v6n/geometry/transforms/vector_helpers.h"
#include "v6n/model/primitive_records.h"

void VZ_cir3::mark_axial_points(int n, const VZ_vec3* points, int* kinds, const VZ_resolution* res) const
{
    for (int i = 0; i < n; ++i) {
        const VZ_vec3 d = points[i] - centre();
        const double length = d.length();
        if (length < res->resabs() || (d * axis()).length() < length * res->resnor()) {
            kinds[i] = 1;
        }
    }
}
