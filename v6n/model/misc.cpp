// The miscellaneous interface and its flat functions.

#include "v6n/model/misc.h"

#include "v6n/core/frustum_registry.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_file.h"
#include "v6n/core/journal_records.h"
#include "v6n/debug/jou_data.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n_api.h"

namespace {

V6N_OUTCOME outcome_of(int success)
{
    return success ? V6N_OUTCOME_OK : V6N_OUTCOME_ERROR;
}

const void* ptr(const void* p)
{
    return p;
}

} // namespace

V6N_OUTCOME V6N_MISC::start_journalling(const char* name, int level)
{
    VZ_world* vz = world_->vzworld();
    return outcome_of(vz && vz->jou_data() ? vz->jou_data()->start_journalling(name, level) : 0);
}

V6N_OUTCOME V6N_MISC::stop_journalling()
{
    VZ_world* vz = world_->vzworld();
    return outcome_of(vz && vz->jou_data() ? vz->jou_data()->stop_journalling() : 0);
}

V6N_OUTCOME V6N_MISC::journal_by_ptr(V6N_FILE* file, unsigned options, int level)
{
    VZ_world* vz = world_->vzworld();
    return outcome_of(vz && vz->jou_data() ? vz->jou_data()->journal_by_ptr(file, options, level) : 0);
}

V6N_journal_file* V6N_MISC::jfile(int level) const
{
    return world_->jfile(level);
}

V6N_OUTCOME V6N_MISC::debug_xmit(const char* file_name)
{
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__debug_xmit", this, false);
    if (j) {
        quote(j, file_name);
        j << jendl;
    }
    const int entry = j ? j.current_tag_number() : -1;
    const V6N_OUTCOME outcome = world_->vzworld()->transmit(file_name, entry, false, false, 0, false);
    if (j) {
        quote(j, file_name);
        j << returning << outcome << jendl;
    }
    return outcome;
}

V6N_OUTCOME V6N_MISC::postscript(const char* file_name, double a, double b)
{
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__postscript", this, false);
    if (j) {
        quote(j, file_name);
        j << a << b << jendl;
    }
    world_->vzworld()->postscript(file_name, a, b);
    if (j) {
        quote(j, file_name);
        j << a << b << returning << V6N_OUTCOME_OK << jendl;
    }
    return V6N_OUTCOME_OK;
}

V6N_TASK_OUTCOME V6N_MISC::run_single_task(V6N_TASK* task)
{
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__run_single_task", this, false);
    if (j)
        j << ptr(task) << jendl;
    V6N_TASK_OUTCOME result = V6N_TASK_OUTCOME_OK;
    if (task) {
        // Entries written on this thread while the task runs name it.
        V6N_journal_file* open = world_->vzworld()->jfile(0, true);
        if (open)
            open->task_slot.set(task);
        if (task->state == V6N_OUTCOME_NOT_COMPUTED && task->function) {
            task->state = task->function(task->data);
            if (task->state == V6N_OUTCOME_ABORTED)
                result = V6N_TASK_OUTCOME_ABORTED;
        }
        if (open)
            open->task_slot.set(nullptr);
    }
    if (j) {
        j << ptr(task);
        if (task)
            j << static_cast<V6N_OUTCOME>(task->state);
        j << returning << result << jendl;
    }
    return result;
}

V6N_OUTCOME V6N_MISC::set_application_data_checking(int level)
{
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__set_application_data_checking", this, false);
    if (j)
        j << level << jendl;
    VZ_world* vz = world_->vzworld();
    if (level != vz->application_data_checking()) {
        vz->mark_settings_changed(true, true, false);
        vz->set_application_data_checking_level(level);
    }
    if (j)
        j << level << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MISC::set_progress_report_frequency(int frequency)
{
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__set_progress_report_frequency", this, false);
    if (j)
        j << frequency << jendl;
    VZ_world* vz = world_->vzworld();
    if (frequency != vz->report_frequency()) {
        vz->mark_settings_changed(true, true, true);
        vz->set_report_frequency(frequency);
    }
    if (j)
        j << frequency << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MISC::register_frustum_functions(V6N_MISCF_register* record)
{
    VZ_world* vz = world_->vzworld();
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__register_frustum_functions", this, false);
    if (j)
        j.write_pointed_value(record) << jendl;
    if (vz->misc_registry() && record)
        vz->misc_registry()->register_me(*record, vz);
    if (j)
        j.write_pointed_value(record) << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MISC::enquire_frustum_functions(V6N_MISCF_register* out)
{
    VZ_world* vz = world_->vzworld();
    VZ_JOURNAL j(world_->jfile(1), "V6N_MISC__enquire_frustum_functions", this, false);
    if (j)
        j << ptr(out) << jendl;
    if (vz->misc_registry())
        vz->misc_registry()->enquire_registered(out);
    if (j)
        j.write_pointed_value(out) << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

// ---- Flat functions ------------------------------------------------------------------

namespace {

V6N_MISC* misc_of(V6N_BASE* base)
{
    return base ? base->misc() : nullptr;
}

} // namespace

#define V6N_MISC_FLAT(CALL) \
    V6N_MISC* misc = misc_of(base); \
    return misc ? misc->CALL : V6N_OUTCOME_ERROR

int V6N_MISC_start_journalling(V6N_BASE* base, const char* file_name, int level)
{
    V6N_MISC_FLAT(start_journalling(file_name, level));
}
int V6N_MISC_journal_by_ptr(V6N_BASE* base, V6N_FILE* file, unsigned options, int level)
{
    V6N_MISC_FLAT(journal_by_ptr(file, options, level));
}
int V6N_MISC_stop_journalling(V6N_BASE* base) { V6N_MISC_FLAT(stop_journalling()); }
int V6N_MISC_debug_xmit(V6N_BASE* base, const char* file_name) { V6N_MISC_FLAT(debug_xmit(file_name)); }
int V6N_MISC_postscript(V6N_BASE* base, const char* file_name, double a, double b)
{
    V6N_MISC_FLAT(postscript(file_name, a, b));
}
int V6N_MISC_run_single_task(V6N_BASE* base, V6N_TASK* task)
{
    V6N_MISC* misc = misc_of(base);
    return misc ? misc->run_single_task(task) : V6N_TASK_OUTCOME_OK;
}
int V6N_MISC_set_application_data_checking(V6N_BASE* base, int level)
{
    V6N_MISC_FLAT(set_application_data_checking(level));
}
int V6N_MISC_set_progress_report_frequency(V6N_BASE* base, int frequency)
{
    V6N_MISC_FLAT(set_progress_report_frequency(frequency));
}
int V6N_MISC_register_frustum_functions(V6N_BASE* base, V6N_MISCF_register* record)
{
    V6N_MISC_FLAT(register_frustum_functions(record));
}
int V6N_MISC_enquire_frustum_functions(V6N_BASE* base, V6N_MISCF_register* record)
{
    V6N_MISC_FLAT(enquire_frustum_functions(record));
}

#undef V6N_MISC_FLAT
