#include "kln3/geometry/dimension_data.h"
#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"
#include "kln3/nodes/ref_node.h"

#include <algorithm>

KLN3_directed_type KLN3_d_node::directed_distance(KLN3_dir_3d* direction, KLN3_g_node** node)
{
    KLN3_dimension_data* data = dimension_data();
    return data ? data->directed_distance(direction, node) : KLN3_NOT_DIRECTED;
}

void KLN3_d_node::will_imply_status_of(KLN3_v_node* other, bool flag)
{
    if (!other || other == this)
        return;
    KLN3_v_node::will_imply_status_of(other, flag);
    if (std::find(statuses_implied_.begin(), statuses_implied_.end(), other) == statuses_implied_.end())
        statuses_implied_.push_back(other);
}

void KLN3_d_node::prune(KLN3_node_status status, bool without_ladder)
{
    (void)without_ladder;
    if (pruned_)
        return;
    // The cache sees the dimension as passive from now on.
    if (KLN3_ref_v_node* reference = ref_node())
        reference->passify();
    KLN3_h_node* first = active();
    for (KLN3_h_node* h : {first, first ? first->other() : nullptr}) {
        if (!h)
            continue;
        h->set_state(3);
        if (KLN3_basic_g_node* end = h->basic_gnode())
            h->move_to_list(end->pruned_list(), nullptr);
    }
    set_status(status);
    pruned_ = true;
}
