#include "kln3/graph/i_partition.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/node_lists.h"
#include "kln3/nodes/surface_normal_d_node.h"
#include "kln3/solve/preproc.h"

int KLN3_preproc::allocate_alignment_nodes_for_surface_normal_constraints()
{
    KLN3_i_partition* p = partition();
    int n = 0;
    for (KLN3_node_iter it(p ? p->dimension_list() : nullptr); it.cur(); it.next()) {
        auto* d = dynamic_cast<KLN3_surface_normal_d_node*>(static_cast<KLN3_v_node*>(it.cur()));
        if (!d || d->type() != KLN3_surface_normal_d_node::surface_normal_type || !d->active() ||
            d->active()->status() == 2)
            continue;
        if (d->allocate_alignment_node())
            ++n;
    }
    return n;
}
