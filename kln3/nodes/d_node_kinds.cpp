// The kind answers of the dimension node that need more than one line.

#include "kln3/geometry/dimension_data.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"

bool KLN3_d_node::ylt_created_dnode()
{
    KLN3_dimension_data* data = dimension_data();
    return data && data->ylt_created_dnode();
}

int KLN3_d_node::find_pnodes(KLN3_p_node** p1, KLN3_p_node** p2) const
{
    KLN3_h_node* first = active();
    KLN3_h_node* second = first ? first->other() : nullptr;
    KLN3_p_node* a = first ? first->p_node() : nullptr;
    KLN3_p_node* b = second ? second->p_node() : nullptr;
    if (p1)
        *p1 = a;
    if (p2)
        *p2 = b;
    return (a ? 1 : 0) + (b ? 1 : 0);
}
