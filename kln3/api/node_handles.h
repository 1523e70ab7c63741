#ifndef KLN3_API_NODE_HANDLES_H
#define KLN3_API_NODE_HANDLES_H

// The host's node handles and the internal nodes they stand for. A handle
// is the address of the internal node (a geometry handle: of the node as a
// KLN3_basic_g_node; a variable handle: of the variable node), passed back
// and forth unchanged.

#include "kln3/include/kln3_types.h"
#include "kln3/nodes/basic_g_node.h"

class KLN3_d_node;
class KLN3_e_node;
class KLN3_p_node;
class KLN3_r_node;
class KLN3_variable_g_node;

inline KLN3_basic_g_node* KLN3_node_of(g_node* h)
{
    return reinterpret_cast<KLN3_basic_g_node*>(h);
}
inline KLN3_basic_g_node** KLN3_nodes_of(g_node** h)
{
    return reinterpret_cast<KLN3_basic_g_node**>(h);
}
inline KLN3_d_node* KLN3_node_of(d_node* h)
{
    return reinterpret_cast<KLN3_d_node*>(h);
}
inline KLN3_e_node* KLN3_node_of(e_node* h)
{
    return reinterpret_cast<KLN3_e_node*>(h);
}
inline KLN3_p_node* KLN3_node_of(p_node* h)
{
    return reinterpret_cast<KLN3_p_node*>(h);
}
inline KLN3_p_node** KLN3_nodes_of(p_node** h)
{
    return reinterpret_cast<KLN3_p_node**>(h);
}
inline KLN3_r_node* KLN3_node_of(r_node* h)
{
    return reinterpret_cast<KLN3_r_node*>(h);
}
inline KLN3_variable_g_node* KLN3_node_of(v_node* h)
{
    return reinterpret_cast<KLN3_variable_g_node*>(h);
}

inline g_node* KLN3_g_handle_of(KLN3_basic_g_node* n)
{
    return reinterpret_cast<g_node*>(n);
}
inline d_node* KLN3_d_handle_of(KLN3_d_node* n)
{
    return reinterpret_cast<d_node*>(n);
}
inline e_node* KLN3_e_handle_of(KLN3_e_node* n)
{
    return reinterpret_cast<e_node*>(n);
}
inline p_node* KLN3_p_handle_of(KLN3_p_node* n)
{
    return reinterpret_cast<p_node*>(n);
}
inline r_node* KLN3_r_handle_of(KLN3_r_node* n)
{
    return reinterpret_cast<r_node*>(n);
}
inline v_node* KLN3_v_handle_of(KLN3_variable_g_node* n)
{
    return reinterpret_cast<v_node*>(n);
}

// The geometry node a geometry handle stands for (a rigid set included);
// null for a null handle, a parameter node or a variable.
inline KLN3_g_node* geometry_node_of(g_node* h)
{
    KLN3_basic_g_node* n = KLN3_node_of(h);
    return n ? n->gnode() : nullptr;
}

#endif
