#ifndef KLN3_ANALYSIS_BOND_WALK_H
#define KLN3_ANALYSIS_BOND_WALK_H

// Walking the bonds (half-bonds) of a geometry node in list order: the
// active ones stand first.

#include "kln3/nodes/basic_g_node.h"
#include "kln3/nodes/h_node.h"

inline KLN3_h_node* KLN3_first_bond(KLN3_basic_g_node* g)
{
    return static_cast<KLN3_h_node*>(g->h_list()->head());
}

// The bond after h, or null after the last.
inline KLN3_h_node* KLN3_next_bond(KLN3_basic_g_node* g, KLN3_h_node* h)
{
    KLN3_node* n = h->next();
    return n == g->h_list()->head() ? nullptr : static_cast<KLN3_h_node*>(n);
}

// The number of active bonds of a node.
inline int KLN3_n_active_bonds(KLN3_basic_g_node* g)
{
    int n = 0;
    for (KLN3_h_node* h = KLN3_first_bond(g); h; h = KLN3_next_bond(g, h))
        if (h->state() == 0)
            ++n;
    return n;
}

#endif
