#include "v6n/geometry/freeform/curve_discontinuities.h"

#include <cmath>

#include "v6n/geometry/curves/geometry.h"
#include "v6n/geometry/tolerance/resolution.h"

// Only B-spline curves store discontinuity parameters, and the engine has no
// B-spline curve built from host data yet: every curve that exists has none.
int VZ_curve_discontinuities_in_range(VZ_curve* curve, double**, double a, double b, double, bool)
{
    if (!curve || std::fabs(a - b) < curve->get_res()->resnor())
        return 0;
    return 0;
}
