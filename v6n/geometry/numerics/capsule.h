#ifndef V6N_GEOMETRY_NUMERICS_CAPSULE_H
#define V6N_GEOMETRY_NUMERICS_CAPSULE_H

// A capsule: the points within a radius of a segment. A straight edge with
// radius 0 is its own tightest box.

#include "v6n/model/vec3.h"
#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_capsule {
public:
    VZ_capsule(const VZ_vec3& start, const VZ_vec3& end, double radius) : start_(start), end_(end), radius_(radius) {}

    // The distance from p to the segment is below the radius plus resabs.
    bool contains_point(const VZ_vec3& p, const VZ_resolution* res) const;

private:
    VZ_vec3 start_;
    VZ_vec3 end_;
    double radius_;
};

#endif
