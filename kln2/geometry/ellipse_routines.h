#ifndef KLN2_GEOMETRY_ELLIPSE_ROUTINES_H
#define KLN2_GEOMETRY_ELLIPSE_ROUTINES_H

// The geometry of ellipses and of curves in general that the type-pair
// computations rest on: the point and tangent at an angle, the semi-axis
// vectors, and the foot of a point on an ellipse or a curve. An ellipse is
// E(t) = C + a cos t u + b sin t u_perp, u its unit major direction and
// u_perp u turned by +90 degrees, read with its current transform. An
// ellipse that carries a start or end limit handler is a limited ellipse
// and is treated as a general curve.

#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_dimension_data;

bool KLN2_is_limited_ellipse(const KLN2_geometry* ellipse);
// A = a u, B = b u_perp.
void KLN2_ellipse_semi_axes(const KLN2_geometry* ellipse, QTW_vec2& major, QTW_vec2& minor);
// E(t); a limited ellipse evaluates its curve.
void KLN2_point_at_angle(QTW_vec2& out, const KLN2_geometry* ellipse, double angle);
// E'(t), not normalised.
QTW_vec2 KLN2_tangent_at_angle(const KLN2_geometry* ellipse, double angle);
// The parameter of the foot of a normal from p, found from `start`; the
// failure flag (when given) says whether no foot was confirmed.
double KLN2_project_point_to_ellipse(const QTW_vec2& p, double start, const KLN2_geometry* ellipse, bool* failed);
// The point of the curve nearest to p: an ellipse is projected from the
// angle of p about its centre, another curve from its nearest sample.
void KLN2_nearest_point_on_curve(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* curve, bool* failed);
// The distance from p to its foot on the ellipse.
double KLN2_ellipse_distance_from_point(const QTW_vec2& p, const KLN2_geometry* ellipse);
// A one-dimensional Newton projection of p onto a curve from `start`;
// true when it converged, the parameter written to out.
bool KLN2_project_point_to_parametric(const QTW_vec2& p, const KLN2_geometry* curve, double start,
                                      const KLN2_dimension_data* data, double* out);

#endif
