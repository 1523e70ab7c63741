#ifndef KLN3_NODES_R_NODE_H
#define KLN3_NODES_R_NODE_H

// The radius node: the radius of the geometry that holds its half-bond.
//
// Only the part that the transmit writer uses is declared so far; the class
// grows with the node kinds.

#include "kln3/nodes/v_node.h"

class KLN3_basic_g_node;

class KLN3_API KLN3_r_node : public KLN3_v_node {
public:
    KLN3_r_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_basic_g_node* holder)
        : KLN3_v_node(g, owner), bgnode_(holder)
    {
    }

    // The basic node that holds the radius node's half-bond.
    KLN3_basic_g_node* bgnode() const { return bgnode_; }

    KLN3_r_node* rnode() override { return this; }
    int dimension_type() override { return type_; }
    void set_dimension_type(int t) { type_ = t; }
    KLN3_equal_size* equal_size() override { return equal_size_; }
    void set_equal_size(KLN3_equal_size* e) { equal_size_ = e; }
    KLN3_g_node* sized_gnode() override;
    // The radius constraint as a piece of an over-defined region.
    bool populate(KLN3_od_piece_data& data) override;

private:
    KLN3_basic_g_node* bgnode_;
    int type_ = 3;
    KLN3_equal_size* equal_size_ = nullptr;
};

#endif
