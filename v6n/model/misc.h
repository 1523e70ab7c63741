#ifndef V6N_MODEL_MISC_H
#define V6N_MODEL_MISC_H

// The miscellaneous interface of an engine: the host's miscellaneous
// callbacks, the level of checking of host data, and the journal.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"

class V6N_WORLD;

class V6N_API V6N_MISC {
public:
    explicit V6N_MISC(V6N_WORLD* world) : world_(world) {}

    // Registers with the world, so that a missing debug-message callback is
    // warned of in the journal.
    V6N_OUTCOME register_frustum_functions(V6N_MISCF_register* record);
    V6N_OUTCOME enquire_frustum_functions(V6N_MISCF_register* out);

    // A new level marks the hidden-line and silhouette results out of date.
    V6N_OUTCOME set_application_data_checking(int level);

    // The journal: OK on success, V6N_OUTCOME_ERROR otherwise. These write no
    // entry of their own; the journalling state writes it.
    V6N_OUTCOME start_journalling(const char* name, int options);
    V6N_OUTCOME stop_journalling();
    V6N_OUTCOME journal_by_ptr(V6N_FILE* file, unsigned flags, int value);

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

#endif
