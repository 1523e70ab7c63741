#ifndef KLN3_ANALYSIS_ACTIVE_SEARCH_H
#define KLN3_ANALYSIS_ACTIVE_SEARCH_H

// The depth-first search over the active bonds of the geometry graph. From a
// start geometry it visits every geometry reachable through bonds that its
// filter agrees to follow, each once, in the order a recursive depth-first
// walk would: a geometry, then the subtree behind each of its followed bonds
// in list order. The walk keeps its own stack on the heap, so a long chain of
// geometries needs no host stack.
//
// The node kinds it walks:
//   G  a geometry node: h_list() gives the container (a KLN3_apr_node_list)
//      of its half-bonds, whose main list holds the active ones first; it is
//      a KLN3_node, so a borrowed flag can mark it;
//   H  a half-bond node (a KLN3_apr_node): other() is the half-bond at the
//      far end of its dimension and geometry_node() the geometry at its end.
// The filter answers visit(G*) (false stops the walk from going on from that
// geometry), follow(H*) and finished() (true ends the whole search).

#include "common/stl/stack.h"
#include "kln3/analysis/apr_node.h"
#include "kln3/base/flag.h"

// Walks only the active bonds of each geometry and never goes back along the
// bond it arrived by. The geometries visited stay marked in visited, which
// clears its marks when it ends.
template <typename G, typename H, typename Filter>
void KLN3_active_search(G* start, Filter& filter, KLN3_flagged<G*>& visited)
{
    struct frame {
        G* node;
        H* arrived_by;  // the half-bond at this node of the bond walked in by
        H* next;        // the next active half-bond to try, or null
        int left;       // active half-bonds still to try
    };
    Orvane::kln3::zq_stl::v1::X1::stack<frame, 128> path;

    auto enter = [&](G* node, H* arrived_by) {
        if (!visited.add(node))
            return true;
        if (!filter.visit(node))
            return !filter.finished();
        if (filter.finished())
            return false;
        const KLN3_apr_node_list* bonds = node->h_list();
        const KLN3_apr_simple_list* list = bonds ? bonds->list() : nullptr;
        frame f{node, arrived_by, nullptr, 0};
        if (list && list->head() && bonds->n_active() > 0) {
            f.next = static_cast<H*>(list->head());
            f.left = bonds->n_active();
        }
        path.push(f);
        return true;
    };

    if (!start || !enter(start, nullptr))
        return;
    while (!path.empty()) {
        frame& top = path.top();
        if (top.left == 0) {
            path.pop(nullptr);
            continue;
        }
        H* h = top.next;
        --top.left;
        top.next = static_cast<H*>(h->next());
        if (h == top.arrived_by || !filter.follow(h))
            continue;
        H* far_end = h->other();
        G* far_node = far_end ? far_end->geometry_node() : nullptr;
        if (far_node && !visited.contains(far_node) && !enter(far_node, far_end))
            return;
    }
}

#endif
