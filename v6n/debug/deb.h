#ifndef V6N_DEBUG_DEB_H
#define V6N_DEBUG_DEB_H

// The debug interface of an engine: here, the timing of the engine's public
// operations through the host's time and report functions.

#include "v6n_enums.h"
#include "v6n_export.h"

class V6N_WORLD;

class V6N_API V6N_DEB {
public:
    // The two functions the host passes to `performance`.
    struct performance_functions {
        void (*time)(double* now);
        void (*report)(const char* label, double elapsed);
    };

    explicit V6N_DEB(V6N_WORLD* world) : world_(world) {}

    // With functions: the world's current timer is saved and its V6N_timer,
    // given the two functions, becomes current. Without: the saved timer
    // becomes current again. Always OK.
    V6N_OUTCOME performance(void* functions);

    // The debug interface has no host callbacks: both answer
    // V6N_OUTCOME_ERROR.
    V6N_OUTCOME register_frustum_functions() { return V6N_OUTCOME_ERROR; }
    V6N_OUTCOME enquire_frustum_functions() { return V6N_OUTCOME_ERROR; }

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

#endif
