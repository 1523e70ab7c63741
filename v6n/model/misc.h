#ifndef V6N_MODEL_MISC_H
#define V6N_MODEL_MISC_H

// The miscellaneous interface of an engine: the journal, debug output, the
// running of the tasks the engine hands to the host, the level of checking
// of host data, the frequency of progress reports, and the host's
// miscellaneous callbacks.

#include "v6n_enums.h"
#include "v6n_export.h"
#include "v6n_frustum.h"

class V6N_WORLD;
class V6N_journal_file;
struct V6N_TASK;

class V6N_API V6N_MISC {
public:
    explicit V6N_MISC(V6N_WORLD* world) : world_(world) {}

    // The journal: OK on success, V6N_OUTCOME_ERROR otherwise. These write no
    // entry of their own; the journalling state writes it.
    V6N_OUTCOME start_journalling(const char* name, int level);
    V6N_OUTCOME journal_by_ptr(V6N_FILE* file, unsigned options, int level);
    V6N_OUTCOME stop_journalling();
    // The journal file for entries of the level, or null.
    V6N_journal_file* jfile(int level) const;

    // Writes the model's transmit file; the transmit's outcome.
    V6N_OUTCOME debug_xmit(const char* file_name);
    // Writes the PostScript picture of the hidden-line result. Always OK.
    V6N_OUTCOME postscript(const char* file_name, double a, double b);
    // Runs a task the engine handed to the host, once: a task whose state is
    // no longer V6N_OUTCOME_NOT_COMPUTED is not run again. Entries written
    // on this thread while the task runs carry the task's address.
    V6N_TASK_OUTCOME run_single_task(V6N_TASK* task);

    // A new level or frequency marks the results that depend on it out of
    // date. Always OK.
    V6N_OUTCOME set_application_data_checking(int level);
    V6N_OUTCOME set_progress_report_frequency(int frequency);

    // Registers with the world, so that a missing debug-message callback is
    // warned of in the journal.
    V6N_OUTCOME register_frustum_functions(V6N_MISCF_register* record);
    V6N_OUTCOME enquire_frustum_functions(V6N_MISCF_register* out);

    V6N_WORLD* world() const { return world_; }

private:
    V6N_WORLD* world_;
};

#endif
