#ifndef KLN2_NODES_G_NODE_WALK_H
#define KLN2_NODES_G_NODE_WALK_H

// Building blocks of the walks over the bonds of geometry nodes, shared by
// the files of the geometry node. Private to kln2/nodes.

#include "kln2/nodes/g_node.h"

namespace kln2_g_node_walk {

// Calls f on the first active_count entries of a bond list (active walk) or
// on every entry once round the ring (ring walk); f answers true to stop.
template <class F>
inline void each_entry(const KLN2_h_node_list* list, bool ring, F&& f) {
    if (list == nullptr || list->head() == nullptr)
        return;
    const int n = ring ? list->total_count : list->active_count;
    KLN2_node* entry = list->head();
    for (int i = 0; i < n; ++i) {
        KLN2_node* following = entry->next();
        if (f(static_cast<KLN2_h_node*>(entry)))
            return;
        entry = following;
        if (entry == list->head())
            return;
    }
}

inline bool both_halves_passive(const KLN2_h_node* entry) {
    return entry->passive != 0 && (entry->partner == nullptr || entry->partner->passive != 0);
}

// One node of an iterative depth-first walk and where it stands in its
// bond list.
struct frame {
    KLN2_g_node* node;
    KLN2_node* entry;
    int remaining;
    int member;
};

inline frame frame_of(KLN2_g_node* node, bool ring) {
    const KLN2_h_node_list* bonds = node->bonds;
    const int n = bonds == nullptr ? 0 : (ring ? bonds->total_count : bonds->active_count);
    return frame{node, bonds != nullptr ? bonds->head() : nullptr, n, 0};
}

// The next entry of the frame's walk, or null at its end.
inline KLN2_h_node* next_entry(frame& f) {
    if (f.remaining <= 0 || f.entry == nullptr)
        return nullptr;
    auto* entry = static_cast<KLN2_h_node*>(f.entry);
    --f.remaining;
    f.entry = f.entry->next();
    return entry;
}

using walk_stack = Orvane::kln2::zq_stl::v1::X1::stack<frame, 64>;

// Runs a depth-first walk from `start`: `enter` is asked of every node that
// the walk reaches and answers whether to expand it; `follow` is asked of
// every entry of an expanded node's walk (active or ring) and answers the
// node to go to, or null.
template <class Enter, class Follow>
void depth_first(KLN2_g_node* start, bool ring, Enter&& enter, Follow&& follow) {
    if (start == nullptr || !enter(start))
        return;
    walk_stack frames;
    frames.push(frame_of(start, ring));
    while (frames.size() > 0) {
        KLN2_h_node* entry = next_entry(frames.top());
        if (entry == nullptr) {
            frames.pop(nullptr);
            continue;
        }
        KLN2_g_node* next = follow(frames.top().node, entry);
        if (next != nullptr && enter(next))
            frames.push(frame_of(next, ring));
    }
}

} // namespace kln2_g_node_walk

#endif
