#ifndef KLN3_SPLINE_SPLINE_WRAPPER_H
#define KLN3_SPLINE_SPLINE_WRAPPER_H

// The static enquiries of spline curves.
//
// Only the knot comparison is here so far; the enquiries of spline nodes
// grow with the spline kernel.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_spline_wrapper {
public:
    // Two knot values are equal within ten machine epsilons of the larger
    // magnitude (so two zeros are equal).
    static bool equal_knot_values(double a, double b);
};

#endif
