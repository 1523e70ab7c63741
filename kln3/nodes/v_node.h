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

class KLN3_d_node;
struct KLN3_od_piece_data;
class KLN3_equal_size;
class KLN3_r_node;
class KLN3_g_node;
class KLN3_v_node;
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
    // The value node (equation or dimension) the term belongs to, or null.
    KLN3_v_node* v_node() const { return v_node_; }
    void set_v_node(KLN3_v_node* v) { v_node_ = v; }

private:
    KLN3_variable_g_node* variable_;
    KLN3_v_node* v_node_ = nullptr;
};

class KLN3_API KLN3_v_node : public KLN3_node {
public:
    KLN3_v_node(KLN3_kln_globals& g, KLN3_node_list* owner) : KLN3_node(g, owner, nullptr) {}

    int creation_number() const override { return creation_number_; }
    void set_creation_number(int n) override { creation_number_ = n; }

    // Keeps the type classes current after the node was added (dimension,
    // equation and star kinds override it).
    virtual void update_type_classes() {}

    // Services read by the type classes; the base answers as a value node
    // of no kind with no value.
    virtual KLN3_d_node* dnode() { return nullptr; }
    virtual KLN3_r_node* rnode() { return nullptr; }
    // The equal-size group the node belongs to, or null.
    virtual KLN3_equal_size* equal_size() { return nullptr; }
    // The variable that drives the node's value, or null.
    virtual KLN3_variable_g_node* variable_g();
    // The dimension type of the node's dimension data (-1 for none).
    virtual int dimension_type() { return -1; }
    virtual bool rigid() { return false; }
    virtual bool fixed_value(double* v) { (void)v; return false; }
    virtual bool value(double* v) { (void)v; return false; }
    virtual bool an_angle() { return false; }
    virtual bool function_of_ambiguous_decision() { return false; }
    virtual bool resolved() { return false; }
    virtual bool pruned() { return false; }
    // The node takes part in solving.
    virtual bool active_node() { return true; }
    // An equation that makes its first two variables equal.
    virtual bool equivalence() { return false; }
    // The node's dimension type is the given one; in addition type 3 matches
    // type 10 on a torus, and type 10 matches any type on a circle.
    bool applies_to_dimension_type(int type);
    // The geometry the node sizes (radius nodes) or its first end's.
    virtual KLN3_g_node* sized_gnode() { return nullptr; }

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


    // Services of the partitions and the graph splitting. The base answers
    // as a node of status 0 with an unknown output status, made by the host
    // when it has a host pointer.
    //
    // The node status of the current status mode.
    virtual int status() const { return status_; }
    virtual void set_status(int s) { status_ = s; }
    // The status becomes s when s is worse (lower).
    virtual void set_worse_status(int s)
    {
        if (s < status_)
            status_ = s;
    }
    // The status the host is told, kept at its worst within one stage.
    virtual KLN3_d_node_status kln_status() { return output_status_; }
    virtual void set_output_status(KLN3_d_node_status s) { output_status_ = s; }
    virtual void set_worse_output_status(KLN3_d_node_status s)
    {
        if (output_status_ == KLN3_D_UNKNOWN || (s != KLN3_D_UNKNOWN && s < output_status_))
            output_status_ = s;
    }
    // The host's object of the node as the frustum names it.
    virtual void* frustum_pointer() { return application_pointer(); }
    // A node that stands for a host constraint outside the solver's making.
    virtual bool external() { return !system(); }
    // The node as a piece of an over-defined region; false when the host
    // cannot be told about it (it did not make it).
    virtual bool populate(KLN3_od_piece_data& data);
    // The constraints that imply this one (a list of their entries), or
    // null; whether an equation implies it.
    virtual KLN3_node_list* implied_by_list() { return nullptr; }
    virtual bool implied_by_equation() { return false; }

private:
    int creation_number_ = 0;
    int status_ = 0;
    KLN3_d_node_status output_status_ = KLN3_D_UNKNOWN;
    KLN3_i_edge* edge_ = nullptr;
    KLN3_cf_node* cf_of_variable_g_ = nullptr;
};

#endif
