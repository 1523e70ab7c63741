#include "v6n/geometry/view/tangent_range.h"

#include <bitset>

void VZ_tangent_range::set(const unsigned& bits, int count)
{
    bits_ = bits;
    if (count < 1)
        count_bits();
    else
        count_ = count;
}

void VZ_tangent_range::count_bits()
{
    count_ = static_cast<int>(std::bitset<32>(bits_).count());
}

bool VZ_tangent_range::intersect_strict(const VZ_tangent_range& other) const
{
    if ((count_ == 1 && other.count_ == 32) || (count_ == 32 && other.count_ == 1))
        return false;
    return intersect(other);
}
