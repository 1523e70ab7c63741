#ifndef V6N_HIDDEN_SVEC_CROSSING_H
#define V6N_HIDDEN_SVEC_CROSSING_H

// The record of one end of a curve segment classified against a surface:
// the surface point at that end, the value of the interval set next to the
// end (side), and whether the end lies on the surface (on_surface, the
// found flag).

#include "v6n/geometry/points/svec.h"
#include "v6n_export.h"

class V6N_API VZ_svec_crossing : public VZ_svec {
public:
    VZ_svec_crossing() = default;

    bool side = false;
    bool on_surface = false;
};

#endif
