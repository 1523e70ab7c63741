#include "kln3/graph/g_node_vertex.h"

#include "kln3/graph/i_partition.h"
#include "kln3/nodes/fixed_partitioned_copy_g_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/solve/set_g_node.h"

bool KLN3_basic_g_node_vertex::fixed_for_partitioning()
{
    return node_->fixed();
}

void KLN3_basic_g_node_vertex::move_to_partition(KLN3_i_partition* partition)
{
    if (node_->created_in_partitioning() || !partition)
        return;
    node_->move_to_list(partition->unknown_list(), nullptr);
}

KLN3_g_node_vertex::KLN3_g_node_vertex(KLN3_g_node* node) : KLN3_basic_g_node_vertex(node), gnode_(node) {}

bool KLN3_g_node_vertex::may_partition()
{
    const int t = gnode_->type();
    return (t >= 0 && t <= 10) || (t >= 12 && t <= 17) || t == 19 || t == 20 || t == 21 || t == 29;
}

bool KLN3_g_node_vertex::simple(KLN3_g_node* node)
{
    switch (static_cast<int>(node->type())) {
    case KLN3_GT_SPLINE_CURVE:
    case KLN3_GT_SPLINE_SURFACE:
    case KLN3_GT_SWEEP_SPLINE_SURFACE:
    case KLN3_GT_RELATIVE_TRANSFORM:
    case KLN3_GT_LINEAR_PATTERN:
    case KLN3_GT_CIRCULAR_PATTERN:
    case 29: return false;
    default: break;
    }
    // Data dependences and spline points belong to the node data of the
    // node kinds; a node that has neither answers simple.
    return true;
}

bool KLN3_g_node_vertex::fixed_for_partitioning()
{
    bool fixed = false;
    if (KLN3_set_g_node* set = gnode_->set())
        fixed = set->vertex() && set->vertex()->fixed_for_partitioning();
    else
        fixed = gnode_->fixed();
    return fixed && simple(gnode_) && !gnode_->internal_geometry(true);
}

KLN3_i_vertex* KLN3_g_node_vertex::copy_to_partition(KLN3_i_partition* partition, const KLN3_vertex_map_ptr& map)
{
    if (KLN3_g_node* copy = map->find(gnode_))
        return copy->vertex();
    if (gnode_->created_in_partitioning() || gnode_->type() == KLN3_GT_SET || !partition)
        return nullptr;
    auto* copy = new KLN3_fixed_partitioned_copy_g_node(gnode_->kln3_globals(), gnode_, partition->unknown_list());
    if (KLN3_set_g_node* set = gnode_->set())
        if (set->vertex() && set->vertex()->fixed_for_partitioning())
            partition->add_to_fixed_master_set(copy);
    map->add(gnode_, copy);
    return copy->vertex();
}

KLN3_set_g_node_vertex::KLN3_set_g_node_vertex(KLN3_set_g_node* set) : KLN3_g_node_vertex(set), set_(set) {}

bool KLN3_set_g_node_vertex::fixed_for_partitioning()
{
    if (!set_->fixed() || !simple(set_) || set_->internal_geometry(true) || !set_->h_list()->empty())
        return false;
    for (KLN3_node_iter it(set_->sinodes()); it.cur(); it.next()) {
        KLN3_g_node* member = static_cast<KLN3_si_node*>(it.cur())->gnode();
        if (member && !simple(member))
            return false;
    }
    return true;
}
