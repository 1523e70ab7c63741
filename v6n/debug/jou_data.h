#ifndef V6N_DEBUG_JOU_DATA_H
#define V6N_DEBUG_JOU_DATA_H

// The exported face of a world's journalling state: it owns the state and
// forwards every operation to it, so that the state's layout stays private
// while the collision front end and the assembly-motion library reach it
// through VZ_world::jou_data().

#include "v6n_export.h"
#include "v6n_records.h"

class V6N_WORLD;
class V6N_JOU_DATA_impl;
class V6N_journal_file;

class V6N_API V6N_JOU_DATA {
public:
    // Makes the state from core memory; a failed allocation leaves it null.
    explicit V6N_JOU_DATA(V6N_WORLD* world);
    // Destroys the state, which stops any journal in progress.
    ~V6N_JOU_DATA();
    V6N_JOU_DATA(const V6N_JOU_DATA&) = delete;
    V6N_JOU_DATA& operator=(const V6N_JOU_DATA&) = delete;

    // 1 while a journal is written, else 0.
    int is_journalling_on() const;
    V6N_journal_file* jfile(const int& mask, int force) const;
    // 1 on success, 0 on failure.
    int journal_by_ptr(const V6N_FILE* file, unsigned mask, int value);
    int start_journalling(const char* file_name, int mask);
    int stop_journalling();

    V6N_JOU_DATA_impl* impl() const { return impl_; }

private:
    V6N_JOU_DATA_impl* impl_;
};

#endif
