#include "v6n/clearance/approach/new_cvec_array.h"

#include "v6n/core/core_memory.h"
#include "v6n/hidden/cvec.h"

VZ_cvec* V6N_new_cvec_array(int n)
{
    if (n < 0)
        n = 0;
    return V6N_core_new_array<VZ_cvec>(static_cast<std::uint64_t>(n));
}
