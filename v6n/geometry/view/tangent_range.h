#ifndef V6N_GEOMETRY_VIEW_TANGENT_RANGE_H
#define V6N_GEOMETRY_VIEW_TANGENT_RANGE_H

// The tangent directions of a curve or face in a view, as a set of 32
// sectors of undirected directions in the view plane (bit i for the sector
// centred on i pi / 32 from the screen's x axis; bits 31 and 0 are
// neighbours), with the number of sectors set, or -1 while the range has
// not been set.

#include "v6n_export.h"

class V6N_API VZ_tangent_range {
public:
    VZ_tangent_range() = default;

    unsigned bits() const { return bits_; }
    int count() const { return count_; }

    // Stores the bits; a count below 1 is worked out from the bits (0 for
    // none, 32 for all), any other count is kept as given.
    void set(const unsigned& bits, int count);
    void set(const VZ_tangent_range& other) { *this = other; }
    void set(const VZ_tangent_range* other) { *this = *other; }
    void count_bits();
    void reset()
    {
        bits_ = 0;
        count_ = -1;
    }

    bool valid() const { return count_ >= 0; }
    // The two ranges share a sector.
    bool intersect(const VZ_tangent_range& other) const { return (bits_ & other.bits_) != 0; }
    // As intersect, but a one-sector range never meets a full one.
    bool intersect_strict(const VZ_tangent_range& other) const;

private:
    unsigned bits_ = 0;
    int count_ = -1;
};

#endif
