#ifndef V6N_GEOMETRY_TOLERANCE_LOCAL_RESOLUTION_H
#define V6N_GEOMETRY_TOLERANCE_LOCAL_RESOLUTION_H

// A scoped change of a world's tolerance record. Built on the stack of a
// computation around one pair of model primitives (or a given linear
// resolution), it adapts the record in place to the size of the pair and
// puts the earlier values back when it is destroyed, on every exit path.
// Local resolutions may nest; each restores what was in force when it was
// built. The record is shared by every computation on its world, so
// computations that install local resolutions on one world must not run at
// the same time.

#include "v6n_export.h"

class VZ_world;
class VZ_resolution;
class V6N_primitive;

class V6N_API V6N_local_resolution {
public:
    // Sets the record's resabs to linear and scales resnor with it, so that
    // resabs / resnor stays what it was.
    V6N_local_resolution(double linear, VZ_world* world);
    // Resolves the pair at resabs / resnor = d, d the diagonal of the sum of
    // the two primitives' boxes: resabs becomes d resnor when adjust_linear
    // is set, resnor becomes resabs / d otherwise. Nothing changes when the
    // sum is unset or smaller than resabs.
    V6N_local_resolution(V6N_primitive* p, V6N_primitive* q, bool adjust_linear);
    ~V6N_local_resolution();
    V6N_local_resolution(const V6N_local_resolution&) = delete;
    V6N_local_resolution& operator=(const V6N_local_resolution&) = delete;

private:
    VZ_resolution* global_res() const;

    double saved_resabs_;
    double saved_resnor_;
    double saved_surface_normal_res_;
    VZ_world* world_;
};

#endif
