#include "common/common/random_generator.h"

namespace Orvane::ORVANE_LIB::common::v1 {

std::uint64_t random_generator::random_int64()
{
    u_ = u_ * 2862933555777941757ull + 7046029254386353087ull;
    v_ ^= v_ >> 17;
    v_ ^= v_ << 31;
    v_ ^= v_ >> 8;
    w_ = 4294957665ull * (w_ & 0xffffffffull) + (w_ >> 32);
    std::uint64_t x = u_ ^ (u_ << 21);
    x ^= x >> 35;
    x ^= x << 4;
    return (x + v_) ^ w_;
}

void random_generator::set_seed(unsigned int j)
{
    v_ = 4101842887655102017ull;
    w_ = 1;
    u_ = static_cast<std::uint64_t>(j) ^ v_;
    random_int64();
    v_ = u_;
    random_int64();
    w_ = v_;
    random_int64();
}

} // namespace Orvane::ORVANE_LIB::common::v1
