#include "kln3/graph/timed_abort_controller.h"

#include "common/matrix/matrix.h"
#include "kln3/graph/event_timer.h"

namespace {

void record(KLN3_event_timer* timer, KLN3_i_event_timer_record* r)
{
    if (timer)
        timer->record(r);
    else
        delete r;
}

void record(KLN3_event_timer* timer, const char* name)
{
    if (timer)
        timer->record(new KLN3_event_timer_record(name));
}

int rows_of(const Orvane::kln3::matrix::v1::matrix* m)
{
    return m ? m->n_row() : 0;
}

template <typename Interface, typename Timed>
KLN3_i_abort_phase* wrap(KLN3_i_abort_phase* phase, KLN3_event_timer* timer)
{
    if (Interface* p = dynamic_cast<Interface*>(phase))
        return new Timed(timer, p);
    delete phase;
    return new KLN3_null_abort_phase;
}

} // namespace

void KLN3_timed_matrix_rank_abort_phase::enter()
{
    record(timer_, new KLN3_event_timer_record_with_matrix_rows("KLN3_i_matrix_rank_abort_phase::enter",
                                                                rows_of(wrapped_->matrix())));
    wrapped_->enter();
}

void KLN3_timed_matrix_rank_abort_phase::exit()
{
    record(timer_, "KLN3_i_matrix_rank_abort_phase::exit");
    wrapped_->exit();
}

void KLN3_timed_expect_matrix_ranks_abort_phase::enter()
{
    record(timer_, new KLN3_event_timer_record_with_matrix_rows("KLN3_i_expect_matrix_ranks_abort_phase::enter",
                                                                rows_of(wrapped_->matrix())));
    wrapped_->enter();
}

void KLN3_timed_expect_matrix_ranks_abort_phase::exit()
{
    record(timer_, "KLN3_i_expect_matrix_ranks_abort_phase::exit");
    wrapped_->exit();
}

void KLN3_timed_expect_matrix_ranks_abort_phase::expect_n(int n)
{
    record(timer_, new KLN3_event_timer_record_with_int("KLN3_i_expect_matrix_ranks_abort_phase::expect_n", n));
    wrapped_->expect_n(n);
}

void KLN3_timed_general_linear_abort_phase::enter()
{
    record(timer_, new KLN3_event_timer_record_with_matrix_rows("KLN3_i_general_linear_abort_phase::enter",
                                                                rows_of(wrapped_->matrix())));
    wrapped_->enter();
}

void KLN3_timed_general_linear_abort_phase::exit()
{
    record(timer_, "KLN3_i_general_linear_abort_phase::exit");
    wrapped_->exit();
}

void KLN3_timed_degenerate_linear_abort_phase::enter()
{
    record(timer_, new KLN3_event_timer_record_with_matrix_rows("KLN3_i_degenerate_linear_abort_phase::enter",
                                                                rows_of(wrapped_->matrix())));
    wrapped_->enter();
}

void KLN3_timed_degenerate_linear_abort_phase::exit()
{
    record(timer_, "KLN3_i_degenerate_linear_abort_phase::exit");
    wrapped_->exit();
}

void KLN3_timed_last_chance_abort_phase::enter()
{
    record(timer_, new KLN3_event_timer_record_for_last_chance_phase(
                       "KLN3_i_last_chance_abort_phase::enter", wrapped_->attempt(), wrapped_->size_minus_reduction()));
    wrapped_->enter();
}

void KLN3_timed_last_chance_abort_phase::exit()
{
    record(timer_, "KLN3_i_last_chance_abort_phase::exit");
    wrapped_->exit();
}

void KLN3_timed_subdiagram_solver_abort_phase::enter()
{
    record(timer_, new KLN3_event_timer_record_with_int("KLN3_i_subdiagram_solver_abort_phase::enter",
                                                        wrapped_->abortable() ? 1 : 0));
    wrapped_->enter();
}

void KLN3_timed_subdiagram_solver_abort_phase::exit()
{
    record(timer_, "KLN3_i_subdiagram_solver_abort_phase::exit");
    wrapped_->exit();
}

KLN3_i_abort_phase* KLN3_timed_abort_phase(const KLN3_abort_phase_request& r, KLN3_i_abort_phase* phase,
                                           KLN3_event_timer* timer)
{
    switch (r.type) {
    case KLN3_ABORT_PHASE_MATRIX_RANK:
        return wrap<KLN3_i_matrix_rank_abort_phase, KLN3_timed_matrix_rank_abort_phase>(phase, timer);
    case KLN3_ABORT_PHASE_EXPECT_MATRIX_RANKS:
        return wrap<KLN3_i_expect_matrix_ranks_abort_phase, KLN3_timed_expect_matrix_ranks_abort_phase>(phase, timer);
    case KLN3_ABORT_PHASE_GENERAL_LINEAR:
        return wrap<KLN3_i_general_linear_abort_phase, KLN3_timed_general_linear_abort_phase>(phase, timer);
    case KLN3_ABORT_PHASE_DEGENERATE_LINEAR:
        return wrap<KLN3_i_degenerate_linear_abort_phase, KLN3_timed_degenerate_linear_abort_phase>(phase, timer);
    case KLN3_ABORT_PHASE_LAST_CHANCE:
        return wrap<KLN3_i_last_chance_abort_phase, KLN3_timed_last_chance_abort_phase>(phase, timer);
    case KLN3_ABORT_PHASE_SUBDIAGRAM_SOLVER:
        return wrap<KLN3_i_subdiagram_solver_abort_phase, KLN3_timed_subdiagram_solver_abort_phase>(phase, timer);
    default:
        delete phase;
        return new KLN3_null_abort_phase;
    }
}

// Each operation records its event under the interface's name, then passes on.

void KLN3_timed_idimsys_abort_controller::event(const char* name)
{
    record(timer_, name);
}

bool KLN3_timed_idimsys_abort_controller::generic_user_query()
{
    event("KLN3_i_idimsys_abort_controller::generic_user_query");
    return wrapped_->generic_user_query();
}

bool KLN3_timed_idimsys_abort_controller::aborted()
{
    event("KLN3_i_idimsys_abort_controller::aborted");
    return wrapped_->aborted();
}

bool KLN3_timed_idimsys_abort_controller::intensive_aborted()
{
    event("KLN3_i_idimsys_abort_controller::intensive_aborted");
    return wrapped_->intensive_aborted();
}

bool KLN3_timed_idimsys_abort_controller::overdefined_any_user_query()
{
    event("KLN3_i_idimsys_abort_controller::overdefined_any_user_query");
    return wrapped_->overdefined_any_user_query();
}

bool KLN3_timed_idimsys_abort_controller::overdefined_regions_user_query()
{
    event("KLN3_i_idimsys_abort_controller::overdefined_regions_user_query");
    return wrapped_->overdefined_regions_user_query();
}

void KLN3_timed_idimsys_abort_controller::abort()
{
    event("KLN3_i_idimsys_abort_controller::abort");
    wrapped_->abort();
}

void KLN3_timed_idimsys_abort_controller::reset()
{
    event("KLN3_i_idimsys_abort_controller::reset");
    wrapped_->reset();
}

void KLN3_timed_idimsys_abort_controller::reset_for_computation()
{
    event("KLN3_i_idimsys_abort_controller::reset_for_computation");
    wrapped_->reset_for_computation();
}

void KLN3_timed_idimsys_abort_controller::reset_for_jiggled_computation()
{
    event("KLN3_i_idimsys_abort_controller::reset_for_jiggled_computation");
    wrapped_->reset_for_jiggled_computation();
}

void KLN3_timed_idimsys_abort_controller::set_last_chance_threshold_multiplier(int m)
{
    event("KLN3_i_idimsys_abort_controller::set_last_chance_threshold_multiplier");
    wrapped_->set_last_chance_threshold_multiplier(m);
}

KLN3_backdoor_user_aborted_call_log KLN3_timed_idimsys_abort_controller::get_aborted_call_log()
{
    event("KLN3_i_idimsys_abort_controller::get_aborted_call_log");
    return wrapped_->get_aborted_call_log();
}

void KLN3_timed_subdiagram_abort_controller::event(const char* name)
{
    record(timer_, name);
}

bool KLN3_timed_subdiagram_abort_controller::generic_user_query()
{
    event("KLN3_i_subdiagram_abort_controller::generic_user_query");
    return wrapped_->generic_user_query();
}

bool KLN3_timed_subdiagram_abort_controller::aborted()
{
    event("KLN3_i_subdiagram_abort_controller::aborted");
    return wrapped_->aborted();
}

bool KLN3_timed_subdiagram_abort_controller::intensive_aborted()
{
    event("KLN3_i_subdiagram_abort_controller::intensive_aborted");
    return wrapped_->intensive_aborted();
}

bool KLN3_timed_subdiagram_abort_controller::numeric_user_query()
{
    event("KLN3_i_subdiagram_abort_controller::numeric_user_query");
    return wrapped_->numeric_user_query();
}

bool KLN3_timed_subdiagram_abort_controller::solve_or_status_calc_user_query()
{
    event("KLN3_i_subdiagram_abort_controller::solve_or_status_calc_user_query");
    return wrapped_->solve_or_status_calc_user_query();
}

void KLN3_timed_subdiagram_abort_controller::try_harder()
{
    event("KLN3_i_subdiagram_abort_controller::try_harder");
    wrapped_->try_harder();
}

KLN3_i_abort_phase* KLN3_timed_subdiagram_abort_controller::create_abort_phase(const KLN3_abort_phase_request& r)
{
    event("KLN3_i_subdiagram_abort_controller::create_abort_phase");
    return KLN3_timed_abort_phase(r, wrapped_->create_abort_phase(r), timer_);
}

void KLN3_timed_subdiagram_abort_controller::abort_intensive()
{
    event("KLN3_i_subdiagram_abort_controller::abort_intensive");
    wrapped_->abort_intensive();
}

void KLN3_timed_subdiagram_abort_controller::reset_for_resolve()
{
    event("KLN3_i_subdiagram_abort_controller::reset_for_resolve");
    wrapped_->reset_for_resolve();
}

void KLN3_timed_last_chance_abort_controller::event(const char* name)
{
    record(timer_, name);
}

bool KLN3_timed_last_chance_abort_controller::generic_user_query()
{
    event("KLN3_i_last_chance_abort_controller::generic_user_query");
    return wrapped_->generic_user_query();
}

bool KLN3_timed_last_chance_abort_controller::aborted()
{
    event("KLN3_i_last_chance_abort_controller::aborted");
    return wrapped_->aborted();
}

bool KLN3_timed_last_chance_abort_controller::intensive_aborted()
{
    event("KLN3_i_last_chance_abort_controller::intensive_aborted");
    return wrapped_->intensive_aborted();
}

bool KLN3_timed_last_chance_abort_controller::numeric_user_query()
{
    event("KLN3_i_last_chance_abort_controller::numeric_user_query");
    return wrapped_->numeric_user_query();
}

bool KLN3_timed_last_chance_abort_controller::solve_or_status_calc_user_query()
{
    event("KLN3_i_last_chance_abort_controller::solve_or_status_calc_user_query");
    return wrapped_->solve_or_status_calc_user_query();
}

void KLN3_timed_last_chance_abort_controller::try_harder()
{
    event("KLN3_i_last_chance_abort_controller::try_harder");
    wrapped_->try_harder();
}

KLN3_i_abort_phase* KLN3_timed_last_chance_abort_controller::create_abort_phase(const KLN3_abort_phase_request& r)
{
    event("KLN3_i_last_chance_abort_controller::create_abort_phase");
    return KLN3_timed_abort_phase(r, wrapped_->create_abort_phase(r), timer_);
}

void KLN3_timed_last_chance_abort_controller::abort_intensive()
{
    event("KLN3_i_last_chance_abort_controller::abort_intensive");
    wrapped_->abort_intensive();
}

void KLN3_timed_last_chance_abort_controller::reset_for_resolve()
{
    event("KLN3_i_last_chance_abort_controller::reset_for_resolve");
    wrapped_->reset_for_resolve();
}

bool KLN3_timed_last_chance_abort_controller::last_chance_aborted()
{
    event("KLN3_i_last_chance_abort_controller::last_chance_aborted");
    return wrapped_->last_chance_aborted();
}

void KLN3_timed_last_chance_abort_controller::update_after_solve()
{
    event("KLN3_i_last_chance_abort_controller::update_after_solve");
    wrapped_->update_after_solve();
}
