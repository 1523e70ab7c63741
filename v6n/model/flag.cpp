#include "v6n/model/flag.h"

#include "v6n/geometry/world.h"

V6N_flag::V6N_flag(VZ_world* world) : bit_(1), world_(world)
{
    if (!world_) {
        bit_ = 0;
        return;
    }
    std::uint32_t& booked = world_->flag_booking();
    while (bit_ && (booked & bit_))
        bit_ <<= 1;
    // With all 32 bits booked the flag gets none and marks nothing.
    booked |= bit_;
}

void V6N_flag::release()
{
    if (world_ && bit_)
        world_->flag_booking() &= ~bit_;
    bit_ = 0;
}

void V6N_check_all_flags_released(VZ_world* world)
{
    if (world)
        world->flag_booking() = 0;
}
