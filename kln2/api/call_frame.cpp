#include "kln2/api/call_frame.h"

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2_dimension_system.h"

void* KLN_application_pointer = nullptr;

KLN2_application_pointer_guard::KLN2_application_pointer_guard(void* application)
    : saved_(KLN_application_pointer) {
    KLN_application_pointer = application;
}

KLN2_application_pointer_guard::~KLN2_application_pointer_guard() { KLN_application_pointer = saved_; }

KLN2_call_frame::optional_guard::optional_guard(bool active, void* application)
    : active_(active), saved_(KLN_application_pointer) {
    if (active_)
        KLN_application_pointer = application;
}

KLN2_call_frame::optional_guard::~optional_guard() {
    if (active_)
        KLN_application_pointer = saved_;
}

KLN2_call_frame::KLN2_call_frame(KLN2_system_core* core, const void* object, const char* name, int level,
                                 bool guard)
    : guard_(guard, core->context()->application_pointer()),
      experiment_(QTW_EXPERIMENT_KLN2, level == untimed ? nullptr : core->context()->timing_manager(), name,
                  level == untimed ? 0 : level, false),
      entry_(core->context()->journaller(), core->context(), name, object) {}
