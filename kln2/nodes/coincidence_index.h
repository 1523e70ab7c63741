#ifndef KLN2_NODES_COINCIDENCE_INDEX_H
#define KLN2_NODES_COINCIDENCE_INDEX_H

// An index that finds, among a list or stack of geometry nodes, those whose
// geometry is identical to a given one without testing every pair: the
// nodes are sorted by a scalar key of their geometry (a line's distance from
// the origin, a spline's smaller key of its two ends, otherwise the length
// of the geometry's position), and only the entries whose key lies within
// the linear resolution of the asked key are tested.

#include "kln2/nodes/g_node.h"

#include <vector>

class KLN2_geometry;
class KLN2_node_list;

class KLN2_coincidence_index {
public:
    // Over the geometry nodes of the list, in list order.
    explicit KLN2_coincidence_index(KLN2_node_list* list);
    // Over the nodes of the stack, the oldest entry first.
    explicit KLN2_coincidence_index(const KLN2_g_node_stack& nodes);

    // Pushes every indexed node whose geometry coincides with `geometry`
    // (identity, or the spline coincidence test for splines; the node whose
    // geometry it is always answers). With in_list_order the answers are
    // pushed in the order the nodes were indexed; otherwise in key order.
    // Answers the number pushed.
    int find(const KLN2_geometry* geometry, KLN2_g_node_stack* out, bool in_list_order) const;

    // The scalar key of a geometry.
    static double key_of(const KLN2_geometry* geometry);

    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct entry {
        double key;
        int order;
        KLN2_g_node* node;
    };
    void add(KLN2_g_node* node);
    void sort();

    std::vector<entry> entries_;
};

#endif
