#include "platform/platform.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <xmmintrin.h>
#endif

namespace Orvane::ORVANE_LIB::platform {

std::uint64_t perf_counter()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::uint64_t perf_frequency()
{
    return 1000000000ull;  // the counter ticks in nanoseconds
}

bool process_times(double* user_seconds, double* kernel_seconds)
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return false;
    if (user_seconds)
        *user_seconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6;
    if (kernel_seconds)
        *kernel_seconds = usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
    return true;
}

double process_clock_seconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

tls_slot::tls_slot()
{
    pthread_key_t key;
    if (pthread_key_create(&key, nullptr) == 0) {
        key_ = static_cast<unsigned>(key);
        valid_ = true;
    }
}

tls_slot::~tls_slot()
{
    if (valid_)
        pthread_key_delete(static_cast<pthread_key_t>(key_));
}

void* tls_slot::get() const
{
    return valid_ ? pthread_getspecific(static_cast<pthread_key_t>(key_)) : nullptr;
}

void tls_slot::set(void* value)
{
    if (valid_)
        pthread_setspecific(static_cast<pthread_key_t>(key_), value);
}

namespace {

// The brand text from the processor's extended identification leaves
// 0x80000002 to 0x80000004, when the highest extended leaf reaches them.
bool probe_cpu_brand(std::string& brand)
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(0x80000000u, &a, &b, &c, &d) || a < 0x80000004u)
        return false;
    char text[49] = {};
    for (unsigned leaf = 0; leaf < 3; ++leaf) {
        __get_cpuid(0x80000002u + leaf, &a, &b, &c, &d);
        const unsigned regs[4] = {a, b, c, d};
        std::memcpy(text + 16 * leaf, regs, 16);
    }
    brand = text;
    return true;
#else
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos) {
                brand = line.substr(colon + 2);
                return true;
            }
        }
    }
    return false;
#endif
}

bool probe_os(std::string& text)
{
    utsname names{};
    if (uname(&names) != 0)
        return false;
    text = std::string(names.sysname) + " " + names.release + " " + names.version +
           " " + names.machine;
    return true;
}

} // namespace

machine_description describe_machine()
{
    machine_description m;
    m.cpu_brand = "Unknown";
    std::string brand;
    if (probe_cpu_brand(brand)) {
        m.cpu_brand = brand;
        m.cpu_brand_known = true;
    }
#if defined(__x86_64__) || defined(__i386__)
    m.fp_control_word = _mm_getcsr();
    m.fp_control_word_known = true;
    __builtin_cpu_init();
    m.fma_enabled = __builtin_cpu_supports("fma");
#endif
    m.os_known = probe_os(m.os_name);
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long free_pages = sysconf(_SC_AVPHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && free_pages >= 0 && page_size > 0) {
        m.physical_total_bytes = static_cast<std::uint64_t>(pages) * page_size;
        m.physical_free_bytes = static_cast<std::uint64_t>(free_pages) * page_size;
        m.memory_known = true;
    }
    return m;
}

unsigned processor_count()
{
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1u : n;
}

} // namespace Orvane::ORVANE_LIB::platform
