#ifndef KLN2_GEOMETRY_CANDIDATE_HELP_POINTS_H
#define KLN2_GEOMETRY_CANDIDATE_HELP_POINTS_H

// The step sizes of the marches along curve parameters that find candidate
// help points (the candidates themselves are operations of the geometry
// class). Steps are measured in a curve's continuous parameter and handed
// back in its own parameter.

class KLN2_geometry;

// The curve parameter reached by adding `step` to t in the continuous
// parameter, minus t.
double KLN2_parameter_advance(double t, double step, const KLN2_geometry* curve);
// The maximum where the curve is straight; otherwise the step after which
// its tangent has turned by 10, 5, 2.5 or 1.25 degrees; the minimum when no
// such step is acceptable.
double KLN2_curve_step(const KLN2_geometry* curve, double t, double minimum, double maximum);
// A step that does not pass the place where the curve's tangent turns
// parallel to the line.
double KLN2_curve_step_against_line(const KLN2_geometry* curve, double t, double minimum, double maximum,
                                    const KLN2_geometry* line);
// A step along which the distance from the curve to g is nearly linear.
double KLN2_distance_step(const KLN2_geometry* g, const KLN2_geometry* curve, double t, double previous,
                          double minimum, double maximum);

#endif
