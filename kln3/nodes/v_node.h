#ifndef KLN3_NODES_V_NODE_H
#define KLN3_NODES_V_NODE_H

// The value nodes of the 3D graph: the base of dimension, equation and
// radius nodes, and the term that binds a value node to a variable.
//
// Only the part that the transmit writer and the drag checks use is
// declared so far; the classes grow with the dimension and equation nodes.

#include <string>

#include "kln3/base/node.h"
#include "kln3/include/kln3_export.h"
#include "kln3/include/kln3_types.h"

class KLN3_d_node;
class KLN3_equal_size;
class KLN3_r_node;
class KLN3_g_node;
class KLN3_v_node;
class KLN3_base_frustum;
class KLN3_e_node;
class KLN3_i_edge;
class KLN3_variable_g_node;

// One term of an equation: it belongs to the list of its variable.
class KLN3_API KLN3_cf_node : public KLN3_node {
public:
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable)
        : KLN3_node(g, owner, nullptr), variable_(variable)
    {
    }
    // The term of an equation over the variable, with the host's
    // coefficient object or with a coefficient value.
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable, KLN3_e_node* equation,
                 void* coefficient)
        : KLN3_node(g, owner, nullptr), variable_(variable), equation_(equation), coefficient_(coefficient)
    {
    }
    KLN3_cf_node(KLN3_kln_globals& g, KLN3_node_list* owner, KLN3_variable_g_node* variable, KLN3_e_node* equation,
                 double value)
        : KLN3_node(g, owner, nullptr), variable_(variable), equation_(equation), value_(value), has_value_(true)
    {
    }

    // Leaves its equation's terms, then goes.
    void erase() override;

    // The variable node that holds the term.
    KLN3_variable_g_node* variable_node() const { return variable_; }
    // The value node (equation or dimension) the term belongs to, or null.
    KLN3_v_node* v_node() const { return v_node_; }
    void set_v_node(KLN3_v_node* v) { v_node_ = v; }
    // The equation of the term, or null.
    KLN3_e_node* equation() const { return equation_; }
    void* coefficient() const { return coefficient_; }
    bool has_value() const { return has_value_; }
    double value() const { return value_; }
    bool dormant() const { return dormant_; }
    void set_dormant(bool on) { dormant_ = on; }

private:
    KLN3_variable_g_node* variable_;
    KLN3_v_node* v_node_ = nullptr;
    KLN3_e_node* equation_ = nullptr;
    void* coefficient_ = nullptr;
    double value_ = 0.0;
    bool has_value_ = false;
    bool dormant_ = false;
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
    virtual void set_application_pointer(void* pointer) { (void)pointer; }
    // The table through which the node reaches the host, or null.
    KLN3_base_frustum* frustum() const { return frustum_; }
    void set_frustum(KLN3_base_frustum* f) { frustum_ = f; }
    // The status the host was last told.
    KLN3_d_node_status current_output_status() const { return current_output_status_; }
    void set_current_output_status(KLN3_d_node_status s) { current_output_status_ = s; }
    bool dormant() const { return dormant_; }
    void set_dormant(bool on) { dormant_ = on; }
    const std::string& text_label() const { return text_label_; }
    void set_text_label(const char* label) { text_label_ = label ? label : ""; }
    // The variable that drives the node's value (set directly, or through
    // the term that drives the node), or null.
    KLN3_variable_g_node* variable_g() const;
    void set_variable_g(KLN3_variable_g_node* v) { variable_g_ = v; }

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
    KLN3_base_frustum* frustum_ = nullptr;
    KLN3_d_node_status current_output_status_ = KLN3_D_UNKNOWN;
    bool dormant_ = false;
    std::string text_label_;
    KLN3_variable_g_node* variable_g_ = nullptr;
};

#endif
