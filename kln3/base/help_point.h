#ifndef KLN3_BASE_HELP_POINT_H
#define KLN3_BASE_HELP_POINT_H

// The help points live with the dimension data.
#include "kln3/geometry/help_point.h"

#endif
