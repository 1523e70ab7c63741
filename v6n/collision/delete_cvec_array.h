#ifndef V6N_COLLISION_DELETE_CVEC_ARRAY_H
#define V6N_COLLISION_DELETE_CVEC_ARRAY_H

#include "v6n_export.h"

class VZ_cvec;

// Destroys every curve point of a counted array and frees it; nothing for
// null.
V6N_API void V6N_delete_cvec_array(VZ_cvec* first_element);

#endif
