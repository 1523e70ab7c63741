#ifndef KLN3_NODES_ARRAY_PATTERN_D_NODE_H
#define KLN3_NODES_ARRAY_PATTERN_D_NODE_H

// An array pattern dimension: geometry B is the image of geometry A under
// an array pattern, one multiplier per member. Like a patterned dimension
// it hands the relation to a pattern star, whose bonds join A and B (type
// 132) and the array node (type 131) to it.

#include "kln3/nodes/pattern_d_node.h"

class KLN3_array_pattern_g_node;

class KLN3_API KLN3_array_pattern_d_node : public KLN3_d_node {
public:
    static constexpr int array_pattern_type = 62;

    KLN3_array_pattern_d_node(KLN3_kln3_globals& g, void* application, KLN3_g_node* a, KLN3_g_node* b,
                              KLN3_array_pattern_g_node* array, KLN3_node_list* list, KLN3_base_frustum* frustum,
                              const KLN3_pattern_multipliers& m);

    // Detaches the star, then erases the dimension.
    void erase() override;
    void clean_up();
    // Makes the star and its three bonds and leaves the graph to them.
    void initialise();
    KLN3_array_pattern_d_node* array_pattern_d_node() { return this; }
    KLN3_array_pattern_g_node* array_pattern_node() const { return array_; }
    KLN3_g_node* third_node() const;
    const KLN3_pattern_multipliers& pattern_multipliers() const { return multipliers_; }
    // Entry i of the multipliers, 0 past the end.
    int pattern_multiplier_at(int i) const { return i >= 0 && i < multipliers_.size() ? multipliers_[i] : 0; }
    KLN3_star_node* star_node() override;
    KLN3_pattern_star* pattern_star() const { return pattern_star_; }
    void null_star_node() { pattern_star_ = nullptr; }
    int n_stars() const { return 0; }
    bool undirectional() const { return false; }
    // T becomes the array's transform for the multipliers times T; the
    // multipliers are negated from any half-bond but the first.
    void apply_positioning_transform(KLN3_h_node* h, KLN3_transform_3d* t);

private:
    KLN3_g_node* end_a() const;
    KLN3_g_node* end_b() const;

    KLN3_array_pattern_g_node* array_;
    KLN3_pattern_multipliers multipliers_;
    KLN3_pattern_star* pattern_star_ = nullptr;
};

#endif
