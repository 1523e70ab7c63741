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

class KLN2_help_point;

// The marches along one curve k against a point, line or circle g. Each
// fills the two arrays pairwise (g's help point, k's help parameter) up to
// the capacity and answers the number of pairs; the entities belong to the
// caller. The bounded members run between k's limits, the periodic ones over
// one period. The distance scans find the extrema of the distance and refine
// them with the dimension placement (variant set) or the tangent placement
// (variant clear, adding the opposite circle point as a second pair when g is
// a circle); the meeting scans find where the two meet.
int KLN2_scan_curve_against(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                            KLN2_help_point** out_k, int capacity, bool variant);
int KLN2_scan_periodic_curve_against(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                                     KLN2_help_point** out_k, int capacity, bool variant);
int KLN2_scan_curve_for_meeting(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                                KLN2_help_point** out_k, int capacity);
int KLN2_scan_periodic_curve_for_meeting(const KLN2_geometry* g, const KLN2_geometry* k, KLN2_help_point** out_g,
                                         KLN2_help_point** out_k, int capacity);
// The grid marches over two curves: extrema of their distance (refined as
// above by the variant) and meeting places.
int KLN2_scan_curve_pair(const KLN2_geometry* k1, const KLN2_geometry* k2, KLN2_help_point** out_1,
                         KLN2_help_point** out_2, int capacity, bool variant);
int KLN2_scan_curve_pair_for_meeting(const KLN2_geometry* k1, const KLN2_geometry* k2, KLN2_help_point** out_1,
                                     KLN2_help_point** out_2, int capacity);

#endif
