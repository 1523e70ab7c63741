#include "kln3/graph/i_partition.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_lists.h"

KLN3_d_node* KLN3_g_node::make_perpendicular(KLN3_g_node* other, bool flag)
{
    (void)flag;
    if (!other)
        return nullptr;
    if (KLN3_d_node* d = constrained_perpendicular(other))
        return d;
    KLN3_i_partition* p = partition();
    return add_constraint(other, 5, p ? p->dimension_list() : nullptr, false, 0, 4, 4);
}
