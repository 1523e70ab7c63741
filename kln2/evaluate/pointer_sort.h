#ifndef KLN2_EVALUATE_POINTER_SORT_H
#define KLN2_EVALUATE_POINTER_SORT_H

// The sort of the 2D solver for ranges of pointers (and of node handles):
// insertion sort up to 35 elements, otherwise a quicksort without recursion
// whose pivot is a median of three picked with a Park-Miller generator that
// restarts at 1234 on every call, so the same input always gives the same
// (unstable) order.
//
// The forward sort arranges [first, last) so that before(x, y) holds for x in
// front of y. The stack sort applies the same algorithm to the range walked
// from its end to its beginning: for stacks whose top is the lowest address,
// with after(x, y) meaning x comes after y, so that the stack read from its
// top is in order.

#include "common/stl/stack.h"

#include <cstdint>

namespace KLN2_pointer_sort_detail {

// Ranges of up to this many elements are finished by insertion sort.
inline constexpr int insertion_limit = 35;

// Park-Miller minimal standard with multiplier 41358, by Schrage's method.
class park_miller {
public:
    static constexpr std::int32_t modulus = 2147483647;
    static constexpr std::int32_t multiplier = 41358;
    static constexpr std::int32_t quotient = 51924;   // modulus / multiplier
    static constexpr std::int32_t remainder = 10855;  // modulus % multiplier

    std::int32_t next() {
        state_ = multiplier * (state_ % quotient) - remainder * (state_ / quotient);
        if (state_ < 0)
            state_ += modulus;
        return state_;
    }
    // The position int(r / modulus * n) of a range of n elements.
    static int position(std::int32_t r, int n) {
        return static_cast<int>(static_cast<double>(r) / 2147483647.0 * static_cast<double>(n));
    }

private:
    std::int32_t state_ = 1234;
};

// The algorithm on an indexable view: at(i) gives a reference to element i.
template <class At, class Less>
void sort_view(int n, At at, Less less) {
    using std::swap;
    auto insertion = [&](int lo, int hi) {
        for (int i = lo + 1; i <= hi; ++i) {
            auto x = at(i);
            int j = i;
            while (j > lo && less(x, at(j - 1))) {
                at(j) = at(j - 1);
                --j;
            }
            at(j) = x;
        }
    };
    if (n < 2)
        return;
    if (n <= insertion_limit) {
        insertion(0, n - 1);
        return;
    }
    struct range {
        int lo;
        int hi;
    };
    park_miller generator;
    Orvane::kln2::zq_stl::v1::X1::stack<range, 32> ranges;
    ranges.push(range{0, n - 1});
    range r{};
    while (ranges.pop(&r)) {
        const int count = r.hi - r.lo + 1;
        if (count < 2)
            continue;
        if (count <= insertion_limit) {
            insertion(r.lo, r.hi);
            continue;
        }
        // Median of three: the middle entry and two picked at random; the
        // second value drawn picks the first of the two.
        const std::int32_t r2 = generator.next();
        const std::int32_t r1 = generator.next();
        const int ia = r.lo + park_miller::position(r1, count);
        const int im = r.lo + count / 2;
        const int ib = r.lo + park_miller::position(r2, count);
        int ip;
        if (less(at(im), at(ib))) {
            if (less(at(ia), at(im)))
                ip = im;
            else if (less(at(ia), at(ib)))
                ip = ia;
            else
                ip = ib;
        } else {
            if (less(at(ia), at(ib)))
                ip = ib;
            else if (less(at(ia), at(im)))
                ip = ia;
            else
                ip = im;
        }
        swap(at(ip), at(r.hi));
        auto pivot = at(r.hi);
        int store = r.lo;
        for (int i = r.lo; i < r.hi; ++i) {
            if (less(at(i), pivot)) {
                swap(at(i), at(store));
                ++store;
            }
        }
        swap(at(store), at(r.hi));
        ranges.push(range{r.lo, store - 1});
        // Entries after the pivot that are not greater than it are in place.
        int j = store + 1;
        while (j <= r.hi && !less(pivot, at(j)))
            ++j;
        ranges.push(range{j, r.hi});
    }
}

} // namespace KLN2_pointer_sort_detail

// Forward sort of [first, last).
template <class T, class Before>
void KLN2_pointer_sort(T* first, T* last, Before before) {
    const int n = static_cast<int>(last - first);
    KLN2_pointer_sort_detail::sort_view(n, [first](int i) -> T& { return first[i]; }, before);
}

// Stack sort of [first, last), walked from its end.
template <class T, class After>
void KLN2_pointer_stack_sort(T* first, T* last, After after) {
    const int n = static_cast<int>(last - first);
    KLN2_pointer_sort_detail::sort_view(n, [last](int i) -> T& { return last[-1 - i]; }, after);
}

#endif
