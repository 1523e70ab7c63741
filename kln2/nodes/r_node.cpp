#include "kln2/nodes/r_node.h"

#include "kln2/nodes/g_node.h"

KLN2_r_node::KLN2_r_node(KLN2_g_node* node, KLN2_node_list* list, int kind)
    : KLN2_v_node(list, node->context()), node(node), kind(kind) {
    entry = new KLN2_hr_node(this, node);
}

KLN2_r_node::~KLN2_r_node() { delete entry; }

int KLN2_r_node::freedoms_taken(int) const { return freedoms; }
