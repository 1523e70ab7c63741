#ifndef KLN3_PLACE_POINT_FROM_BONDS_H
#define KLN3_PLACE_POINT_FROM_BONDS_H

// Points placed from their bonds to known geometry.

#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"
#include "kln3/place/current_accuracy.h"
#include "kln3/place/root1.h"

class KLN3_bond_data;

// x at the bond's value from the bond's point: along the bond's axis when it
// has one, otherwise away from the point through the current x (towards it
// for an odd root). At most approximate; returns 1.
KLN3_API int KLN3_point_from_one_distance(KLN3_g3_globals& globals, KLN3_vec_3d* x,
                                          KLN3_bond_data* bond, const KLN3_root1& root,
                                          KLN3_current_accuracy accuracy);

#endif
