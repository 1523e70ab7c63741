#ifndef KLN2_API_MATHS_FRUSTUM_H
#define KLN2_API_MATHS_FRUSTUM_H

// The host's table of dense linear-algebra routines is part of the public
// callback records; it is declared once, with them.
#include "kln2_frustum.h"

#endif
