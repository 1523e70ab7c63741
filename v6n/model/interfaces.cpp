// The registration calls of the model-definition, geometry-utility and
// miscellaneous interfaces, and the miscellaneous interface's journal and
// data-checking settings. Each registration is journalled as one entry whose
// call and result lines show the record in its "&" form.

#include "v6n/core/frustum_registry.h"
#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/core/journal_records.h"
#include "v6n/debug/jou_data.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"
#include "v6n/model/gu.h"
#include "v6n/model/md.h"
#include "v6n/model/misc.h"

namespace {

template <class Record>
void result_line(VZ_JOURNAL& journal, const Record* record)
{
    if (journal)
        journal.write_pointed_value(record) << returning << V6N_OUTCOME_OK << jendl;
}

template <class Record, class Registry>
V6N_OUTCOME enquire_record(V6N_WORLD* world, const void* object, const char* name, Record* out,
                           const Registry* registry)
{
    VZ_JOURNAL journal(world->jfile(1), name, object, false);
    if (journal)
        journal << static_cast<const void*>(out) << jendl;
    if (registry)
        registry->enquire_registered(out);
    result_line(journal, out);
    return V6N_OUTCOME_OK;
}

} // namespace

V6N_OUTCOME V6N_MD::register_frustum_functions(V6N_MDF_register* record)
{
    VZ_world* vz = world_->vzworld();
    VZ_JOURNAL journal(world_->jfile(1), "V6N_MD__register_frustum_functions", this, false);
    if (journal)
        journal.write_pointed_value(record) << jendl;
    if (vz && vz->md_registry() && record)
        vz->md_registry()->register_me(*record, nullptr);
    if (vz)
        vz->synchro_frustums();
    result_line(journal, record);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MD::enquire_frustum_functions(V6N_MDF_register* out)
{
    VZ_world* vz = world_->vzworld();
    return enquire_record(world_, this, "V6N_MD__enquire_frustum_functions", out, vz ? vz->md_registry() : nullptr);
}

V6N_OUTCOME V6N_GU::register_frustum_functions(V6N_GUF_register* record)
{
    VZ_world* vz = world_->vzworld();
    VZ_JOURNAL journal(world_->jfile(1), "V6N_GU__register_frustum_functions", this, false);
    if (journal)
        journal.write_pointed_value(record) << jendl;
    if (vz && vz->gu_registry() && record)
        vz->gu_registry()->register_me(*record, nullptr);
    result_line(journal, record);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_GU::enquire_frustum_functions(V6N_GUF_register* out)
{
    VZ_world* vz = world_->vzworld();
    return enquire_record(world_, this, "V6N_GU__enquire_frustum_functions", out, vz ? vz->gu_registry() : nullptr);
}

V6N_OUTCOME V6N_MISC::register_frustum_functions(V6N_MISCF_register* record)
{
    VZ_world* vz = world_->vzworld();
    VZ_JOURNAL journal(world_->jfile(1), "V6N_MISC__register_frustum_functions", this, false);
    if (journal)
        journal.write_pointed_value(record) << jendl;
    if (vz && vz->misc_registry() && record)
        vz->misc_registry()->register_me(*record, vz);
    result_line(journal, record);
    return V6N_OUTCOME_OK;
}

V6N_OUTCOME V6N_MISC::enquire_frustum_functions(V6N_MISCF_register* out)
{
    VZ_world* vz = world_->vzworld();
    return enquire_record(world_, this, "V6N_MISC__enquire_frustum_functions", out,
                          vz ? vz->misc_registry() : nullptr);
}

V6N_OUTCOME V6N_MISC::set_application_data_checking(int level)
{
    VZ_JOURNAL journal(world_->jfile(1), "V6N_MISC__set_application_data_checking", this, false);
    journal << level << jendl;
    VZ_world* vz = world_->vzworld();
    if (vz && level != vz->application_data_checking()) {
        if (vz->hidden_line_state() != 0)
            vz->set_hidden_line_state(VZ_world::result_out_of_date);
        if (vz->silhouette_state() != 0)
            vz->set_silhouette_state(VZ_world::result_out_of_date);
        vz->set_application_data_checking_level(level);
    }
    journal << level << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}

namespace {

V6N_OUTCOME outcome_of(int success)
{
    return success ? V6N_OUTCOME_OK : V6N_OUTCOME_ERROR;
}

} // namespace

V6N_OUTCOME V6N_MISC::start_journalling(const char* name, int options)
{
    VZ_world* vz = world_->vzworld();
    return outcome_of(vz && vz->jou_data() ? vz->jou_data()->start_journalling(name, options) : 0);
}

V6N_OUTCOME V6N_MISC::stop_journalling()
{
    VZ_world* vz = world_->vzworld();
    return outcome_of(vz && vz->jou_data() ? vz->jou_data()->stop_journalling() : 0);
}

V6N_OUTCOME V6N_MISC::journal_by_ptr(V6N_FILE* file, unsigned flags, int value)
{
    VZ_world* vz = world_->vzworld();
    return outcome_of(vz && vz->jou_data() ? vz->jou_data()->journal_by_ptr(file, flags, value) : 0);
}
