#ifndef ORVANE_COMMON_COMMON_RANDOM_GENERATOR_H
#define ORVANE_COMMON_COMMON_RANDOM_GENERATOR_H

// A fast pseudo-random generator: the combination of a linear congruential
// step, a xorshift and a multiply-with-carry step, each on a 64-bit word
// (all arithmetic modulo 2^64). The same seed always gives the same sequence.
// Not synchronised: each generator belongs to one user.

#include "common/common_export.h"

#include <cstdint>

namespace Orvane::ORVANE_LIB::common::v1 {

class ORVANE_COMMON_API random_generator {
public:
    explicit random_generator(unsigned int seed) { set_seed(seed); }

    void set_seed(unsigned int j);

    std::uint64_t random_int64();
    std::uint32_t random_int32() { return static_cast<std::uint32_t>(random_int64()); }

    // In [0, 1]: 1.0 only when the output rounds up to 2^64 in the conversion.
    double random_double() { return static_cast<double>(random_int64()) * 5.421010862427522e-20; }

private:
    std::uint64_t u_ = 0;
    std::uint64_t v_ = 0;
    std::uint64_t w_ = 0;
};

} // namespace Orvane::ORVANE_LIB::common::v1

#endif
