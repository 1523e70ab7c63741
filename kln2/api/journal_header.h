#ifndef KLN2_API_JOURNAL_HEADER_H
#define KLN2_API_JOURNAL_HEADER_H

// What a new journal of a 2D system holds before its first recorded call,
// and the entry of the journal switch. Each writes through the system's
// journaller and writes nothing when the system has no journal file.

class KLN2_system_core;
class QTW_journaller;

// The three header lines: a title naming the journal file and the owner of
// the library, "# KLN2 version %d.%d.%d", "# KLN2 Build Date/Time %s %s".
void KLN2_write_journal_header(QTW_journaller* journaller, const char* file_name);

// The machine description, the warning of out-of-bounds resolutions, the
// creation entry and, for a system that is not empty, the node counts (and
// the start transmit when asked).
void KLN2_write_journal_initial_state(KLN2_system_core* core, bool start_transmit);

// The entry "KLN_dimension_system": the linear resolution, the model size
// and the application pointer (null when it is the system itself) on both
// lines, no result marker.
void KLN2_journal_creation_entry(KLN2_system_core* core);

// The entries that a replay runs to recreate the settings: the callback
// table without its defaults, the maths table, every option that differs
// from its default, the linear-solver cut-off and the behaviour version.
void KLN2_write_journal_replay(KLN2_system_core* core);

// The entry "KLN_register_maths_frustum_functions" with the maths table,
// and, when its version callback is registered, the nested entry
// "KLN_maths_get_version".
void KLN2_journal_maths_registration(KLN2_system_core* core);

// The entry of the journal switch: "KLN_journal" without argument for a
// null, empty or default name ("kln.jou"), else "KLN_journal2" with the
// quoted name; the result tells whether journalling was started.
void KLN2_journal_toggle_entry(KLN2_system_core* core, const char* name, bool started);

#endif
