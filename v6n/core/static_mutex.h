#ifndef V6N_CORE_STATIC_MUTEX_H
#define V6N_CORE_STATIC_MUTEX_H

// The process-wide locks of the engine: critical sections held by value in
// static storage, made when the library is loaded and deleted at exit. Their
// regions are short and make no further locking calls; they are entered and
// left directly. Private to the engine's sources.

#include "platform/platform.h"

class V6N_static_mutex {
public:
    V6N_static_mutex() = default;
    V6N_static_mutex(const V6N_static_mutex&) = delete;
    V6N_static_mutex& operator=(const V6N_static_mutex&) = delete;

    void lock() { section_.enter(); }
    void unlock() { section_.leave(); }

private:
    Orvane::ORVANE_LIB::platform::critical_section section_;
};

// Guards the checked-pair lists of the intersecting-face finder.
extern V6N_static_mutex V6N_pair_list_lock;
// Guards the first-call set-up of V6N_perf_time.
extern V6N_static_mutex V6N_timer_lock;

#endif
