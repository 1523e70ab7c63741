#ifndef V6N_GEOMETRY_WORLD_H
#define V6N_GEOMETRY_WORLD_H

// VZ_world: the object behind every engine operation. It holds the model,
// the settings of the hidden-line, clearance and collision computations, the
// host-callback registries, the journalling state and the timers. This is the
// part of the world that the engine's infrastructure relies on; the features
// that own the rest of it grow it here.

#include "v6n/core/timer.h"
#include "v6n/motion/rnv_callbacks.h"
#include "v6n_export.h"

class V6N_WORLD;
class VZ_resolution;

class V6N_API VZ_world {
public:
    VZ_world(V6N_WORLD* owner, VZ_resolution* resolution);
    ~VZ_world();
    VZ_world(const VZ_world&) = delete;
    VZ_world& operator=(const VZ_world&) = delete;

    V6N_WORLD* owner() const { return owner_; }
    VZ_resolution* resolution() const { return resolution_; }

    // Timing: a null current timer means timing is off.
    V6N_timer* timer() { return &timer_; }
    V6N_RN_timer* rn_timer() { return &rn_timer_; }
    V6N_basic_timer* current_timer() const { return current_timer_; }
    void set_current_timer(V6N_basic_timer* timer) { current_timer_ = timer; }
    V6N_basic_timer* saved_timer() const { return saved_timer_; }
    void set_saved_timer(V6N_basic_timer* timer) { saved_timer_ = timer; }

    // The callbacks of the assembly-motion library.
    V6N_RNV_callbacks* rnv_callbacks() { return &rnv_callbacks_; }
    const V6N_RNV_callbacks* rnv_callbacks() const { return &rnv_callbacks_; }

private:
    V6N_WORLD* owner_;
    VZ_resolution* resolution_;

    V6N_timer timer_;
    V6N_RN_timer rn_timer_;
    V6N_basic_timer* current_timer_;
    V6N_basic_timer* saved_timer_;

    V6N_RNV_callbacks rnv_callbacks_;
};

#endif
