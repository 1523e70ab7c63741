// The status, notification, control and debug callbacks of the application
// frustum. Status reports stay silent while the solver works for the
// assembly library (geometry-side statuses) or while the assembly-constraint
// layer blocks output; the abort and debug callbacks fall back on the older
// host entries (abort_kln, debug_message) when only those are registered.

#include "kln3/api/application_frustum.h"
#include "kln3/api/frustum_call.h"
#include "kln3/api/journal_encodings.h"
#include "kln3/base/idimension_system.h"
#include "kln3/geometry/g3_unshared_globals.h"

using namespace KLN3_frustum_defaults;

namespace {

const void* ptr(const void* p)
{
    return p;
}

// Whether the solve in progress works for the assembly library: in its
// solving mode, or while the assembly switch of the system is set.
bool solving_for_rnv(KLN3_g3_globals& globals)
{
    KLN3_idimension_system* s = globals.idimension_system();
    if (!s)
        return false;
    if (s->solving_mode() == KLN3_SOLVING_MODE_FOR_RNV)
        return true;
    const KLN3_kln3_unshared_globals* shared = s->globals().shared_settings();
    return shared && shared->solving_for_rnv;
}

// Whether the assembly-constraint layer keeps the solver's output from the
// host. No such layer is attached to this system, so output is never
// blocked.
bool output_blocked(KLN3_g3_globals&)
{
    return false;
}

// The wrapper of a status report: two statuses and the host object.
template <typename S, typename O>
void report_status(KLN3_application_frustum& frustum, KLN3_frustum_record name, void (*entry)(S, S, O*),
                   void (*fallback)(S, S, O*), S first, S second, O* object)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << first << second << ptr(object) << jendl;
    if (call.begin(entry, fallback))
        entry(first, second, object);
    call.end();
    if (call.journalling())
        r << first << second << ptr(object) << jendl;
}

// The wrapper of a satisfied-status report.
template <typename O>
void report_satisfied(KLN3_application_frustum& frustum, KLN3_frustum_record name,
                      void (*entry)(KLN3_satisfied_status, O*), void (*fallback)(KLN3_satisfied_status, O*),
                      KLN3_satisfied_status status, O* object)
{
    KLN3_frustum_call call(frustum, name);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << status << ptr(object) << jendl;
    if (call.begin(entry, fallback))
        entry(status, object);
    call.end();
    if (call.journalling())
        r << status << ptr(object) << jendl;
}

} // namespace

// Status reports.

void KLN3_application_frustum::g_status(KLN3_g_node_status first, KLN3_g_node_status second,
                                        KLN3_application_geometry* geometry)
{
    if (solving_for_rnv(g3_globals()) || output_blocked(g3_globals()))
        return;
    report_status(*this, rn_g_status, functions_.g_status, default_g_status, first, second, geometry);
}

void KLN3_application_frustum::d_status(KLN3_d_node_status first, KLN3_d_node_status second,
                                        KLN3_application_dimension* dimension)
{
    if (solving_for_rnv(g3_globals()) || output_blocked(g3_globals()))
        return;
    report_status(*this, rn_d_status, functions_.d_status, default_d_status, first, second, dimension);
}

void KLN3_application_frustum::v_status(KLN3_g_node_status first, KLN3_g_node_status second,
                                        KLN3_application_variable* variable)
{
    if (solving_for_rnv(g3_globals()) || output_blocked(g3_globals()))
        return;
    report_status(*this, rn_v_status, functions_.v_status, default_v_status, first, second, variable);
}

void KLN3_application_frustum::p_status(KLN3_g_node_status first, KLN3_g_node_status second, void* parameter)
{
    if (solving_for_rnv(g3_globals()) || output_blocked(g3_globals()))
        return;
    report_status(*this, rn_p_status, functions_.p_status, default_p_status, first, second, parameter);
}

void KLN3_application_frustum::new_underdefined_status(int first, int second, KLN3_application_geometry* geometry)
{
    if (solving_for_rnv(g3_globals()) || output_blocked(g3_globals()))
        return;
    report_status(*this, rn_new_underdefined_status, functions_.new_underdefined_status,
                  default_new_underdefined_status, first, second, geometry);
}

void KLN3_application_frustum::e_status(KLN3_d_node_status first, KLN3_d_node_status second,
                                        KLN3_application_equation* equation)
{
    if (output_blocked(g3_globals()))
        return;
    report_status(*this, rn_e_status, functions_.e_status, default_e_status, first, second, equation);
}

void KLN3_application_frustum::d_satisfied_status(KLN3_satisfied_status status,
                                                  KLN3_application_dimension* dimension)
{
    if (output_blocked(g3_globals()))
        return;
    report_satisfied(*this, rn_d_satisfied_status, functions_.d_satisfied_status, default_d_satisfied_status,
                     status, dimension);
}

void KLN3_application_frustum::e_satisfied_status(KLN3_satisfied_status status, KLN3_application_equation* equation)
{
    if (output_blocked(g3_globals()))
        return;
    report_satisfied(*this, rn_e_satisfied_status, functions_.e_satisfied_status, default_e_satisfied_status,
                     status, equation);
}

void KLN3_application_frustum::r_satisfied_status(KLN3_satisfied_status status,
                                                  KLN3_application_dimension* dimension)
{
    if (output_blocked(g3_globals()))
        return;
    report_satisfied(*this, rn_r_satisfied_status, functions_.r_satisfied_status, default_r_satisfied_status,
                     status, dimension);
}

// Node notifications.

void KLN3_application_frustum::erased_node(KLN3_node_type type, void* node, void* application)
{
    KLN3_frustum_call call(*this, rn_erased_node);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << type << ptr(node) << ptr(application) << jendl;
    if (call.begin(functions_.erased_node, default_erased_node))
        functions_.erased_node(type, node, application);
    call.end();
    if (call.journalling())
        r << type << ptr(node) << ptr(application) << jendl;
}

int KLN3_application_frustum::make_dormant_during_add(KLN3_node_type type, void* application)
{
    if (!backdoor_functions_.make_dormant_during_add)
        return 0;
    KLN3_frustum_call call(*this, rn_make_dormant_during_add);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << type << ptr(application) << jendl;
    int answer = 0;
    if (call.begin(backdoor_functions_.make_dormant_during_add))
        answer = backdoor_functions_.make_dormant_during_add(type, application);
    call.end();
    if (call.journalling())
        r << type << ptr(application) << returning << answer << jendl;
    return answer;
}

int KLN3_application_frustum::make_dormant_in_set(void* application)
{
    if (!backdoor_functions_.make_dormant_in_set)
        return 0;
    KLN3_frustum_call call(*this, rn_make_dormant_in_set);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(application) << jendl;
    int answer = 0;
    if (call.begin(backdoor_functions_.make_dormant_in_set))
        answer = backdoor_functions_.make_dormant_in_set(application);
    call.end();
    if (call.journalling())
        r << ptr(application) << returning << answer << jendl;
    return answer;
}

// Control.

KLN3_abort_response KLN3_application_frustum::abort_continue(KLN3_application* application, KLN3_abort_code code)
{
    if (functions_.abort_continue == default_abort_continue && functions_.abort_kln) {
        if (code == KLN3_ABORT)
            return KLN3_ABORT_LATER;
        return abort_kln(code);
    }
    KLN3_frustum_call call(*this, rn_abort_continue);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(application) << code << jendl;
    // The default is noted once per system: on the first call only.
    const bool first_call = !abort_continue_called_;
    abort_continue_called_ = true;
    KLN3_abort_response answer = static_cast<KLN3_abort_response>(0);
    if (call.begin(functions_.abort_continue, default_abort_continue, first_call))
        answer = functions_.abort_continue(application, code);
    call.end();
    if (call.journalling())
        r << ptr(application) << code << returning << answer << jendl;
    return answer;
}

KLN3_abort_response KLN3_application_frustum::abort_stop(KLN3_application* application, KLN3_abort_code code)
{
    if (functions_.abort_stop == default_abort_stop && functions_.abort_kln)
        return abort_kln(code);
    KLN3_frustum_call call(*this, rn_abort_stop);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(application) << code << jendl;
    KLN3_abort_response answer = static_cast<KLN3_abort_response>(0);
    if (call.begin(functions_.abort_stop, default_abort_stop))
        answer = functions_.abort_stop(application, code);
    call.end();
    if (call.journalling())
        r << ptr(application) << code << returning << answer << jendl;
    return answer;
}

KLN3_abort_response KLN3_application_frustum::abort_kln(KLN3_abort_code code)
{
    KLN3_frustum_call call(*this, rn_abort_kln);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << code << jendl;
    KLN3_abort_response answer = static_cast<KLN3_abort_response>(0);
    if (call.begin(functions_.abort_kln))
        answer = functions_.abort_kln(code);
    call.end();
    if (call.journalling())
        r << code << returning << answer << jendl;
    return answer;
}

KLN3_f_outcome KLN3_application_frustum::run_multiple_tasks(int count, KLN3_int_task_manager* tasks)
{
    KLN3_frustum_call call(*this, rn_run_multiple_tasks);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << ptr(tasks) << count << jendl;
    KLN3_f_outcome answer = static_cast<KLN3_f_outcome>(0);
    if (call.begin(functions_.run_multiple_tasks, default_run_multiple_tasks)) {
        KLN3_idimension_system* s = g3_globals().idimension_system();
        auto* system = static_cast<KLN3_dimension_system*>(s ? s->product_pointer() : nullptr);
        answer = functions_.run_multiple_tasks(system, count, tasks);
    }
    call.end();
    if (call.journalling())
        r << ptr(tasks) << count << returning << answer << jendl;
    return answer;
}

// Debugging.

void KLN3_application_frustum::debug_message(KLN3_debug_message_type type, const char* text, const char* text2)
{
    KLN3_frustum_call call(*this, rn_debug_message);
    KLN3_journalling& r = call.record();
    if (call.journalling()) {
        r << static_cast<int>(type);
        quote(r, text);
        quote(r, text2) << jendl;
    }
    if (call.begin(functions_.debug_message))
        functions_.debug_message(type, text, text2);
    call.end();
    if (call.journalling()) {
        r << static_cast<int>(type);
        quote(r, text);
        quote(r, text2) << jendl;
    }
}

void KLN3_application_frustum::integration_debug_message(KLN3_application* application, KLN3_debug_message_type type,
                                                         const char* text, const char* text2)
{
    if (functions_.integration_debug_message == default_integration_debug_message && functions_.debug_message) {
        debug_message(type, text, text2);
        return;
    }
    KLN3_frustum_call call(*this, rn_integration_debug_message);
    KLN3_journalling& r = call.record();
    if (call.journalling()) {
        r << ptr(application) << static_cast<int>(type);
        quote(r, text);
        quote(r, text2) << jendl;
    }
    if (call.begin(functions_.integration_debug_message, default_integration_debug_message))
        functions_.integration_debug_message(application, type, text, text2);
    call.end();
    if (call.journalling()) {
        r << ptr(application) << static_cast<int>(type);
        quote(r, text);
        quote(r, text2) << jendl;
    }
}

KLN3_abort_response_backdoor KLN3_application_frustum::debug_abort(KLN3_abort_code_backdoor code, double* value)
{
    KLN3_frustum_call call(*this, rn_debug_abort);
    KLN3_journalling& r = call.record();
    if (call.journalling())
        r << static_cast<int>(code) << ptr(value) << jendl;
    KLN3_abort_response_backdoor answer = static_cast<KLN3_abort_response_backdoor>(0);
    if (call.begin(backdoor_functions_.debug_abort, KLN3_default_debug_abort, false))
        answer = backdoor_functions_.debug_abort(code, value);
    call.end();
    if (call.journalling())
        r << static_cast<int>(code) << ptr(value) << returning << static_cast<int>(answer) << jendl;
    return answer;
}

// No record: the name is asked while a debug file is being set up.
char* KLN3_application_frustum::dynamic_debug_file_name()
{
    const KLN3_g3_unshared_globals* g = g3_globals().g3_unshared();
    KLN3_application_pointer = g ? g->application : nullptr;
    char* name = backdoor_functions_.dynamic_debug_file_name ? backdoor_functions_.dynamic_debug_file_name() : nullptr;
    KLN3_application_pointer = nullptr;
    return name;
}
