#ifndef V6N_CORE_MUTEX_H
#define V6N_CORE_MUTEX_H

// The engine's locks. V6N_mutex is a recursive lock whose critical section
// lives in a block of the core memory; it guards per-object state (lazily
// built caches, tables, journal files). The scoped guard and the two locking
// policies of the keyed tables are built on it.

#include "v6n_export.h"

struct V6N_critical_section;

class V6N_API V6N_mutex {
public:
    V6N_mutex();
    ~V6N_mutex();
    V6N_mutex(const V6N_mutex&) = delete;
    V6N_mutex& operator=(const V6N_mutex&) = delete;

    // Blocks while another thread holds the lock; the holder may lock again
    // and the lock is free after as many unlocks. A mutex whose storage could
    // not be had locks nothing.
    void lock();
    void unlock();

private:
    V6N_critical_section* section_;
};

// A scoped lock: making it locks the mutex, destroying it unlocks it. A
// guard is never copied, so a mutex is never unlocked twice for one lock.
template <class M>
class V6N_mutex_lock_guard {
public:
    explicit V6N_mutex_lock_guard(M* mutex) : mutex_(mutex)
    {
        if (mutex_)
            mutex_->lock();
    }
    virtual ~V6N_mutex_lock_guard()
    {
        if (mutex_)
            mutex_->unlock();
    }
    V6N_mutex_lock_guard(const V6N_mutex_lock_guard&) = delete;
    V6N_mutex_lock_guard& operator=(const V6N_mutex_lock_guard&) = delete;

private:
    M* mutex_;
};

// Locking policy of a table that locks itself: the guard locks the table's
// mutex, which the policy makes in and returns to the core memory.
class V6N_API V6N_lock_guard : public V6N_mutex_lock_guard<V6N_mutex> {
public:
    explicit V6N_lock_guard(V6N_mutex* mutex) : V6N_mutex_lock_guard<V6N_mutex>(mutex) {}

    // A new mutex in a core-memory block; null when the allocation gave null.
    static V6N_mutex* create_mutex();
    // Destroys a non-null mutex and returns its block.
    static void destroy_mutex(V6N_mutex* mutex);
};

// Locking policy that locks nothing, for tables used by one thread.
class V6N_no_locking {
public:
    explicit V6N_no_locking(V6N_mutex*) {}
    static V6N_mutex* create_mutex() { return nullptr; }
    static void destroy_mutex(V6N_mutex*) {}
};

#endif
