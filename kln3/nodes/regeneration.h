#ifndef KLN3_NODES_REGENERATION_H
#define KLN3_NODES_REGENERATION_H

// The regeneration object of a geometry node whose shape the host can
// regenerate: it tells whether the geometry is being regenerated and
// applies a change of shape.

#include "kln3/include/kln3_export.h"
#include "kln3/nodes/node_status.h"
#include "kln3/nodes/pb.h"

class KLN3_API KLN3_regeneration : public KLN3_pb {
public:
    ~KLN3_regeneration() override {}
    bool currently_regenerating() const override = 0;
    bool apply_shape_change(KLN3_regen_state regen, KLN3_undo_state undo) override = 0;
};

#endif
