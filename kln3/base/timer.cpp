#include "kln3/base/timer.h"

#include "common/common/env_variable.h"
#include "platform/platform.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
#include <string>

namespace {

std::atomic<int> timing_level{0};
std::atomic<int> max_timing_depth{99};

// The library-level timer exists while at least one library-level
// experiment is live. Systems on several threads may time calls at once, so
// the timer, its live count and the timing level change only under this lock.
std::mutex library_lock;
KLN3_timer* library_timer = nullptr;
int live_library_experiments = 0;

// "KLN3_TIME_DLL", read once per process (static initialisation is safe
// for concurrent first use).
int time_dll_setting()
{
    static const int value = Orvane::kln3::common::v1::env_variable("KLN3_TIME_DLL", 0).value();
    return value;
}

// The reciprocal of the counter frequency, read once per process.
double seconds_per_tick()
{
    static const double value = 1.0 / static_cast<double>(Orvane::kln3::platform::perf_frequency());
    return value;
}

} // namespace

double KLN3_perf_clock(double* out)
{
    const double seconds = static_cast<double>(Orvane::kln3::platform::perf_counter()) * seconds_per_tick();
    if (out)
        *out = seconds;
    return seconds;
}

double KLN3_perf_time()
{
    struct origin {
        std::uint64_t counter;
        double frequency;
    };
    static const origin first{Orvane::kln3::platform::perf_counter(),
                              static_cast<double>(Orvane::kln3::platform::perf_frequency())};
    const std::uint64_t now = Orvane::kln3::platform::perf_counter();
    return static_cast<double>(now - first.counter) / first.frequency;
}

void KLN3_set_timing_level(int level)
{
    std::lock_guard<std::mutex> hold(library_lock);
    timing_level = level;
}

void KLN3_set_max_timing_depth(int depth)
{
    max_timing_depth = depth;
}

int KLN3_timing_level()
{
    return timing_level;
}

int KLN3_max_timing_depth()
{
    return max_timing_depth;
}

KLN3_timer::KLN3_timer() : solver_stack(new name_stack), assembly_stack(new name_stack) {}

KLN3_timer::~KLN3_timer()
{
    delete solver_stack;
    delete assembly_stack;
}

bool KLN3_timer::new_experiment(KLN3_experiment_type type, const char* name, double* start, int level)
{
    if (level > timing_level)
        return false;
    switch (type) {
    case KLN3_EXPERIMENT_SOLVER:
        if (!solver_output) {
            clock(start);
            return true;
        }
        if (solver_stack->size() >= max_timing_depth)
            return false;
        solver_stack->push(name);
        break;
    case KLN3_EXPERIMENT_ASSEMBLY:
        if (!assembly_output) {
            clock(start);
            return true;
        }
        assembly_stack->push(name);
        break;
    case KLN3_EXPERIMENT_INTERNAL:
    case KLN3_EXPERIMENT_LIBRARY:
        solver_stack->push(name);
        break;
    default:
        break;
    }
    clock(start);
    return true;
}

void KLN3_timer::output(KLN3_experiment_type type, double seconds, bool has_subtracted, double subtracted)
{
    std::string text;
    switch (type) {
    case KLN3_EXPERIMENT_SOLVER: text = "KLN3_timer <"; break;
    case KLN3_EXPERIMENT_ASSEMBLY: text = "RNV_timer <"; break;
    case KLN3_EXPERIMENT_INTERNAL: text = "INT_timer "; break;
    default: break;
    }
    name_stack* names = type == KLN3_EXPERIMENT_ASSEMBLY ? assembly_stack : solver_stack;

    // The nesting from the most recent name to the oldest; a library-level
    // report names only its own experiment.
    const int count = type == KLN3_EXPERIMENT_LIBRARY ? (names->empty() ? 0 : 1) : names->size();
    for (int i = 0; i < count; ++i) {
        const char* name = (*names)[static_cast<std::uint64_t>(i)];
        if (!name)
            break;
        if (i > 0)
            text += " - ";
        text += name;
    }

    switch (type) {
    case KLN3_EXPERIMENT_SOLVER:
        if (solver_output)
            solver_output(text.c_str(), seconds);
        break;
    case KLN3_EXPERIMENT_ASSEMBLY:
        if (assembly_output)
            assembly_output(text.c_str(), seconds);
        break;
    case KLN3_EXPERIMENT_INTERNAL:
        std::printf("%s %g\n", text.c_str(), seconds);
        break;
    case KLN3_EXPERIMENT_LIBRARY:
        std::printf("\n%s TIME %g\n", text.c_str(), seconds);
        if (has_subtracted)
            std::printf("\n%s_FRUSTUM TIME %g\n", text.c_str(), subtracted);
        break;
    default:
        break;
    }
    names->pop(nullptr);
}

KLN3_experiment::KLN3_experiment(const char*)
    : start_(std::numeric_limits<double>::quiet_NaN()), type_(KLN3_EXPERIMENT_INTERNAL)
{
}

KLN3_experiment::KLN3_experiment(const char* name, int)
    : start_(std::numeric_limits<double>::quiet_NaN()), type_(KLN3_EXPERIMENT_LIBRARY)
{
    if (time_dll_setting() <= 0)
        return;
    std::lock_guard<std::mutex> hold(library_lock);
    timing_level = 0;
    if (!library_timer) {
        library_timer = new KLN3_timer;
        library_timer->clock = &KLN3_perf_clock;
    }
    ++live_library_experiments;
    timer_ = library_timer;
    active_ = timer_->new_experiment(KLN3_EXPERIMENT_LIBRARY, name, &start_, 0);
    if (!active_) {
        // Not accepted: it will never stop, so it must not keep the timer alive.
        timer_ = nullptr;
        if (--live_library_experiments == 0) {
            delete library_timer;
            library_timer = nullptr;
        }
    }
}

KLN3_experiment::KLN3_experiment(bool solver, KLN3_timer* t, const char* name, int level)
    : timer_(t),
      start_(std::numeric_limits<double>::quiet_NaN()),
      type_(solver ? KLN3_EXPERIMENT_SOLVER : KLN3_EXPERIMENT_ASSEMBLY)
{
    if (t->clock)
        active_ = t->new_experiment(type_, name, &start_, level);
}

void KLN3_experiment::stop()
{
    if (!timer_ || !timer_->clock || !active_)
        return;
    if (type_ != KLN3_EXPERIMENT_LIBRARY) {
        double now = 0.0;
        timer_->clock(&now);
        timer_->output(type_, now - start_ - subtracted_, has_subtracted_, subtracted_);
        timer_ = nullptr;
        return;
    }
    std::lock_guard<std::mutex> hold(library_lock);
    double now = 0.0;
    timer_->clock(&now);
    timer_->output(type_, now - start_ - subtracted_, has_subtracted_, subtracted_);
    timer_ = nullptr;
    if (--live_library_experiments == 0) {
        delete library_timer;
        library_timer = nullptr;
    }
}
