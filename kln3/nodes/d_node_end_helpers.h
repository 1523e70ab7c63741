#ifndef KLN3_NODES_D_NODE_END_HELPERS_H
#define KLN3_NODES_D_NODE_END_HELPERS_H

// Small readers of a dimension's ends that the dimension-node sources
// share: the geometry of a node, the current and original node of a
// half-bond, and kind tests.

#include "kln3/geometry/geometry.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

#include <initializer_list>

namespace KLN3_d_node_ends {

inline KLN3_geometry* geometry_of(KLN3_g_node* g)
{
    return g ? g->geometry() : nullptr;
}

inline KLN3_g_node* current_node(KLN3_h_node* h)
{
    return h ? h->geometry_node() : nullptr;
}

inline KLN3_g_node* original_node(KLN3_h_node* h)
{
    return h ? h->original_geometry_node() : nullptr;
}

// Whether g is of one of the kinds.
inline bool of_kind(KLN3_g_node* g, std::initializer_list<KLN3_geometry_type> kinds)
{
    if (!g)
        return false;
    for (KLN3_geometry_type k : kinds)
        if (g->type() == k)
            return true;
    return false;
}

// Planes, cylinders, spheres, tori and cones, and the swept, spun,
// parametric and spline surfaces.
inline bool surface_kind(int k)
{
    return (k >= 4 && k <= 8) || (k >= 12 && k <= 16);
}

} // namespace KLN3_d_node_ends

#endif
