#ifndef KLN3_NODES_THREE_ENDED_D_NODE_H
#define KLN3_NODES_THREE_ENDED_D_NODE_H

// The base of the dimension kinds that relate a third geometry to the two
// ends (midpoint, symmetric, angle with an axis, equal relative transform):
// it remembers the third node the dimension was given, and each concrete
// kind says how the third node is taken on.

#include "kln3/nodes/d_node.h"

class KLN3_API KLN3_three_ended_d_node : public KLN3_d_node {
public:
    // A host dimension between end1 and end2 with end3 as the third node.
    KLN3_three_ended_d_node(KLN3_kln3_globals& g, void* application, KLN3_basic_g_node* end1,
                            KLN3_basic_g_node* end2, KLN3_g_node* end3, int c1, int c2, KLN3_node_list* list,
                            int type, KLN3_base_frustum* frustum);
    // A dimension made like the model between end1 and end2.
    KLN3_three_ended_d_node(KLN3_kln3_globals& g, KLN3_d_node* model, KLN3_g_node* end1, KLN3_g_node* end2,
                            KLN3_g_node* end3, KLN3_node_list* list);
    // A dimension from an internal dimension between end1 and end2.
    KLN3_three_ended_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* dimension, KLN3_g_node* end1,
                            KLN3_g_node* end2, KLN3_g_node* end3, KLN3_node_list* list);

    // The third geometry node given at construction.
    KLN3_g_node* original_third_application_gnode() const { return original_third_application_gnode_; }
    // Takes g as the third node (each concrete kind).
    virtual void set_third_node(KLN3_g_node* g) = 0;

private:
    KLN3_g_node* original_third_application_gnode_;
};

#endif
