#ifndef V6N_COLLISION_PERF_TIME_H
#define V6N_COLLISION_PERF_TIME_H

#include "v6n_export.h"

// Seconds elapsed since the first call, read from the high-resolution
// performance counter. The first call reads the counter's frequency and start
// value under the process-wide timer lock.
V6N_API double V6N_perf_time();

#endif
