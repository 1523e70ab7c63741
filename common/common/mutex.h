#ifndef ORVANE_COMMON_COMMON_MUTEX_H
#define ORVANE_COMMON_COMMON_MUTEX_H

// The lock of the journal files. Both kinds are re-entrant: a thread may lock
// a mutex it already holds and must unlock it as often. The operating-system
// section is owned by exactly one mutex, so mutexes are not copied (a copy
// would release the section twice).

#include "common/common_export.h"

namespace Orvane::ORVANE_LIB::platform {
class critical_section;
}

namespace Orvane::ORVANE_LIB::common::v1 {

class ORVANE_COMMON_API mutex {
public:
    mutex();
    ~mutex();
    mutex(const mutex&) = delete;
    mutex& operator=(const mutex&) = delete;

    // Blocks while another thread holds the lock.
    void lock();
    void unlock();

private:
    platform::critical_section* section_;
};

// Behaves exactly as mutex; the name says that callers rely on re-entry.
class ORVANE_COMMON_API recursive_mutex : public mutex {
public:
    recursive_mutex() = default;
};

} // namespace Orvane::ORVANE_LIB::common::v1

#endif
