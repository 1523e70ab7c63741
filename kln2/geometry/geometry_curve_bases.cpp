// Base bodies of the curve-length operations of the geometry class. The
// lengths are integrated by the curve-length machinery of the curve kinds;
// a geometry without it measures nothing and says so.

#include "kln2/geometry/geometry.h"

bool KLN2_geometry::curve_length_between(double, double, double*, bool, bool) const { return false; }

bool KLN2_geometry::curve_length_across(double, double, double*, bool, bool) const { return false; }
