#include "v6n/motion/engine_helpers.h"

int V6N_compare_index_value_pairs(const void* first, const void* second)
{
    const V6N_index_value_pair* a = static_cast<const V6N_index_value_pair*>(first);
    const V6N_index_value_pair* b = static_cast<const V6N_index_value_pair*>(second);
    if (a->value == b->value) {
        return a->index > b->index ? -1 : 1;
    }
    // The values differ, or one of them is not a number.
    return a->value > b->value ? 1 : -1;
}
