#ifndef KLN2_NODES_E_NODE_H
#define KLN2_NODES_E_NODE_H

// Equation nodes and variable nodes, as far as the geometry nodes read them.
// A variable node holds one variable (type 11) as a geometry node holds its
// geometry. An equation node is a value node over variables: its kind, and
// for a linear equation the coefficient of each variable node and a
// constant, so that the equation holds when the sum of the coefficients
// times the variables' current values, plus the constant, is 0.

#include "kln2/nodes/d_node.h"
#include "kln2/nodes/g_node.h"

#include <vector>

class KLN2_variable;

class KLN2_variable_g_node : public KLN2_g_node {
public:
    // A node holding a new variable read from the host (an internal one
    // with value `value` when there is no application pointer), at the head
    // of the list.
    KLN2_variable_g_node(void* application, KLN2_node_list* list, KLN2_model_counts* global_data,
                         KLN2_manager_globals* manager_globals, double value = 0.0);

    KLN2_variable_g_node* as_variable_node() override { return this; }
    KLN2_variable* variable() const { return variable_; }

private:
    KLN2_variable* variable_ = nullptr;
};

class KLN2_e_node : public KLN2_v_node {
public:
    // Equation kinds 0 and 3 are linear.
    KLN2_e_node(int kind, KLN2_node_list* list, KLN2_manager_globals* context) : KLN2_v_node(list, context), kind(kind) {}

    // The computed-from entries made from the equation go with it.
    ~KLN2_e_node() override;
    KLN2_e_node* as_e_node() override { return this; }

    // Adds a term; the variable node is also made computed from this
    // equation.
    void add_term(KLN2_g_node* variable_node, double coefficient);
    // The coefficient of the variable node; false when it has none.
    bool coefficient_of(const KLN2_g_node* variable_node, double* out) const;
    // The sum of coefficient times current value over the terms, plus the
    // constant.
    double residual() const;

    int kind;
    double constant = 0.0;

private:
    struct term {
        KLN2_g_node* node;
        double coefficient;
    };
    std::vector<term> terms_;
};

#endif
