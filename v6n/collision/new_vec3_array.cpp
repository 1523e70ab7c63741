#include "v6n/collision/new_vec3_array.h"

#include <cstdint>
#include <type_traits>

#include "v6n/core/core_memory.h"

static_assert(std::is_trivially_destructible_v<VZ_vec3>, "vector arrays are released as plain data");

VZ_vec3* V6N_new_vec3_array(int n)
{
    if (n < 0)
        return nullptr;
    return V6N_core_new_array<VZ_vec3>(static_cast<std::uint64_t>(n));
}
