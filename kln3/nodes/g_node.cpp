#include "kln3/nodes/g_node.h"

#include "kln3/nodes/ref_node.h"

#include "kln3/nodes/node_lists.h"

KLN3_i_partition* KLN3_basic_g_node::partition() const
{
    auto* list = dynamic_cast<KLN3_basic_g_node_list*>(owner());
    KLN3_g_node_list* graph_list = list ? list->graph_list() : nullptr;
    return graph_list ? graph_list->owner() : nullptr;
}

bool KLN3_basic_g_node::remove_resolve_bias(int type)
{
    const auto t = static_cast<KLN3_res_bias_type>(type);
    if (t != KLN3_RES_BIAS_STRONG && t != KLN3_RES_BIAS_WEAK)
        return false;
    const bool had = resolve_bias_.user_bias(t) != 0.0;
    resolve_bias_.set_user_bias(t, 0.0);
    return had;
}

KLN3_g_node::KLN3_g_node(KLN3_kln3_globals& g, KLN3_application_geometry* application, KLN3_basic_g_node_list* list,
                         KLN3_geometry_type type, KLN3_internal_geometry* internal, bool refresh_cache,
                         bool make_reference, KLN3_base_frustum* frustum)
    : KLN3_basic_g_node(g, list, type, KLN3_geometry_type_bit(type)), application_(application), frustum_(frustum),
      internal_(internal)
{
    // The cached host data comes with the geometry model of the node
    // kinds; the reference node registers the node in its partition's
    // cached data (when it is in a partition's list).
    (void)refresh_cache;
    if (make_reference)
        KLN3_ref_bg_node::make(this);
}

bool KLN3_g_node::add_user_bias(KLN3_res_bias_type type, double weight, int component)
{
    // Biases on a single component need the component records of the
    // geometry; a bias on the whole geometry goes to the node's record.
    if (component != 0)
        return false;
    resolve_bias().set_user_bias(type, weight);
    return true;
}
