#include "kln3/nodes/node_lists.h"

#include "kln3/nodes/g_node.h"
#include "kln3/nodes/v_node.h"

KLN3_basic_g_node* KLN3_basic_g_node_list::head() const
{
    return static_cast<KLN3_basic_g_node*>(KLN3_node_list::head());
}

KLN3_g_node* KLN3_g_node_list::head() const
{
    return static_cast<KLN3_g_node*>(KLN3_node_list::head());
}

KLN3_v_node* KLN3_v_node_list::head() const
{
    return static_cast<KLN3_v_node*>(KLN3_node_list::head());
}
