#ifndef KLN3_SPLINE_SOLVE_INTERPOLATION_CONDITIONS_H
#define KLN3_SPLINE_SOLVE_INTERPOLATION_CONDITIONS_H

// The fitting of a spline curve's control points to its interpolation
// conditions.
//
// Only the count of equations per condition is here so far; the fit grows
// with the spline kernel.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

// The number of scalar equations that one condition of the type imposes: 3
// for a point (given or at a node) and a first or second derivative, 2 for
// a tangent direction, 1 for a curvature and a tangent length, 0 otherwise.
KLN3_API int KLN3_n_dof(KLN3_bs_itype type);

#endif
