#ifndef KLN3_NODES_BOND_COMPARISON_H
#define KLN3_NODES_BOND_COMPARISON_H

// Whether two bonds constrain the same thing twice: the same kind of
// dimension with the same value, on the same components at both ends, with
// no sense that tells them apart, between geometries that are the same or
// that a rigid motion carries onto each other. The comparison only reads
// the graph and the geometry.

#include "kln3/base/globals.h"
#include "kln3/base/vec_3d.h"
#include "kln3/include/kln3_export.h"

class KLN3_geo_3d;
class KLN3_g_node;
class KLN3_h_node;
class KLN3_star_d_node;
class KLN3_tree_path;

class KLN3_API KLN3_bond_comparison {
public:
    KLN3_bond_comparison(KLN3_kln3_globals& g, KLN3_h_node* first, KLN3_h_node* second, bool check_loci)
        : globals(g), first(first), second(second), check_loci(check_loci)
    {
    }

    // The answer for the two half-bonds.
    bool duplicate_bonds();
    // The cached components that the two half-bonds apply to are equal.
    static bool same_applies_to(KLN3_h_node* h, KLN3_h_node* k);
    // An orientation, alignment, half space or tangent alignment set on
    // both bonds and different.
    bool senses_conflict();
    // Two star dimensions (either may be null) tie equivalent stars.
    bool star_bonds_equivalent(KLN3_star_d_node* s_a, KLN3_star_d_node* s_b);
    // The contact loci at h (of the compared-against bond) and at k agree.
    bool same_contact_loci(KLN3_h_node* h, KLN3_h_node* k);
    // The loci of contact kind y (0 points, 1 lines, 2 circles) of h's
    // dimension through p at h's end and through q at the far end, as new
    // points, lines or circles that the caller erases; points p and q where
    // the kinds of the ends give no line or circle.
    void contact_loci(int y, KLN3_h_node* h, const KLN3_vec_3d& p, const KLN3_vec_3d& q, KLN3_geo_3d** out_h,
                      KLN3_geo_3d** out_far);
    // Two loci of the same kind coincide at the standard accuracy.
    bool loci_coincide(const KLN3_geo_3d* l, const KLN3_geo_3d* k);

    KLN3_kln3_globals& globals;
    KLN3_h_node* first;
    KLN3_h_node* second;
    // Carry the second bond's help points before the loci are compared:
    // the whole path, then step by step.
    KLN3_tree_path* tree_path = nullptr;
    KLN3_tree_path* steps_path = nullptr;
    bool check_loci;
};

#endif
