// The system core's side of the debug transmit file: it gathers what the
// transmit driver needs of the whole model, writes named files and streams,
// embeds transmits in the journal, and offers the tag services of a dump in
// progress.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/api/xmit_driver.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/txb_itf.h"

#include <cstdio>
#include <ostream>

namespace {

// The node arrays are sorted by a key that the node kinds provide; the
// geometry, dimension, equation and variable kinds are not part of this
// build, so every array is empty and no node is asked.
int no_key(const KLN2_node*) { return 0; }

// Everything the driver needs of the core for one dump. `version` receives
// the profile library's version text.
KLN2_xmit_model model_of(KLN2_system_core* core, bool profile_data, char* version, std::size_t size) {
    KLN2_xmit_model model;
    model.context = core->context();
    model.partition_count = core->system_count();
    model.split_flag = core->split() ? 1 : 0;
    model.sort_key = &no_key;
    KLN2_txb_itf* profile = core->context()->profile_library();
    model.profile_attached = profile != nullptr;
    std::snprintf(version, size, "%s", "-1");
    if (profile_data && profile != nullptr)
        profile->txb_version_string(version, static_cast<int>(size));
    model.txb_version = version;
    return model;
}

// Numbers the systems 1, 2, 3, ... for the dump and back to 0 afterwards.
class system_numbers {
public:
    explicit system_numbers(KLN2_system_core* core) : core_(core) {
        int n = 0;
        for (KLN2_idimension_system* s = core_->first_system(); s != nullptr; s = core_->next_system(s))
            s->partition_number = ++n;
    }
    ~system_numbers() {
        for (KLN2_idimension_system* s = core_->first_system(); s != nullptr; s = core_->next_system(s))
            s->partition_number = 0;
    }
    system_numbers(const system_numbers&) = delete;
    system_numbers& operator=(const system_numbers&) = delete;

private:
    KLN2_system_core* core_;
};

} // namespace

bool KLN2_system_core::write_debug_xmit(std::ostream& stream, int sample_count, bool model_mode, bool profile_data,
                                        bool flush) {
    char version[20];
    const KLN2_xmit_model model = model_of(this, profile_data, version, sizeof version);
    system_numbers numbers(this);
    return KLN2_write_debug_xmit(model, stream, sample_count, model_mode, profile_data, flush, &transmit_writer_);
}

bool KLN2_system_core::write_debug_xmit_file(const char* name, int sample_count, bool model_mode,
                                             bool profile_data, bool flush) {
    char version[20];
    const KLN2_xmit_model model = model_of(this, profile_data, version, sizeof version);
    system_numbers numbers(this);
    return KLN2_write_debug_xmit_file(model, name, sample_count, model_mode, profile_data, flush,
                                      &transmit_writer_);
}

void KLN2_system_core::journal_xmt_frustum_calls(int reason) {
    const int sample_count = journal_option_word_;
    const bool flush = (journal_options_ & KLN_JOU_OPT_FLUSH_OFF) == 0;
    KLN2_journal_xmit(context_, reason, &transmit_counter_, [&](std::ostream& stream) {
        return write_debug_xmit(stream, sample_count, false, true, flush);
    });
}

int KLN2_system_core::xmit_tag_of(const void* key) const { return KLN2_xmit_tag_of(transmit_writer_, key); }

int KLN2_system_core::xmit_tag_index_of(const void* key) const {
    return KLN2_xmit_tag_index_of(transmit_writer_, key);
}

bool KLN2_system_core::set_xmit_tag(const void* key, int tag) { return KLN2_set_xmit_tag(transmit_writer_, key, tag); }
