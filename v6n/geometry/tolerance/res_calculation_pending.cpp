// The line against a torus is not written yet: it answers no points.

#include "v6n/geometry/tolerance/res_calculation.h"

VZ_intersection_count VZ_res_calculation::intersect_ray(VZ_vec3*, VZ_crossing_type*, const VZ_tor3&,
                                                        const VZ_ray3&) const
{
    return 0;
}
