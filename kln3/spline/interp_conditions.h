#ifndef KLN3_SPLINE_INTERP_CONDITIONS_H
#define KLN3_SPLINE_INTERP_CONDITIONS_H

// The interpolation conditions of a spline curve and the knot parameters
// they ask for.
//
// Only the computation of the knot parameters is here so far; the
// conditions themselves grow with the spline kernel.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_interp_conditions {
public:
    // The knot parameters of n conditions with the given numbers of scalar
    // equations (dofs) at the first n_parameters parameters: the parameters
    // are taken in ascending order in groups of coincident values, and each
    // group gives one copy of its parameter per block of three equations
    // (one for a group without equations). out receives the copies (it
    // needs room for up to three per condition) and count their number.
    // dofs and parameters are reordered together when they are not sorted.
    static void calculate_knot_parameters_core(int n, int n_parameters, bool periodic, int* dofs,
                                               double* parameters, double* out, int& count);
};

#endif
