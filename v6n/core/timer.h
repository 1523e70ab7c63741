#ifndef V6N_CORE_TIMER_H
#define V6N_CORE_TIMER_H

// Timing of the engine's own work in named sections. Timing is off until a
// timer is made the world's current one; then every timed operation reports
// its elapsed time to functions supplied from outside: by the host through
// the debug interface (V6N_timer) or by the assembly library (V6N_RN_timer).
//
// Levels: 0 for the world's public operations, 1 for their main stages, 2 for
// inner steps. Only sections whose level is not above V6N_timing_level (0)
// are opened on a V6N_timer.

#include "v6n/core/mutex.h"
#include "v6n_export.h"

class VZ_stack;
class VZ_world;

// The process-wide timing level; no code changes it.
extern V6N_API int V6N_timing_level;

class V6N_API V6N_basic_timer {
public:
    // Stores the current time at the given address.
    using time_function = void (*)(double* now);
    // Receives a section's label and its elapsed time.
    using report_function = void (*)(const char* label, double elapsed);

    V6N_basic_timer() : time_(nullptr), report_(nullptr) {}

    virtual void end_section(double elapsed) = 0;
    virtual bool is_rn_timer() const = 0;
    virtual ~V6N_basic_timer() {}
    // Opens a section; true when it is opened and must be closed.
    virtual bool start_section(const char* name, double* start, int level) = 0;

    void set_functions(time_function time, report_function report)
    {
        time_ = time;
        report_ = report;
    }
    time_function time() const { return time_; }
    report_function report() const { return report_; }

    // The current time through the time function; 0 without one.
    double now() const;

protected:
    time_function time_;
    report_function report_;
};

// The host's timer. Open sections are kept on a stack of the callers' name
// pointers (not copies: callers pass string literals); a section's label is
// "V6N_timer <" followed by the open names from the innermost out, joined by
// " - ".
class V6N_API V6N_timer : public V6N_basic_timer {
public:
    static constexpr int label_size = 2048;

    V6N_timer();
    ~V6N_timer() override;

    void end_section(double elapsed) override;
    bool is_rn_timer() const override { return false; }
    bool start_section(const char* name, double* start, int level) override;

    // Writes the label of the innermost open section into `label` (at most
    // label_size - 1 characters); takes the timer's lock.
    void build_label(char* label, int size);

private:
    VZ_stack* names_;
    V6N_mutex mutex_;
};

// The assembly library's timer: opens and closes sections through the
// timing entries of its owner world's assembly callback table.
class V6N_API V6N_RN_timer : public V6N_basic_timer {
public:
    explicit V6N_RN_timer(VZ_world* owner) : owner_(owner) {}

    void end_section(double elapsed) override;
    bool is_rn_timer() const override { return true; }
    bool start_section(const char* name, double* start, int level) override;

    VZ_world* owner() const { return owner_; }

private:
    VZ_world* owner_;
};

// The record a timed operation keeps on its stack. Opening copies the
// current timer and starts a section on it; closing reports the elapsed time.
// A scope left without an explicit close closes itself.
class V6N_API V6N_timer_scope {
public:
    V6N_timer_scope(V6N_basic_timer* current, const char* name, int level);
    ~V6N_timer_scope() { close(*this); }
    V6N_timer_scope(const V6N_timer_scope&) = delete;
    V6N_timer_scope& operator=(const V6N_timer_scope&) = delete;

    // Reports the section's elapsed time; a closed scope closes as a no-op.
    static void close(V6N_timer_scope& scope);

    V6N_basic_timer* timer;
    double start;
};

#endif
