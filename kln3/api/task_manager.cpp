#include "kln3/api/task_manager.h"

#include "kln3/api/base_frustum.h"
#include "kln3/base/task.h"

KLN3_int_task_manager::KLN3_int_task_manager(KLN3_g3_globals* globals, KLN3_base_frustum* callbacks)
    : globals_(globals), callbacks_(callbacks)
{
}

KLN3_int_task_manager::~KLN3_int_task_manager()
{
    for (KLN3_task* t : tasks_)
        delete t;
    tasks_.clear();
}

bool KLN3_int_task_manager::execute()
{
    if (mode_ == 1)
        return run_all_in_turn();
    if (mode_ != 0)
        return false;
    const KLN3_f_outcome outcome =
        callbacks_ ? callbacks_->run_multiple_tasks(n_tasks(), this) : KLN3_F_OUTCOME_NOT_REGISTERED;
    switch (outcome) {
    case KLN3_F_OUTCOME_OK: return true;
    case KLN3_F_OUTCOME_NOT_IMPLEMENTED:
    case KLN3_F_OUTCOME_NOT_REGISTERED: return run_all_in_turn();
    default: return false;
    }
}

bool KLN3_int_task_manager::all_tasks_ran_ok() const
{
    for (const KLN3_task* t : tasks_)
        if (t->state() != 2)
            return false;
    return true;
}

KLN3_task_outcome KLN3_int_task_manager::run_task(int index)
{
    if (index < 0 || index >= n_tasks())
        return KLN3_TASK_OUTCOME_INVALID;
    tasks_[static_cast<std::size_t>(index)]->run();
    return KLN3_TASK_OUTCOME_OK;
}

bool KLN3_int_task_manager::run_all_in_turn()
{
    for (int i = 0; i < n_tasks(); ++i)
        tasks_[static_cast<std::size_t>(i)]->run();
    return true;
}

KLN3_task_manager_wrapper::KLN3_task_manager_wrapper(KLN3_g3_globals* globals, KLN3_base_frustum* callbacks)
    : manager_(new KLN3_int_task_manager(globals, callbacks))
{
}

KLN3_task_manager_wrapper::~KLN3_task_manager_wrapper()
{
    delete manager_;
    manager_ = nullptr;
}
