#include "kln3/graph/abort_controller.h"

#include "common/matrix/matrix.h"
#include "kln3/api/base_frustum.h"
#include "kln3/base/solver_stage.h"
#include "kln3/base/ylt_information.h"
#include "kln3/numeric/subdiagram_nr.h"

#include <limits>

namespace {

using dense = Orvane::kln3::matrix::v1::matrix;

double rows_squared(const dense* m)
{
    const double rows = m ? m->n_row() : 0;
    return rows * rows;
}

} // namespace

double KLN3_matrix_rank_effort_estimator::estimate() const
{
    return rows_squared(matrix_);
}

double KLN3_solve_degenerate_linear_effort_estimator::estimate() const
{
    return rows_squared(matrix_);
}

double KLN3_solve_general_linear_effort_estimator::estimate() const
{
    return rows_squared(matrix_);
}

double KLN3_n_matrix_ranks_effort_estimator::estimate() const
{
    return k_ * rows_squared(matrix_);
}

// Phases.

// The ranks of an expected series are paid for in advance.
void KLN3_matrix_rank_abort_phase::enter()
{
    if (!controller_.expecting_ranks())
        controller_.add_effort(KLN3_matrix_rank_effort_estimator(matrix_).estimate());
}

void KLN3_expect_matrix_ranks_abort_phase::expect_n(int n)
{
    expected_ = n;
    controller_.add_effort(KLN3_n_matrix_ranks_effort_estimator(matrix_, n).estimate());
}

void KLN3_general_linear_abort_phase::enter()
{
    controller_.add_effort(KLN3_solve_general_linear_effort_estimator(matrix_).estimate());
}

void KLN3_degenerate_linear_abort_phase::enter()
{
    controller_.add_effort(KLN3_solve_degenerate_linear_effort_estimator(matrix_).estimate());
}

KLN3_last_chance_abort_phase::KLN3_last_chance_abort_phase(KLN3_last_chance_abort_controller& c, int attempt,
                                                           int size, int reduction)
    : controller_(c), attempt_(attempt), size_(size), reduction_(reduction),
      saved_accumulated_effort_(c.idimsys()->accumulated_effort()), saved_effort_(c.embedded().effort())
{
}

void KLN3_last_chance_abort_phase::enter()
{
    if (small_first_attempt()) {
        controller_.idimsys()->set_accumulated_effort(0.0);
        controller_.reset_for_resolve();
        controller_.set_asking_suppressed(true);
    }
    controller_.embedded().add_effort(KLN3_last_chance_solving_effort_estimator(size_ - reduction_).estimate());
}

void KLN3_last_chance_abort_phase::exit()
{
    if (small_first_attempt()) {
        controller_.embedded().add_effort(saved_effort_);
        KLN3_idimsys_abort_controller* idimsys = controller_.idimsys();
        idimsys->set_accumulated_effort(idimsys->accumulated_effort() + saved_accumulated_effort_);
    }
    controller_.set_asking_suppressed(false);
}

KLN3_subdiagram_solver_abort_phase::KLN3_subdiagram_solver_abort_phase(
    KLN3_no_subdiagram_nr_last_chance_abort_controller& c, const KLN3_i_subdiagram_solver_abortability* solver)
    : controller_(c), abortable_(solver && solver->abortable())
{
}

void KLN3_subdiagram_solver_abort_phase::enter()
{
    if (abortable_)
        controller_.set_active(true);
}

void KLN3_subdiagram_solver_abort_phase::exit()
{
    controller_.set_active(false);
}

// Call handlers. A "stop now" answer (0) is counted under its question.

void KLN3_abort_frustum_call_handler::count(KLN3_abort_code code)
{
    switch (code) {
    case KLN3_ABORT: ++counts_.abort; break;
    case KLN3_ABORT_OVERDEFINED_ANY: ++counts_.overdefined_any; break;
    case KLN3_ABORT_OVERDEFINED_REGIONS: ++counts_.overdefined_regions; break;
    case KLN3_ABORT_NUMERICAL_SIZE: ++counts_.numerical_size; break;
    case KLN3_ABORT_SOLVE_SIZE: ++counts_.solve_size; break;
    case KLN3_ABORT_STATUS_CALC_SIZE: ++counts_.status_calc_size; break;
    default: break;
    }
}

bool KLN3_abort_frustum_call_handler::ask_continue(KLN3_abort_code code)
{
    KLN3_base_frustum* f = frustum();
    if (!f || f->abort_continue(application(), code) != KLN3_ABORT_NOW)
        return false;
    if (code == KLN3_ABORT || code == KLN3_ABORT_OVERDEFINED_ANY || code == KLN3_ABORT_OVERDEFINED_REGIONS)
        count(code);
    return true;
}

bool KLN3_abort_frustum_call_handler::ask_stop(KLN3_abort_code code)
{
    KLN3_base_frustum* f = frustum();
    if (!f || f->abort_stop(application(), code) != KLN3_ABORT_NOW)
        return false;
    if (code == KLN3_ABORT_NUMERICAL_SIZE || code == KLN3_ABORT_SOLVE_SIZE || code == KLN3_ABORT_STATUS_CALC_SIZE)
        count(code);
    return true;
}

KLN3_abort_response_backdoor KLN3_abort_frustum_call_handler::ask_debug(KLN3_abort_code_backdoor code, double* factor)
{
    KLN3_base_frustum* f = frustum();
    if (!f)
        return static_cast<KLN3_abort_response_backdoor>(KLN3_ABORT_LATER);
    const KLN3_abort_response_backdoor answer = f->debug_abort(code, factor);
    if (static_cast<int>(code) == 0 && static_cast<int>(answer) == 0)
        count(KLN3_ABORT_NUMERICAL_SIZE);
    return answer;
}

bool KLN3_ylt_classic_abort_frustum_call_handler::ask_stop(KLN3_abort_code code)
{
    if (code == KLN3_ABORT_SOLVE_SIZE || code == KLN3_ABORT_STATUS_CALC_SIZE)
        return true;
    if (code != KLN3_ABORT_NUMERICAL_SIZE)
        return KLN3_abort_frustum_call_handler::ask_stop(code);
    KLN3_i_abort_frustum* f = system_ ? system_->ylt_kln_abort_frustum() : nullptr;
    if (!f || f->abort_stop(application(), KLN3_ABORT_NUMERICAL_SIZE) != KLN3_ABORT_NOW)
        return false;
    system_->set_ylt_abort_numerics(true);
    count(KLN3_ABORT_NUMERICAL_SIZE);
    return true;
}

// The internal-system controller.

bool KLN3_idimsys_abort_controller::generic_user_query()
{
    if (may_ask() && call_handler().ask_continue(KLN3_ABORT))
        abort();
    return aborted();
}

bool KLN3_idimsys_abort_controller::overdefined_any_user_query()
{
    // A "carry on" answer is final until the next reset.
    if (may_ask() && ask_overdefined_any_) {
        if (call_handler().ask_continue(KLN3_ABORT_OVERDEFINED_ANY))
            abort();
        else
            ask_overdefined_any_ = false;
    }
    return aborted();
}

bool KLN3_idimsys_abort_controller::overdefined_regions_user_query()
{
    if (may_ask() && call_handler().ask_continue(KLN3_ABORT_OVERDEFINED_REGIONS))
        abort();
    return aborted();
}

void KLN3_idimsys_abort_controller::reset()
{
    ask_overdefined_any_ = true;
    aborted_ = false;
    intensive_aborted_ = false;
    reset_for_computation();
    call_handler().reset_counts();
}

void KLN3_idimsys_abort_controller::reset_for_computation()
{
    last_chance_aborted_ = false;
    reset_for_jiggled_computation();
}

// The subdiagram controller.

bool KLN3_subdiagram_abort_controller::generic_user_query()
{
    return intensive_aborted() ? true : idimsys()->generic_user_query();
}

bool KLN3_subdiagram_abort_controller::numeric_user_query()
{
    if (intensive_aborted())
        return true;
    // Past the budget the host is asked whether the size is acceptable;
    // within it, whether to abort at all.
    const bool over = effort_ > budget_;
    const bool stop = over ? call_handler().ask_stop(KLN3_ABORT_NUMERICAL_SIZE)
                           : call_handler().ask_continue(KLN3_ABORT);
    if (stop) {
        if (!over)
            idimsys()->abort();
        abort_intensive();
        return true;
    }
    if (over)
        effort_ = 0.0;  // a new budget window
    return false;
}

KLN3_i_abort_phase* KLN3_subdiagram_abort_controller::create_abort_phase(const KLN3_abort_phase_request& r)
{
    switch (r.type) {
    case KLN3_ABORT_PHASE_MATRIX_RANK: return new KLN3_matrix_rank_abort_phase(*this, r.matrix);
    case KLN3_ABORT_PHASE_EXPECT_MATRIX_RANKS: return new KLN3_expect_matrix_ranks_abort_phase(*this, r.matrix);
    case KLN3_ABORT_PHASE_DEGENERATE_LINEAR: return new KLN3_degenerate_linear_abort_phase(*this, r.matrix);
    default: return new KLN3_null_abort_phase;
    }
}

// The last-chance controller.

KLN3_last_chance_abort_controller::KLN3_last_chance_abort_controller(KLN3_idimsys_abort_controller* idimsys,
                                                                     const KLN3_i_current_solver_stage* stage)
    : threshold_(idimsys->last_chance_threshold_multiplier() >= 1
                     ? threshold_unit * idimsys->last_chance_threshold_multiplier()
                     : std::numeric_limits<double>::max()),
      embedded_(idimsys), stage_(stage), idimsys_(idimsys)
{
    embedded_.set_effort(idimsys->accumulated_effort());
}

bool KLN3_last_chance_abort_controller::should_ask()
{
    const bool under = threshold_ > embedded_.effort();
    return !last_chance_aborted() && !under && !suppressed_;
}

bool KLN3_last_chance_abort_controller::unasked_answer()
{
    const bool under = threshold_ > embedded_.effort();
    return under ? last_chance_aborted() && !suppressed_ : last_chance_aborted();
}

bool KLN3_last_chance_abort_controller::solve_or_status_calc_user_query()
{
    if (!should_ask())
        return unasked_answer();
    const bool status_compute = stage_ && stage_->current() == KLN3_STAGE_STATUS_COMPUTE;
    if (call_handler().ask_stop(status_compute ? KLN3_ABORT_STATUS_CALC_SIZE : KLN3_ABORT_SOLVE_SIZE)) {
        idimsys_->set_last_chance_aborted();
        return true;
    }
    reset_for_resolve();
    idimsys_->reset_for_computation();
    return false;
}

KLN3_i_abort_phase* KLN3_last_chance_abort_controller::create_abort_phase(const KLN3_abort_phase_request& r)
{
    // A general linear solve's effort counts against this controller's
    // (embedded) effort.
    if (r.type == KLN3_ABORT_PHASE_GENERAL_LINEAR)
        return new KLN3_general_linear_abort_phase(embedded_, r.matrix);
    if (r.type == KLN3_ABORT_PHASE_LAST_CHANCE)
        return new KLN3_last_chance_abort_phase(*this, r.attempt, r.size, r.reduction);
    return embedded_.create_abort_phase(r);
}

KLN3_i_abort_phase* KLN3_no_subdiagram_nr_last_chance_abort_controller::create_abort_phase(
    const KLN3_abort_phase_request& r)
{
    if (r.type == KLN3_ABORT_PHASE_SUBDIAGRAM_SOLVER)
        return new KLN3_subdiagram_solver_abort_phase(*this, r.solver);
    return KLN3_last_chance_abort_controller::create_abort_phase(r);
}
