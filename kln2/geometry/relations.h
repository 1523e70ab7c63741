#ifndef KLN2_GEOMETRY_RELATIONS_H
#define KLN2_GEOMETRY_RELATIONS_H

// Relation tests between geometries that are not members of the geometry
// class: type classifications, the halves of the symmetry test, distances
// from a centre, pattern relations, nearness, alignment of positions and the
// parallel sense of two vectors. Every geometry is read under its current
// transform, directions normalised; none is changed.

#include "kln2/util/vec2.h"

class KLN2_geometry;

bool KLN2_geometry_is_circular(const KLN2_geometry* g);
bool KLN2_geometry_is_oriented_type(const KLN2_geometry* g);
bool KLN2_geometry_is_derived_curve(const KLN2_geometry* g);

// Reflections about an axis line: a point p + 2 ((q - p) . n) n; a vector
// 2 (v . d) d - v.
QTW_vec2 KLN2_reflect_point(const QTW_vec2& p, const KLN2_geometry* axis);
QTW_vec2 KLN2_reflect_vector(const QTW_vec2& v, const KLN2_geometry* axis);

bool KLN2_test_symmetry_position(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* axis,
                                 double tol);
bool KLN2_test_symmetry_direction(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* axis,
                                  double tol);
bool KLN2_test_equidistant_from_point(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* centre,
                                      double tol);
bool KLN2_pattern_relates(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* pattern, int index,
                          double lin, double ang);
bool KLN2_geometries_within_distance(const KLN2_geometry* a, const KLN2_geometry* b, double tol);
bool KLN2_positions_aligned_from(const KLN2_geometry* a, const KLN2_geometry* b, const KLN2_geometry* c);
bool KLN2_geometry_is_parallel_to_vector(const QTW_vec2& v, const KLN2_geometry* g);
bool KLN2_geometry_is_perpendicular_to_vector(const QTW_vec2& v, const KLN2_geometry* g);
// 0 not parallel (or too short), 1 the same sense, 2 opposite; both
// vectors are normalised in place.
int KLN2_vectors_parallel_sense(QTW_vec2& u, QTW_vec2& v, double min_length, double ang);
// Two splines that trace one shape, in the same or the reversed order.
bool KLN2_spline_coincides_with(const KLN2_geometry* spline, const KLN2_geometry* other, double lin, double ang);

#endif
