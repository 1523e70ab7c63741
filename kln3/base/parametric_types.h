#ifndef KLN3_BASE_PARAMETRIC_TYPES_H
#define KLN3_BASE_PARAMETRIC_TYPES_H

// Which side of a parameter discontinuity an evaluation is asked for, and
// the kind of a parameter range: public enumerations, answered by the
// host's callbacks.

#include "kln3/include/kln3_types.h"

#endif
