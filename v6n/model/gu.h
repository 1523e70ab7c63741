#ifndef V6N_MODEL_GU_H
#define V6N_MODEL_GU_H

// The geometry-utility interface of an engine: here, the registration and
// enquiry of the host's geometry-utility callbacks.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"

class V6N_WORLD;

class V6N_API V6N_GU {
public:
    explicit V6N_GU(V6N_WORLD* world) : world_(world) {}

    V6N_OUTCOME register_frustum_functions(V6N_GUF_register* record);
    V6N_OUTCOME enquire_frustum_functions(V6N_GUF_register* out);

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

#endif
