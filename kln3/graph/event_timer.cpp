#include "kln3/graph/event_timer.h"

#include <ctime>
#include <sstream>

KLN3_event_timer_record::KLN3_event_timer_record(const char* name)
    : name_(name ? name : ""), time_(static_cast<double>(std::clock()) / 1000.0)
{
}

// Numbers in the default text-stream format (six significant digits).
std::string KLN3_event_timer_record::text() const
{
    std::ostringstream out;
    out << "$," << name_ << "," << time_;
    return out.str();
}

std::string KLN3_event_timer_record_with_int::text() const
{
    std::ostringstream out;
    out << KLN3_event_timer_record::text() << "," << value_;
    return out.str();
}

std::string KLN3_event_timer_record_with_matrix_rows::text() const
{
    std::ostringstream out;
    out << KLN3_event_timer_record::text() << "," << rows_;
    return out.str();
}

std::string KLN3_event_timer_record_for_last_chance_phase::text() const
{
    std::ostringstream out;
    out << KLN3_event_timer_record::text() << "," << attempt_ << "," << size_;
    return out.str();
}

KLN3_event_timer::~KLN3_event_timer()
{
    clear();
}

void KLN3_event_timer::record(KLN3_i_event_timer_record* r)
{
    recording_ = true;
    records_.push(r);
}

void KLN3_event_timer::clear()
{
    KLN3_i_event_timer_record* r = nullptr;
    while (records_.pop(&r))
        delete r;
}

const std::string& KLN3_event_timer::report()
{
    report_.clear();
    // The stack walks from its newest record; the report starts with the oldest.
    bool first = true;
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if (!first)
            report_ += "\n";
        report_ += (*it)->text();
        first = false;
    }
    return report_;
}
