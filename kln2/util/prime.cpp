#include "kln2/util/prime.h"

#include <cstdint>

unsigned int QTW_FindPrime(int n)
{
    if (n < 3)
        return 3;
    // Odd candidates above the largest odd number not above n, tried by odd
    // divisors until a divisor's square exceeds the candidate. The arithmetic
    // is 32-bit signed; the products are formed in 64 bits so that no
    // intermediate overflows near the top of the range.
    const int start = (n % 2 == 1) ? n : n - 1;
    for (std::int64_t a = static_cast<std::int64_t>(start) + 2;; a += 2) {
        for (std::int64_t d = 3;; d += 2) {
            if (a % d == 0)
                break;
            if (a < d * d)
                return static_cast<unsigned int>(a);
        }
    }
}

unsigned int QTW_HashOfULong(unsigned long v)
{
    return static_cast<unsigned int>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu);
}

unsigned int QTW_HashOfUInt(unsigned int v) { return v; }

unsigned int QTW_HashOfAddress(const void* p)
{
    return static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(p) & 0xFFFFFFFFu);
}
