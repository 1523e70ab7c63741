#include "v6n/debug/deb.h"

#include "v6n/core/journal_entry.h"
#include "v6n/core/journal_enums.h"
#include "v6n/geometry/world.h"
#include "v6n/model/base.h"

V6N_OUTCOME V6N_DEB::performance(void* functions)
{
    VZ_JOURNAL journal(world_->jfile(1), "V6N_DEB__performance", this, false);
    journal << static_cast<const void*>(functions) << jendl;
    VZ_world* vz = world_->vzworld();
    if (vz) {
        if (functions) {
            const auto* given = static_cast<const performance_functions*>(functions);
            vz->set_saved_timer(vz->current_timer());
            vz->timer()->set_functions(given->time, given->report);
            vz->set_current_timer(vz->timer());
        } else {
            vz->set_current_timer(vz->saved_timer());
        }
    }
    journal << static_cast<const void*>(functions) << returning << V6N_OUTCOME_OK << jendl;
    return V6N_OUTCOME_OK;
}
