#ifndef KLN3_BASE_TASK_H
#define KLN3_BASE_TASK_H

// One unit of work that a task manager runs, in the calling thread or on
// one of the host's threads. A task keeps its own result; its state tells
// whether it ran: 0 when made, 1 while it runs, 2 when it has finished.
// Tasks of one batch must be independent of each other.

#include "kln3/include/kln3_export.h"

#include <atomic>

class KLN3_API KLN3_task {
public:
    KLN3_task() = default;
    KLN3_task(const KLN3_task&) = delete;
    KLN3_task& operator=(const KLN3_task&) = delete;
    virtual ~KLN3_task() = default;
    // Does the work; a kind sets the state to 1 first and to 2 at the end
    // (started() and finished()).
    virtual void run() = 0;

    int state() const { return state_.load(std::memory_order_acquire); }

protected:
    void started() { state_.store(1, std::memory_order_release); }
    void finished() { state_.store(2, std::memory_order_release); }

private:
    std::atomic<int> state_{0};
};

#endif
