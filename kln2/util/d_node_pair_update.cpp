#include "kln2/util/d_node_pair_update.h"

#include "kln2/geometry/dimension_data.h"

KLN2_d_node_pair_update::KLN2_d_node_pair_update(KLN2_dimension_data* data, bool enabled)
    : data_(data), enabled_(enabled) {
    if (data_ == nullptr)
        return;
    side1_ = data_->end_side(1);
    side0_ = data_->end_side(0);
    const unsigned int flags = data_->flags();
    bit_40000_ = (flags & PAIR_CHOICE_A) != 0;
    bit_80000_ = (flags & PAIR_CHOICE_B) != 0;
    bit_20000_ = (flags & PAIR_CHOICE_C) != 0;
    bit_10_ = (flags & TANGENCY_REVERSED) != 0;
}

void KLN2_d_node_pair_update::apply() {
    if (data_ == nullptr)
        return;
    data_->set_end_side(side0_, enabled_, 0);
    data_->set_end_side(side1_, enabled_, 1);
    unsigned int flags = data_->flags();
    auto restore = [&flags](unsigned int bit, bool on) {
        if (on)
            flags |= bit;
        else
            flags &= ~bit;
    };
    restore(PAIR_CHOICE_A, bit_40000_);
    restore(PAIR_CHOICE_B, bit_80000_);
    restore(PAIR_CHOICE_C, bit_20000_);
    restore(TANGENCY_REVERSED, bit_10_);
    data_->set_flags(flags);
}

int KLN2_encode_alignment(bool explicit_form, int s1, int s2, int s3) {
    const int i = (s1 > 0 ? 1 : 0) + (s2 > 0 ? 2 : 0) + (s3 > 0 ? 4 : 0);
    if (explicit_form)
        return 0x40 | i;
    // The inverse of the alignment decoding of the dimension nodes.
    static constexpr int codes[8] = {6, 2, 7, 5, 3, 8, 1, 4};
    return codes[i];
}
