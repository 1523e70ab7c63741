#ifndef KLN3_PLACE_ROOT1_H
#define KLN3_PLACE_ROOT1_H

// The root of a construction with one binary choice: one bit, number 0 (the
// default branch) or 1, or a negative number where no choice exists.

#include "kln3/base/root.h"

class KLN3_root1 : public KLN3_root {
public:
    KLN3_root1() : KLN3_root(0, 1) {}
    explicit KLN3_root1(int number) : KLN3_root(number, 1) {}
    // A root whose bit the user numbering skips (masks set).
    KLN3_root1(int number, int mask1, int mask2) : KLN3_root(number, mask1, mask2, 1) {}
};

#endif
