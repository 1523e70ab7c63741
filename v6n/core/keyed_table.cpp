#include "v6n/core/keyed_table.h"

#include <cstring>

int V6N_table_prime_size(int n)
{
    if (n <= 7)
        return 7;
    for (int candidate = (n % 2 == 0) ? n + 1 : n;; candidate += 2) {
        if (candidate % 3 == 0)
            continue;
        bool prime = true;
        for (int divisor = 5; static_cast<long long>(divisor) * divisor <= candidate; divisor += 2) {
            if (candidate % divisor == 0) {
                prime = false;
                break;
            }
        }
        if (prime)
            return candidate;
    }
}

V6N_four_int_key::V6N_four_int_key(int a, int b, int c, int d)
{
    if (b < d || (b == d && a < c)) {
        k[0] = c;
        k[1] = d;
        k[2] = a;
        k[3] = b;
    } else {
        k[0] = a;
        k[1] = b;
        k[2] = c;
        k[3] = d;
    }
}

namespace {

// The reversible mixing of three 32-bit words: each round subtracts the two
// others and folds in a shifted copy of one, so that every input bit reaches
// every output bit.
void mix(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c)
{
    a -= b; a -= c; a ^= (c >> 13);
    b -= c; b -= a; b ^= (a << 8);
    c -= a; c -= b; c ^= (b >> 13);
    a -= b; a -= c; a ^= (c >> 12);
    b -= c; b -= a; b ^= (a << 16);
    c -= a; c -= b; c ^= (b >> 5);
    a -= b; a -= c; a ^= (c >> 3);
    b -= c; b -= a; b ^= (a << 10);
    c -= a; c -= b; c ^= (b >> 15);
}

std::uint32_t word(const unsigned char* k)
{
    return static_cast<std::uint32_t>(k[0]) + (static_cast<std::uint32_t>(k[1]) << 8) +
           (static_cast<std::uint32_t>(k[2]) << 16) + (static_cast<std::uint32_t>(k[3]) << 24);
}

// The lookup2 hash of `length` bytes with an initial value.
std::uint32_t lookup2(const unsigned char* k, std::uint32_t length, std::uint32_t initval)
{
    std::uint32_t a = 0x9e3779b9u;  // the golden ratio: an arbitrary start
    std::uint32_t b = 0x9e3779b9u;
    std::uint32_t c = initval;
    std::uint32_t remaining = length;
    while (remaining >= 12) {
        a += word(k);
        b += word(k + 4);
        c += word(k + 8);
        mix(a, b, c);
        k += 12;
        remaining -= 12;
    }
    c += length;
    // The last bytes, the lowest byte of c being taken by the length.
    switch (remaining) {
    case 11: c += static_cast<std::uint32_t>(k[10]) << 24; [[fallthrough]];
    case 10: c += static_cast<std::uint32_t>(k[9]) << 16; [[fallthrough]];
    case 9: c += static_cast<std::uint32_t>(k[8]) << 8; [[fallthrough]];
    case 8: b += static_cast<std::uint32_t>(k[7]) << 24; [[fallthrough]];
    case 7: b += static_cast<std::uint32_t>(k[6]) << 16; [[fallthrough]];
    case 6: b += static_cast<std::uint32_t>(k[5]) << 8; [[fallthrough]];
    case 5: b += k[4]; [[fallthrough]];
    case 4: a += static_cast<std::uint32_t>(k[3]) << 24; [[fallthrough]];
    case 3: a += static_cast<std::uint32_t>(k[2]) << 16; [[fallthrough]];
    case 2: a += static_cast<std::uint32_t>(k[1]) << 8; [[fallthrough]];
    case 1: a += k[0]; break;
    default: break;
    }
    mix(a, b, c);
    return c;
}

} // namespace

std::uint32_t V6N_four_int_key_hash(const V6N_four_int_key& key)
{
    unsigned char bytes[16];
    std::memcpy(bytes, key.k, sizeof bytes);
    return lookup2(bytes, 16, 0);
}

VZ_ccv_table::VZ_ccv_table() : mutex_(V6N_lock_guard::create_mutex()) {}

VZ_ccv_table::~VZ_ccv_table()
{
    V6N_lock_guard::destroy_mutex(mutex_);
}

void VZ_ccv_table::insert(const V6N_four_int_key& key, VZ_ccv_table_data* const& value)
{
    V6N_mutex_lock_guard<V6N_mutex> guard(mutex_);
    base::insert(key, value);
}

bool VZ_ccv_table::look(const V6N_four_int_key& key, VZ_ccv_table_data** out) const
{
    V6N_mutex_lock_guard<V6N_mutex> guard(mutex_);
    return base::look(key, out);
}

bool VZ_ccv_table::remove(const V6N_four_int_key& key, VZ_ccv_table_data** out)
{
    V6N_mutex_lock_guard<V6N_mutex> guard(mutex_);
    return base::remove(key, out);
}

bool VZ_ccv_table::remove(VZ_ccv_table_data* const& value, const V6N_four_int_key& key)
{
    V6N_mutex_lock_guard<V6N_mutex> guard(mutex_);
    return remove_if(key, [&](const node& n) { return n.value == value; });
}

bool VZ_ccv_table::replace(const V6N_four_int_key& key, VZ_ccv_table_data* const& value)
{
    V6N_mutex_lock_guard<V6N_mutex> guard(mutex_);
    return base::replace(key, value);
}
