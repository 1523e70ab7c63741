#ifndef KLN3_NODES_NODE_STATUS_H
#define KLN3_NODES_NODE_STATUS_H

// The small codes that graph nodes carry and that the graph walks read and
// set: the internal node status, how accurately a node is to be (or was)
// computed, and the outcome of a computation.

// The internal status of a graph node. The codes the walks use: 9 not
// consistent (reason unknown), 12 not changed, 16 well defined (resolved for
// numerical solving), 17 well defined, 19 under defined, 21 a dimension to
// renumber across when a new graph is prepared. A larger code is a worse
// status except where the node kinds say otherwise.
typedef int KLN3_node_status;

// The accuracy asked of a node's computation: 1 already at full accuracy,
// 2 asked to be computed at full accuracy.
enum KLN3_compute_accuracy : int {
    KLN3_COMPUTE_ACCURACY_NONE = 0,
    KLN3_COMPUTE_ACCURACY_FULL = 1,
    KLN3_COMPUTE_ACCURACY_REQUESTED = 2
};

// The outcome of a computation: 1 solved; 2 or 3 solved only at a lowered
// accuracy; 4 computed from a failed ancestor; -1 not changed; 0 or below
// otherwise a failure (-8 an unsupported geometry type).
enum computation_status : int {
    KLN3_COMPUTATION_NOT_CHANGED = -1,
    KLN3_COMPUTATION_FAILED = 0,
    KLN3_COMPUTATION_SOLVED = 1,
    KLN3_COMPUTATION_FROM_FAILED_ANCESTOR = 4
};

// How a geometry node is initialised (kinds of the node subsystem).
enum KLN3_g_initialisation : int { KLN3_G_INITIALISATION_DEFAULT = 0 };

// A change of shape that a geometry's regeneration applies: 0 and 2 zero
// the node's transform afterwards, 1 only after a regeneration object
// accepted it.
enum KLN3_regen_state : int { KLN3_REGEN_STATE_0 = 0, KLN3_REGEN_STATE_1 = 1, KLN3_REGEN_STATE_2 = 2 };

// Whether a shape change may be undone.
enum KLN3_undo_state : int { KLN3_UNDO_STATE_NONE = 0 };

// The kind of bond a local subdiagram is collected for.
enum KLN3_bond_type : int { KLN3_BOND_TYPE_NONE = 0 };

#endif
