#ifndef ORVANE_PLATFORM_H
#define ORVANE_PLATFORM_H

// The few operating-system services the libraries need, in one small layer:
// a re-entrant lock, a high-resolution monotonic counter, process CPU times,
// per-thread slots and the description of the machine for journal headers.
// Compiled into each library that uses it, under that library's namespace.

#include <cstdint>
#include <mutex>
#include <string>

#ifndef ORVANE_LIB
#error "ORVANE_LIB must name the library that the platform layer is compiled into"
#endif

namespace Orvane::ORVANE_LIB::platform {

// A re-entrant lock: the thread that holds it may take it again and must
// release it as often. It can be constructed in raw storage with placement
// new (the engine takes such storage from its own allocator); it is never
// copied, so no two owners can release one lock twice.
class critical_section {
public:
    critical_section() = default;
    critical_section(const critical_section&) = delete;
    critical_section& operator=(const critical_section&) = delete;

    void enter() { m_.lock(); }
    bool try_enter() { return m_.try_lock(); }
    void leave() { m_.unlock(); }

private:
    std::recursive_mutex m_;
};

// High-resolution monotonic counter: ticks and ticks per second. The counter
// never runs backwards and is shared by all threads of the process.
std::uint64_t perf_counter();
std::uint64_t perf_frequency();

// CPU time the process has used so far, in seconds, split into user and
// system (kernel) time. False when the system cannot tell.
bool process_times(double* user_seconds, double* kernel_seconds);

// Processor time of the process in seconds, as the C library's clock() counts
// it, scaled by CLOCKS_PER_SEC.
double process_clock_seconds();

// A per-thread pointer slot. Each thread sees its own value, null until it
// sets one. valid() is false when the system had no slot left; get() then
// answers null and set() does nothing.
class tls_slot {
public:
    tls_slot();
    ~tls_slot();
    tls_slot(const tls_slot&) = delete;
    tls_slot& operator=(const tls_slot&) = delete;

    bool valid() const { return valid_; }
    void* get() const;
    void set(void* value);

private:
    unsigned key_ = 0;
    bool valid_ = false;
};

// What the machine says about itself, for the environment lines of journal
// headers. Each probe reports whether it succeeded.
struct machine_description {
    std::string cpu_brand;          // processor brand text, "Unknown" when not known
    bool cpu_brand_known = false;
    std::uint32_t fp_control_word = 0;  // floating-point control and status register
    bool fp_control_word_known = false;
    bool fma_enabled = false;       // fused multiply-add used by the maths library
    std::string os_name;            // system name, release and version
    bool os_known = false;
    std::uint64_t physical_total_bytes = 0;
    std::uint64_t physical_free_bytes = 0;
    bool memory_known = false;
};

// Probes the machine. Cheap enough to call when a journal is opened.
machine_description describe_machine();

// The number of processors the process may run on (at least 1).
unsigned processor_count();

} // namespace Orvane::ORVANE_LIB::platform

#endif
