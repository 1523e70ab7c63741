#ifndef KLN3_API_TASK_MANAGER_H
#define KLN3_API_TASK_MANAGER_H

// The task manager. kln3lib starts no threads: work that can run in
// parallel is cut into tasks, and the manager either offers them all at
// once to the host's run_multiple_tasks callback, which may run them on its
// own threads by calling KLN3_run_single_task once per task, or runs them
// one after another in the calling thread. The host sees only the address
// of a KLN3_int_task_manager; the solver's code holds it through a
// KLN3_task_manager_wrapper.
//
// While the host runs the tasks, the owner waits inside execute(), so the
// task array does not change: run_task reads it without a lock.

#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

#include <vector>

class KLN3_base_frustum;
class KLN3_g3_globals;
class KLN3_task;

class KLN3_API KLN3_int_task_manager {
public:
    // Mode 1 (run in turn) and no tasks.
    KLN3_int_task_manager(KLN3_g3_globals* globals, KLN3_base_frustum* callbacks);
    ~KLN3_int_task_manager();
    KLN3_int_task_manager(const KLN3_int_task_manager&) = delete;
    KLN3_int_task_manager& operator=(const KLN3_int_task_manager&) = delete;

    // The manager owns the task from now on.
    void add_task(KLN3_task* task) { tasks_.push_back(task); }
    // Offers the tasks to the host on execute().
    void use_frustum() { mode_ = 0; }
    int mode() const { return mode_; }
    int n_tasks() const { return static_cast<int>(tasks_.size()); }
    KLN3_g3_globals* globals() const { return globals_; }

    // Runs the tasks: mode 0 offers them to the host and runs them here
    // when the host does not (not registered, not implemented); false when
    // the host reports an error, or for an unknown mode.
    bool execute();
    // Every task has finished (true for no tasks).
    bool all_tasks_ran_ok() const;
    // Runs task index for the host; KLN3_TASK_OUTCOME_INVALID for an index
    // out of range.
    KLN3_task_outcome run_task(int index);
    // Runs every task in the calling thread; true.
    bool run_all_in_turn();

private:
    KLN3_g3_globals* globals_;
    std::vector<KLN3_task*> tasks_;
    int mode_ = 1;
    KLN3_base_frustum* callbacks_;
};

class KLN3_API KLN3_task_manager_wrapper {
public:
    KLN3_task_manager_wrapper(KLN3_g3_globals* globals, KLN3_base_frustum* callbacks);
    ~KLN3_task_manager_wrapper();
    KLN3_task_manager_wrapper(const KLN3_task_manager_wrapper&) = delete;
    KLN3_task_manager_wrapper& operator=(const KLN3_task_manager_wrapper&) = delete;

    void add_task(KLN3_task* task) { manager_->add_task(task); }
    void use_frustum() { manager_->use_frustum(); }
    bool execute() { return manager_->execute(); }
    bool all_tasks_ran_ok() const { return manager_->all_tasks_ran_ok(); }
    KLN3_int_task_manager* manager() const { return manager_; }

private:
    KLN3_int_task_manager* manager_;
};

#endif
