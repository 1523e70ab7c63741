#ifndef KLN3_API_SPLINE_CHECKS_H
#define KLN3_API_SPLINE_CHECKS_H

// The validity rules of the spline-surface data a host hands in, and of a
// knot vector.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

// Over the count + degree + 1 knots: they do not decrease; with m the
// largest absolute knot and e = m * 2.220446049250313e-15, knots j and
// j + degree differ by at least e for j = 1 to count - 1, and so do knots
// degree and count.
KLN3_API bool KLN3_knot_vector_valid(int degree, int count, const double* knots);
// Every array whose bit the mask sets has its pointer.
KLN3_API bool KLN3_bs_surface_arrays_present(const KLN3_bs_surface_data* data);
// A new surface: every item given, sizes and knot vectors valid.
KLN3_API KLN3_bs_status KLN3_bs_surface_data_valid(const KLN3_bs_surface_data* data);

#endif
