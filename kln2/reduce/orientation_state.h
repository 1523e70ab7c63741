#ifndef KLN2_REDUCE_ORIENTATION_STATE_H
#define KLN2_REDUCE_ORIENTATION_STATE_H

// The orientation state of one run of the over-constraint reduction loop:
// lines whose relative orientation is known form clusters, each line
// keeping its orientation relative to its cluster's root. A new oriented
// direction relation either joins two clusters (creating an oriented
// parallel or perpendicular d_node) or is checked against the cluster.

#include <cstdint>
#include <unordered_map>

class KLN2_g_node;
class KLN2_d_node_list;

class KLN2_orientation_rule_state {
public:
    // The d_nodes made go into `d_list` (the system's internal d_node list).
    explicit KLN2_orientation_rule_state(KLN2_d_node_list* d_list) : d_list_(d_list) {}

    // When a and b lie in one cluster and their orientation agrees with
    // same_orientation: false, nothing changes. When it disagrees, the
    // contradiction flag is set. In the other cases, and after a
    // contradiction, a parallel (or, with parallel false, perpendicular)
    // d_node from a to b records the orientation (alignment 1 same, 2
    // opposite), is counted, and the answer is true.
    bool imply_oriented_direction(KLN2_g_node* a, KLN2_g_node* b, bool parallel, bool same_orientation,
                                  bool* contradiction);

    int created() const { return created_; }
    // Whether the two nodes lie in one cluster.
    bool same_cluster(KLN2_g_node* a, KLN2_g_node* b);

private:
    struct entry {
        KLN2_g_node* parent;
        bool flipped;  // orientation relative to the parent
    };
    // The root of the node's cluster and its orientation relative to it.
    KLN2_g_node* find(KLN2_g_node* n, bool* flipped);

    KLN2_d_node_list* d_list_;
    std::unordered_map<KLN2_g_node*, entry> entries_;
    int created_ = 0;
};

#endif
