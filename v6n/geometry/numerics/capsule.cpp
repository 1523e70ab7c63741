#include "v6n/geometry/numerics/capsule.h"

#include <cmath>

#include "v6n/geometry/tolerance/resolution.h"

bool VZ_capsule::contains_point(const VZ_vec3& p, const VZ_resolution* res) const
{
    const VZ_vec3 axis = end_ - start_;
    const double length2 = axis.sq();
    VZ_vec3 foot = start_;
    if (length2 > 0.0) {
        double t = (p - start_).dot(axis) / length2;
        if (t < 0.0)
            t = 0.0;
        else if (t > 1.0)
            t = 1.0;
        foot = start_ + t * axis;
    }
    return (p - foot).length() < radius_ + res->resabs();
}
