#include "kln2/util/timer.h"

#include "platform/platform.h"

#include <cmath>

namespace platform = Orvane::kln2::platform;

namespace {

// Process-wide bases of the two tick sources. Each is read once, by the first
// timer of its kind; function-local statics make that first read safe when
// several threads make their first timers at once. The counter frequency is
// kept in full (it is not narrowed to 32 bits).
struct elapsed_base {
    std::int64_t counter;
    double frequency;
};

const elapsed_base& elapsed() {
    static const elapsed_base base{static_cast<std::int64_t>(platform::perf_counter()),
                                   static_cast<double>(platform::perf_frequency())};
    return base;
}

// Process time in units of 100 nanoseconds.
constexpr double process_ticks_per_second = 10000000.0;

std::int64_t process_ticks_now() {
    double user = 0.0, kernel = 0.0;
    if (!platform::process_times(&user, &kernel))
        return 0;
    return static_cast<std::int64_t>(std::llround((user + kernel) * process_ticks_per_second));
}

std::int64_t process_base() {
    static const std::int64_t base = process_ticks_now();
    return base;
}

std::int64_t elapsed_ticks() {
    return static_cast<std::int64_t>(platform::perf_counter()) - elapsed().counter;
}

std::int64_t process_ticks() { return process_ticks_now() - process_base(); }

} // namespace

QTW_timer::QTW_timer() : QTW_timer(QTW_ELAPSED_TIME) {}

QTW_timer::QTW_timer(QTW_TIMER_TYPE type) {
    if (type == QTW_PROCESS_TIME) {
        process_base();
        source_ = process_ticks;
        ticks_per_second_ = process_ticks_per_second;
    } else {
        source_ = elapsed_ticks;
        ticks_per_second_ = elapsed().frequency;
    }
    start_ = source_();
    accumulated_ = 0;
    running_ = 1;
}

void QTW_timer::start() {
    const std::int64_t t = source_();
    if (running_)
        accumulated_ += t - start_;
    start_ = t;
    running_ = 1;
}

double QTW_timer::stop() {
    const std::int64_t t = source_();
    if (running_)
        accumulated_ += t - start_;
    start_ = t;
    running_ = 0;
    return ticks_to_secs(accumulated_);
}

double QTW_timer::lap() {
    const std::int64_t t = source_();
    const std::int64_t span = running_ ? t - start_ : 0;
    accumulated_ += span;
    start_ = t;
    return ticks_to_secs(span);
}

std::int64_t QTW_timer::read_ticks() const {
    std::int64_t ticks = accumulated_;
    if (running_)
        ticks += source_() - start_;
    return ticks;
}

double QTW_timer::read() const { return ticks_to_secs(read_ticks()); }

void QTW_timer::reset() {
    start_ = source_();
    accumulated_ = 0;
}

double QTW_perf_time() {
    static const elapsed_base first{static_cast<std::int64_t>(platform::perf_counter()),
                                    static_cast<double>(platform::perf_frequency())};
    const std::int64_t now = static_cast<std::int64_t>(platform::perf_counter());
    return static_cast<double>(now - first.counter) * (1.0 / first.frequency);
}
