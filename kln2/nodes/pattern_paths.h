#ifndef KLN2_NODES_PATTERN_PATHS_H
#define KLN2_NODES_PATTERN_PATHS_H

// Small graph questions of the pattern rules, the path-based direction
// rules and the profile interface: how far apart in instance numbers two
// instances of a pattern must be when constraints tie them, which alignment
// a chain of directional bonds implies between its ends, and which other
// dimension nodes of one type join the same two geometry nodes.

class KLN2_g_node;
class KLN2_d_node;
class KLN2_flag;
class KLN2_node_stack;
class KLN2_pattern_node;

// Walks from `start` over its bonds, giving every node reached its instance
// index in `work_value`, and folds every index clash that the pattern does
// not count as one instance into `step_out` (the greatest common divisor of
// the clash differences; the caller starts it at -1 and shares it between
// walks). The flag's marks stay set for the caller to clear. True.
bool KLN2_walk_pattern_indices(KLN2_g_node* start, KLN2_pattern_node* pattern, KLN2_flag* flag, int* step_out);

// The alignment code that a path of bond entries (read from the stack's
// top, stopping at a null entry) implies between its first and last node:
// 1 current, 2 aligned, 3 anti-aligned.
int KLN2_bond_path_alignment(const KLN2_node_stack& path);

// The other dimension nodes of d_node's type between its two geometry nodes:
// those with the same end order go on same_out, those with the ends
// exchanged on reversed_out. False when the bond lists cannot be read or a
// twin joins the nodes in neither order.
bool KLN2_collect_twin_d_nodes(KLN2_d_node* d_node, KLN2_node_stack* same_out, KLN2_node_stack* reversed_out);

#endif
