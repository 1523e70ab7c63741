#ifndef TESTS_KLN3_ANALYSIS_SMALL_STACK_H
#define TESTS_KLN3_ANALYSIS_SMALL_STACK_H

// Runs a task on a thread whose stack is far smaller than the main thread's,
// as a host's worker thread may be: a walk that recursed once per node of a
// long chain would overflow it.

#include <pthread.h>

#include <functional>

inline bool run_on_small_stack(const std::function<void()>& task, std::size_t stack_bytes = 256 * 1024)
{
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_attr_setstacksize(&attr, stack_bytes);
    pthread_t thread;
    auto body = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    const bool started = pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&task)) == 0;
    pthread_attr_destroy(&attr);
    if (started)
        pthread_join(thread, nullptr);
    return started;
}

#endif
