#ifndef KLN3_NODES_V_NODE_H
#define KLN3_NODES_V_NODE_H

// The value nodes of the 3D graph: the base of dimension, equation and
// radius nodes, and the term that binds a value node to a variable.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the classes grow with the dimension and equation nodes.

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_i_edge;
class KLN3_variable_g_node;

// One term of an equation: it belongs to the list of its variable.
class KLN3_API KLN3_cf_node : public KLN3_node {
public:
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable)
        : KLN3_node(g, owner, nullptr), variable_(variable)
    {
    }

    // The variable node that holds the term.
    KLN3_variable_g_node* variable_node() const { return variable_; }

private:
    KLN3_variable_g_node* variable_;
};

class KLN3_API KLN3_v_node : public KLN3_node {
public:
    KLN3_v_node(KLN3_kln_globals& g, KLN3_node_list* owner) : KLN3_node(g, owner, nullptr) {}

    int creation_number() const override { return creation_number_; }
    void set_creation_number(int n) override { creation_number_ = n; }

    // A node that the system made for itself.
    virtual bool system() { return false; }
    // The host's object behind the node, or null.
    virtual void* application_pointer() { return nullptr; }
    // A node the host made.
    virtual bool user() { return !system() && application_pointer() != nullptr; }
    // A node left out of solving for now.
    virtual bool ignore() { return false; }
    virtual void set_ignore(bool on) { (void)on; }
    // Chooses the roots of the node's geometric relation.
    virtual void set_roots() {}
    // A constraint between parts that are rigid among themselves.
    virtual bool between_rigid() { return false; }
    // Whether the node holds at the current positions. A kind that cannot
    // measure itself is never taken as satisfied.
    virtual bool satisfied(bool flag)
    {
        (void)flag;
        return false;
    }
    // The node's status as the host is told it, and the status recorded
    // before an evaluation.
    virtual void output_status(KLN3_undo_mode mode) { (void)mode; }
    virtual void record_previous_output_status() {}
    virtual void restore_previous_output_status() {}

    // The edge that stands for the node in the graph algorithms.
    KLN3_i_edge* edge() const { return edge_; }
    operator KLN3_i_edge*() const { return edge_; }
    void set_edge(KLN3_i_edge* e) { edge_ = e; }

    // The term that drives the node from a variable, or null.
    KLN3_cf_node* cf_of_variable_g() const { return cf_of_variable_g_; }
    void set_cf_of_variable_g(KLN3_cf_node* cf) { cf_of_variable_g_ = cf; }

private:
    int creation_number_ = 0;
    KLN3_i_edge* edge_ = nullptr;
    KLN3_cf_node* cf_of_variable_g_ = nullptr;
};

#endif
