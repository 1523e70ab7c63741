#include "v6n/clearance/progress.h"

#include "v6n/core/core_memory.h"

V6N_progress::V6N_progress() : slots_(0), total_(0.0), increments_(nullptr) {}

V6N_progress::~V6N_progress()
{
    V6N_core_delete_array(increments_);
}

int V6N_progress::slot_of(int kind)
{
    if (kind < 0 || kind > 9)
        return -1;
    return kind == 1 || kind == 2 || kind == 7 || kind == 9 ? 1 : 0;
}

void V6N_progress::reset()
{
    V6N_lock_guard guard(&mutex_);
    total_ = 0.0;
}

void V6N_progress::set_fraction(int kind, int slots, double share, int units)
{
    if (slots == 0 || units == 0)
        return;
    V6N_lock_guard guard(&mutex_);
    if (!increments_) {
        // Room for both slots whatever the first caller asks, so that a
        // one-slot stage followed by a two-slot one keeps its second slot.
        increments_ = V6N_core_new_array<double>(2);
        if (!increments_)
            return;
    }
    if (slots > slots_)
        slots_ = slots > 2 ? 2 : slots;
    const int slot = slot_of(kind);
    if (slot >= 0 && slot < slots_)
        increments_[slot] = share / units;
}

void V6N_progress::advance(int kind, double* before, double* after)
{
    V6N_lock_guard guard(&mutex_);
    *before = total_;
    const int slot = slot_of(kind);
    if (increments_ && slot >= 0 && slot < slots_)
        total_ += increments_[slot];
    *after = total_;
}
