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
