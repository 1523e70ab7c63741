#ifndef KLN2_PATTERN_PATTERN_NODE_H
#define KLN2_PATTERN_PATTERN_NODE_H

// Pattern nodes and the bonds that tie their instances to them, as far as
// the geometry nodes ask them: a linear or circular pattern node with its
// centre node and instance count, and the pattern bond (internal dimension
// type 39) that names its pattern node, its star node and the step of
// instance index between its two ends.

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"

class KLN2_geometry;

class KLN2_pattern_node : public KLN2_g_node {
public:
    // A node of a linear (14) or circular (15) pattern geometry, in the list;
    // the node keeps the given geometry.
    KLN2_pattern_node(KLN2_geometry* geometry, KLN2_node_list* list, int type, KLN2_model_counts* global_data,
                      KLN2_manager_globals* manager_globals);

    KLN2_g_node* as_linear_pattern_node() override { return geometry_type() == 14 ? this : nullptr; }

    // The point node at the pattern's centre (circular patterns); null.
    KLN2_g_node* centre_node() const { return centre; }
    // Whether two instance indices name the same instance: equal indices
    // for a linear pattern; for a circular pattern with n instances equal
    // modulo n, and equal when n is 0.
    bool same_instance(int a, int b) const;
    // The instance count of a circular pattern whose count was left open,
    // taken from the step that the index walks found.
    void take_instance_count(int step);

    KLN2_g_node* centre = nullptr;
    // 0 while the count is open.
    std::int32_t instance_count = 0;
};

class KLN2_pattern_d_node : public KLN2_d_node {
public:
    // A pattern bond of the pattern between the two ends; `step` is the
    // index of the second end's instance less that of the first end's.
    KLN2_pattern_d_node(KLN2_pattern_node* pattern, KLN2_g_node* star, KLN2_g_node* first, KLN2_g_node* second,
                        int step, KLN2_node_list* list);

    KLN2_g_node* pattern_end_node() const override { return pattern; }
    KLN2_g_node* star_node() const override { return star; }
    int pattern_index_step(const KLN2_g_node* from) const override;

    KLN2_pattern_node* pattern;
    KLN2_g_node* star;
    std::int32_t step;
};

#endif
