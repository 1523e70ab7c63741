#ifndef KLN3_BASE_ROOT_H
#define KLN3_BASE_ROOT_H

// The chosen solution branch of an analytic placement: when a geometry can
// be placed in several ways, the branch is a bit pattern with one bit per
// binary choice. The placement code combines, splits, increments and numbers
// roots through the kinds it derives from this record.

#include "kln3/include/kln3_export.h"

class KLN3_API KLN3_root {
public:
    KLN3_root() = default;
    KLN3_root(const KLN3_root&) = default;
    KLN3_root& operator=(const KLN3_root&) = default;

    // The bit pattern of the chosen branch; negative values are error codes.
    int number() const { return number_; }
    void set_number(int n) { number_ = n; }
    int nbits() const { return nbits_; }
    int special_root() const { return special_root_; }
    int special_root_reqd() const { return special_root_reqd_; }
    int n_bits_first_root() const { return n_bits_first_root_; }
    int n_bits_second_root() const { return nbits_ - n_bits_first_root_; }

    // Marks special root index as required, with the value's bit.
    void set_special_root(int index, int value)
    {
        const int bit = 1 << index;
        special_root_reqd_ |= bit;
        special_root_ = value ? (special_root_ | bit) : (special_root_ & ~bit);
    }
    int n_data_bits() const { return nbits_; }

    // The number when it is negative, otherwise 0.
    int error() const { return number_ < 0 ? number_ : 0; }

    // 1 + the number's data bits (below the bit count, set in neither mask)
    // packed into consecutive low bits: the root as the user counts roots.
    int user_root() const { return 1 + compress(); }

protected:
    KLN3_root(int number, int nbits) : number_(number), nbits_(nbits) {}
    KLN3_root(int number, int mask1, int mask2, int nbits)
        : number_(number), mask1_(mask1), mask2_(mask2), nbits_(nbits)
    {
    }

    int number_ = 0;
    int mask1_ = 0;  // bits of the number that the user numbering skips
    int mask2_ = 0;  // further bits that the user numbering skips
    int nbits_ = 0;
    int special_root_ = 0;
    int special_root_reqd_ = 0;
    int n_bits_first_root_ = 0;  // bits that belong to the first of two combined roots

private:
    int compress() const
    {
        int packed = 0;
        int out_bit = 0;
        for (int bit = 0; bit < nbits_ && bit < 31; ++bit) {
            const int b = 1 << bit;
            if ((mask1_ & b) || (mask2_ & b))
                continue;
            if (number_ & b)
                packed |= 1 << out_bit;
            ++out_bit;
        }
        return packed;
    }
};

#endif
