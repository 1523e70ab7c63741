#ifndef KLN3_GEOMETRY_JIGGLED_COMPUTE_SCOPE_H
#define KLN3_GEOMETRY_JIGGLED_COMPUTE_SCOPE_H

#include "kln3/include/kln3_export.h"

class KLN3_bond_data;
class KLN3_d_node;
class KLN3_dimension_data;
class KLN3_geometry;

// Brackets a computation with the jiggled-compute set-up and tidy of one
// dimension, so that help parameters are read as the jiggled computation
// requires. Made on the stack; exactly one of bond and data is used.
class KLN3_API KLN3_jiggled_compute_scope {
public:
    // A bond's dimension, with the bond's two geometries in the dimension's
    // order.
    explicit KLN3_jiggled_compute_scope(KLN3_bond_data* bond);
    // A dimension node's data, with the geometries of its active and other
    // half-bonds.
    explicit KLN3_jiggled_compute_scope(KLN3_d_node* node);
    KLN3_jiggled_compute_scope(KLN3_dimension_data* data, KLN3_geometry* g1, KLN3_geometry* g2);
    KLN3_jiggled_compute_scope(const KLN3_jiggled_compute_scope&) = delete;
    KLN3_jiggled_compute_scope& operator=(const KLN3_jiggled_compute_scope&) = delete;
    ~KLN3_jiggled_compute_scope();

private:
    KLN3_bond_data* m_bond = nullptr;
    KLN3_dimension_data* m_data = nullptr;
};

#endif
