#ifndef V6N_GEOMETRY_TOLERANCE_TANGENT_RANGE_H
#define V6N_GEOMETRY_TOLERANCE_TANGENT_RANGE_H

// The directions in which a curve's tangent lies in a view: a set of 32
// direction sectors of the view plane (all bits: every direction, none: no
// direction) and the index of the view it was computed for (-1 unset).

#include <cstdint>

#include "v6n_export.h"

class V6N_API VZ_tangent_range {
public:
    VZ_tangent_range() = default;
    VZ_tangent_range(std::uint32_t bits, std::int32_t index) : bits(bits), index(index) {}

    void set(const VZ_tangent_range* other)
    {
        bits = other->bits;
        index = other->index;
    }
    void set(std::uint32_t b, std::int32_t i)
    {
        bits = b;
        index = i;
    }

    std::uint32_t bits = 0;
    std::int32_t index = -1;
};

#endif
