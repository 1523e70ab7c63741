// The placement a bond implies from its own end.

#include "kln2/reduce/bond_placement.h"

#include "kln2/geometry/dimension_pair.h"
#include "kln2/nodes/d_node.h"

bool KLN2_bond_compute_placement(const KLN2_h_node* bond, KLN2_dimension_pair& placement) {
    if (bond == nullptr)
        return false;
    const KLN2_d_node* d = bond->d_node();
    if (d == nullptr)
        return false;
    d->compute_placement(placement, bond, 0, 0);
    return true;
}
