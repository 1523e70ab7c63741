#ifndef V6N_COLLISION_GOLDEN_RATIO_H
#define V6N_COLLISION_GOLDEN_RATIO_H

// The golden ratio, (sqrt(5) + 1) / 2, computed when the library is loaded,
// for the golden-section minimiser.

#include "v6n_export.h"

V6N_API extern const double V6N_golden_ratio;

#endif
