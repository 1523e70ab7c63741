#ifndef KLN2_GEOMETRY_DIMENSION_PAIR_TRIPLE_H
#define KLN2_GEOMETRY_DIMENSION_PAIR_TRIPLE_H

// Placement of one geometry from the dimension pairs that hold it: the
// record of up to three pairs that the placement codes fill, and the
// dispatch over the geometry kinds of two pairs.
//
// A placement code is an int32: -1 the situation is not supported, 0 it was
// handled, other values are the codes of the pair solvers. The out flag,
// when given, is a byte of the caller's that a solver may set to 0.
//
// No pair solver is registered yet: every combination answers -1 (not
// supported) until the solvers of the geometry-kind combinations are built
// here.

#include "kln2/geometry/dimension_pair.h"

#include <cstdint>

class KLN2_geometry;

class KLN2_dimension_pair_triple {
public:
    // Mode 1 solves from one pair, 2 from two, 3 by the reference
    // geometry's type; both switch bytes start at 1.
    KLN2_dimension_pair_triple(int mode, std::uint8_t* out_flag, KLN2_geometry* reference = nullptr)
        : mode(mode), out_flag(out_flag), reference(reference) {}

    // The placement code of the pairs by mode; -1 when unsupported.
    int solve();

    KLN2_dimension_pair pairs[3];
    int mode;
    std::uint8_t* out_flag;
    std::uint8_t first_switch = 1;
    std::uint8_t second_switch = 1;
    KLN2_geometry* reference;
};

// The placement code of two pairs, by the combination of their geometry
// kinds; -1 when the combination is not supported.
int KLN2_solve_dimension_pairs(const KLN2_dimension_pair& first, const KLN2_dimension_pair& second, int option,
                               std::uint8_t* out_flag);

#endif
