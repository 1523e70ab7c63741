#include "kln3/base/flag.h"

#include "kln3/base/globals.h"

std::uint32_t KLN3_flag_controller::allocate_bit()
{
    // Doubling in 32-bit arithmetic turns bit 31 into 0, which ends the search.
    std::uint32_t candidate = 1;
    while (candidate & allocated_)
        candidate <<= 1;
    allocated_ |= candidate;
    return candidate;
}

KLN3_flag::KLN3_flag(KLN3_kln_globals& g) : KLN3_flag(g.unshared_globals()->flag_controller()) {}

KLN3_flag::KLN3_flag(KLN3_flag_controller* c)
    : bit_(c->allocate_bit()), controller_(c), flag_set_index_(c->flag_set_index())
{
}

void KLN3_flag::release()
{
    controller_->deallocate_bit(bit_);
    bit_ = 0;
}
