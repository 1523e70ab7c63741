#ifndef KLN2_API_GROUP_TESTS_H
#define KLN2_API_GROUP_TESTS_H

// Small geometric tests on a group of geometry nodes, used by numerical
// solving to recognise groups that need no iteration: all members
// perpendicular to the first, all coinciding with the first, all lying
// across a direction at one place. Also the sorting of a node into one of
// four buckets by its geometry type.

#include "kln2/nodes/g_node.h"
#include "kln2/util/vec2.h"

// A group of geometry nodes: an array and its count (the array is not
// owned).
struct KLN2_node_group {
    KLN2_g_node* const* nodes = nullptr;
    int count = 0;
};

// True for an empty group; otherwise true when every member's geometry is
// perpendicular to the first member's within the context's resolutions.
bool KLN2_group_all_perpendicular_to_first(const KLN2_node_group& group);

// True for an empty group; otherwise writes the first member's position to
// `position` and answers whether every other member coincides with the
// first within the context's linear and angular resolutions.
bool KLN2_group_all_coincide_with_first(const KLN2_node_group& group, QTW_vec2* position);

// False for fewer than two members; otherwise true when every member's
// point position differs from the first member's by a vector whose
// component along `direction` is no larger in size than the linear
// resolution.
bool KLN2_group_aligned_across(const KLN2_node_group& group, const QTW_vec2& direction);

// Puts the node on one of four stacks by its geometry type: points, and
// circles (types 2 and 10) with a radius below `tolerance`, on the first;
// lines on the second; the other circles on the third; every other type on
// the fourth.
void KLN2_sort_node_by_kind(KLN2_g_node_stack* buckets, KLN2_g_node* node, double tolerance);

// Three freedom counts of a node or a set of nodes.
struct KLN2_freedom_count {
    int counts[3] = {0, 0, 0};

    // Subtracts the other's counts component by component; answers this
    // record.
    KLN2_freedom_count& subtract(const KLN2_freedom_count& other);
};

#endif
