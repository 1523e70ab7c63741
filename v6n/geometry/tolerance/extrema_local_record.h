#ifndef V6N_GEOMETRY_TOLERANCE_EXTREMA_LOCAL_RECORD_H
#define V6N_GEOMETRY_TOLERANCE_EXTREMA_LOCAL_RECORD_H

// A sub-result of the distance extrema computed on the caller's stack: a
// record with its own fixed arrays, count 0 and may_intersect set.

#include "v6n/geometry/tolerance/extrema.h"

template <int capacity>
struct VZ_local_extrema {
    VZ_vec3 p1[capacity];
    VZ_vec3 p2[capacity];
    int k1[capacity] = {};
    int k2[capacity] = {};
    VZ_extrema record{p1, p2, k1, k2};

    explicit VZ_local_extrema(bool want_all) { record.want_all = want_all; }
    VZ_local_extrema(const VZ_local_extrema&) = delete;
    VZ_local_extrema& operator=(const VZ_local_extrema&) = delete;

    int count() const { return record.count; }
};

#endif
