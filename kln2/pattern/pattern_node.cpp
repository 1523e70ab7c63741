#include "kln2/pattern/pattern_node.h"

KLN2_pattern_node::KLN2_pattern_node(KLN2_geometry* g, KLN2_node_list* list, int type, KLN2_model_counts* data,
                                     KLN2_manager_globals* manager)
    : KLN2_g_node(g, list, type, data, manager, true) {}

bool KLN2_pattern_node::same_instance(int a, int b) const {
    if (geometry_type() != 15 || instance_count == 0)
        return a == b;
    const int n = instance_count < 0 ? -instance_count : instance_count;
    const int r = (a - b) % n;
    return r == 0;
}

void KLN2_pattern_node::take_instance_count(int value) {
    if (value > 0)
        instance_count = value;
}

KLN2_pattern_d_node::KLN2_pattern_d_node(KLN2_pattern_node* pattern_node, KLN2_g_node* star_node_,
                                         KLN2_g_node* first, KLN2_g_node* second, int step_value,
                                         KLN2_node_list* list)
    : KLN2_d_node(nullptr, first, second, list, 39), pattern(pattern_node), star(star_node_), step(step_value) {}

int KLN2_pattern_d_node::pattern_index_step(const KLN2_g_node* from) const {
    if (from == first_node)
        return step;
    if (from == second_node)
        return -step;
    return 0;
}
