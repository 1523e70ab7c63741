#ifndef V6N_MODEL_RATIO_BOUNDS_H
#define V6N_MODEL_RATIO_BOUNDS_H

// The bracket of the first contact along a path of motion. A position on
// the path is a ratio from 0 (start) to 1 (end); the bracket keeps up to
// two ratios, the earliest found so far (lower) and the next one (upper),
// and a length tolerance with which candidate ratios found by the path's
// collision tests are accepted or rejected against the length of the
// segment being tested. The collision-on-path computation reports one
// representative ratio of the final bracket.

#include <cstdint>

#include "v6n_export.h"

class V6N_API V6N_ratio_bounds {
public:
    // No ratio set; `tolerance` is a length (the world's linear resolution
    // where the collision code makes bounds).
    explicit V6N_ratio_bounds(double tolerance);

    // Keeps the two smallest ratios seen.
    void insert(double r);
    // Writes r as the lower (as_lower) or the upper ratio and marks it set.
    void set_bound(double r, bool as_lower);
    // 0.55 lower + 0.45 (upper when set, else 1).
    double representative_ratio() const;
    // Whether this bracket places the first contact before other's.
    bool is_earlier_than(V6N_ratio_bounds const& other) const;
    // Whether a candidate ratio of a segment of the given length is kept.
    bool accepts(double r, double length) const;
    // The same against one ratio only (lower or upper), without the test
    // for a repeat of the lower ratio.
    bool accepts_against(double r, double length, bool use_lower) const;
    // Copies every field of other, then resolves a bracket whose upper
    // ratio is not above its lower one by dropping one of the two: upper
    // (keep_lower) or lower.
    void copy_from(V6N_ratio_bounds const& other, bool keep_lower);

    double lower() const { return lower_; }
    double upper() const { return upper_; }
    bool has_lower() const { return has_lower_; }
    bool has_upper() const { return has_upper_; }
    double tolerance() const { return tolerance_; }
    std::uintptr_t data() const { return data_; }
    void set_data(std::uintptr_t data) { data_ = data; }

private:
    // The end test: a candidate closer than the tolerance to either end of
    // the segment is refused.
    bool clear_of_ends(double r, double length) const;

    double lower_;
    double upper_;
    bool has_lower_;
    bool has_upper_;
    double tolerance_;
    std::uintptr_t data_;
};

#endif
