#include "kln2/geometry/task_list.h"

#include "kln2/api/frustum_callers.h"

KLN2_task_list::~KLN2_task_list() {
    for (KLN2_task*& task : tasks_) {
        delete task;
        task = nullptr;
    }
}

bool KLN2_task_list::run() {
    if (mode_ == 1)
        return run_all_here();
    if (mode_ != 0)
        return false;
    switch (KLN2_fru_run_multiple_tasks(count(), this, context_)) {
    case KLN_F_OUTCOME_OK:
        return true;
    case KLN_F_OUTCOME_NOT_IMPLEMENTED:
    case KLN_F_OUTCOME_NOT_REGISTERED:
        return run_all_here();
    default:
        return false;
    }
}

KLN_task_outcome KLN2_task_list::run_task(int index) {
    if (index < 0 || index >= count())
        return KLN_TASK_OUTCOME_INVALID;
    tasks_[static_cast<std::size_t>(index)]->run();
    return KLN_TASK_OUTCOME_OK;
}

bool KLN2_task_list::run_all_here() {
    for (KLN2_task* task : tasks_)
        task->run();
    return true;
}

bool KLN2_task_list::all_finished() const {
    for (const KLN2_task* task : tasks_)
        if (task->state != 2)
            return false;
    return true;
}
