#include "kln2/api/call_frame.h"
#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/profile/kln_itf.h"

int KLN2_profile_itf_impl::register_txb_itf(KLN2_txb_itf* itf) {
    KLN2_application_pointer_guard guard(core_->context()->application_pointer());
    core_->context()->set_profile_library(itf);
    return 0;
}

int KLN2_profile_itf_impl::enquire_dimension_system(void** application) {
    KLN2_application_pointer_guard guard(core_->context()->application_pointer());
    if (application != nullptr)
        *application = core_->context()->application_pointer();
    return 0;
}

int KLN2_profile_itf_impl::enquire_resolutions(double* linear, double* angular) {
    KLN2_application_pointer_guard guard(core_->context()->application_pointer());
    if (linear != nullptr)
        *linear = core_->context()->res_linear;
    if (angular != nullptr)
        *angular = core_->context()->res_angular;
    return 0;
}

KLN2_kln_itf* KLN2_profile_interface_getter(void* core) {
    if (core == nullptr)
        return nullptr;
    KLN2_system_core* c = static_cast<KLN2_system_core*>(core);
    KLN2_application_pointer_guard guard(c->context()->application_pointer());
    return c->profile_interface();
}
