#include "kln3/nodes/node_support.h"

#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/geometry/g3_unshared_globals.h"
#include "kln3/nodes/basic_g_node.h"

KLN3_i_partition* KLN3_partition_of(const KLN3_node* node)
{
    if (!node)
        return nullptr;
    if (auto* b = dynamic_cast<const KLN3_basic_g_node*>(node))
        return b->partition();
    if (auto* list = dynamic_cast<KLN3_v_node_list*>(node->owner()))
        return list->owner();
    return nullptr;
}

KLN3_base_frustum* KLN3_frustum_or_system(KLN3_base_frustum* frustum, KLN3_kln_globals& g)
{
    if (frustum)
        return frustum;
    auto* g3 = dynamic_cast<KLN3_g3_globals*>(&g);
    return g3 && g3->g3_unshared() ? g3->g3_unshared()->frustum : nullptr;
}
