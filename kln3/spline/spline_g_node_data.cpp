#include "kln3/spline/spline_g_node_data.h"

#include "kln3/nodes/g_node.h"

bool KLN3_spline_g_node_data::is_control_node(const KLN3_g_node* node) const
{
    for (KLN3_g_node* n : control_nodes_)
        if (n && n == node)
            return true;
    return false;
}

void KLN3_spline_g_node_data::replace_control_node(KLN3_g_node* old_node, KLN3_g_node* new_node)
{
    if (!old_node)
        return;
    for (KLN3_g_node*& n : control_nodes_)
        if (n == old_node)
            n = new_node;
}

void KLN3_spline_g_node_data::replace_control_node_by_child(KLN3_g_node* node)
{
    // The spline's association with its control points is kept by the
    // node lists of the spline subsystem; here the control point itself
    // moves to the child that now stands for it.
    if (node)
        if (KLN3_g_node* child = node->child(0))
            replace_control_node(node, child);
}

KLN3_geometry* KLN3_spline_g_node_data::geometry_data() const
{
    return g_node_ ? g_node_->geometry() : nullptr;
}

KLN3_geometry* KLN3_spline_surface_g_node_data::geometry_data() const
{
    return g_node_ ? g_node_->geometry() : nullptr;
}
