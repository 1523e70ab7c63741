#include "kln2/nodes/p_node.h"

#include "kln2/nodes/g_node.h"
#include "kln2/nodes/node_lists.h"

namespace {

KLN2_p_node_list* list_of(KLN2_g_node* owner) {
    if (owner->p_nodes == nullptr)
        owner->p_nodes = new KLN2_p_node_list;
    return owner->p_nodes;
}

} // namespace

KLN2_p_node::KLN2_p_node(KLN2_g_node* owner, void* application)
    : KLN2_s_node(list_of(owner), owner->context(), nullptr), owner(owner), application(application) {}

void KLN2_p_node::restore_previous_status() {
    const int old = status;
    if (status != pre_eval_status)
        set_status(pre_eval_status, 0);
    pre_eval_status = old;
}

void KLN2_p_node::restore_saved_status() {
    const int old = status;
    if (status != checkpoint_status)
        set_status(checkpoint_status, 0);
    checkpoint_status = old;
}
