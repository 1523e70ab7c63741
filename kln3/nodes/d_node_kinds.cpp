// The kind answers of the dimension node that need more than one line.

#include "kln3/geometry/dimension_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"

bool KLN3_d_node::ylt_created_dnode()
{
    KLN3_dimension_data* data = dimension_data();
    return data && data->ylt_created_dnode();
}

