// The original nodes at the two ends of a dimension.

#include "kln3/nodes/d_node.h"

#include "kln3/nodes/h_node.h"

KLN3_g_node* KLN3_d_node::gorig_a() const
{
    return active() ? active()->original_geometry_node() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::bgorig_a() const
{
    return active() ? active()->original_basic_gnode() : nullptr;
}

KLN3_g_node* KLN3_d_node::gorig_o() const
{
    KLN3_h_node* o = active() ? active()->other() : nullptr;
    return o ? o->original_geometry_node() : nullptr;
}

KLN3_basic_g_node* KLN3_d_node::bgorig_o() const
{
    KLN3_h_node* o = active() ? active()->other() : nullptr;
    return o ? o->original_basic_gnode() : nullptr;
}
