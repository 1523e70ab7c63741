#include "v6n/collision/delete_cvec_array.h"

#include "v6n/core/core_memory.h"
#include "v6n/hidden/cvec.h"

void V6N_delete_cvec_array(VZ_cvec* first_element)
{
    V6N_core_delete_array(first_element);
}
