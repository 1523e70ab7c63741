#include "v6n/collision/perf_time.h"

#include <atomic>
#include <cstdint>

#include "platform/platform.h"
#include "v6n/core/static_mutex.h"

namespace {

std::atomic<bool> started{false};
std::uint64_t start_ticks = 0;
double ticks_per_second = 1.0;

} // namespace

double V6N_perf_time()
{
    namespace platform = Orvane::ORVANE_LIB::platform;
    if (!started.load(std::memory_order_acquire)) {
        V6N_timer_lock.lock();
        if (!started.load(std::memory_order_relaxed)) {
            ticks_per_second = static_cast<double>(platform::perf_frequency());
            start_ticks = platform::perf_counter();
            started.store(true, std::memory_order_release);
        }
        V6N_timer_lock.unlock();
    }
    return static_cast<double>(platform::perf_counter() - start_ticks) / ticks_per_second;
}
