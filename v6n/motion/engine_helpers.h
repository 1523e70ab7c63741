#ifndef V6N_MOTION_ENGINE_HELPERS_H
#define V6N_MOTION_ENGINE_HELPERS_H

// Small helpers of the engine that other parts use for sorting. Their tie
// rules are exact: the callers' orders depend on them.

#include <cstdint>

#include "v6n_export.h"

// A record of the index sort: an index and the value it is sorted by.
struct V6N_index_value_pair {
    std::int32_t index;
    double value;
};

// qsort comparison of two V6N_index_value_pair records: ascending by value;
// of two equal values the higher index comes first. A value that is not a
// number compares as not greater.
V6N_API int V6N_compare_index_value_pairs(const void* first, const void* second);

#endif
