#ifndef V6N_MODEL_MD_H
#define V6N_MODEL_MD_H

// The model-definition interface of an engine: here, the registration and
// enquiry of the host's model-data callbacks.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"

class V6N_WORLD;

class V6N_API V6N_MD {
public:
    explicit V6N_MD(V6N_WORLD* world) : world_(world) {}

    // Copies the host's record into the model-data registry and synchronises
    // the pipe and cone callbacks with the hidden-line registry. Always OK.
    V6N_OUTCOME register_frustum_functions(V6N_MDF_register* record);
    // Copies the registered callbacks (nulls included) into `out`.
    V6N_OUTCOME enquire_frustum_functions(V6N_MDF_register* out);

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

#endif
