#ifndef KLN3_NODES_EQUAL_RADIUS_D_NODE_H
#define KLN3_NODES_EQUAL_RADIUS_D_NODE_H

// A dimension that holds a size freedom of one geometry equal to a size
// freedom of another: the radius (3), major or minor radius (10, 11), half
// angle (51) or pattern value (63) of each end.
//
// Only what the constraint makers of the geometry nodes use is declared so
// far; the kind grows with the dimension kinds.

#include "kln3/nodes/d_node.h"

class KLN3_API KLN3_equal_radius_d_node : public KLN3_d_node {
public:
    // Between g1 and g2 in the list, on the internal dimension, with the
    // freedom type of each end.
    KLN3_equal_radius_d_node(KLN3_kln3_globals& g, KLN3_internal_dimension* internal, KLN3_g_node* g1,
                             KLN3_g_node* g2, KLN3_node_list* list, int first_type, int second_type)
        : KLN3_d_node(g, internal, g1, g2, list), first_type_(first_type), second_type_(second_type)
    {
    }
    int radius_type(bool first) override { return first ? first_type_ : second_type_; }

private:
    int first_type_;
    int second_type_;
};

#endif
