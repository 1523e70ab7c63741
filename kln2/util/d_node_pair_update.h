#ifndef KLN2_UTIL_D_NODE_PAIR_UPDATE_H
#define KLN2_UTIL_D_NODE_PAIR_UPDATE_H

class KLN2_dimension_data;

// A snapshot of the end sides and four state bits of a dimension's data, so
// that a trial placement can put them back when it ends.
class KLN2_d_node_pair_update {
public:
    // The four flag bits remembered: choices that the placement of a
    // dimension pair records, and the reversed tangency branch.
    static constexpr unsigned int PAIR_CHOICE_A = 0x40000u;
    static constexpr unsigned int PAIR_CHOICE_B = 0x80000u;
    static constexpr unsigned int PAIR_CHOICE_C = 0x20000u;
    static constexpr unsigned int TANGENCY_REVERSED = 0x10u;

    KLN2_d_node_pair_update(KLN2_dimension_data* data, bool enabled);

    // Sets the sides back (when enabled and not locked) and then the four bits.
    void apply();

private:
    KLN2_dimension_data* data_;  // borrowed; null: nothing remembered
    int side1_ = 0;
    int side0_ = 0;
    bool bit_40000_ = false;
    bool bit_80000_ = false;
    bool bit_20000_ = false;
    bool bit_10_ = false;
    bool enabled_;
};

// The alignment code of a dimension from the signs of its three ends (a value
// above 0 counts as +). With `explicit_form` the code is 64 plus the sign bits.
int KLN2_encode_alignment(bool explicit_form, int s1, int s2, int s3);

#endif
