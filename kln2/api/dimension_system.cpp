// The handle of a 2D problem: construction and destruction, the registration
// of the host's callback tables, the options and versions, journal control
// and the debug transmit file.

#include "kln2_dimension_system.h"

#include "kln2/api/call_frame.h"
#include "kln2/api/journal_args.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/api/version.h"
#include "kln2/profile/kln_itf.h"
#include "kln2/util/journaller.h"

static_assert(sizeof(dimension_system) == 2 * sizeof(void*), "the handle is two words");

dimension_system::dimension_system(void* application, KLN_MEMORY_FUNCTIONS* memory)
    : dimension_system(1e-8, 1000.0, application, memory) {}

dimension_system::dimension_system(double res_linear, double res_size, void* application, KLN_MEMORY_FUNCTIONS*)
    : core_(nullptr), profile_interface_getter_(nullptr) {
    void* app = application != nullptr ? application : static_cast<void*>(this);
    KLN_application_pointer = app;
    core_ = new KLN2_system_core(this, app, res_linear, res_size);
    profile_interface_getter_ = &KLN2_profile_interface_getter;
}

dimension_system::~dimension_system() {
    KLN2_manager_globals* context = core_->context();
    KLN2_application_pointer_guard guard(context->application_pointer());
    {
        QTW_journal j(context->journaller(), context, "KLN_delete_dimension_system", this);
        if (j.on())
            j << endl;
        // The model goes first, while the call is still journalled.
        core_->remove_model();
        if (j.on())
            j << endl;
    }
    context->journaller()->end_journalling(context);
    delete core_;
    core_ = nullptr;
}

// --- Host callbacks ----------------------------------------------------------

int dimension_system::register_frustum_functions(KLN_frustum_functions* functions) {
    KLN2_call_frame f(core_, this, "KLN_register_frustum_functions");
    return core_->context()->register_frustum_functions(f.journal(), functions);
}

void dimension_system::enquire_frustum_functions(KLN_frustum_functions* functions) {
    KLN2_call_frame f(core_, this, "KLN_enquire_frustum_functions");
    core_->context()->enquire_frustum_functions(f.journal(), functions);
}

int dimension_system::register_maths_frustum_functions(KLN_maths_frustum_functions* functions) {
    KLN2_call_frame f(core_, this, "KLN_register_maths_frustum_functions");
    return core_->context()->register_maths_frustum_functions(f.journal(), functions);
}

void dimension_system::enquire_maths_frustum_functions(KLN_maths_frustum_functions* functions) {
    KLN2_call_frame f(core_, this, "KLN_enquire_maths_frustum_functions", KLN2_call_frame::untimed, false);
    core_->context()->enquire_maths_frustum_functions(f.journal(), functions);
}

// --- Options and versions ------------------------------------------------------

KLN_set_option_return dimension_system::set_option(int key, int value) {
    KLN2_call_frame f(core_, this, "KLN_set_option2");
    QTW_journal& j = f.journal();
    if (f.on())
        j << key << value << endl;
    const KLN_set_option_return result = core_->set_option_value(key, value);
    if (f.on())
        j << key << value << returning << result << endl;
    return result;
}

void dimension_system::set_option(KLN_option option) {
    KLN2_call_frame f(core_, this, "KLN_set_option");
    QTW_journal& j = f.journal();
    if (f.on())
        j << option << endl;
    core_->set_option_enum(option);
    if (f.on())
        j << option << endl;
}

KLN_set_option_return dimension_system::option_state(int key, int* value) {
    KLN2_call_frame f(core_, this, "KLN_option_state");
    QTW_journal& j = f.journal();
    if (f.on())
        j << key << ptr(value) << endl;
    const KLN_set_option_return result = core_->option_state(key, value);
    if (f.on()) {
        j << key;
        contents(j, value);
        j << returning << result << endl;
    }
    return result;
}

KLN_set_option_return dimension_system::option_default(int key, int* value) {
    KLN2_call_frame f(core_, this, "KLN_option_default");
    QTW_journal& j = f.journal();
    if (f.on())
        j << key << ptr(value) << endl;
    const KLN_set_option_return result = KLN2_system_core::option_default(key, value);
    if (f.on()) {
        j << key;
        contents(j, value);
        j << returning << result << endl;
    }
    return result;
}

void dimension_system::set_non_algebraic(int flag) {
    KLN2_call_frame f(core_, this, "KLN_set_non_algebraic");
    QTW_journal& j = f.journal();
    if (f.on()) {
        boolean(j, flag);
        j << endl;
    }
    core_->set_option_value(10030, flag != 0 ? 1 : 0);
    if (f.on()) {
        boolean(j, flag);
        j << endl;
    }
}

void dimension_system::get_version(KLN_version_info* version) {
    KLN2_call_frame f(core_, this, "KLN_get_version");
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(version) << endl;
    if (version != nullptr)
        *version = KLN2_library_version;
    if (f.on()) {
        contents(j, version);
        j << endl;
    }
}

KLN_behaviour_version_result dimension_system::set_behaviour_version(KLN_version_info version) {
    KLN2_call_frame f(core_, this, "KLN_set_behaviour_version", KLN2_call_frame::untimed, false);
    QTW_journal& j = f.journal();
    if (f.on())
        j << version << endl;
    const int result = core_->set_behaviour_version(version);
    if (f.on())
        j << version << returning << result << endl;
    return static_cast<KLN_behaviour_version_result>(result);
}

KLN_behaviour_version_result dimension_system::get_behaviour_version(KLN_version_info* version) {
    KLN2_call_frame f(core_, this, "KLN_get_behaviour_version", KLN2_call_frame::untimed, false);
    QTW_journal& j = f.journal();
    if (f.on())
        j << ptr(version) << endl;
    const int result = core_->get_behaviour_version(version);
    if (f.on()) {
        contents(j, version);
        j << returning << result << endl;
    }
    return static_cast<KLN_behaviour_version_result>(result);
}

int dimension_system::get_all_behaviour_versions(int n, KLN_version_info* versions) {
    KLN2_call_frame f(core_, this, "KLN_get_all_behaviour_versions", KLN2_call_frame::untimed, false);
    QTW_journal& j = f.journal();
    if (f.on())
        j << n << ptr(versions) << endl;
    const int result = core_->get_all_behaviour_versions(n, versions);
    if (f.on()) {
        j << n;
        if (versions == nullptr) {
            j << ptr(nullptr);
        } else {
            j << "[";
            for (int i = 0; i < n && i < result; ++i)
                j << versions[i];
            j << "]";
        }
        j << returning << result << endl;
    }
    return result;
}

// --- Journal and debug transmit ---------------------------------------------------

int dimension_system::journal(const char* name) {
    KLN2_application_pointer_guard guard(core_->context()->application_pointer());
    return core_->journal(name);
}

int dimension_system::journal_by_name(const char* name, unsigned int options, int sample_count) {
    KLN2_application_pointer_guard guard(core_->context()->application_pointer());
    return core_->journal_by_name(name, options, sample_count);
}

int dimension_system::journal_by_ptr(KLN2_file* file, unsigned int options, int sample_count) {
    KLN2_application_pointer_guard guard(core_->context()->application_pointer());
    return core_->journal_by_ptr(file, options, sample_count);
}

int dimension_system::debug_xmit(const char* name, int sample_count, int flush) {
    KLN2_call_frame f(core_, this, "KLN_debug_xmit");
    QTW_journal& j = f.journal();
    if (f.on()) {
        quote(j, name);
        j << sample_count << endl;
    }
    const bool written = name != nullptr && core_->write_debug_xmit_file(name, sample_count, true, true, flush != 0);
    if (f.on()) {
        quote(j, name);
        j << sample_count << returning;
        boolean(j, written ? 1 : 0);
        j << endl;
    }
    return written ? 1 : 0;
}
