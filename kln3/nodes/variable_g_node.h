#ifndef KLN3_NODES_VARIABLE_G_NODE_H
#define KLN3_NODES_VARIABLE_G_NODE_H

// The node of a variable (geometry kind 22), the unknown of equations.
//
// Only the part that the transmit writer uses is declared so far; the class
// grows with the node kinds.

#include "kln3/nodes/basic_g_node.h"

class KLN3_API KLN3_variable_g_node : public KLN3_basic_g_node {
public:
    static constexpr KLN3_geometry_type variable_type = static_cast<KLN3_geometry_type>(22);

    KLN3_variable_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int kind)
        : KLN3_basic_g_node(g, owner, variable_type, 0), kind_(kind)
    {
    }

    KLN3_variable_g_node* variable_gnode() override { return this; }

    // What the variable stands for; only kind 2 is written as a variable
    // record of its own.
    int variable_kind() const { return kind_; }
    // The terms and relations that refer to the variable.
    KLN3_node_list* relation_list() { return &relation_list_; }

private:
    int kind_;
    KLN3_node_list relation_list_;
};

// A variable that carries the free value of one interpolation condition of
// a spline.
class KLN3_API KLN3_interp_var_g_node : public KLN3_variable_g_node {
public:
    KLN3_interp_var_g_node(KLN3_kln3_globals& g, KLN3_node_list* owner, int kind, int index)
        : KLN3_variable_g_node(g, owner, kind), index_(index)
    {
    }

    KLN3_interp_var_g_node* interp_var_gnode() override { return this; }
    int index() const { return index_; }

private:
    int index_;
};

#endif
