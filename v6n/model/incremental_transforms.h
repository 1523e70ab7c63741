#ifndef V6N_MODEL_INCREMENTAL_TRANSFORMS_H
#define V6N_MODEL_INCREMENTAL_TRANSFORMS_H

// Collision and clearance queries are repeated while instances move. This
// record remembers, per instance set, the rigid transform by which it has
// moved since the information cached for it was computed, so that a cached
// result can be reused when two primitives moved together. It is the base
// of the collision record (V6N_collision_info).
//
// The table owns its increment records (V6N_set_info and its kinds); an
// instance of a set reads its own increment combined with its defining
// set's.

#include "v6n/core/keyed_table.h"
#include "v6n_export.h"

class VZ_transform3;
class V6N_instance_set;
class V6N_primitive;

class V6N_API V6N_incremental_transforms {
public:
    V6N_incremental_transforms() = default;
    V6N_incremental_transforms(const V6N_incremental_transforms&) = delete;
    V6N_incremental_transforms& operator=(const V6N_incremental_transforms&) = delete;
    // Deletes every record.
    virtual ~V6N_incremental_transforms();

    // Records that `s` moved by `t` (null: by a transform not known). An
    // identity is not recorded unless the world counts identities as
    // movement (collision option bit 1).
    void record_transform(V6N_instance_set* s, VZ_transform3* t);
    // The increment of a primitive taken as an instance set: false when it
    // has no record (out left alone); for a replica, or a primitive that is
    // no instance set, false with out null. An instance without a record of
    // its own answers its defining set's increment.
    bool increment_of(V6N_primitive* p, VZ_transform3** out);
    // The increment stored for `s` itself, without combining.
    bool stored_transform(V6N_instance_set* s, VZ_transform3** out);
    // Both increments; false when either answered with an unknown move.
    bool increments_of_pair(VZ_transform3** out_a, VZ_transform3** out_b, V6N_primitive* a, V6N_primitive* b);
    // Whether the two moved together: both by the same known transform, only
    // one of them by the identity, or neither.
    bool same_increment(V6N_primitive* a, V6N_primitive* b);

    int record_count() const { return table_.size(); }

protected:
    // Deletes every record and empties the table.
    void delete_records();

    V6N_set_info_table table_;
};

#endif
