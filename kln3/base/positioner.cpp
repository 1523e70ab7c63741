#include "kln3/base/positioner.h"

void KLN3_set_inspect_geometry_positioning(void*, KLN3_positioner*) {}

void KLN3_stop_inspect_geometry_positioning(void*) {}
