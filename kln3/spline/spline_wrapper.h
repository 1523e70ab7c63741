#ifndef KLN3_SPLINE_SPLINE_WRAPPER_H
#define KLN3_SPLINE_SPLINE_WRAPPER_H

// The static enquiries of spline curves.
//
// Only the knot comparison and the count of control points are here so
// far; the enquiries of spline nodes grow with the spline kernel.

#include "kln3/include/kln3_export.h"

class KLN3_spline_g_node_data;

class KLN3_API KLN3_spline_wrapper {
public:
    // The number of control points of a spline node's data (0 without data).
    static int n_control_points(const KLN3_spline_g_node_data* data);
    // Two knot values are equal within ten machine epsilons of the larger
    // magnitude (so two zeros are equal).
    static bool equal_knot_values(double a, double b);
};

#endif
