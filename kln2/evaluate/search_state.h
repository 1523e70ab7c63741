#ifndef KLN2_EVALUATE_SEARCH_STATE_H
#define KLN2_EVALUATE_SEARCH_STATE_H

// The state of a search that looks at the current positions of a few
// fixed geometries. During a move-and-evaluate the geometries that the
// evaluation moves show their given transform for the length of the search;
// when the state ends their selected copies start again and the marks go.

#include "kln2/nodes/flag.h"
#include "kln2/nodes/g_node.h"

class KLN2_idimension_system;

class KLN2_search_state {
public:
    explicit KLN2_search_state(KLN2_flag_pool* pool) : flag(pool) {}
    ~KLN2_search_state();
    KLN2_search_state(const KLN2_search_state&) = delete;
    KLN2_search_state& operator=(const KLN2_search_state&) = delete;

    // Takes each given node in turn (null ones skipped): a node not yet
    // marked, with node flag 0x20 and of geometry type 0 to 3 or 10, is
    // marked and recorded, and during a move-and-evaluate that moves it gets
    // the given transform on itself and its sub-items. True when any node
    // got a transform.
    bool touches_any(KLN2_g_node* a, KLN2_g_node* b, KLN2_g_node* c, KLN2_g_node* d);

    KLN2_g_node_stack nodes;
    KLN2_auto_flag flag;
    KLN2_idimension_system* system = nullptr;
};

#endif
