#ifndef V6N_CLEARANCE_PROGRESS_H
#define V6N_CLEARANCE_PROGRESS_H

// The progress accumulator of a world: the percentage a long computation
// has reached, advanced by a fixed increment per unit of work. Progress
// kinds are sorted into two increment slots: kinds 1, 2, 7 and 9 use slot 1,
// every other kind from 0 to 9 slot 0; kinds above 9 add nothing. Tasks of
// one computation may report from several threads: the read-add-read of an
// advance runs under the accumulator's lock.

#include "v6n/core/mutex.h"
#include "v6n_export.h"

class V6N_API V6N_progress {
public:
    V6N_progress();
    ~V6N_progress();
    V6N_progress(const V6N_progress&) = delete;
    V6N_progress& operator=(const V6N_progress&) = delete;

    // The slot of a kind: 1 for kinds 1, 2, 7 and 9, 0 for the others up to
    // 9, -1 for kinds that add nothing.
    static int slot_of(int kind);

    // Back to zero per cent; the increments are kept.
    void reset();
    // Ignored when slots or units is 0. Makes the increment array on first
    // use with `slots` entries; then the kind's slot gets share / units.
    void set_fraction(int kind, int slots, double share, int units);
    // Adds the increment of the kind's slot; writes the total before and
    // after.
    void advance(int kind, double* before, double* after);

    double total() const { return total_; }
    int slots() const { return slots_; }
    double increment(int slot) const { return increments_ && slot >= 0 && slot < slots_ ? increments_[slot] : 0.0; }

private:
    int slots_;
    double total_;
    double* increments_;  // a counted core-memory array of `slots_` entries
    V6N_mutex mutex_;
};

#endif
