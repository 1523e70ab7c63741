#ifndef V6N_COLLISION_COLLISION_INFO_H
#define V6N_COLLISION_COLLISION_INFO_H

// The collision cache of a world (and the collision record that the
// assembly-motion interface keeps for itself). Here it is the increments
// recorded since the last pass (its base); the set-pair records of the
// passes join it with the collision passes.

#include "v6n/model/incremental_transforms.h"
#include "v6n_export.h"

class V6N_API V6N_collision_info : public V6N_incremental_transforms {
public:
    V6N_collision_info() = default;
    ~V6N_collision_info() override;

    // Deletes every increment record and empties the table.
    void clear_pair_table();
};

#endif
