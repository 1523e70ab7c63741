#ifndef KLN2_GEOMETRY_TASK_LIST_H
#define KLN2_GEOMETRY_TASK_LIST_H

// Independent pieces of a long computation, offered to the host, which may
// run them on its own threads through the public run_single_task, or run in
// the calling thread.

#include "kln2_types.h"

#include <vector>

class KLN2_manager_globals;

class KLN2_task {
public:
    virtual ~KLN2_task() = default;
    // Runs the task: state 1 while it runs, 2 when it has finished.
    virtual void run() = 0;
    int state = 0;

protected:
    KLN2_task() = default;
    KLN2_task(const KLN2_task&) = delete;
    KLN2_task& operator=(const KLN2_task&) = delete;
};

class KLN2_task_list {
public:
    // Mode 1 runs in the calling thread, mode 0 offers the tasks to the host.
    KLN2_task_list(KLN2_manager_globals* context, int mode) : context_(context), mode_(mode) {}
    ~KLN2_task_list();
    KLN2_task_list(const KLN2_task_list&) = delete;
    KLN2_task_list& operator=(const KLN2_task_list&) = delete;

    // Takes ownership.
    void add(KLN2_task* task) { tasks_.push_back(task); }
    int count() const { return static_cast<int>(tasks_.size()); }

    // The tasks ran, or the host accepted them.
    bool run();
    KLN_task_outcome run_task(int index);
    bool run_all_here();
    bool all_finished() const;

private:
    KLN2_manager_globals* context_;
    std::vector<KLN2_task*> tasks_;
    int mode_;
};

#endif
