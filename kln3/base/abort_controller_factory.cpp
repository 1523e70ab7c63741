#include "kln3/base/abort_controller_factory.h"

#include "kln3/base/idimension_system.h"
#include "kln3/base/solver_stage.h"
#include "kln3/graph/abort_controller.h"
#include "kln3/graph/event_timer.h"
#include "kln3/graph/timed_abort_controller.h"

int KLN3_stage_abort_status(int stage)
{
    switch (stage) {
    case KLN3_STAGE_RESOLVING: return KLN3_NODE_ABORTED_RESOLVING;
    case KLN3_STAGE_COMPUTE: return KLN3_NODE_ABORTED_COMPUTE;
    case KLN3_STAGE_STATUS_COMPUTE: return KLN3_NODE_ABORTED_STATUS_COMPUTE;
    default: return KLN3_NODE_NOT_ABORTED;
    }
}

int KLN3_kept_abort_status(int stage, int status)
{
    if (status == KLN3_NODE_NOT_ABORTED || status == KLN3_NODE_ABORTED_RESOLVING)
        return status;
    if (stage == KLN3_STAGE_COMPUTE || stage == KLN3_STAGE_STATUS_COMPUTE)
        return status;
    return KLN3_NODE_NOT_ABORTED;
}

int KLN3_worse_abort_status(int a, int b)
{
    for (int s : {KLN3_NODE_ABORTED_RESOLVING, KLN3_NODE_ABORTED_COMPUTE, KLN3_NODE_ABORTED_STATUS_COMPUTE})
        if (a == s || b == s)
            return s;
    return KLN3_NODE_NOT_ABORTED;
}

KLN3_abort_controller_factory::KLN3_abort_controller_factory(KLN3_base_frustum* const* frustum,
                                                             KLN3_application* const* application,
                                                             const KLN3_i_current_solver_stage* stage,
                                                             KLN3_idimension_system* system, KLN3_event_timer* timer)
    : frustum_(frustum), application_(application), stage_(stage), system_(system), timer_(timer)
{
}

KLN3_abort_controller_factory::~KLN3_abort_controller_factory()
{
    delete holder_;
}

// The timer's switch is read afresh for every controller made.
bool KLN3_abort_controller_factory::timed() const
{
    return timer_ && timer_->recording();
}

KLN3_i_idimsys_abort_controller* KLN3_abort_controller_factory::current_idimsys_abort_controller() const
{
    return current_;
}

KLN3_i_idimsys_abort_controller* KLN3_abort_controller_factory::create_idimsys_abort_controller()
{
    KLN3_idimsys_abort_controller* made =
        system_ && system_->solving_for_ylt_classic()
            ? new KLN3_ylt_classic_idimsys_abort_controller(frustum_, application_, system_)
            : new KLN3_idimsys_abort_controller(frustum_, application_);
    current_ = made;
    if (!holder_)
        holder_ = new KLN3_idimsys_abort_controller*(made);
    else
        *holder_ = made;
    if (timed())
        return new KLN3_timed_idimsys_abort_controller(made, timer_);
    return made;
}

KLN3_i_subdiagram_abort_controller* KLN3_abort_controller_factory::create_subdiagram_abort_controller(
    KLN3_i_idimsys_abort_controller*)
{
    if (!holder_)
        return nullptr;
    KLN3_subdiagram_abort_controller* made = system_ && system_->solving_for_ylt()
                                                 ? new KLN3_ylt_subdiagram_abort_controller(holder_)
                                                 : new KLN3_subdiagram_abort_controller(holder_);
    if (timed())
        return new KLN3_timed_subdiagram_abort_controller(made, timer_);
    return made;
}

KLN3_i_last_chance_abort_controller* KLN3_abort_controller_factory::create_last_chance_abort_controller(
    KLN3_i_idimsys_abort_controller*)
{
    if (!current_)
        return nullptr;
    const int stage = stage_ ? stage_->current() : KLN3_STAGE_NOT_SOLVING;
    const bool within_solver_phases = last_chance_mode_ == 3 ||
                                      (last_chance_mode_ == 1 && stage == KLN3_STAGE_COMPUTE) ||
                                      (last_chance_mode_ == 2 && stage == KLN3_STAGE_STATUS_COMPUTE);
    KLN3_last_chance_abort_controller* made =
        within_solver_phases ? new KLN3_no_subdiagram_nr_last_chance_abort_controller(current_, stage_)
                             : new KLN3_last_chance_abort_controller(current_, stage_);
    if (timed())
        return new KLN3_timed_last_chance_abort_controller(made, timer_);
    return made;
}
