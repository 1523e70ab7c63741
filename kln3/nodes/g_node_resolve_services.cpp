#include "kln3/nodes/d_node.h"
#include "kln3/nodes/g_node.h"
#include "kln3/nodes/h_node.h"

void KLN3_g_node::passify_all_active(KLN3_node_status status, bool flag)
{
    (void)flag;
    // Gathered first: passifying moves a half-bond behind the others.
    KLN3_h_node_stack active;
    for (KLN3_node_iter it(h_list()); it.cur(); it.next()) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (h->status() != 0)
            break;
        active.push(h);
    }
    for (KLN3_h_node* h : active) {
        if (KLN3_d_node* d = h->dimension_node())
            d->set_status(status);
        h->passify();
    }
}
