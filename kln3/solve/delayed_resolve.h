#ifndef KLN3_SOLVE_DELAYED_RESOLVE_H
#define KLN3_SOLVE_DELAYED_RESOLVE_H

// A resolve of a basic node that resolving put off until its supports are
// known: an entry of the partition's delayed-resolve list. The node keeps a
// pointer to it and erases it at initialise and when the node goes.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"

class KLN3_basic_g_node;
class KLN3_resolve_case;

class KLN3_API KLN3_delayed_resolve : public KLN3_node {
public:
    // The delayed resolve of node by the case, in the list; the node records it.
    KLN3_delayed_resolve(KLN3_kln_globals& g, KLN3_node_list* list, KLN3_basic_g_node* node,
                         const KLN3_resolve_case* c);
    // Clears the node's pointer, then leaves the list.
    void erase() override;

    KLN3_basic_g_node* bgnode() const { return node_; }
    const KLN3_resolve_case* resolve_case() const { return case_; }

private:
    KLN3_basic_g_node* node_;
    const KLN3_resolve_case* case_;
};

#endif
