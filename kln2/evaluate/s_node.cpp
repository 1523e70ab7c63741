#include "kln2/evaluate/s_node.h"

KLN2_s_node::KLN2_s_node(KLN2_node_list* list, KLN2_manager_globals* context, KLN2_node* before)
    : KLN2_node(list, context, before) {}

KLN2_s_node::KLN2_s_node(KLN2_manager_globals* context) : KLN2_node(context) {}

KLN2_s_node::~KLN2_s_node() { delete info_cache_links; }

void KLN2_s_node::set_status(int code, int) { status = code; }

void KLN2_s_node::take_checkpoint_status(bool) {
    // The flag also asks the node-info cache of snapshot mode 0 to take the
    // status; a node without cache links has nothing more to do.
    pre_eval_status = status;
    checkpoint_status = status;
}
