#ifndef KLN2_REDUCE_BOND_PLACEMENT_H
#define KLN2_REDUCE_BOND_PLACEMENT_H

// The placement a bond implies, as the reduction rules read it: the record
// of the far geometry's relative placement that the bond's dimension node
// gives when seen from the bond's own end.

class KLN2_h_node;
class KLN2_dimension_pair;

// Asks the bond's dimension node for the placement it implies from the
// bond's own end, without computing a dimension value, into `placement`.
// False for a null bond or a bond without a dimension node (the record is
// then left as it was); every dimension node kind answers true.
bool KLN2_bond_compute_placement(const KLN2_h_node* bond, KLN2_dimension_pair& placement);

#endif
