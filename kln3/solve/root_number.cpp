// The root number of a geometry node from its active bonds.

#include "kln3/nodes/g_node.h"
#include "kln3/nodes/d_node.h"
#include "kln3/nodes/h_node.h"

int KLN3_g_node::compute_root_number(const KLN3_resolve_case* c, const KLN3_resolvable_type& type, KLN3_root* out,
                                     bool* excluded, const KLN3_flag* marks, bool flag)
{
    (void)c, (void)type, (void)flag;
    if (excluded)
        *excluded = false;
    int left = n_active();
    for (KLN3_node_iter it(h_list()); it.cur() && left > 0; it.next(), --left) {
        auto* h = static_cast<KLN3_h_node*>(it.cur());
        if (marks && (h->flag(*marks) || (h->dimension_node() && h->dimension_node()->flag(*marks))))
            if (excluded)
                *excluded = true;
    }
    // Which branch the remaining bonds select is the placement's to say;
    // until the placement routines count roots the node keeps the branch it
    // is on.
    if (out)
        *out = root();
    return root_number();
}
