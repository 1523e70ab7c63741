#ifndef KLN3_NODES_PB_H
#define KLN3_NODES_PB_H

// The record that a split, radial or angular node keeps of the part of its
// parent it carries (a split child keeps its own copy), and that a
// regenerated geometry keeps of its regeneration. The node only stores it,
// asks it, hands it on and deletes it: the base answers as a record that
// does not change how the node is solved.

#include "kln3/include/kln3_export.h"
#include "kln3/nodes/node_status.h"

class KLN3_API KLN3_pb {
public:
    KLN3_pb() = default;
    KLN3_pb(const KLN3_pb&) = default;
    KLN3_pb& operator=(const KLN3_pb&) = default;
    virtual ~KLN3_pb() {}

    // Whether the node can be solved numerically, and whether it counts as
    // a partial geometry.
    virtual bool numerically_solvable() const { return true; }
    virtual bool pg() const { return false; }
    // Whether the geometry is being regenerated, and the change of shape of
    // a regeneration (false: nothing was applied).
    virtual bool currently_regenerating() const { return false; }
    virtual bool apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo)
    {
        (void)regen, (void)undo;
        return false;
    }
    // A copy for a new split child, owned by the child (null: the child
    // keeps no record), and whether the node that keeps the record may be
    // split.
    virtual KLN3_pb* copy_for_child() { return nullptr; }
    virtual bool splittable() { return true; }
};

#endif
