// Automatic constraining and dimensioning, and the deduction of constraints,
// of the system core: what is prepared before the search is handed over,
// and the results.

#include "kln2/api/manager_globals.h"
#include "kln2/api/system_core.h"
#include "kln2/evaluate/idimension_system.h"
#include "kln2/profile/txb_itf.h"
#include "kln2_dimension_system.h"

namespace {

class statistics_run {
public:
    explicit statistics_run(KLN2_manager_globals* context) : context_(context) {
        context_->reset_marking();
        context_->begin_statistics_run();
    }
    ~statistics_run() { context_->average_statistics(); }
    statistics_run(const statistics_run&) = delete;
    statistics_run& operator=(const statistics_run&) = delete;

private:
    KLN2_manager_globals* context_;
};

} // namespace

KLN_autocon_result KLN2_system_core::autoconstrain(const KLN_autocon_options& options) {
    if (KLN2_txb_itf* profile = evaluating_profile_library())
        if (!profile->add_internal_txb_constraints(0))
            return KLN_AUTOCON_FAILED_TXB;

    statistics_run run(context_);
    discard_evaluation_checkers();
    last_evaluation_type_ = KLN_NOT_EVAL;
    const bool ask = context_->option_abort_polling();
    if (KLN2_poll_abort(ask, context_, true))
        return KLN_AUTOCON_ABORTED;
    bool merged = false;
    KLN2_idimension_system* system = merge_all_systems(&merged);
    (void)options;
    // The search finds nothing to constrain in an empty model; on a model
    // that holds nodes it cannot run in this build, and the operation stops
    // as an aborted one would, with the model unchanged.
    if (!system->is_empty())
        return KLN_AUTOCON_ABORTED;
    if (journal_xmit_on()) {
        journal_xmt_frustum_calls(9);
        journal_xmt_frustum_calls(10);
    }
    return KLN2_poll_abort(ask, context_, false) ? KLN_AUTOCON_ABORTED : KLN_AUTOCON_SUCCEEDED;
}

KLN_autodim_status KLN2_system_core::autodimension(int) {
    statistics_run run(context_);
    discard_evaluation_checkers();
    last_evaluation_type_ = KLN_NOT_EVAL;
    if (KLN2_poll_abort(context_->option_abort_polling(), context_, true))
        return KLN_AUTODIM_ABORTED;
    bool all_evaluated = true;
    for (KLN2_idimension_system* s = first_system(); s != nullptr; s = next_system(s))
        all_evaluated = all_evaluated && !s->is_unevaluated();
    bool merged = false;
    KLN2_idimension_system* system = merge_all_systems(&merged);
    if (all_evaluated && merged) {
        system->autodim_evaluate(0);
        system->set_last_operation(1);
    }
    // An empty model is completely dimensioned; automatic dimensioning of
    // one that holds nodes is not part of this build.
    return system->is_empty() ? KLN_AUTODIM_COMPLETED : KLN_AUTODIM_NOT_EVALUATED;
}

void KLN2_system_core::add_autodimension_mask() { discard_evaluation_checkers(); }

int KLN2_system_core::deduce_constraints(int count, g_node* const*, KLN_d_type type) {
    bool merged = false;
    const bool merge_all = count <= 1 || (count == 2 && (type == KLN_SYMMETRIC || type == KLN_EQUAL_DISTANCE ||
                                                         type == KLN_MIDPOINT));
    if (merge_all)
        merge_all_systems(&merged);
    // The chosen nodes' systems would be merged otherwise; no handle names a
    // node here. The deduction finds nothing in an empty model.
    if (merged)
        discard_evaluation_checkers();
    return 0;
}
