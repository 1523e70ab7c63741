#ifndef KLN3_NODES_NODE_STATUS_H
#define KLN3_NODES_NODE_STATUS_H

// The small codes that graph nodes carry: the internal status of a node,
// how well it was last computed, the outcome of a computation, how a node is
// fixed, and the words that select the initialisation and the output of a
// node.

// The internal status of a node, 0 to 21; a lower value is a worse state
// and the "worse" operations only ever lower it:
//   21 never evaluated (at construction), 6 unresolved (after initialise),
//   16 resolved, 17 computed, 19 computed and under-defined, 18 within
//   bounds, 7 to 11 not consistent (7 other cause, 8 the dimensions, 9
//   cause unknown, 11 found during a jiggled compute), 0, 12 and 13 not
//   changed, 2 to 5, 14 and 15 over-defined or not resolvable (3 position
//   not resolvable), 1 and 20 unknown.
typedef int KLN3_node_status;

namespace KLN3_node_statuses {
constexpr KLN3_node_status not_changed = 0;
constexpr KLN3_node_status overdefined = 2;
constexpr KLN3_node_status position_not_resolvable = 3;
constexpr KLN3_node_status unresolved = 6;
constexpr KLN3_node_status not_consistent_other = 7;
constexpr KLN3_node_status not_consistent_dimensions = 8;
constexpr KLN3_node_status not_consistent_unknown = 9;
constexpr KLN3_node_status not_consistent_jiggled = 11;
constexpr KLN3_node_status not_changed_set = 12;
constexpr KLN3_node_status resolved = 16;
constexpr KLN3_node_status computed = 17;
constexpr KLN3_node_status within_bounds = 18;
constexpr KLN3_node_status underdefined = 19;
constexpr KLN3_node_status never_evaluated = 21;
} // namespace KLN3_node_statuses

// Named statuses that the relation nodes set.
constexpr KLN3_node_status KLN3_NS_NOT_RESOLVABLE = 3;
constexpr KLN3_node_status KLN3_NS_SOLVED = 16;

// How well a node was last computed, one per status word of the node: 5
// not computed in this evaluation (after construction and initialise), 4
// approximately (computation status 2), 3 at full accuracy (status 1), 2 at
// lowered accuracy (status 3), 1 with a support at the lowest accuracy
// (status 4), 0 not solved.
enum KLN3_compute_accuracy : int {
    KLN3_COMPUTE_ACCURACY_NONE = 0,
    KLN3_COMPUTE_ACCURACY_LOWEST = 1,
    KLN3_COMPUTE_ACCURACY_LOWERED = 2,
    KLN3_COMPUTE_ACCURACY_FULL = 3,
    KLN3_COMPUTE_ACCURACY_APPROXIMATE = 4,
    KLN3_COMPUTE_ACCURACY_NOT_COMPUTED = 5,
    // The mark of the resolution walk: the node is to be computed again at
    // full accuracy.
    KLN3_COMPUTE_ACCURACY_REQUESTED = 2
};

// The signed result of every computation of a node and of the analytic
// placement routines.
enum computation_status : int {
    // Solved, but a support was computed at the lowest accuracy (a support
    // below a failed ancestor).
    KLN3_COMPUTATION_SUPPORT_AT_LOWEST_ACCURACY = 4,
    KLN3_COMPUTATION_FROM_FAILED_ANCESTOR = 4,
    KLN3_COMPUTATION_LOWERED_ACCURACY = 3,
    // Solved approximately, solved numerically, or nothing to compute.
    KLN3_COMPUTATION_APPROXIMATE = 2,
    KLN3_COMPUTATION_SOLVED = 1,
    KLN3_COMPUTATION_NOT_SOLVED = 0,
    KLN3_COMPUTATION_FAILED = 0,
    // No solution: the node is not consistent.
    KLN3_COMPUTATION_NO_SOLUTION = -1,
    KLN3_COMPUTATION_NOT_CHANGED = -1,
    KLN3_COMPUTATION_BONDS_NOT_LOADED = -2,
    KLN3_COMPUTATION_SUPPORT_OVERDEFINED = -3,
    KLN3_COMPUTATION_COMPUTE_NUMERICALLY = -4,
    KLN3_COMPUTATION_INTERNAL_VALUE_TOO_SMALL = -5,
    KLN3_COMPUTATION_INTERNAL_FREEDOMS_NOT_PLACED = -6,
    KLN3_COMPUTATION_SUPPORT_FAILED = -7,
    KLN3_COMPUTATION_TYPE_NOT_SUPPORTED = -8,
    KLN3_COMPUTATION_REGENERATION_FAILED = -9,
    KLN3_COMPUTATION_BONDS_INCONSISTENT = -10
};

// How a node is fixed: 0 free; 1 fixed, reported only; 2 free after a drag
// fix; 3 fixed (not reported); 4 fixed for dragging; 5 fixed by the user
// and for dragging; 6 effectively fixed; 7 fixed by the user; 8 fixed; 9
// fixed and not toggleable. Values above 2 count as fixed.
typedef int KLN3_fixed_type;

// Bit 0 asks a node for the full initialisation of an evaluation.
enum KLN3_g_initialisation : int { KLN3_G_INITIALISATION_DEFAULT = 0, KLN3_G_INITIALISATION_FULL = 1 };

// A change of shape that a geometry's regeneration applies: 0 and 2 zero
// the node's transform afterwards, 1 only after a regeneration object
// accepted it.
enum KLN3_regen_state : int { KLN3_REGEN_STATE_0 = 0, KLN3_REGEN_STATE_1 = 1, KLN3_REGEN_STATE_2 = 2 };

// Whether a shape change may be undone.
enum KLN3_undo_state : int { KLN3_UNDO_STATE_NONE = 0 };

// The kind of bond a local subdiagram is collected for.
enum KLN3_bond_type : int { KLN3_BOND_TYPE_NONE = 0 };

// How the supports of a node are moved while it is computed: 0 the supports
// are stepped but the node is not pre-moved; 1 the node is pre-moved by the
// motion of its propagated bonds; 2 as 1 with only the bonds inside a rigid
// set propagated.
enum KLN3_propagate_transform_mode : int {
    KLN3_PROPAGATE_SUPPORTS_ONLY = 0,
    KLN3_PROPAGATE_ALL_BONDS = 1,
    KLN3_PROPAGATE_SET_BONDS = 2
};

#endif
