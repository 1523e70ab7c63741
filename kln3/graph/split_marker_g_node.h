#ifndef KLN3_GRAPH_SPLIT_MARKER_G_NODE_H
#define KLN3_GRAPH_SPLIT_MARKER_G_NODE_H

// The marker that a split of the graph leaves between the classes it made
// and the classes they came from; it reports whether the split part has
// been positioned.
//
// Only the part that the implied classes use is declared so far; the class
// grows with the graph splitting.

#include "kln3/nodes/g_node.h"

class KLN3_API KLN3_split_marker_g_node : public KLN3_g_node {
public:
    using KLN3_g_node::KLN3_g_node;

    bool positioned() override { return positioned_; }
    bool a_split_marker() override { return true; }
    void set_positioned(bool p) { positioned_ = p; }

private:
    bool positioned_ = false;
};

#endif
