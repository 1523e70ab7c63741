#ifndef KLN3_NODES_EQUIVALENCE_BONDS_H
#define KLN3_NODES_EQUIVALENCE_BONDS_H

// Free functions of the equivalence bonds: which alias two relation ends
// share, and whether a dimension of a type may join two components of two
// geometry nodes.

#include "kln3/geometry/alias_type.h"
#include "kln3/include/kln3_export.h"

class KLN3_g_node;

// The alias that two relation ends have in common: the plane when either
// is the plane, else the centre when either is the centre, else the circle
// when either is the circle, else the geometry itself.
KLN3_API KLN3_alias_type KLN3_alias_intersection(KLN3_alias_type a, KLN3_alias_type b);

// Whether a dimension of type *t may join component c1 of g1 with component
// c2 of g2. A concentric request between whole analytic geometries becomes
// a coincidence, and a coincidence between the centres becomes a
// concentricity: *t is changed to the type to use.
KLN3_API bool KLN3_equivalence_valid_between(KLN3_g_node* g1, int c1, KLN3_g_node* g2, int c2, int* t);

#endif
