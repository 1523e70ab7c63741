#ifndef KLN3_NODES_E_NODE_H
#define KLN3_NODES_E_NODE_H

// The equation node: a linear equation or inequality, or a non-linear
// equation, over the variables of its terms.
//
// Only the part that the transmit writer uses is declared so far; the class
// grows with the equation nodes.

#include "kln3/graph/node_edges.h"
#include "common/stl/stack.h"
#include "kln3/nodes/v_node.h"

class KLN3_bounded_d_node;
class KLN3_dimension_jiggler;
class KLN3_equation_data;
class KLN3_variable_g_node;

class KLN3_API KLN3_e_node : public KLN3_v_node {
public:
    using term_stack = Orvane::kln3::zq_stl::v1::X1::stack<KLN3_cf_node*, 128>;

    // Each equation owns the edge that stands for it in the partitioner.
    KLN3_e_node(KLN3_kln_globals& g, KLN3_node_list* owner, bool linear, bool inequality)
        : KLN3_v_node(g, owner), linear_(linear), inequality_(inequality)
    {
        set_edge(new KLN3_e_node_edge(this));
    }
    // A host equation in the list; the constant form keeps the constant
    // given with it.
    KLN3_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner, bool linear, bool inequality)
        : KLN3_v_node(g, owner), linear_(linear), inequality_(inequality), application_(application)
    {
        set_edge(new KLN3_e_node_edge(this));
    }
    KLN3_e_node(KLN3_kln_globals& g, void* application, KLN3_node_list* owner, bool inequality, double constant)
        : KLN3_v_node(g, owner), linear_(true), inequality_(inequality), application_(application),
          constant_(constant), has_constant_(true)
    {
        set_edge(new KLN3_e_node_edge(this));
    }

    ~KLN3_e_node() override;
    // Erases its terms, tells the host (for a host equation), then goes.
    void erase() override;
    void* application_pointer() override { return application_; }
    void set_application_pointer(void* pointer) override { application_ = pointer; }
    bool has_constant() const { return has_constant_; }
    double constant() const { return constant_; }
    // Drops a term from the equation (the term itself is not erased).
    bool remove_reference(KLN3_cf_node* term) override
    {
        terms_.remove(term);
        return true;
    }

    // Merges the variable classes of an equivalence.
    void update_type_classes() override;

    // The equation as a piece of an over-defined region.
    bool populate(KLN3_od_piece_data& data) override;
    // The inequality that belongs to a bounded dimension.
    virtual bool bounded_dimension_inequality() const { return false; }
    KLN3_e_node* enode() override { return this; }
    // Equation rule of the growable subdiagram.
    bool grow_from(KLN3_growable_subdiagram* sd, KLN3_flagged<KLN3_basic_g_node*>* visited) override;

    bool linear_equation() const { return linear_; }
    bool inequality() const { return inequality_; }
    const term_stack& terms() const { return terms_; }
    void add_term(KLN3_cf_node* t) { terms_.push(t); }

    // --- Terms, residuals and satisfaction -------------------------------
    // The equation data the node owns (null for none); set once.
    KLN3_equation_data* equation_data() const { return equation_data_; }
    void set_equation_data(KLN3_equation_data* data);
    // The constant k: the equation data's (with its jiggle offset), else the
    // constant given with the node.
    double constant_k() const;
    bool constant_fixed() const;
    // Sum of coefficient x value over the terms, newest first; with strict
    // signs an unsigned dimension's variable counts by its absolute value.
    double sum_coefficients() const;
    // The largest of |k| and |c x| over the terms.
    double maximum_term_value() const;
    // The residual of the equation; false when it cannot be evaluated.
    virtual bool residual(double* r);
    double residual();
    // Satisfied within the linear resolution, or for an equation in angles
    // within the larger of the angular resolution and ten machine epsilons
    // of its largest term.
    bool satisfied(bool flag) override;
    // The value the term's variable takes so that the other terms and it sum
    // to v; false for a coefficient below the angular resolution.
    bool solve_for(const KLN3_cf_node* term, double v, double* x) const;
    // The value the term's variable must take to satisfy the node.
    virtual bool required_value(const KLN3_cf_node* term, double* x);
    // Every variable an angle (at least one term); angles mixed with others.
    virtual bool angle_expression() const;
    bool mixed_expression() const;
    // A rigid two-term equation saying its two variables are equal.
    bool equivalence() override;
    // The constant is fixed and no term has a host coefficient.
    bool rigid() override;
    bool between_rigid() override;
    bool all_active() const;
    bool not_active() const;
    // For a two-term equation the other term's variable; null otherwise.
    KLN3_variable_g_node* other_variable(const KLN3_variable_g_node* v) const;
    // Up to n variables and host variables, newest first; the term count.
    int get_assoc_v_nodes(int n, KLN3_variable_g_node** variables, void** host_variables) const;
    // The term of the variable in this equation, or null.
    KLN3_cf_node* term_of(const KLN3_variable_g_node* v) const;
    // Removes the term from the stack keeping the others' order.
    bool remove_term(KLN3_cf_node* term);
    bool non_linear_equation() const { return !linear_ && !inequality_; }
    virtual KLN3_bounded_d_node* bounded_d() const { return nullptr; }
    virtual bool ignorable_limit() const { return false; }
    virtual bool strict_signs() const { return false; }
    virtual bool an_inequality() const { return false; }

    // --- States of the equation ------------------------------------------
    // An equation without terms whose constant is fixed and zero is solved
    // (status 16) at once.
    virtual void initialise();
    // The constant may be moved (no host coefficient, constant not fixed).
    bool can_be_made_satisfied();
    // Moves the constant so that the equation holds; the move is undone and
    // false answered when the node is still not satisfied.
    bool set_at_satisfied_value();
    void reset_satisfied_value();
    bool already_made_satisfied() const;
    // A rigid equation between rigid terms that holds: solved, its terms
    // passive.
    void sack();
    // Every active term becomes redundant; the node's own status stays.
    bool make_redundant(int reason, bool flag);
    // Status 3 on the node and its variables, every term active again.
    void set_not_resolvable();
    // A node that is not rigid takes the jiggler's offsets into its
    // constant and its host coefficients; false for a rigid node.
    virtual bool jiggle(KLN3_dimension_jiggler* jiggler);
    bool can_jiggle() { return !rigid(); }
    // --------------------------------------------------------------------

private:
    KLN3_equation_data* equation_data_ = nullptr;
    bool linear_;
    bool inequality_;
    term_stack terms_;
    void* application_ = nullptr;
    double constant_ = 0.0;
    bool has_constant_ = false;
};

#endif
