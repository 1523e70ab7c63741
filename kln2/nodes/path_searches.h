#ifndef KLN2_NODES_PATH_SEARCHES_H
#define KLN2_NODES_PATH_SEARCHES_H

// Path searches of the zero-diamond rule: whether two points are tied
// together through concentric circles, and whether the angle between two
// lines is already implied by direction constraints. Each search can hand
// back the chain of half-bonds it walked.

#include "kln2/evaluate/connected_search.h"
#include "kln2/nodes/g_node.h"

// Towards a node of the target's coincidence class through bonds whose
// d_node's kind mask has bit 1.
class KLN2_find_concentric : public KLN2_find_path {
public:
    using KLN2_find_path::KLN2_find_path;
    bool accepts_bond(KLN2_h_node* entry) override;
    bool is_target(KLN2_g_node* node) override;
};

// Towards a node parallel or perpendicular by direction class to the
// target, through directional bonds that are not driven by a value or whose
// variable is computed from more than one equation.
class KLN2_find_implied_angle : public KLN2_find_path {
public:
    using KLN2_find_path::KLN2_find_path;
    bool accepts_bond(KLN2_h_node* entry) override;
    bool is_target(KLN2_g_node* node) override;
};

// An implied-angle path from start to target (fixed nodes not expanded);
// writes whether it runs through a driven value.
bool KLN2_find_implied_angle_path(KLN2_g_node* start, KLN2_g_node* target, KLN2_h_node_stack* path, bool* valued);

// For a symmetry member bond (kind 37): the other member and the axis, read
// from the symmetry's star node; false when the star names no axis.
bool KLN2_symmetry_of_member_bond(const KLN2_h_node* bond, KLN2_g_node** partner, KLN2_g_node** axis);

// Crossing evidence: P has a symmetry whose axis is parallel to one of the
// diamond's lines, and a mirrored distance ties the other line's points.
bool KLN2_mirrored_distance_pair(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* p, KLN2_g_node* q);

// 1 when the two points are known to be apart, else the answer of their
// concentric connection.
int KLN2_points_apart_state(KLN2_g_node* x1, KLN2_g_node* x2, KLN2_g_node* line1, KLN2_g_node* line2,
                            KLN2_h_node_stack* path);

#endif
