#include "kln2/evaluate/s_node.h"

#include "kln2/nodes/snapshot.h"

KLN2_s_node::KLN2_s_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before)
    : KLN2_node(list, context, before) {}

KLN2_s_node::KLN2_s_node(KLN2_manager_globals* context) : KLN2_node(context) {}

KLN2_s_node::~KLN2_s_node() {
    // The caches that still hold the node forget it.
    if (info_cache_links != nullptr)
        for (KLN2_node_info_cache* cache : info_cache_links->caches)
            if (cache != nullptr && cache->node == this)
                cache->node = nullptr;
    delete info_cache_links;
}

void KLN2_s_node::set_status(int code, int) { status = code; }

void KLN2_s_node::take_checkpoint_status(bool flag) {
    // With the flag, a mode-0 cache that has no settled status yet takes the
    // node's status as both of its statuses.
    if (flag && info_cache_links != nullptr)
        if (KLN2_node_info_cache* cache = info_cache_links->caches[0])
            if ((cache->status == UNKNOWN || cache->status == UNRESOLVED) &&
                (cache->checkpoint_status == UNKNOWN || cache->checkpoint_status == UNRESOLVED)) {
                cache->status = status;
                cache->checkpoint_status = status;
            }
    pre_eval_status = status;
    checkpoint_status = status;
}
