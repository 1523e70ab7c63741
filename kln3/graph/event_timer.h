#ifndef KLN3_GRAPH_EVENT_TIMER_H
#define KLN3_GRAPH_EVENT_TIMER_H

// The log of timed events of one internal dimension system: each event is a
// name and the process clock time at which it happened. The timed abort
// controllers and phases record every question and every numerical phase
// here; the report lists the events oldest first, one per line.

#include "common/stl/stack.h"
#include "kln3/include/kln3_export.h"

#include <string>

class KLN3_API KLN3_i_event_timer_record {
public:
    virtual ~KLN3_i_event_timer_record() = default;
    // The record's report line.
    virtual std::string text() const = 0;
};

// "$,<name>,<seconds>", the time taken when the record is made.
class KLN3_API KLN3_event_timer_record : public KLN3_i_event_timer_record {
public:
    explicit KLN3_event_timer_record(const char* name);
    std::string text() const override;

    const std::string& name() const { return name_; }
    double time() const { return time_; }

private:
    std::string name_;
    double time_;
};

// The base line, then ",<value>".
class KLN3_API KLN3_event_timer_record_with_int : public KLN3_event_timer_record {
public:
    KLN3_event_timer_record_with_int(const char* name, int value) : KLN3_event_timer_record(name), value_(value) {}
    std::string text() const override;

private:
    int value_;
};

// The base line, then ",<rows>" of the phase's matrix.
class KLN3_API KLN3_event_timer_record_with_matrix_rows : public KLN3_event_timer_record {
public:
    KLN3_event_timer_record_with_matrix_rows(const char* name, int rows) : KLN3_event_timer_record(name), rows_(rows) {}
    std::string text() const override;

private:
    int rows_;
};

// The base line, then ",<attempt>,<size minus reduction>".
class KLN3_API KLN3_event_timer_record_for_last_chance_phase : public KLN3_event_timer_record {
public:
    KLN3_event_timer_record_for_last_chance_phase(const char* name, int attempt, int size_minus_reduction)
        : KLN3_event_timer_record(name), attempt_(attempt), size_(size_minus_reduction)
    {
    }
    std::string text() const override;

private:
    int attempt_;
    int size_;
};

class KLN3_API KLN3_event_timer {
public:
    KLN3_event_timer() = default;
    ~KLN3_event_timer();
    KLN3_event_timer(const KLN3_event_timer&) = delete;
    KLN3_event_timer& operator=(const KLN3_event_timer&) = delete;

    // Takes the record over; the first record switches recording on.
    void record(KLN3_i_event_timer_record* r);
    // Deletes every record; recording stays as it is.
    void clear();
    // Whether any event was ever recorded: then new abort controllers are
    // made timed.
    bool recording() const { return recording_; }
    // The lines of the records, oldest first, separated (not ended) by
    // newlines; valid until the next report.
    const std::string& report();

private:
    Orvane::kln3::zq_stl::v1::X1::stack<KLN3_i_event_timer_record*, 128> records_;
    bool recording_ = false;
    std::string report_;
};

#endif
