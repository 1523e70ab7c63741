#ifndef KLN2_GEOMETRY_CURVE_PLACEMENTS_H
#define KLN2_GEOMETRY_CURVE_PLACEMENTS_H

// The help-point placements between an ellipse or a curve and another
// geometry, solved for the help parameters. Each geometry is walked through
// one parameter: a line by its arc length from its point, a circle by its
// angle, an ellipse by its angle, a curve by its own parameter; a point (and
// any geometry without a parameter) stays where it is. A Newton iteration in
// those parameters finds either a stationary distance (the normals at the two
// help points are aligned: closest and farthest approaches, tangencies) or a
// meeting point (the two help points coincide).

class KLN2_geometry;
class KLN2_help_point;

enum class KLN2_placement_goal { stationary, meeting };

// Solves from the parameters u on a and v on b (ignored for a geometry
// without a parameter) and, when it converged, places out_a and out_b
// (each optional) at the solution. True when it converged.
bool KLN2_place_by_parameters(const KLN2_geometry* a, double u, const KLN2_geometry* b, double v,
                              KLN2_placement_goal goal, KLN2_help_point* out_a, KLN2_help_point* out_b);

#endif
