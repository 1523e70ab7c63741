#ifndef KLN3_PLACE_DERIV_POINTS_H
#define KLN3_PLACE_DERIV_POINTS_H

// The parameters at which two curves agree in direction, curvature, first or
// second derivative, curvature vector or curvature direction. Each kind has
// a one-point solve, which moves the parameter of `geometry` from `start`
// while the other geometry's point stays, and a two-point solve, which moves
// both parameters. `aligned` asks the two quantities to agree in sense; when
// clear they are to be opposite. The results receive the parameters found;
// a failed solve leaves them at the start parameters and answers false. The
// Newton status reaches the caller through info, which may be null.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_g3_globals;
class KLN3_geometry;
class KLN3_help_point;
class KLN3_nr_info;
class KLN3_vec_3d;

#define KLN3_DERIV_POINT_SOLVE(name)                                                                            \
    KLN3_API bool name(bool aligned, KLN3_geometry* geometry, KLN3_help_point* start, KLN3_geometry* other,      \
                       KLN3_help_point* other_point, KLN3_help_point* result, KLN3_help_point* other_result,     \
                       KLN3_nr_info* info)

KLN3_DERIV_POINT_SOLVE(KLN3_solve_tangent_point);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_curvature_point);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_deriv1_point);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_deriv2_point);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_curvature_vector_point);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_curvature_direction_point);

KLN3_DERIV_POINT_SOLVE(KLN3_solve_tangent_points);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_curvature_points);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_deriv1_points);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_deriv2_points);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_curvature_vector_points);
KLN3_DERIV_POINT_SOLVE(KLN3_solve_curvature_direction_points);

#undef KLN3_DERIV_POINT_SOLVE

// The third derivative of a curve at t, by a forward difference of second
// derivatives (backward where the forward step would cross a discontinuity).
KLN3_API KLN3_vec_3d KLN3_curve_third_derivative(KLN3_geometry* curve, double t, KLN3_discontinuity_side side);
// The derivative of the curvature by the parameter; 0 for a geometry that is
// not a parametric curve.
KLN3_API double KLN3_curvature_derivative(KLN3_g3_globals& globals, KLN3_geometry* curve, double t,
                                          KLN3_discontinuity_side side);

#endif
