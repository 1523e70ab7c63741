// The rigid set's bookkeeping of its members that the geometry nodes call.

#include "kln3/solve/set_g_node.h"

#include "kln3/api/rnv_data.h"

int KLN3_set_g_node::compute_in_set(KLN3_g_node* member, bool keep_root)
{
    (void)member, (void)keep_root;
    return KLN3_COMPUTATION_TYPE_NOT_SUPPORTED;
}

void KLN3_set_g_node::remove_g_node(KLN3_g_node* member)
{
    for (KLN3_si_node_list* list : {sinodes(), dormant_sinodes()}) {
        KLN3_node* n = list->head();
        while (n) {
            KLN3_node* next = n->next() == list->head() ? nullptr : n->next();
            auto* si = static_cast<KLN3_si_node*>(n);
            if (si->gnode() == member)
                si->erase();
            n = next;
        }
    }
}

RNV_ds_node* KLN3_set_g_node::ds_node()
{
    return rnv_data()->set_g_node_data()->ds_node();
}

void KLN3_set_g_node::set_ds_node(RNV_ds_node* node)
{
    rnv_data()->set_g_node_data()->set_ds_node(node);
}

void KLN3_set_g_node::erase()
{
    // Each member that knows its membership is left outside the set.
    for (KLN3_si_node_list* list : {sinodes(), dormant_sinodes()}) {
        while (KLN3_node* n = list->head()) {
            auto* membership = static_cast<KLN3_si_node*>(n);
            if (KLN3_g_node* member = membership->gnode())
                if (member->set_membership() == membership || member->si_node() == membership)
                    member->set_si_node(nullptr);
            membership->erase();
        }
    }
    KLN3_g_node::erase();
}
