#ifndef KLN3_BASE_POSITIONER_H
#define KLN3_BASE_POSITIONER_H

// A host object that may receive the data with which geometries are
// positioned: internal freedoms, spline data and transforms. The solver
// does not send any; the default operations ignore what they are given.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_positioner {
public:
    virtual ~KLN3_positioner() = 0;
    virtual void push_internal_freedom(void*, double, int) {}
    virtual void push_spline_data(void*) {}
    virtual void push_transform(void*, double (*)[4]) {}
};

inline KLN3_positioner::~KLN3_positioner() {}

// Registering and removing a positioner do nothing.
KLN3_API void KLN3_set_inspect_geometry_positioning(void* system, KLN3_positioner* positioner);
KLN3_API void KLN3_stop_inspect_geometry_positioning(void* system);

#endif
