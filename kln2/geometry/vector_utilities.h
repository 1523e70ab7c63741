#ifndef KLN2_GEOMETRY_VECTOR_UTILITIES_H
#define KLN2_GEOMETRY_VECTOR_UTILITIES_H

// Small vector and flag helpers of the geometry code.

#include "kln2/util/vec2.h"

class KLN2_geometry;

// Whether the unit v points along the geometry's transformed unit direction
// by more than the angular resolution.
bool KLN2_vector_along_geometry(const QTW_vec2& v, const KLN2_geometry* geometry);
// The crossing of the lines (p1, d1) and (p2, d2): false when
// |d1 x d2| <= angular; otherwise the point goes to out (when given).
bool KLN2_intersect_point_lines(const QTW_vec2& p1, const QTW_vec2& d1, const QTW_vec2& p2, const QTW_vec2& d2,
                                QTW_vec2* out, double angular);
// out = v normalised.
void KLN2_normalised_into(QTW_vec2& out, const QTW_vec2& v);
// (0, 0) when x is 0; otherwise w = d / x less its component along the
// frame's first vector, taken along the frame's second vector.
void KLN2_scaled_vector_minus_projection(QTW_vec2& out, const QTW_vec2 frame[2], double x, const QTW_vec2& d);
// 0 for a word that is not positive, else its low 20 bits.
int KLN2_known_d_status_bits(int flags);

#endif
