#ifndef KLN2_GEOMETRY_ALIGNMENT_H
#define KLN2_GEOMETRY_ALIGNMENT_H

// Alignment codes: which of the mirror-image ways of satisfying a dimension
// was chosen. A code holds three signs: s0 the first help point against the
// first geometry's reference point, s1 the second help point against the
// second's, s2 the first reference point against the second, each measured
// along a reference direction. With bit 0x40 the code is explicit: bits 0,
// 1 and 2 are the signs (set +1, clear -1) and 0x08, 0x10, 0x20 mark a
// component whose vector was too short to have a sign. Without it the code
// is one of the enumerated values 1 to 8.

#include "kln2/util/vec2.h"

class KLN2_geometry;
class KLN2_dimension_data;

// Writes the three signs (each pointer optional); answers s0, 0 for a code
// that is neither explicit nor enumerated (signs 0, 0, +1).
int KLN2_decode_alignment_signs(int code, int* s0, int* s1, int* s2);
bool KLN2_alignment_is_implicit(int code);
bool KLN2_alignment_has_explicit_sign(int code, int i);
// Component i (1, 2 or 3) negated, or all three for i = 0; an explicit code
// keeps its marker bits.
int KLN2_flip_alignment_sign(int code, int i);
// 1 separate, 2 overlapping with each centre outside, 3 or 4 crossing with a
// centre inside (3 when r1 > r2), 5 or 6 one inside the other.
int KLN2_circle_relation_code(const QTW_vec2& c1, const QTW_vec2& c2, double r1, double r2, double t);
int KLN2_circle_alignment_case(int code, const KLN2_geometry* g1, const KLN2_geometry* g2);
QTW_vec2 KLN2_alignment_reference_direction(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& p3,
                                            const QTW_vec2& p4, double t1, double t2);
// The measured code of help points p1, p2 and reference points p3, p4 along
// d with tolerance t.
int KLN2_measured_alignment_bits(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& p3, const QTW_vec2& p4,
                                 const QTW_vec2& d, double t);
// 0 when the configuration agrees with the code under the mask, 1 when its
// mirror image along the reference direction does, 2 otherwise.
int KLN2_check_alignment(const QTW_vec2& p1, const QTW_vec2& p2, const QTW_vec2& p3, const QTW_vec2& p4, int code,
                         int mask, double t1, double t2);
// The end states that a code implies for a pair of geometry types; false
// (nothing written) for two points, types outside the table, or no outputs.
bool KLN2_alignment_end_states(int e, int code, int type1, int type2, int* out1, int* out2);
// Copies side 0 and then side 1 from one dimension data to another.
void KLN2_d_node_set_end_states(const KLN2_dimension_data* source, KLN2_dimension_data* target, bool enable);

#endif
