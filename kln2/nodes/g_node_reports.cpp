#include "kln2/nodes/g_node_reports.h"

#include "kln2/api/frustum_callers.h"
#include "kln2/api/manager_globals.h"
#include "kln2/geometry/geometry.h"
#include "kln2/nodes/g_node.h"
#include "kln2/profile/txb_itf.h"

namespace {

int sent_code(const KLN2_manager_globals* context, int code) {
    if (context->options().status_behaviour_index() == 0 && (code == 6 || code == 7 || code == 8))
        return 5;
    return code;
}

} // namespace

void KLN2_report_g_status(KLN2_g_node* node, int old_code, int new_code) {
    const KLN2_geometry_base* g = node->geometry;
    KLN2_manager_globals* context = node->manager_globals;
    if (old_code == new_code || g == nullptr || context == nullptr)
        return;
    const int old_sent = sent_code(context, old_code);
    const int new_sent = sent_code(context, new_code);
    if (g->is_profile_defined()) {
        if (KLN2_txb_itf* profile = context->profile_library())
            profile->g_status(old_sent, new_sent, g->profile_handle());
    } else if (g->is_host_defined()) {
        KLN2_fru_g_status(static_cast<g_node_status>(old_sent), static_cast<g_node_status>(new_sent),
                          g->application_pointer(), context);
    }
}

void KLN2_report_fix_flags(KLN2_g_node* node, int old_flags, int new_flags) {
    const KLN2_geometry_base* g = node->geometry;
    KLN2_manager_globals* context = node->manager_globals;
    if (old_flags == new_flags || g == nullptr || context == nullptr)
        return;
    if (g->is_profile_defined()) {
        if (KLN2_txb_itf* profile = context->profile_library())
            profile->new_underdefined_status(old_flags, new_flags, g->profile_handle(), false);
    } else if (g->is_host_defined()) {
        KLN2_fru_new_underdefined_status(old_flags, new_flags, g->application_pointer(), context);
    }
}
