#include "kln2/api/int_pair_list.h"

#include <algorithm>
#include <cstddef>

KLN2_int_pair_list::KLN2_int_pair_list()
    : first_(new int[initial_capacity]), second_(new int[initial_capacity]) {}

KLN2_int_pair_list::~KLN2_int_pair_list() {
    delete[] first_;
    delete[] second_;
}

bool KLN2_int_pair_list::contains(int first, int second) const {
    for (int i = 0; i < count_; ++i)
        if (first_[i] == first && second_[i] == second)
            return true;
    return false;
}

void KLN2_int_pair_list::add(int first, int second) {
    if (contains(first, second))
        return;
    if (count_ == capacity_) {
        if (capacity_ >= maximum_capacity)
            return;
        const int grown = std::min(capacity_ * 2, maximum_capacity);
        int* f = new int[static_cast<std::size_t>(grown)];
        int* s = new int[static_cast<std::size_t>(grown)];
        std::copy(first_, first_ + count_, f);
        std::copy(second_, second_ + count_, s);
        delete[] first_;
        delete[] second_;
        first_ = f;
        second_ = s;
        capacity_ = grown;
    }
    first_[count_] = first;
    second_[count_] = second;
    ++count_;
}
