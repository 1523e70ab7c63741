#ifndef V6N_GEOMETRY_FREEFORM_CURVE_DISCONTINUITIES_H
#define V6N_GEOMETRY_FREEFORM_CURVE_DISCONTINUITIES_H

// The stored discontinuity (knot) parameters of a curve that lie in a
// parameter range.

#include "v6n_export.h"

class VZ_curve;

// The number of the curve's stored discontinuity parameters k with
// a - margin < k < b + margin (a and b taken in increasing order; a negative
// margin keeps only knots more than |margin| inside); with distinct, a knot
// counts only when it lies more than |margin| beyond the last one counted.
// The knots, in their stored order, go to a new counted core-memory array
// written to out; nothing is written when there is none. 0 when |a - b| is
// below resnor.
V6N_API int VZ_curve_discontinuities_in_range(VZ_curve* curve, double** out, double a, double b, double margin,
                                              bool distinct);

#endif
