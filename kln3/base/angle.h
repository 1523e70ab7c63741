#ifndef KLN3_BASE_ANGLE_H
#define KLN3_BASE_ANGLE_H

// Periodic values and inverse trigonometric functions that tolerate rounding.

#include "kln3/include/kln3_export.h"

// x moved by whole periods into [min(a, b), max(a, b)); x itself when a
// equals b.
KLN3_API double KLN3_map_into_range(double x, double a, double b);

// Arc cosine and arc sine of x clamped to [-1, 1].
KLN3_API double KLN3_safe_acos(double x);
KLN3_API double KLN3_safe_asin(double x);

#endif
