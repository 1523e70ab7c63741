// Journal control of the system core: starting and ending the journal of a
// system, and what a new journal holds before the first recorded call (the
// header, the initial state and the block that replays the settings).

#include "common/common/machine_description.h"
#include "kln2/api/frustum_callers.h"
#include "kln2/api/frustum_defaults.h"
#include "kln2/api/journal_header.h"
#include "kln2/api/journal_values.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/api/version.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/txb_itf.h"
#include "kln2/util/journal.h"
#include "kln2/util/journal_file.h"
#include "kln2/util/journaller.h"
#include "kln2_dimension_system.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The replay order of the option keys.
const int replay_keys[] = {10000, 10010, 10020, 10030, 10040, 10050, 10060, 10070, 10080, 10180, 10200, 10090,
                           10100, 10110, 10240, 10120, 10130, 10150, 10170, 10190, 10210, 10230, 10250, 10260,
                           10290, 10280, 10270, 10300, 10310, 10330, 10140, 10160, 10320, 10340, 10350};

// Where a journal starts: a file by name or a stream the host opened.
struct journal_target {
    const char* name = nullptr;
    const KLN2_file* file = nullptr;
};

} // namespace

void KLN2_write_journal_header(QTW_journaller* journaller, const char* file_name) {
    char line[512];
    std::snprintf(line, sizeof line, "# %s: journal of the 2D constraint solver kln2lib, (c) Orvane\n", file_name);
    journaller->write_string(line);
    std::snprintf(line, sizeof line, "# %s version %d.%d.%d\n", "KLN2", KLN2_library_version.major,
                  KLN2_library_version.minor, KLN2_library_version.patch);
    journaller->write_string(line);
    std::snprintf(line, sizeof line, "# %s Build Date/Time %s %s\n", "KLN2", __DATE__, __TIME__);
    journaller->write_string(line);
}

void KLN2_journal_creation_entry(KLN2_system_core* core) {
    KLN2_manager_globals* context = core->context();
    QTW_journal j(context->journaller(), context, "KLN_dimension_system", core->handle());
    if (!j.on())
        return;
    const double linear = context->res_linear;
    const double size = context->model_size();
    const void* application = context->application_pointer();
    if (application == core->handle())
        application = nullptr;
    j << linear << size << application << endl;
    j << linear << size << application << endl;
}

void KLN2_write_journal_initial_state(KLN2_system_core* core, bool start_transmit) {
    KLN2_manager_globals* context = core->context();
    QTW_journaller* journaller = context->journaller();
    journaller->write_string(Orvane::kln2::common::v1::KLN_machine_description().text().c_str());
    double requested_linear = 0.0;
    double requested_size = 0.0;
    if (context->default_resolutions(&requested_linear, &requested_size, nullptr, 0)) {
        char line[160];
        std::snprintf(line, sizeof line, "# Warning: Out of bounds resolutions res_linear = %g, size = %g.\n# \n",
                      requested_linear, requested_size);
        journaller->write_string(line);
    }
    KLN2_journal_creation_entry(core);

    int geometries = 0;
    int dimensions = 0;
    int radii = 0;
    int equations = 0;
    for (KLN2_idimension_system* s = core->first_system(); s != nullptr; s = core->next_system(s)) {
        geometries += s->count_geometry_nodes();
        dimensions += s->count_dimension_nodes();
        radii += s->count_radius_nodes();
        equations += s->count_equation_nodes();
    }
    if (geometries > 0 || dimensions > 0 || radii > 0 || equations > 0) {
        char line[96];
        journaller->write_string("# The initial state of this KLN is non-empty.\n");
        std::snprintf(line, sizeof line, "# Number of geometry nodes: %i\n", geometries);
        journaller->write_string(line);
        std::snprintf(line, sizeof line, "# Number of dimension nodes: %i\n", dimensions);
        journaller->write_string(line);
        std::snprintf(line, sizeof line, "# Number of radius nodes: %i\n", radii);
        journaller->write_string(line);
        std::snprintf(line, sizeof line, "# Number of equation nodes: %i\n", equations);
        journaller->write_string(line);
        if (start_transmit)
            core->journal_xmt_frustum_calls(QTW_XMIT_START_JOURNAL);
    }
}

void KLN2_journal_maths_registration(KLN2_system_core* core) {
    KLN2_manager_globals* context = core->context();
    QTW_journaller* journaller = context->journaller();
    const KLN_maths_frustum_functions maths = context->maths_frustum();
    QTW_journal j(journaller, context, "KLN_register_maths_frustum_functions", core->handle());
    contents(j, &maths);
    j << endl;
    if (maths.maths_get_version != nullptr) {
        QTW_journal v(journaller, context, "KLN_maths_get_version", core->handle());
        const KLN_maths_version_info* info = &context->maths_version();
        v << static_cast<const void*>(info) << endl;
        contents(v, info);
        v << endl;
    }
    contents(j, &maths);
    j << returning;
    boolean(j, 1);
    j << endl;
}

void KLN2_write_journal_replay(KLN2_system_core* core) {
    KLN2_manager_globals* context = core->context();
    QTW_journaller* journaller = context->journaller();
    {
        // The registered table with the built-in defaults taken out (as the
        // table check strips them, without its reports), so that a replay
        // registers exactly the host's functions.
        KLN_frustum_functions table = context->frustum();
        const KLN_frustum_functions& defaults = KLN2_frustum_defaults();
#define KLN2_STRIP_DEFAULT(name)     \
    if (table.name == defaults.name) \
        table.name = nullptr;
        KLN2_FRUSTUM_SLOTS(KLN2_STRIP_DEFAULT)
#undef KLN2_STRIP_DEFAULT
        QTW_journal j(journaller, context, "KLN_register_frustum_functions0", core->handle());
        contents(j, &table);
        j << endl;
        contents(j, &table);
        j << returning;
        boolean(j, 1);
        j << endl;
    }
    KLN2_journal_maths_registration(core);
    const KLN2_option_block& current = context->options();
    const KLN2_option_block& defaults = core->default_options();
    for (int key : replay_keys) {
        int value = 0;
        int standard = 0;
        current.value_of_key(key, &value);
        defaults.value_of_key(key, &standard);
        if (value == standard)
            continue;
        QTW_journal j(journaller, context, "KLN_set_option2", core->handle());
        j << key << value << endl;
        j << key << value << returning << KLN_SET_OPT_OK_CHANGE << endl;
    }
    if (context->lapack_cutoff() >= 0) {
        if (QTW_journal_file* file = context->journal_file())
            file->write_comment("Backdoor call");
        QTW_journal j(journaller, context, "KLN2_set_lapack_cutoff", core->handle());
        j << static_cast<const void*>(core->handle()) << context->lapack_cutoff() << endl;
        j << static_cast<const void*>(core->handle()) << context->lapack_cutoff() << endl;
    }
    if (context->behaviour_version_count() > 0 &&
        &context->current_behaviour_version() !=
            &context->behaviour_versions()[context->behaviour_version_count() - 1]) {
        QTW_journal j(journaller, context, "KLN_set_behaviour_version", core->handle());
        j << context->current_behaviour_version() << endl;
        j << context->current_behaviour_version() << returning << 0 << endl;
    }
}

void KLN2_journal_toggle_entry(KLN2_system_core* core, const char* name, bool started) {
    KLN2_manager_globals* context = core->context();
    const bool with_name = name != nullptr && name[0] != '\0' && std::strcmp(name, "kln.jou") != 0;
    // The entry's own journal object raises the file's nesting counter for
    // its lines and lowers it again when it ends.
    QTW_journal j(context->journaller(), context, with_name ? "KLN_journal2" : "KLN_journal", core->handle());
    if (!j.on())
        return;
    if (with_name)
        quote(j, name);
    j << endl;
    if (with_name)
        quote(j, name);
    j << returning;
    boolean(j, started ? 1 : 0);
    j << endl;
}

namespace {

class journal_start {
public:
    journal_start(KLN2_system_core* core, KLN2_manager_globals* context) : core_(core), context_(context) {}

    // Steps 2 to 7 of the start sequence: false when the journaller cannot
    // start, with nothing written.
    bool run(const journal_target& target, bool profile_flush, bool start_transmit) {
        const unsigned int options = core_->journal_options();
        context_->set_journal_host_callbacks((options & KLN_JOU_OPT_FRU_OFF) == 0);
        context_->set_journal_maths_callbacks((options & KLN_JOU_OPT_MATHS_FRU_ON) != 0);
        const bool flush = (options & KLN_JOU_OPT_FLUSH_OFF) == 0;
        QTW_journaller* journaller = context_->journaller();
        bool started = false;
        if (target.file != nullptr) {
            QTW_safe_file file;
            file.set(target.file->stream, target.file->write, target.file->flush);
            started = journaller->start_journalling(file, context_, flush);
        } else {
            started = journaller->start_journalling(target.name, context_, flush);
        }
        if (!started || context_->journal_file() == nullptr)
            return false;

        KLN2_write_journal_header(journaller, target.file != nullptr ? QTW_journaller::external_file_name : target.name);
        KLN2_txb_itf* profile = context_->profile_library();
        if (profile != nullptr) {
            if (target.file != nullptr)
                profile->open_journal_file(target.file->stream, profile_flush);
            else
                profile->open_journal_file(target.name, profile_flush);
        }
        KLN2_write_journal_initial_state(core_, start_transmit);
        KLN2_write_journal_replay(core_);
        if (profile != nullptr)
            profile->post_open_journal_file();
        return true;
    }

private:
    KLN2_system_core* core_;
    KLN2_manager_globals* context_;
};

} // namespace

int KLN2_system_core::journal(const char* name) {
    const bool had_file = context_->journal_file() != nullptr;
    bool started = false;
    if (!had_file) {
        journal_target target;
        target.name = name != nullptr && name[0] != '\0' ? name : "kln.jou";
        if (!journal_start(this, context_).run(target, true, false))
            return 0;
        started = true;
    }
    KLN2_journal_toggle_entry(this, name, started);
    if (had_file) {
        if (KLN2_txb_itf* profile = context_->profile_library())
            profile->close_journal_file();
        context_->journaller()->end_journalling(context_);
        return 0;
    }
    return 1;
}

int KLN2_system_core::journal_by_name(const char* name, unsigned int options, int sample_count) {
    if ((options & KLN_JOU_OPT_XMIT_INC) != 0)
        options |= KLN_JOU_OPT_XMIT;
    journal_options_ = name != nullptr ? options : 0;
    journal_option_word_ = sample_count;
    KLN2_txb_itf* profile = context_->profile_library();
    if (profile != nullptr)
        profile->set_journal_options(journal_options_, sample_count);

    const bool wanted = (journal_options_ & KLN_JOU_OPT_ON) != 0 && name != nullptr;
    if (wanted && !context_->journaller()->already_opened(context_, name)) {
        journal_target target;
        target.name = name;
        if (!journal_start(this, context_)
                 .run(target, (journal_options_ & KLN_JOU_OPT_FLUSH_OFF) == 0,
                      (journal_options_ & KLN_JOU_OPT_XMIT_START) != 0))
            return 0;
    }
    if (profile == nullptr || !profile->on_kln_journal_by_name()) {
        QTW_journal j(context_->journaller(), context_, "KLN_journal_by_name", handle_);
        if (j.on()) {
            quote(j, name);
            jnl_mask(j, journal_options_);
            j << sample_count << endl;
            quote(j, name);
            jnl_mask(j, journal_options_);
            j << sample_count << returning;
            boolean(j, wanted ? 1 : 0);
            j << endl;
        }
    }
    if (wanted)
        return 1;
    if (profile != nullptr)
        profile->close_journal_file();
    context_->journaller()->end_journalling(context_);
    return 0;
}

int KLN2_system_core::journal_by_ptr(KLN2_file* file, unsigned int options, int sample_count) {
    if ((options & KLN_JOU_OPT_XMIT_INC) != 0)
        options |= KLN_JOU_OPT_XMIT;
    journal_options_ = file != nullptr ? options : 0;
    journal_option_word_ = sample_count;
    KLN2_txb_itf* profile = context_->profile_library();
    if (profile != nullptr)
        profile->set_journal_options(journal_options_, sample_count);

    const bool wanted = (journal_options_ & KLN_JOU_OPT_ON) != 0;
    if (wanted && !context_->journaller()->already_opened(context_, file->stream)) {
        journal_target target;
        target.file = file;
        if (!journal_start(this, context_)
                 .run(target, (journal_options_ & KLN_JOU_OPT_FLUSH_OFF) == 0,
                      (journal_options_ & KLN_JOU_OPT_XMIT_START) != 0))
            return 0;
    }
    if (profile == nullptr || !profile->on_kln_journal_by_ptr()) {
        QTW_journal j(context_->journaller(), context_, "KLN_journal_by_ptr", handle_);
        if (j.on()) {
            const void* stream = file != nullptr ? static_cast<const void*>(file->stream) : nullptr;
            j << stream;
            jnl_mask(j, journal_options_);
            j << sample_count << endl;
            j << stream;
            jnl_mask(j, journal_options_);
            j << sample_count << returning;
            boolean(j, wanted ? 1 : 0);
            j << endl;
        }
    }
    report_invalid_resolutions();
    if (wanted)
        return 1;
    if (profile != nullptr)
        profile->close_journal_file();
    context_->journaller()->end_journalling(context_);
    return 0;
}

void KLN2_system_core::report_invalid_resolutions() {
    // Long enough for the text with two numbers in "%g" form.
    char detail[128];
    if (context_->default_resolutions(nullptr, nullptr, detail, sizeof detail))
        KLN2_fru_integration_debug_message(KLN_DEBUG_MESSAGE_INVALID_ARGUMENT, "invalid resolutions", detail,
                                           context_);
}
