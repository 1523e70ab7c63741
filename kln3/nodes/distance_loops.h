#ifndef KLN3_NODES_DISTANCE_LOOPS_H
#define KLN3_NODES_DISTANCE_LOOPS_H

// Loops of offsets along one direction. A fixed distance whose two ends are
// joined by a chain of other fixed offsets along the same direction, summing
// back to it, adds no constraint. The helpers here measure the signed offset
// of two geometries along a direction definition and derive the definition
// a half-bond's dimension measures along.

#include "kln3/include/kln3_export.h"
#include "kln3/nodes/direction_def.h"

class KLN3_d_node;
class KLN3_g_node;
class KLN3_h_node;

// The signed offset of g2 from g1 along def, over dimension d or none.
// 0: no offset along the direction is known; 1: the two are related but no
// geometry carries the direction (a point lying on a line, without a
// dimension; out gets 0); 2: the offset is known and written to out. A
// two-geometry definition is settled to the geometry found along it.
KLN3_API int KLN3_offset_along(double* out, KLN3_g_node* g1, KLN3_g_node* g2, KLN3_direction_def* def,
                               KLN3_d_node* d);

// The direction definition that half-bond h's dimension measures along,
// filled into def (which may already hold one); false when there is none.
KLN3_API bool direction_def_of(KLN3_h_node* h, KLN3_direction_def* def);

// Whether dimension d can carry an offset along def.
KLN3_API bool possible_along(KLN3_d_node* d, const KLN3_direction_def& def);

// Compare two fixed geometries f1 (accumulated offset x1) and f2 (x2) met by
// searches along def: 0 when their offset is not known, 1 when it agrees
// with the accumulated offsets, 2 when it does not.
KLN3_API int KLN3_compare_fixed_along(KLN3_g_node* f1, double x1, KLN3_g_node* f2, double x2,
                                      KLN3_direction_def* def);

#endif
