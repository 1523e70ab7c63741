#include "v6n/collision/golden_ratio.h"

#include <cmath>

const double V6N_golden_ratio = (std::sqrt(5.0) + 1.0) * 0.5;
