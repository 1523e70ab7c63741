#ifndef V6N_COLLISION_NEW_VEC3_ARRAY_H
#define V6N_COLLISION_NEW_VEC3_ARRAY_H

#include "v6n/model/vec3.h"
#include "v6n_export.h"

// A counted core-memory array of n vectors, all zero (the count stands in
// the word before element 0); null when n is negative or the memory gave
// none. The caller frees it with V6N_free_pod_array.
V6N_API VZ_vec3* V6N_new_vec3_array(int n);

#endif
