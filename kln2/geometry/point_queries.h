#ifndef KLN2_GEOMETRY_POINT_QUERIES_H
#define KLN2_GEOMETRY_POINT_QUERIES_H

// Queries on one geometry or a pair: distances from a point, nearest and
// closest points, intersections of circles and lines, and the placement of
// the help points of a dimension or a tangency between two geometries. The
// dispatchers switch on the type code and hand curves to the curve
// placements; every value is read under the geometry's current transform,
// directions normalised. rot(v) = (v.y, -v.x).
//
// A query that cannot answer says so through its result or failure flag and
// leaves fixed defaults in its outputs.

#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_help_point;
class KLN2_help_pair_list;
class KLN2_dimension_data;

// --- One geometry ------------------------------------------------------------------
double KLN2_geometry_distance_from_point(const QTW_vec2& p, const KLN2_geometry* g);
double KLN2_line_distance_from_point(const QTW_vec2& p, const KLN2_geometry* line);
double KLN2_circle_distance_from_point(const QTW_vec2& p, const KLN2_geometry* circle);
// (0, 0) and the failure flag set for types without a nearest point.
void KLN2_geometry_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* g, bool* failed_out);
void KLN2_line_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* line);
void KLN2_circle_nearest_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* circle);
void KLN2_line_mirror_point(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* line);
void KLN2_line_mirror_vector(QTW_vec2& out, const QTW_vec2& v, const KLN2_geometry* line);
// The counter-clockwise unit tangent at p, (1, 0) when it cannot be formed.
void KLN2_geometry_tangent_at(QTW_vec2& out, const QTW_vec2& p, const KLN2_geometry* g);
// The first derivative (not normalised) at the help parameter that the
// dimension data keeps on the curve.
void KLN2_curve_derivative_at_dimension(QTW_vec2& out, const KLN2_geometry* curve, const KLN2_dimension_data* data);
int KLN2_geometry_type_dof(const KLN2_geometry* g);

// --- Two geometries --------------------------------------------------------------------
// The closest points of a and b, b's point first; dispatched on b's type.
// On failure the flag is set and the points keep (1, 0) and (0, 1).
void KLN2_geometry_closest_points(QTW_vec2& on_b_out, QTW_vec2& on_a_out, const KLN2_geometry* a,
                                  const KLN2_geometry* b, bool* failed_out);
void KLN2_geometry_closest_points_by_help_points(QTW_vec2& on_b_out, QTW_vec2& on_a_out, const KLN2_geometry* a,
                                                 const KLN2_geometry* b, bool* failed_out);
void KLN2_line_closest_points(QTW_vec2& on_line_out, QTW_vec2& on_other_out, const KLN2_geometry* other,
                              const KLN2_geometry* line, bool* failed_out);
void KLN2_circle_closest_points(QTW_vec2& on_circle_out, QTW_vec2& on_other_out, const KLN2_geometry* other,
                                const KLN2_geometry* circle, bool* failed_out);
// The meeting points of two circles or of a circle and a line. The outputs
// (each optional) take the point on the reference's side; every point found
// goes to the list (when given).
bool KLN2_circle_circle_intersections(const KLN2_geometry* circle_a, const KLN2_geometry* circle_b,
                                      const KLN2_help_point* reference, KLN2_help_point* out_1,
                                      KLN2_help_point* out_2, KLN2_help_pair_list* list);
bool KLN2_circle_line_intersections(const KLN2_geometry* circle, const KLN2_geometry* line,
                                    const KLN2_help_point* reference, KLN2_help_point* out_1, KLN2_help_point* out_2,
                                    KLN2_help_pair_list* list);

// --- Help-point placement for a pair (true when placed) --------------------------------------
bool KLN2_geometry_pair_place_points(const KLN2_geometry* a, const KLN2_geometry* b, KLN2_help_point* help_a,
                                     KLN2_help_point* help_b);
bool KLN2_geometry_pair_dimension_help_points(const KLN2_geometry* a, KLN2_help_point* help_a,
                                              const KLN2_geometry* b, KLN2_help_point* help_b,
                                              KLN2_help_point* out_a, KLN2_help_point* out_b,
                                              KLN2_dimension_data* data);
bool KLN2_geometry_pair_tangent_help_points(const KLN2_geometry* a, KLN2_help_point* help_a, const KLN2_geometry* b,
                                            KLN2_help_point* help_b, KLN2_help_point* out_a,
                                            KLN2_help_point* out_b, const void* extra);

// The point, line and circle members of the pair placements.
bool KLN2_point_pair_help_points(const KLN2_geometry* point, KLN2_help_point* help_point,
                                 const KLN2_geometry* other, KLN2_help_point* help_other, KLN2_help_point* out_point,
                                 KLN2_help_point* out_other, const void* extra);
bool KLN2_circle_pair_place_points(const KLN2_geometry* circle, const KLN2_geometry* other,
                                   KLN2_help_point* help_circle, KLN2_help_point* help_other);
bool KLN2_circle_dimension_help_points(const KLN2_geometry* circle, KLN2_help_point* help_circle,
                                       const KLN2_geometry* other, KLN2_help_point* help_other,
                                       KLN2_help_point* out_circle, KLN2_help_point* out_other);
bool KLN2_circle_tangent_help_points(const KLN2_geometry* circle, KLN2_help_point* help_circle,
                                     const KLN2_geometry* other, KLN2_help_point* help_other,
                                     KLN2_help_point* out_circle, KLN2_help_point* out_other, const void* extra);
bool KLN2_circle_place_help_points_with(const KLN2_geometry* circle, KLN2_help_point* help_circle,
                                        const KLN2_geometry* other, KLN2_help_point* help_other,
                                        KLN2_help_point* out_circle, KLN2_help_point* out_other);

// --- Ellipse and curve placements ---------------------------------------------------------
// Each takes the ellipse or curve first and answers true when the help
// points were placed: at a first closest approach (pair), at a stationary
// distance from the present places (dimension, tangent) or where the two
// meet (place with).
bool KLN2_ellipse_pair_place_points(const KLN2_geometry* ellipse, const KLN2_geometry* other,
                                    KLN2_help_point* help_ellipse, KLN2_help_point* help_other);
bool KLN2_ellipse_dimension_help_points(const KLN2_geometry* ellipse, KLN2_help_point* help,
                                        const KLN2_geometry* other, KLN2_help_point* help_other,
                                        KLN2_help_point* out, KLN2_help_point* out_other, KLN2_dimension_data* data);
bool KLN2_ellipse_tangent_help_points(const KLN2_geometry* ellipse, KLN2_help_point* help, const KLN2_geometry* other,
                                      KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                      const void* extra);
bool KLN2_ellipse_place_help_points_with(const KLN2_geometry* ellipse, KLN2_help_point* help,
                                         const KLN2_geometry* other, KLN2_help_point* help_other,
                                         KLN2_help_point* out, KLN2_help_point* out_other,
                                         KLN2_dimension_data* data);
bool KLN2_curve_pair_place_points(const KLN2_geometry* curve, const KLN2_geometry* other,
                                  KLN2_help_point* help_curve, KLN2_help_point* help_other);
bool KLN2_curve_dimension_help_points(const KLN2_geometry* curve, KLN2_help_point* help, const KLN2_geometry* other,
                                      KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                      KLN2_dimension_data* data);
bool KLN2_curve_tangent_help_points(const KLN2_geometry* curve, KLN2_help_point* help, const KLN2_geometry* other,
                                    KLN2_help_point* help_other, KLN2_help_point* out, KLN2_help_point* out_other,
                                    const void* extra);
bool KLN2_curve_place_help_points_with(const KLN2_geometry* curve, KLN2_help_point* help,
                                       const KLN2_geometry* other, KLN2_help_point* help_other, KLN2_help_point* out,
                                       KLN2_help_point* out_other, KLN2_dimension_data* data);
// Places a help point on each geometry at their closest approach.
bool KLN2_place_help_points(const KLN2_geometry* second, const KLN2_geometry* first, KLN2_help_point* help_second,
                            KLN2_help_point* help_first, KLN2_dimension_data* data);
void KLN2_closest_points_by_placement(QTW_vec2& out_second, QTW_vec2& out_first, const KLN2_geometry* first,
                                      const KLN2_geometry* second, bool* failed_out, KLN2_dimension_data* data);
// The meeting points of an ellipse and a line, appended to the list as a
// help vector at the point (line) and a help parameter at its angle
// (ellipse). Answers the number found.
int KLN2_ellipse_line_intersections(const KLN2_geometry* ellipse, const QTW_vec2& line_point,
                                    const QTW_vec2& line_direction, KLN2_help_pair_list* list);

#endif
