#ifndef KLN2_UTIL_TIMER_H
#define KLN2_UTIL_TIMER_H

#include "kln2_export.h"

#include <cstdint>

// Timers in ticks of a time source, performance time in seconds, and small
// bit and comparison helpers.

// The time source of a timer: process time (kernel plus user) or elapsed
// (wall-clock) time. Any value other than 1 selects elapsed time.
enum QTW_TIMER_TYPE : int { QTW_ELAPSED_TIME = 0, QTW_PROCESS_TIME = 1 };

// Measures elapsed or process time. A timer runs from its construction;
// `stop` pauses it, `start` resumes it and `reset` clears the time gathered
// without changing whether it runs. A timer belongs to one thread.
class KLN2_API QTW_timer {
public:
    using tick_source = std::int64_t (*)();

    QTW_timer();
    explicit QTW_timer(QTW_TIMER_TYPE type);
    QTW_timer(const QTW_timer&) = default;
    QTW_timer& operator=(const QTW_timer&) = default;
    QTW_timer(QTW_timer&&) = default;
    QTW_timer& operator=(QTW_timer&&) = default;

    void start();
    // Pauses the timer; returns the seconds gathered so far.
    double stop();
    // The seconds since the last start, stop, lap or reset (0 when stopped),
    // which are added to the time gathered.
    double lap();
    // Seconds gathered, including the running span.
    double read() const;
    operator double() const { return read(); }
    std::int64_t read_ticks() const;
    void reset();
    bool running() const { return running_ != 0; }

private:
    double ticks_to_secs(std::int64_t t) const { return static_cast<double>(t) / ticks_per_second_; }

    std::int64_t start_ = 0;        // tick count at the last start, stop, lap or reset
    std::int64_t accumulated_ = 0;  // ticks gathered while running
    unsigned char running_ = 0;
    double ticks_per_second_ = 1.0;
    tick_source source_ = nullptr;
};

// Seconds since the first call of this function in the process.
KLN2_API double QTW_perf_time();

class KLN2_API QTW_utils {
public:
    // Every bit of the mask is set in the value (true for an empty mask).
    static bool bit_set(int mask, unsigned int value) { return bit_set(static_cast<unsigned int>(mask), value); }
    static bool bit_set(unsigned int mask, unsigned int value) { return (value & mask) == mask; }
    static void set_bit(int mask, unsigned int* word) { set_bit(static_cast<unsigned int>(mask), word); }
    static void set_bit(unsigned int mask, unsigned int* word) { *word |= mask; }
    static void unset_bit(int mask, unsigned int* word) { unset_bit(static_cast<unsigned int>(mask), word); }
    static void unset_bit(unsigned int mask, unsigned int* word) { *word &= ~mask; }
    // a when a > b, else b (so b when either is not a number).
    static double max(double a, double b) { return a > b ? a : b; }
    // a when a < b, else b.
    static double min(double a, double b) { return a < b ? a : b; }
};

#endif
