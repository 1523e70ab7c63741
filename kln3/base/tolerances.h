#ifndef KLN3_BASE_TOLERANCES_H
#define KLN3_BASE_TOLERANCES_H

// The tolerances every geometric test of the solver reads from its system's
// globals, and the fixed threshold below which a sine, a cosine difference or
// a relative error counts as exact.

#include "kln3/base/globals.h"
#include "kln3/geometry/g3_unshared_globals.h"

namespace KLN3_tolerance {

// Ten times the double machine epsilon.
constexpr double exact = 2.220446049250313e-15;
// exact squared.
constexpr double exact_squared = 4.930380657631324e-30;

// L: distances below it are zero.
inline double linear(const KLN3_g3_globals& globals) { return globals.resabs(); }
// A: sines and cosine differences below it are zero.
inline double angular(const KLN3_g3_globals& globals) { return globals.resnor(); }
// lambda: distances below it count as exact, not merely within tolerance.
inline double linear_accuracy(const KLN3_g3_globals& globals)
{
    return globals.g3_unshared()->linear_accuracy;
}

}  // namespace KLN3_tolerance

#endif
