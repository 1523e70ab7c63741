#ifndef KLN3_GEOMETRY_GEOMETRY_SIZES_H
#define KLN3_GEOMETRY_GEOMETRY_SIZES_H

// The current sizes of a geometry (radii, half angle, pattern value) as the
// comparisons, measures and freedom counts of the geometry model read them.

class KLN3_geometry;

// By kind: the radius of a circle, cylinder or sphere, the major radius of
// an ellipse or torus, the base radius of a cone, 1 for a spin surface, else
// 0.
double KLN3_geometry_radius(KLN3_geometry* g);
// Major and minor radius of an ellipse or torus, else 0.
double KLN3_geometry_major_radius(KLN3_geometry* g);
double KLN3_geometry_minor_radius(KLN3_geometry* g);
// A cone's half angle and base radius, else 0.
double KLN3_geometry_half_angle(KLN3_geometry* g);
double KLN3_geometry_cone_radius(KLN3_geometry* g);
// A pattern's value, else 0.
double KLN3_geometry_pattern_value(KLN3_geometry* g);

#endif
