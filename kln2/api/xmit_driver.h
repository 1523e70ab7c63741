#ifndef KLN2_API_XMIT_DRIVER_H
#define KLN2_API_XMIT_DRIVER_H

// The driver of the debug transmit file: runs a KLN2_debug_xmt over the
// whole model, as a named file or into a stream, and embeds a transmit of
// the model in the journal together with the host callbacks it causes.

#include "kln2/api/debug_xmt.h"

#include <functional>
#include <iosfwd>

class KLN2_manager_globals;

// What the system core hands the driver for one dump: the context, the
// number of node-graph systems, the split flag, the five node arrays
// gathered over every system (geometries, dimensions, single-ended
// dimensions and locks, equations, variables) with the key they are sorted
// by, and the profile library's part.
struct KLN2_xmit_model {
    KLN2_manager_globals* context = nullptr;
    int partition_count = 0;
    int split_flag = 0;
    int counts[5] = {0, 0, 0, 0, 0};
    KLN2_node** arrays[5] = {};
    KLN2_debug_xmt::sort_key_function sort_key = nullptr;
    bool profile_attached = false;
    // The profile library's version text (up to 20 characters).
    const char* txb_version = nullptr;
};

// Writes the transmit of the whole model to the stream: header, options
// record, the passes in their order (every one run even after a failure),
// the end line. `current` (when given) holds the writer while it exists, for
// the transmit tag services. True when every pass succeeded.
bool KLN2_write_debug_xmit(const KLN2_xmit_model& model, std::ostream& stream, int sample_count, bool model_mode,
                           bool profile_data, bool flush, KLN2_debug_xmt** current);

// The same into a file that is created or truncated.
bool KLN2_write_debug_xmit_file(const KLN2_xmit_model& model, const char* name, int sample_count, bool model_mode,
                                bool profile_data, bool flush, KLN2_debug_xmt** current);

// Embeds a transmit in the journal: when a journal file is attached, a
// start comment, the transmit counter raised by one, the model written by
// `write` into memory (the host callbacks that this causes are journalled
// meanwhile), an end comment, then the text between the journal's transmit
// markers named by `reason`. Nothing without a journal file.
bool KLN2_journal_xmit(KLN2_manager_globals* context, int reason, int* transmit_counter,
                       const std::function<bool(std::ostream&)>& write);

// The transmit tag services of a dump in progress: 0, -1 and false when
// there is none.
int KLN2_xmit_tag_of(const KLN2_debug_xmt* current, const void* key);
int KLN2_xmit_tag_index_of(const KLN2_debug_xmt* current, const void* key);
bool KLN2_set_xmit_tag(KLN2_debug_xmt* current, const void* key, int tag);

#endif
