#include "v6n/core/timer.h"

#include <cstring>

#include "v6n/core/core_memory.h"
#include "v6n/core/stack.h"
#include "v6n/geometry/world.h"
#include "v6n/motion/rnv_callbacks.h"

int V6N_timing_level = 0;

double V6N_basic_timer::now() const
{
    double t = 0.0;
    if (time_)
        time_(&t);
    return t;
}

V6N_timer::V6N_timer() : names_(V6N_core_new<VZ_stack>()) {}

V6N_timer::~V6N_timer()
{
    V6N_core_delete(names_);
}

bool V6N_timer::start_section(const char* name, double* start, int level)
{
    if (level > V6N_timing_level)
        return false;
    V6N_mutex_lock_guard<V6N_mutex> guard(&mutex_);
    if (names_)
        names_->push(const_cast<char*>(name));
    if (start)
        *start = now();
    return true;
}

namespace {

// Appends `piece`, cut to the room left, keeping the terminating zero.
void append(char* label, int size, int& used, const char* piece)
{
    const int room = size - 1 - used;
    if (room <= 0 || !piece)
        return;
    int n = static_cast<int>(std::strlen(piece));
    if (n > room)
        n = room;
    std::memcpy(label + used, piece, static_cast<std::size_t>(n));
    used += n;
    label[used] = '\0';
}

} // namespace

void V6N_timer::build_label(char* label, int size)
{
    // The name stack is shared by every thread timing work on the world, so
    // it is read under the timer's lock.
    V6N_mutex_lock_guard<V6N_mutex> guard(&mutex_);
    int used = 0;
    label[0] = '\0';
    append(label, size, used, "V6N_timer <");
    if (!names_)
        return;
    bool first = true;
    for (VZ_stack_iter it(names_); it.cur(); ++it) {
        if (!first)
            append(label, size, used, " - ");
        append(label, size, used, static_cast<const char*>(it.cur()));
        first = false;
    }
}

void V6N_timer::end_section(double elapsed)
{
    char label[label_size];
    V6N_mutex_lock_guard<V6N_mutex> guard(&mutex_);
    build_label(label, label_size);
    if (report_)
        report_(label, elapsed);
    if (names_)
        names_->pop(nullptr);
}

bool V6N_RN_timer::start_section(const char* name, double* start, int level)
{
    const V6N_RNV_callbacks* table = owner_ ? owner_->rnv_callbacks() : nullptr;
    if (!table || !table->timing_start)
        return false;
    return table->timing_start(name, start, level) != 0;
}

void V6N_RN_timer::end_section(double elapsed)
{
    const V6N_RNV_callbacks* table = owner_ ? owner_->rnv_callbacks() : nullptr;
    if (table && table->timing_end)
        table->timing_end(elapsed);
}

V6N_timer_scope::V6N_timer_scope(V6N_basic_timer* current, const char* name, int level)
    : timer(current), start(0.0)
{
    if (timer && !timer->start_section(name, &start, level))
        timer = nullptr;
}

void V6N_timer_scope::close(V6N_timer_scope& scope)
{
    if (!scope.timer)
        return;
    const double now = scope.timer->now();
    scope.timer->end_section(now - scope.start);
    scope.timer = nullptr;
}
