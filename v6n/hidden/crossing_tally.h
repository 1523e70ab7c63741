#ifndef V6N_HIDDEN_CROSSING_TALLY_H
#define V6N_HIDDEN_CROSSING_TALLY_H

// The crossings of a line with the boundary of a region, as parameters with
// their signed counts, and the enter/leave set of toggle points along a line.
// Both take their arrays from the core memory only when the first crossing
// or toggle arrives, and give them back when they end.

#include "v6n/hidden/enter_leave.h"
#include "v6n_export.h"

class VZ_resolution;

class V6N_API VZ_crossing_tally {
public:
    explicit VZ_crossing_tally(const VZ_resolution* resolution);
    ~VZ_crossing_tally();
    VZ_crossing_tally(const VZ_crossing_tally&) = delete;
    VZ_crossing_tally& operator=(const VZ_crossing_tally&) = delete;

    double tolerance() const { return tolerance_; }
    int count() const { return count_; }
    int start_depth() const { return start_depth_; }
    bool has_arrays() const { return parameters_ != nullptr || counts_ != nullptr; }

private:
    const VZ_resolution* resolution_;
    double tolerance_;
    double* parameters_;  // counted core-memory arrays
    int* counts_;
    int count_;
    int start_depth_;
};

#endif
