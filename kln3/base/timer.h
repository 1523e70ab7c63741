#ifndef KLN3_BASE_TIMER_H
#define KLN3_BASE_TIMER_H

// Timing of the 3D solver's phases. A KLN3_experiment is a scoped
// measurement: it starts when constructed and reports when stopped or
// destroyed, through a KLN3_timer that keeps the names of the experiments in
// progress so that a report names the whole nesting. Library-level timing of
// whole calls is switched on for the process by the environment variable
// "KLN3_TIME_DLL" and printed to standard output.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"

enum KLN3_experiment_type {
    KLN3_EXPERIMENT_SOLVER = 0,    // reported to the solver output, "KLN3_timer <"
    KLN3_EXPERIMENT_ASSEMBLY = 1,  // reported to the assembly output, "RNV_timer <"
    KLN3_EXPERIMENT_INTERNAL = 2,  // printed, "INT_timer "
    KLN3_EXPERIMENT_LIBRARY = 3    // a whole call, printed with " TIME "
};

// Reads the current time in seconds into *out and returns it.
using KLN3_clock_function = double (*)(double* out);
// Receives the text of a report and the seconds measured.
using KLN3_timer_output_function = void (*)(const char* text, double seconds);

class KLN3_API KLN3_timer {
public:
    using name_stack = Orvane::kln3::zq_stl::v1::X1::stack<const char*, 128>;

    KLN3_timer();
    ~KLN3_timer();
    KLN3_timer(const KLN3_timer&) = delete;
    KLN3_timer& operator=(const KLN3_timer&) = delete;

    // Whether an experiment of this type, name and level is accepted; when
    // it is, the clock is read into *start.
    bool new_experiment(KLN3_experiment_type type, const char* name, double* start, int level);
    // Builds and delivers the report, then forgets the most recent name of
    // the type's stack.
    void output(KLN3_experiment_type type, double seconds, bool has_subtracted, double subtracted);

    name_stack* solver_stack;    // names of experiments of types 0, 2 and 3 in progress
    name_stack* assembly_stack;  // names of experiments of type 1 in progress
    KLN3_clock_function clock = nullptr;  // null: the timer is off
    KLN3_timer_output_function solver_output = nullptr;
    KLN3_timer_output_function assembly_output = nullptr;
};

class KLN3_API KLN3_experiment {
public:
    // An internal experiment that measures nothing.
    explicit KLN3_experiment(const char* name);
    // A library-level experiment (a whole call), active only while
    // "KLN3_TIME_DLL" holds a positive integer. The level is not used.
    KLN3_experiment(const char* name, int level);
    // A solver (solver true) or assembly experiment on timer t (not null).
    KLN3_experiment(bool solver, KLN3_timer* t, const char* name, int level);
    KLN3_experiment(const KLN3_experiment&) = delete;
    KLN3_experiment& operator=(const KLN3_experiment&) = delete;
    ~KLN3_experiment() { stop(); }

    // Reports once; later calls do nothing.
    void stop();
    // Time to leave out of the report (for example time spent in the host).
    void subtract(double seconds)
    {
        subtracted_ += seconds;
        has_subtracted_ = true;
    }

    bool active() const { return active_; }

private:
    KLN3_timer* timer_ = nullptr;
    double start_;
    KLN3_experiment_type type_;
    bool active_ = false;
    double subtracted_ = 0.0;
    bool has_subtracted_ = false;
};

// Seconds since the first call in the process, from the performance counter.
KLN3_API double KLN3_perf_time();

// The performance-counter clock of the timers: the counter in seconds.
KLN3_API double KLN3_perf_clock(double* out);

// Process-wide timing settings (debug entry points): the level above which
// experiments are not timed (0 at first) and the deepest nesting of solver
// experiments that is reported (99 at first).
KLN3_API void KLN3_set_timing_level(int level);
KLN3_API void KLN3_set_max_timing_depth(int depth);
int KLN3_timing_level();
int KLN3_max_timing_depth();

#endif
