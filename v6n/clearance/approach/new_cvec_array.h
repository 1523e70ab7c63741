#ifndef V6N_CLEARANCE_APPROACH_NEW_CVEC_ARRAY_H
#define V6N_CLEARANCE_APPROACH_NEW_CVEC_ARRAY_H

#include "v6n_export.h"

class VZ_cvec;

// A counted core-memory array of n curve points, each made unset (no curve,
// position 0, parameter unknown, no derivatives); null when the memory gave
// none. The caller frees it with V6N_delete_cvec_array.
V6N_API VZ_cvec* V6N_new_cvec_array(int n);

#endif
