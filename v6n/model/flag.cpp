#include "v6n/model/flag.h"

#include "v6n/geometry/world.h"

V6N_flag::V6N_flag(VZ_world* world) : bit_(0), world_(world), owner_(true)
{
    if (!world_)
        return;
    unsigned& booking = world_->flag_booking();
    unsigned bit = 1;
    while (bit != 0 && (booking & bit) != 0)
        bit <<= 1;
    bit_ = bit;
    booking |= bit_;
}

bool V6N_flag::is_booked() const
{
    return world_ && bit_ != 0 && (world_->flag_booking() & bit_) != 0;
}

void V6N_flag::release()
{
    if (owner_ && world_ && bit_)
        world_->flag_booking() &= ~bit_;
    bit_ = 0;
}

void V6N_check_all_flags_released(VZ_world* world)
{
    if (world)
        world->flag_booking() = 0;
}

bool V6N_flag_set::is_booked() const
{
    return world_ && (bits_ & ~world_->flag_booking()) == 0;
}
